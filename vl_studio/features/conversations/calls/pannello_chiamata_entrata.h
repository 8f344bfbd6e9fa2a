#pragma once
// The panel of one incoming WhatsApp call, inside a content dialog: the caller, the state with
// a running duration, reject and answer while ringing, then mute, hang up and speaker. It
// builds the call it shows, tells the system's call screen how the call ended, and closes
// itself shortly after a call that was missed or taken elsewhere.
//
//   co_await apriChiamataInEntrata(this, container, callId, false, waUserId);

#include "vl_studio/features/conversations/calls/chiamata_in_entrata.h"

#include "vel_kit/i18n/s.h"

#include <QWidget>

#include <chrono>
#include <memory>

class QLabel;
class QTimer;

namespace velplat {
class ProviderContainer;
}

namespace vl {
class ChiamateDiSistema;
}

namespace vl::conversations {

class ControlliChiamata;
class TastoChiamata;

struct PannelloChiamataEntrataTesti {
    static QString testo(const S& testi, StatoEntrata stato, std::chrono::milliseconds durata);
};

class PannelloChiamataEntrata : public QWidget {
    Q_OBJECT
public:
    PannelloChiamataEntrata(velplat::ProviderContainer& container, QString callId, QString waUserId,
                            bool rispondiSubito, QWidget* parent = nullptr);
    ~PannelloChiamataEntrata() override;

    ChiamataInEntrata& chiamata() const { return *m_chiamata; }
    bool tickerAttivo() const;

private:
    void suCambio();
    void avvisaSistema(StatoEntrata stato);
    void aggiorna();

    QString m_callId;
    QString m_waUserId;
    std::chrono::milliseconds m_chiusura;
    std::shared_ptr<ChiamateDiSistema> m_sistema;
    std::shared_ptr<ChiamataInEntrata> m_chiamata;
    std::shared_ptr<ChiamataApertaWa> m_aperta;
    QTimer* m_battito;
    bool m_chiusuraProgrammata = false;
    bool m_sistemaAvvisato = false;
    QLabel* m_chi;
    QLabel* m_stato;
    QWidget* m_squillo;
    TastoChiamata* m_rifiuta;
    TastoChiamata* m_rispondi;
    ControlliChiamata* m_controlli;
};

// Shows the panel in a content dialog titled "conversations.chiamata_in_arrivo" above
// `contesto`; completes when the dialog has closed.
QCoro::Task<> apriChiamataInEntrata(QWidget* contesto, velplat::ProviderContainer& container, QString callId,
                                    bool rispondiSubito, QString waUserId);

} // namespace vl::conversations
