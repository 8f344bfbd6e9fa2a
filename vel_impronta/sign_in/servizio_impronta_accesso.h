#pragma once
// Remembers quick-login keys on this device: registers a key for the signed-in administrator
// while quick login is on, refreshes it at every later alignment, signs in with it after a
// confirmation, forgets it, and removes them all when quick login goes off. At most
// kMassimoAccountRicordati keys, newest use first. UI thread only; `cambiato` follows the first
// load and every change of the list.
//
//   const velimp::EsitoEntraImpronta esito = co_await servizio.entra(keyId, conferma, accedi);

#include "vel_impronta/sign_in/chiave_impronta.h"
#include "vel_impronta/sign_in/porta_impronta.h"

#include <QObject>
#include <QSet>

#include <functional>
#include <memory>

namespace velplat {
class Preferences;
}

namespace velimp {

enum class EsitoEntraImpronta { entrato, annullato, chiaveTolta, errore };

// What an alignment knows of the session; empty texts where the session has none.
struct ArgomentiAllinea {
    // The biometric confirmation is on and supported.
    bool attivo = false;
    QString email;
    QString nome;
    bool sessioneAdmin = false;
    QString studioId;
    // "studio", "scuola" or "negozio".
    QString tipo = QStringLiteral("studio");
    QString token;
};

class ServizioImprontaAccesso : public QObject {
    Q_OBJECT
public:
    using Orologio = std::function<qint64()>;
    using Conferma = std::function<QCoro::Task<bool>()>;
    using Accedi = std::function<QCoro::Task<bool>(nlohmann::ordered_json risposta)>;
    // The device preferences holding the protocol label (impostazioni_impronta.h).
    using Preferenze = std::function<velplat::Preferences&()>;

    // `orologio` gives milliseconds since the epoch (the system clock when empty).
    ServizioImprontaAccesso(std::shared_ptr<ArchivioChiaveImpronta> archivio, std::shared_ptr<PortaImpronta> porta,
                            Orologio orologio = {}, QObject* parent = nullptr);

    // Loads the list once; later calls answer at once.
    QCoro::Task<QList<ChiaveImpronta>> carica();
    // Keeps the signed-in account's key aligned; overlapping calls collapse into the running one.
    QCoro::Task<> allinea(ArgomentiAllinea argomenti);
    // Signs in with `keyId`: nothing is sent before `conferma` answers true; `accedi` turns the
    // back end's answer into a session.
    QCoro::Task<EsitoEntraImpronta> entra(QString keyId, Conferma conferma, Accedi accedi);
    // Forgets the key on this device only.
    QCoro::Task<> dimentica(QString keyId);

    // Where the signed text's label is read at each signing; without one, the default label.
    void setPreferenze(Preferenze preferenze) { m_preferenze = std::move(preferenze); }

    QList<ChiaveImpronta> account() const { return m_chiavi; }
    bool caricato() const { return m_caricato; }
    bool allineamentoInCorso() const { return m_allineamentoInCorso; }

Q_SIGNALS:
    void cambiato();

private:
    QCoro::Task<> allineaPassi(ArgomentiAllinea argomenti);
    QCoro::Task<> salva(QList<ChiaveImpronta> chiavi);
    QCoro::Task<> salvaSenzaErrori(QList<ChiaveImpronta> chiavi);
    QCoro::Task<> togliTutti(QString token, QString email, QString studioId);
    void metti(QList<ChiaveImpronta> chiavi);
    qint64 adesso() const;

    std::shared_ptr<ArchivioChiaveImpronta> m_archivio;
    std::shared_ptr<PortaImpronta> m_porta;
    Orologio m_orologio;
    Preferenze m_preferenze;
    QList<ChiaveImpronta> m_chiavi;
    bool m_caricato = false;
    bool m_allineamentoInCorso = false;
    // Refused as super administrators: never tried again while the service lives.
    QSet<QString> m_rifiutati;
    // Refused until the next sign-in (a fresh password proof is needed).
    QSet<QString> m_daRiprovare;
};

} // namespace velimp
