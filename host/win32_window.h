#pragma once
// The host's top-level window (named after its Windows origin; a QWidget on every platform).
// Created hidden and scaled to its monitor, it keeps one child (the engine's view) filling its
// client area, follows the system's light or dark setting for the title bar where the
// platform offers one, and turns its closing into the end of the event loop.

#include <QPointer>
#include <QWidget>

namespace velhost {

class Win32Window : public QWidget {
    Q_OBJECT
public:
    Win32Window();
    ~Win32Window() override;

    // Creates (or re-creates) the window hidden at `origin` with `size`, both in logical
    // pixels scaled to the monitor nearest the origin; true when the created hook succeeded.
    bool create(const QString& title, QPoint origin, QSize size);
    // Shows the window in its normal state; returns whether it was visible before.
    bool showWindow();
    // Runs the destroyed hook and drops the window's content; safe to call twice.
    void destroyWindow();

    // Makes `content` the one child, filling the client area and holding the focus.
    void embedContent(QWidget* content);
    QWidget* content() const { return m_content; }

    void setQuitWhenClosed(bool quit) { m_quitWhenClosed = quit; }
    bool quitWhenClosed() const { return m_quitWhenClosed; }

    // The client rectangle in logical pixels.
    QRect clientArea() const { return rect(); }

protected:
    // Hooks for the subclass that puts the engine's view in the window.
    virtual bool onWindowCreated() { return true; }
    virtual void onWindowDestroyed() {}
    // Sees every event first; return true when handled.
    virtual bool handleWindowEvent(QEvent* event);

    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void applyTitleBarTheme();

    QPointer<QWidget> m_content;
    bool m_quitWhenClosed = false;
    bool m_created = false;
};

} // namespace velhost
