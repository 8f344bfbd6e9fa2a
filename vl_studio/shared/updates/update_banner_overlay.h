#pragma once
// The application content with, floating 16 px from the bottom-right corner, the card that
// offers an available update: shown whenever the update service publishes one, over every
// screen.

#include "vl_studio/core/updates/servizio_aggiornamenti.h"
#include "vl_studio/shared/updates/update_banner_card.h"

#include <QPointer>
#include <QWidget>

namespace vl {

// The card's width: 340 on a screen at least 380 wide, else the screen width less 24.
int larghezzaBannerAggiornamento(int screenWidth);

class UpdateBannerOverlay : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMargine = 16;

    // Takes `child` (the application content), which fills the overlay. `service` defaults to
    // the installed one; without a service the card never shows.
    explicit UpdateBannerOverlay(QWidget* child, ServizioAggiornamenti* service = ServizioAggiornamenti::instance(),
                                 QWidget* parent = nullptr);

    QWidget* child() const { return m_child; }
    // The card on screen, or nullptr while no update is published.
    UpdateBannerCard* card() const { return m_card; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void aggiorna();
    void posiziona();

    QPointer<ServizioAggiornamenti> m_service;
    QWidget* m_child;
    QPointer<UpdateBannerCard> m_card;
};

} // namespace vl
