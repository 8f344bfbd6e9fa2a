#include "host/win32_window.h"

#include "host/window_geometry.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>

#ifdef _WIN32
#include <dwmapi.h>
#include <windows.h>
#endif

namespace velhost {

Win32Window::Win32Window() = default;

Win32Window::~Win32Window()
{
    destroyWindow();
}

bool Win32Window::create(const QString& title, QPoint origin, QSize size)
{
    destroyWindow();

    QScreen* screen = QGuiApplication::screenAt(origin);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return false;

    // Scale in physical pixels as the monitor's DPI asks, then hand Qt its device-independent
    // pixels (physical divided by the screen's ratio).
    const QRect physical = scaleToMonitor(origin, size, monitorDpi(screen));
    const qreal ratio = screen->devicePixelRatio();
    setWindowTitle(title);
    setGeometry(QRect(QPoint(int(physical.x() / ratio), int(physical.y() / ratio)),
                      QSize(int(physical.width() / ratio), int(physical.height() / ratio))));
    // The native window exists from here on, still hidden.
    winId();
    m_created = true;
    applyTitleBarTheme();
    return onWindowCreated();
}

bool Win32Window::showWindow()
{
    const bool wasVisible = isVisible();
    showNormal();
    return wasVisible;
}

void Win32Window::destroyWindow()
{
    if (!m_created)
        return;
    m_created = false;
    onWindowDestroyed();
    hide();
}

void Win32Window::embedContent(QWidget* content)
{
    m_content = content;
    if (!content)
        return;
    content->setParent(this);
    content->setGeometry(clientArea());
    content->show();
    content->setFocus();
}

bool Win32Window::handleWindowEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::WindowActivate:
        if (m_content)
            m_content->setFocus();
        return false;
    case QEvent::ThemeChange:
    case QEvent::ApplicationPaletteChange:
        // A change of the system's light or dark setting reaches the title bar while running.
        applyTitleBarTheme();
        return false;
    default:
        return false;
    }
}

bool Win32Window::event(QEvent* event)
{
    if (handleWindowEvent(event))
        return true;
    return QWidget::event(event);
}

void Win32Window::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Also after a move to a monitor of another DPI: Qt resizes the window to the size the
    // system suggests and the content follows here.
    if (m_content)
        m_content->setGeometry(clientArea());
}

void Win32Window::closeEvent(QCloseEvent* event)
{
    event->accept();
    destroyWindow();
    if (m_quitWhenClosed)
        QCoreApplication::exit(0);
}

void Win32Window::applyTitleBarTheme()
{
#ifdef _WIN32
    DWORD light = 1;
    DWORD bytes = sizeof(light);
    const LSTATUS status = ::RegGetValueW(HKEY_CURRENT_USER,
                                          L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                                          L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &light, &bytes);
    if (status != ERROR_SUCCESS)
        return; // the title bar keeps the system's look
    const BOOL dark = light == 0 ? TRUE : FALSE;
    constexpr DWORD kUseImmersiveDarkMode = 20;
    ::DwmSetWindowAttribute(reinterpret_cast<HWND>(winId()), kUseImmersiveDarkMode, &dark, sizeof(dark));
#else
    // On Linux the window manager draws the title bar and follows its own theme; Qt 6.4 offers
    // no call to ask it for a dark one.
#endif
}

} // namespace velhost

#include "moc_win32_window.cpp"
