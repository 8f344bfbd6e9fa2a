#include "vl_studio/shared/guide/luce_e_fumetto.h"

#include "platform/ui/after_frame.h"
#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_palette.h"
#include "vel_kit/theme/vel_theme.h"
#include "vel_kit/theme/vel_theme_link.h"
#include "vl_studio/shared/guide/posizione_carta_guida.h"
#include "vl_studio/shared/motion/vel_movimento.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QVariantAnimation>

#include <algorithm>

namespace vl {

namespace {

const QString kChiaveVelo = QStringLiteral("guida_velo");
constexpr double kAllineamento = 0.3; // the target ends up 30 % from the top
constexpr std::chrono::milliseconds kDurataScorrimento{200};
constexpr int kMinimoLuce = 4;
constexpr int kAnello = 2;

QWidget* cerca(QWidget* widget, const QString& key)
{
    for (QObject* object : widget->children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (!child || child->isWindow() || child->isHidden() || child->objectName() == kChiaveVelo)
            continue;
        if (child->objectName() == key)
            return child;
        if (QWidget* found = cerca(child, key))
            return found;
    }
    return nullptr;
}

// Where a scroll bar must go so that a target at `pos` (in the viewport) of `extent` ends up
// aligned in a viewport of `viewport`.
int valoreAllineato(const QScrollBar* bar, int pos, int extent, int viewport)
{
    const int target = bar->value() + pos - static_cast<int>((viewport - extent) * kAllineamento);
    return std::clamp(target, bar->minimum(), std::max(bar->minimum(), bar->maximum()));
}

} // namespace

QWidget* trovaBersaglioGuida(QWidget* radice, const QString& key)
{
    if (!radice || key.isEmpty())
        return nullptr;
    return cerca(radice, key);
}

LuceEFumetto::LuceEFumetto(QWidget* guida, const PassoGuida& passo, int indice, int totale, AzioniCartaGuida azioni)
    : QWidget(guida)
    , m_guida(guida)
    , m_theme(new VelThemeLink(this, [this] { update(); }))
{
    setObjectName(kChiaveVelo);
    setAttribute(Qt::WA_NoMousePropagation);
    setPasso(passo, indice, totale, std::move(azioni));
}

void LuceEFumetto::setPasso(const PassoGuida& passo, int indice, int totale, AzioniCartaGuida azioni)
{
    m_passo = passo;
    if (m_carta) {
        // The press that changed the step is still being delivered to the old card's button.
        m_carta->hide();
        m_carta->setParent(nullptr);
        m_carta->deleteLater();
    }
    m_carta = new CartaGuida(passo, indice, totale, std::move(azioni), this);
    m_carta->show();
    piazzaCarta();
    const int generazione = ++m_generazione;
    QPointer<LuceEFumetto> guard(this);
    velplat::afterFrame(this, [guard, generazione] {
        // A later step replaced this one meanwhile: its own pass does the work.
        if (guard && guard->m_generazione == generazione)
            guard->dopoIlFrame(true);
    });
}

std::optional<QRect> LuceEFumetto::luce() const
{
    if (!m_luce)
        return std::nullopt;
    return m_luce->adjusted(-kGuidaLuceMargine, -kGuidaLuceMargine, kGuidaLuceMargine, kGuidaLuceMargine);
}

void LuceEFumetto::dopoIlFrame(bool conScorrimento)
{
    QWidget* bersaglio = nullptr;
    if (m_passo.bersaglio)
        bersaglio = trovaBersaglioGuida(m_guida, *m_passo.bersaglio);
    segui(bersaglio);
    if (conScorrimento && bersaglio)
        scorriFinoA(bersaglio);
    misura();
}

void LuceEFumetto::segui(QWidget* bersaglio)
{
    for (const QPointer<QWidget>& watched : m_osservati) {
        if (watched)
            watched->removeEventFilter(this);
    }
    m_osservati.clear();
    disconnect(m_morte);
    m_bersaglio = bersaglio;
    // Measured once the target is fully gone, not while it is being torn down.
    if (bersaglio)
        m_morte = connect(bersaglio, &QObject::destroyed, this, [this] { misura(); }, Qt::QueuedConnection);
    // The target and every widget up to the guide: any of them moving (a scroll area's content
    // does when it scrolls) or resizing moves the target.
    for (QWidget* w = bersaglio; w && w != m_guida; w = w->parentWidget()) {
        w->installEventFilter(this);
        m_osservati.emplace_back(w);
    }
}

void LuceEFumetto::scorriFinoA(QWidget* bersaglio)
{
    for (QVariantAnimation* animation : m_scorrimenti)
        delete animation;
    m_scorrimenti.clear();
    const auto durata = VelMovimento::per(this, kDurataScorrimento);
    // Inner areas first; an outer area aligns the target where the inner ones will leave it.
    QPoint spostamento;
    for (QWidget* w = bersaglio->parentWidget(); w && w != m_guida; w = w->parentWidget()) {
        auto* area = qobject_cast<QAbstractScrollArea*>(w);
        if (!area)
            continue;
        QWidget* viewport = area->viewport();
        const QPoint pos = bersaglio->mapTo(viewport, QPoint(0, 0)) - spostamento;
        struct Asse {
            QScrollBar* bar;
            int pos;
            int extent;
            int viewport;
        };
        const Asse assi[] = {
            {area->verticalScrollBar(), pos.y(), bersaglio->height(), viewport->height()},
            {area->horizontalScrollBar(), pos.x(), bersaglio->width(), viewport->width()},
        };
        for (int i = 0; i < 2; ++i) {
            const Asse& asse = assi[i];
            if (asse.bar->maximum() <= asse.bar->minimum())
                continue;
            const int from = asse.bar->value();
            const int to = valoreAllineato(asse.bar, asse.pos, asse.extent, asse.viewport);
            if (to == from)
                continue;
            if (i == 0)
                spostamento.ry() += to - from;
            else
                spostamento.rx() += to - from;
            if (durata.count() <= 0) {
                asse.bar->setValue(to);
                continue;
            }
            auto* animation = new QVariantAnimation(this);
            animation->setStartValue(from);
            animation->setEndValue(to);
            animation->setDuration(static_cast<int>(durata.count()));
            animation->setEasingCurve(QEasingCurve::InOutQuad);
            QPointer<QScrollBar> bar(asse.bar);
            connect(animation, &QVariantAnimation::valueChanged, this, [bar](const QVariant& value) {
                if (bar)
                    bar->setValue(value.toInt());
            });
            m_scorrimenti.push_back(animation);
            animation->start();
        }
    }
}

void LuceEFumetto::misura()
{
    std::optional<QRect> luce;
    QWidget* bersaglio = m_bersaglio;
    if (bersaglio && m_guida && isVisible() && bersaglio->isVisible() && !bersaglio->size().isEmpty()) {
        QRect box(bersaglio->mapTo(m_guida, QPoint(0, 0)), bersaglio->size());
        // What the enclosing widgets cut away (a scroll area's viewport) is not lit either.
        QRect visibile = box;
        for (QWidget* w = bersaglio->parentWidget(); w && w != m_guida; w = w->parentWidget())
            visibile &= QRect(w->mapTo(m_guida, QPoint(0, 0)), w->size());
        const QPoint origine = mapTo(m_guida, QPoint(0, 0));
        const QRect clipped = visibile.translated(-origine) & rect();
        if (clipped.width() > kMinimoLuce && clipped.height() > kMinimoLuce)
            luce = clipped;
    }
    if (luce == m_luce)
        return;
    m_luce = luce;
    piazzaCarta();
    update();
}

void LuceEFumetto::piazzaCarta()
{
    if (!m_carta)
        return;
    const int w = larghezzaCartaGuida(width());
    const int h = m_carta->heightForWidth(w);
    m_carta->setGeometry(posizioneCartaGuida(size(), 0, luce(), h));
}

void LuceEFumetto::paintEvent(QPaintEvent*)
{
    const VelThemeData& theme = m_theme->theme()->data();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath velo;
    velo.addRect(rect());
    const std::optional<QRect> spot = luce();
    QPainterPath buco;
    if (spot) {
        buco.addRoundedRect(QRectF(*spot), kRaggioLuce, kRaggioLuce);
        velo = velo.subtracted(buco);
    }
    painter.fillPath(velo, QColor::fromRgba(withOpacity(kVelNero, kOpacitaVelo)));
    if (spot) {
        painter.setPen(QPen(QColor::fromRgba(velTextPrimary(theme)), kAnello));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(buco);
    }
}

void LuceEFumetto::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    piazzaCarta();
    misura();
}

// Presses on the veil end here: the page beneath, the spotlit widget included, gets none.
void LuceEFumetto::mousePressEvent(QMouseEvent* event)
{
    event->accept();
}

void LuceEFumetto::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
}

void LuceEFumetto::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
}

void LuceEFumetto::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
}

bool LuceEFumetto::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        misura();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace vl

#include "moc_luce_e_fumetto.cpp"
