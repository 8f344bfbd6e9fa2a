#pragma once
// The application-wide biometric confirmation: whether it is on ("impronta.attivo"), whether
// the device supports it, whether its offer was answered ("impronta.proposta_fatta"), and when
// the person last confirmed. One successful check covers kFinestraConferma; hiding or pausing
// the application, signing out and turning the feature off close that window. UI thread only.
//
// Sensitive actions go through confermaAzione. Where no biometric check can run (feature off
// or unsupported, as always on Linux) they are not let through silently: the explicit
// confirmation seam is asked, naming the action; without one installed the action is refused.
//
//   if (!co_await controller.confermaAzione(motivo, tr("Delete the conversation")))
//       co_return; // dropped

#include "vel_impronta/lock/sblocco_di_sistema.h"
#include "vel_impronta/lock/serve_conferma.h"

#include <QObject>

#include <functional>
#include <memory>

namespace velplat {
class Preferences;
}

namespace velimp {

inline const QString kPrefAttivo = QStringLiteral("impronta.attivo");
inline const QString kPrefPropostaFatta = QStringLiteral("impronta.proposta_fatta");

class ImprontaController : public QObject {
    Q_OBJECT
public:
    using Preferenze = std::function<velplat::Preferences&()>;
    using Orologio = std::function<Istante()>;
    // Asks the person to confirm the named action (a dialog of the component kit).
    using ConfermaEsplicita = std::function<QCoro::Task<bool>(QString azione)>;

    // `orologio` is the system clock when empty.
    ImprontaController(Preferenze preferenze, std::shared_ptr<SbloccoDiSistema> sblocco, Orologio orologio = {},
                       QObject* parent = nullptr);

    // Reads the preferences and probes support (at most kLimiteSupporto); the start-up awaits it.
    QCoro::Task<> carica();
    // The session's facts; ignored until loaded. Signing out closes the confirmation window.
    void sessione(bool aperta, bool caricando);
    // Always asks the system; false at once while another check runs.
    QCoro::Task<bool> sblocca(QString motivo);
    // True without asking inside the window or when the feature is not usable.
    QCoro::Task<bool> conferma(QString motivo);
    // The check a sensitive action makes before it runs; false drops the action.
    QCoro::Task<bool> confermaAzione(QString motivo, QString azione);
    void setConfermaEsplicita(ConfermaEsplicita conferma);
    // Turns the feature on after a successful check on a supported device.
    QCoro::Task<bool> accendi(QString motivo);
    void spegni();
    QCoro::Task<bool> spegniDopoConferma(QString motivo);
    void segnaPropostaFatta();
    // The application's lifecycle: hidden or suspended closes the window unless a check runs
    // (the system prompt itself may push the application out of the foreground).
    void cicloDiVita(Qt::ApplicationState stato);

    bool attivo() const { return m_attivo; }
    bool supportato() const { return m_supportato; }
    bool propostaFatta() const { return m_propostaFatta; }
    bool caricato() const { return m_caricato; }
    // Quick login counts as on only when the feature is both on and supported.
    bool usabile() const { return m_attivo && m_supportato; }
    const StatoBlocco& stato() const { return m_stato; }
    std::optional<Istante> ultimaConferma() const { return m_ultimaConferma; }

Q_SIGNALS:
    void cambiato();

private:
    void metti(StatoBlocco next);
    void salvaPreferenza(const QString& key, bool value);
    Istante adesso() const;

    Preferenze m_preferenze;
    std::shared_ptr<SbloccoDiSistema> m_sblocco;
    Orologio m_orologio;
    ConfermaEsplicita m_confermaEsplicita;
    bool m_attivo = false;
    bool m_supportato = false;
    bool m_propostaFatta = false;
    bool m_caricato = false;
    bool m_osservatore = false;
    StatoBlocco m_stato;
    std::optional<Istante> m_ultimaConferma;
};

} // namespace velimp
