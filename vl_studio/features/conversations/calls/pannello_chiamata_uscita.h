#pragma once
// The panel of one outgoing WhatsApp call: it builds and starts the call as it opens, shows the
// state (the running duration in conversation) and, while the call is active, mute, hang up
// and speaker. A final state shows its text alone; the panel never closes by itself, and
// closing it hangs up a running call.

#include "vl_studio/features/conversations/calls/chiamata_in_uscita.h"

#include "vel_kit/i18n/s.h"

#include <QWidget>

#include <chrono>
#include <memory>

class QLabel;
class QTimer;

namespace velplat {
class ProviderContainer;
}

namespace vl::conversations {

class ControlliChiamata;

struct PannelloChiamataUscitaTesti {
    static QString testo(const S& testi, StatoUscita stato, std::chrono::milliseconds durata);
};

class PannelloChiamataUscita : public QWidget {
    Q_OBJECT
public:
    PannelloChiamataUscita(velplat::ProviderContainer& container, QString waUserId, QWidget* parent = nullptr);
    ~PannelloChiamataUscita() override;

    ChiamataInUscita& chiamata() const { return *m_chiamata; }
    bool tickerAttivo() const;

private:
    void suCambio();
    void aggiorna();

    std::shared_ptr<ChiamataInUscita> m_chiamata;
    QTimer* m_battito;
    QLabel* m_stato;
    ControlliChiamata* m_controlli;
};

} // namespace vl::conversations
