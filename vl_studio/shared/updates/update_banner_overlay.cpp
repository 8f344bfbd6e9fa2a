#include "vl_studio/shared/updates/update_banner_overlay.h"

#include "vl_studio/shared/updates/update_banner_card.h"

#include <QResizeEvent>
#include <QVBoxLayout>

namespace vl {

int larghezzaBannerAggiornamento(int screenWidth)
{
    return screenWidth >= 380 ? 340 : screenWidth - 24;
}

UpdateBannerOverlay::UpdateBannerOverlay(QWidget* child, ServizioAggiornamenti* service, QWidget* parent)
    : QWidget(parent)
    , m_service(service)
    , m_child(child ? child : new QWidget)
{
    setObjectName(QStringLiteral("update_banner_overlay"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_child);
    if (m_service)
        connect(m_service, &ServizioAggiornamenti::aggiornamentoCambiato, this, [this]() { aggiorna(); });
    aggiorna();
}

void UpdateBannerOverlay::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    aggiorna();
}

bool UpdateBannerOverlay::eventFilter(QObject* watched, QEvent* event)
{
    // The card grows and shrinks with its progress and error lines; it stays in its corner.
    if (watched == m_card && event->type() == QEvent::LayoutRequest)
        posiziona();
    return QWidget::eventFilter(watched, event);
}

void UpdateBannerOverlay::aggiorna()
{
    const std::optional<AppUpdate> update = m_service ? m_service->aggiornamento() : std::nullopt;
    if (!update) {
        if (m_card) {
            // Removed now, deleted later: the card may be inside its own button's handler.
            m_card->ritira();
            m_card->hide();
            m_card->deleteLater();
            m_card = nullptr;
        }
        return;
    }
    if (!m_card) {
        m_card = new UpdateBannerCard(*update, m_service, this);
        m_card->installEventFilter(this);
    } else if (!(m_card->update() == *update)) {
        m_card->setUpdate(*update);
    }
    posiziona();
    m_card->show();
    m_card->raise();
}

void UpdateBannerOverlay::posiziona()
{
    if (!m_card)
        return;
    const int larghezza = std::max(0, larghezzaBannerAggiornamento(width()));
    m_card->setFixedWidth(larghezza);
    // The first news line is cut to the card's width, known only now.
    m_card->setUpdate(m_card->update());
    const int perLarghezza = m_card->heightForWidth(larghezza);
    const int altezza = perLarghezza > 0 ? perLarghezza : m_card->sizeHint().height();
    m_card->setGeometry(width() - kMargine - larghezza, height() - kMargine - altezza, larghezza, altezza);
}

} // namespace vl

#include "moc_update_banner_overlay.cpp"
