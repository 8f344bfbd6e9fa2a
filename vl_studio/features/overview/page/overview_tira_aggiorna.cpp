#include "vl_studio/features/overview/page/overview_tira_aggiorna.h"

#include "vel_kit/theme/vel_theme.h"
#include "vel_kit/theme/vel_theme_link.h"
#include "vl_studio/shared/kit/vel_spazio.h"
#include "vel_kit/widgets/vel_spinner.h"
#include "vl_studio/shared/phone/vel_testata_telefono.h"

#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>

namespace vl::overview {

namespace {

constexpr int kLatoIndicatoreTira = VelMisura::distintivoTondo;

// The round badge the spinner turns in: the accent on the surface colour, stroke 2.5.
class OverviewTiraIndicatore final : public QWidget {
public:
    OverviewTiraIndicatore(QWidget* parent, VelThemeLink*& tema, VelSpinnerClock*& orologio)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("panoramica_tira_aggiorna"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        resize(kLatoIndicatoreTira, kLatoIndicatoreTira);
        tema = m_tema = new VelThemeLink(this, [this] { update(); });
        orologio = m_orologio = new VelSpinnerClock(this);
    }

    double progresso = 0;

protected:
    void paintEvent(QPaintEvent*) override
    {
        const VelPalette& palette = m_tema->theme()->data().paletteInForce();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgba(palette.surface));
        painter.drawEllipse(rect().adjusted(1, 1, -1, -1));
        const QRectF box = QRectF(rect()).adjusted(9, 9, -9, -9);
        const QColor accento = QColor::fromRgba(palette.accent);
        if (m_orologio->isRunning()) {
            paintVelSpinner(painter, box, accento, 2.5, m_orologio->angle());
            return;
        }
        // While pulling, the arc grows with the pull.
        QPen pen(accento, 2.5);
        pen.setCapStyle(Qt::RoundCap);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawArc(box, 90 * 16, -static_cast<int>(progresso * 300 * 16));
    }

private:
    VelThemeLink* m_tema = nullptr;
    VelSpinnerClock* m_orologio = nullptr;
};

} // namespace

OverviewTiraAggiorna::OverviewTiraAggiorna(QScrollArea* area, std::function<void()> onRefresh, QWidget* parent)
    : QWidget(parent)
    , m_area(area)
    , m_onRefresh(std::move(onRefresh))
    , m_rilascio(std::chrono::milliseconds(kAttesaRilascio), velplat::Debounce::Mode::Postpone,
                 [this] {
                     if (!m_orologio->isRunning())
                         setTirato(0);
                     m_scattato = false;
                 })
{
    setProperty(kTiraPerAggiornare, true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_area);
    m_indicatore = new OverviewTiraIndicatore(this, m_tema, m_orologio);
    m_indicatore->hide();
    m_area->viewport()->installEventFilter(this);
}

void OverviewTiraAggiorna::aggiorna()
{
    // Turning first: answers already at hand may end the refresh before it returns.
    m_orologio->setRunning(true);
    setTirato(kSoglia);
    if (m_onRefresh)
        m_onRefresh();
}

void OverviewTiraAggiorna::finito()
{
    if (!m_orologio->isRunning())
        return;
    m_orologio->setRunning(false);
    setTirato(0);
}

bool OverviewTiraAggiorna::inCorso() const
{
    return m_orologio->isRunning();
}

bool OverviewTiraAggiorna::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_area->viewport() && event->type() == QEvent::Wheel) {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        const QScrollBar* barra = m_area->verticalScrollBar();
        const int passo = wheel->pixelDelta().isNull() ? wheel->angleDelta().y() / 4 : wheel->pixelDelta().y();
        if (passo > 0 && barra->value() == barra->minimum()) {
            m_rilascio.trigger();
            if (!m_scattato && !m_orologio->isRunning()) {
                setTirato(m_tirato + passo);
                if (m_tirato >= kSoglia) {
                    // One refresh per pull: the next needs a pause first.
                    m_scattato = true;
                    aggiorna();
                }
            }
            return true;
        }
        if (passo < 0 && m_tirato > 0 && !m_orologio->isRunning())
            setTirato(std::max(0.0, m_tirato + passo));
    }
    return QWidget::eventFilter(watched, event);
}

void OverviewTiraAggiorna::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    setTirato(m_tirato);
}

void OverviewTiraAggiorna::setTirato(double tirato)
{
    m_tirato = std::clamp(tirato, 0.0, static_cast<double>(kSoglia));
    auto* indicatore = static_cast<OverviewTiraIndicatore*>(m_indicatore);
    indicatore->progresso = m_tirato / kSoglia;
    indicatore->setVisible(m_tirato > 0);
    const int y = static_cast<int>(m_tirato) - kLatoIndicatoreTira + VelSpazio::m;
    indicatore->move((width() - kLatoIndicatoreTira) / 2, std::max(-kLatoIndicatoreTira, y));
    indicatore->raise();
    indicatore->update();
}

} // namespace vl::overview

#include "moc_overview_tira_aggiorna.cpp"
