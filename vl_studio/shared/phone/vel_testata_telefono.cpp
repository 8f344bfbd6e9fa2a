#include "vl_studio/shared/phone/vel_testata_telefono.h"

#include "platform/ui/after_frame.h"
#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_theme_link.h"
#include "vel_kit/widgets/vel_spinner.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cmath>

namespace vl {

namespace {

// Wheel travel past the top that counts as a pull (three notches).
constexpr double kSogliaTiro = 360;
constexpr int kIndicatore = 36;
constexpr const char* kSeguita = "vel_testata_seguita";

class Indicatore : public QWidget {
public:
    explicit Indicatore(QWidget* parent)
        : QWidget(parent)
        , m_clock(new VelSpinnerClock(this))
        , m_theme(new VelThemeLink(this, [this] { update(); }))
    {
        setObjectName(QStringLiteral("vel_testata_telefono_indicatore"));
        setFixedSize(kIndicatore, kIndicatore);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    void setRunning(bool on) { m_clock->setRunning(on); }
    bool isRunning() const { return m_clock->isRunning(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor::fromRgba(velBorder(this)), 1));
        painter.setBrush(QColor::fromRgba(velCard(this)));
        painter.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
        paintVelSpinner(painter, QRectF(rect()).adjusted(9, 9, -9, -9), QColor::fromRgba(velTextPrimary(this)), 2.5,
                        m_clock->angle());
    }

private:
    VelSpinnerClock* m_clock;
    VelThemeLink* m_theme;
};

} // namespace

VelTestataTelefono::VelTestataTelefono(QWidget* page, QWidget* parent)
    : QWidget(parent)
    , m_page(page)
    , m_indicator(new Indicatore(this))
    , m_wait(new QTimer(this))
{
    setObjectName(QStringLiteral("vel_testata_telefono"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (m_page)
        layout->addWidget(m_page);
    m_indicator->hide();
    m_wait->setSingleShot(true);
    m_wait->setInterval(kAttesaAggiornamento);
    connect(m_wait, &QTimer::timeout, this, [this] {
        static_cast<Indicatore*>(m_indicator)->setRunning(false);
        m_indicator->hide();
    });
    // Scroll areas of the page may appear at any time; each is followed from its first show.
    qApp->installEventFilter(this);
}

VelTestataTelefono::~VelTestataTelefono()
{
    qApp->removeEventFilter(this);
    // The page's header unregisters while this frame is still whole.
    delete m_page.data();
}

QWidget* VelTestataTelefono::rilascia()
{
    QWidget* page = m_page.data();
    m_page = nullptr;
    if (page) {
        layout()->removeWidget(page);
        page->setParent(nullptr);
    }
    return page;
}

VelTestataTelefono* VelTestataTelefono::maybeOf(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (auto* frame = qobject_cast<VelTestataTelefono*>(const_cast<QWidget*>(w)))
            return frame;
    }
    return nullptr;
}

bool VelTestataTelefono::isRefreshing() const
{
    return m_wait->isActive();
}

void VelTestataTelefono::registra(const QObject* registrant, std::function<void()> refresh)
{
    m_registrant = registrant;
    m_refresh = std::move(refresh);
}

void VelTestataTelefono::togli(const QObject* registrant)
{
    if (!registrant || m_registrant != registrant)
        return;
    m_registrant = nullptr;
    m_refresh = nullptr;
}

void VelTestataTelefono::daCapo()
{
    setScrolled(false);
}

void VelTestataTelefono::setScrolled(bool scrolled)
{
    if (scrolled == m_scrolled)
        return;
    m_scrolled = scrolled;
    Q_EMIT scrolledChanged(scrolled);
}

bool VelTestataTelefono::inside(const QWidget* widget) const
{
    return widget && maybeOf(widget) == this && widget != this;
}

bool VelTestataTelefono::puoTirare(const QWidget* origin, Qt::Orientation orientation) const
{
    if (!m_refresh || orientation != Qt::Vertical)
        return false;
    // A pull inside another pull-to-refresh belongs to it.
    for (const QWidget* w = origin; w && w != this; w = w->parentWidget()) {
        if (w->property(kTiraPerAggiornare).toBool())
            return false;
    }
    return true;
}

void VelTestataTelefono::tira()
{
    if (!m_refresh || isRefreshing())
        return;
    const std::function<void()> refresh = m_refresh;
    m_indicator->move((width() - kIndicatore) / 2, 12);
    m_indicator->show();
    m_indicator->raise();
    static_cast<Indicatore*>(m_indicator)->setRunning(true);
    m_wait->start();
    refresh();
}

void VelTestataTelefono::segui(QAbstractScrollArea* area)
{
    if (area->property(kSeguita).toBool())
        return;
    area->setProperty(kSeguita, true);
    QScrollBar* bar = area->verticalScrollBar();
    // Only vertical scrolling moves the flag; horizontal rows leave it as it is.
    connect(bar, &QScrollBar::valueChanged, this, [this, bar](int value) {
        setScrolled(value - bar->minimum() > kSogliaScorrimento);
    });
}

bool VelTestataTelefono::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::Show && type != QEvent::Wheel)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!inside(widget))
        return false;
    if (type == QEvent::Show) {
        if (auto* area = qobject_cast<QAbstractScrollArea*>(widget))
            segui(area);
        return false;
    }
    // Wheel: scrolling up beyond the top of the page pulls it.
    auto* wheel = static_cast<QWheelEvent*>(event);
    const QPoint delta = wheel->angleDelta();
    const Qt::Orientation orientation = std::abs(delta.y()) >= std::abs(delta.x()) ? Qt::Vertical : Qt::Horizontal;
    if (!puoTirare(widget, orientation) || m_scrolled || delta.y() <= 0) {
        m_pull = 0;
        return false;
    }
    for (const QWidget* w = widget; w && w != this; w = w->parentWidget()) {
        if (auto* area = qobject_cast<const QAbstractScrollArea*>(w)) {
            const QScrollBar* bar = area->verticalScrollBar();
            if (bar->value() > bar->minimum()) {
                m_pull = 0;
                return false;
            }
        }
    }
    m_pull += delta.y();
    if (m_pull >= kSogliaTiro) {
        m_pull = 0;
        tira();
    }
    return false;
}

void VelTestataTelefono::resizeEvent(QResizeEvent*)
{
    m_indicator->move((width() - kIndicatore) / 2, 12);
}

VelRegistraTestata::VelRegistraTestata(QWidget* owner, VelTestataTelefono* frame, std::function<void()> refresh)
    : QObject(owner)
    , m_frame(frame)
{
    if (m_frame)
        m_frame->registra(this, std::move(refresh));
    QPointer<VelRegistraTestata> guard(this);
    velplat::afterFrame(owner, [guard] {
        if (guard && guard->m_frame && guard->m_frame->registrant() == guard.data())
            guard->m_frame->daCapo();
    });
}

VelRegistraTestata::~VelRegistraTestata()
{
    if (m_frame)
        m_frame->togli(this);
}

void VelRegistraTestata::aggiorna(VelTestataTelefono* frame, std::function<void()> refresh)
{
    if (m_frame && m_frame != frame)
        m_frame->togli(this);
    m_frame = frame;
    if (m_frame)
        m_frame->registra(this, std::move(refresh));
}

} // namespace vl

#include "moc_vel_testata_telefono.cpp"
