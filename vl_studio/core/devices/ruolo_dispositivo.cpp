#include "vl_studio/core/devices/ruolo_dispositivo.h"

#include "vl_studio/core/api/api_client.h"
#include "vl_studio/core/devices/servizio_roster.h"
#include "vl_studio/core/storage/rareve_dcoped_prefs.h"

#include "platform/async/delay.h"
#include "platform/async/zone_handler.h"

namespace vl {

QString nomeDi(RuoloDispositivo ruolo)
{
    switch (ruolo) {
    case RuoloDispositivo::nonCollegato: return QStringLiteral("nonCollegato");
    case RuoloDispositivo::principale: return QStringLiteral("principale");
    case RuoloDispositivo::compagno: return QStringLiteral("compagno");
    case RuoloDispositivo::collegato: return QStringLiteral("collegato");
    }
    return QString();
}

RuoloDispositivo ruoloDaValore(const QString& valore)
{
    const QString nome = valore.trimmed();
    for (const auto ruolo : {RuoloDispositivo::principale, RuoloDispositivo::compagno, RuoloDispositivo::collegato}) {
        if (nomeDi(ruolo) == nome)
            return ruolo;
    }
    return RuoloDispositivo::nonCollegato;
}

std::optional<RuoloDispositivo> ruoloDaEsito(const EsitoArruolamento& esito)
{
    if (esito.principale == true)
        return RuoloDispositivo::principale;
    if (esito.principale == false && esito.stato == StatoDispositivo::active)
        return esito.daInvito() ? RuoloDispositivo::compagno : RuoloDispositivo::collegato;
    if (esito.genesi)
        return RuoloDispositivo::principale;
    if (esito.daInvito())
        return RuoloDispositivo::compagno;
    return std::nullopt;
}

RuoloDispositivo ruoloDaLettura(const EsitoArruolamento& esito)
{
    if (const auto ruolo = ruoloDaEsito(esito))
        return *ruolo;
    return esito.stato == StatoDispositivo::active ? RuoloDispositivo::collegato : RuoloDispositivo::nonCollegato;
}

QCoro::Task<std::optional<RuoloDispositivo>> MemoriaRuoloPrefs::leggi()
{
    const std::optional<QString> salvato = RareveDcopedPrefs::getString(kChiaveRuoloDispositivo);
    if (!salvato)
        co_return std::nullopt;
    co_return ruoloDaValore(*salvato);
}

QCoro::Task<> MemoriaRuoloPrefs::scrivi(RuoloDispositivo ruolo)
{
    RareveDcopedPrefs::setString(kChiaveRuoloDispositivo, nomeDi(ruolo));
    co_return;
}

AzioniCollegamentoDispositivoVere::AzioniCollegamentoDispositivoVere(std::shared_ptr<ApiClient> client,
                                                                     PortachiaviDispositivo& portachiavi)
    : m_client(client)
    , m_roster(std::make_unique<ServizioRoster>(std::move(client), portachiavi))
{
}

AzioniCollegamentoDispositivoVere::~AzioniCollegamentoDispositivoVere() = default;

QCoro::Task<EsitoArruolamento> AzioniCollegamentoDispositivoVere::arruola(QString invitoId)
{
    const QString studio = m_client->studioId().value_or(QString());
    co_return co_await m_roster->arruola(studio, invitoId);
}

RuoloNotifier::RuoloNotifier(std::shared_ptr<MemoriaRuolo> memoria, FabbricaAzioni azioni)
    : m_memoria(std::move(memoria))
    , m_azioni(std::move(azioni))
{
}

RuoloNotifier::~RuoloNotifier()
{
    *m_vivo = false;
}

VistaRuolo RuoloNotifier::build(velplat::Ref&)
{
    if (!m_avviato) {
        m_avviato = true;
        // The state may not change inside build: the first reading starts on the next turn.
        auto inizio = [](RuoloNotifier* io, std::shared_ptr<bool> vivo) -> QCoro::Task<> {
            co_await velplat::delay(std::chrono::milliseconds(0));
            if (*vivo)
                co_await io->rileggi();
        };
        velplat::start(inizio(this, m_vivo));
    }
    return m_vista;
}

void RuoloNotifier::imposta(VistaRuolo vista)
{
    m_vista = vista;
    setState(vista);
}

QCoro::Task<> RuoloNotifier::rileggi()
{
    const std::shared_ptr<bool> vivo = m_vivo;
    std::optional<RuoloDispositivo> ricordato;
    bool letto = true;
    try {
        ricordato = co_await m_memoria->leggi();
    } catch (const std::exception&) {
        letto = false;
    }
    if (!*vivo)
        co_return;
    if (ricordato)
        imposta(VistaRuolo{*ricordato, true, true});
    else
        imposta(m_vista.copiaCon());
    m_pronto = true;
    if (letto && ricordato && *ricordato != RuoloDispositivo::nonCollegato)
        co_return;
    co_await chiedi();
}

QCoro::Task<> RuoloNotifier::chiedi()
{
    if (m_chiesto)
        co_return;
    m_chiesto = true;
    const std::shared_ptr<bool> vivo = m_vivo;
    std::optional<RuoloDispositivo> appreso;
    try {
        const std::shared_ptr<AzioniCollegamentoDispositivo> azioni = m_azioni();
        const EsitoArruolamento esito = co_await azioni->arruola(QString());
        appreso = ruoloDaLettura(esito);
    } catch (const std::exception&) {
        // Asking is only a hint: the view stays as it was.
    }
    if (*vivo && appreso)
        segna(*appreso);
}

void RuoloNotifier::segna(RuoloDispositivo ruolo)
{
    imposta(VistaRuolo{ruolo, true, true});
    auto ricorda = [](std::shared_ptr<MemoriaRuolo> memoria, RuoloDispositivo scelto) -> QCoro::Task<> {
        try {
            co_await memoria->scrivi(scelto);
        } catch (const std::exception&) {
            // A role that cannot be remembered is learnt again next time.
        }
    };
    velplat::start(ricorda(m_memoria, ruolo));
}

void RuoloNotifier::daDichiarazione(std::optional<bool> principale)
{
    if (!principale)
        return;
    if (*principale && m_vista.ruolo != RuoloDispositivo::principale)
        segna(RuoloDispositivo::principale);
    else if (!*principale && m_vista.ruolo == RuoloDispositivo::principale)
        segna(RuoloDispositivo::collegato);
}

} // namespace vl
