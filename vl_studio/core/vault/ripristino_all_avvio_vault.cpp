#include "vl_studio/core/vault/ripristino_all_avvio_vault.h"

#include "platform/async/exception_text.h"
#include "platform/prefs/preferences.h"
#include "vl_studio/core/storage/device_preferences.h"
#include "vl_studio/core/vault/allinea_chiave.h"

#include <QDebug>

#include <utility>

namespace vl {

namespace {

constexpr int kAvvioTentativiAllineamento = 4;
constexpr std::chrono::milliseconds kAvvioPausaAllineamento{5000};

} // namespace

RipristinoAllAvvioVault::RipristinoAllAvvioVault(Allineamento allineamento, Valutazione valutazione,
                                                 Esecuzione esecuzione, Domanda domanda, Pausa pausa)
    : m_allineamento(std::move(allineamento))
    , m_valutazione(std::move(valutazione))
    , m_esecuzione(std::move(esecuzione))
    , m_domanda(std::move(domanda))
    , m_pausa(std::move(pausa))
{
}

RipristinoAllAvvioVault::Allineamento RipristinoAllAvvioVault::allineamentoDi(std::shared_ptr<AllineaChiave> chiave)
{
    return [chiave]() -> QCoro::Task<bool> {
        const bool fatto = co_await chiave->allinea();
        co_return fatto;
    };
}

QCoro::Task<bool> RipristinoAllAvvioVault::allinea()
{
    const Allineamento allineamento = m_allineamento;
    const Pausa pausa = m_pausa;
    for (int tentativo = 1; tentativo <= kAvvioTentativiAllineamento; ++tentativo) {
        try {
            if (co_await allineamento())
                co_return true;
            qWarning() << "[ripristino all'avvio] custodia non allineata: tentativo" << tentativo;
        } catch (...) {
            qWarning().noquote() << "[ripristino all'avvio] custodia non allineata: "
                    + velplat::exceptionText(std::current_exception());
        }
        if (tentativo < kAvvioTentativiAllineamento)
            co_await pausa(kAvvioPausaAllineamento);
    }
    co_return false;
}

QCoro::Task<bool> RipristinoAllAvvioVault::daProporre()
{
    if (DevicePreferences::instance().getBool(QString::fromLatin1(kPrefRipristinoControllato)).value_or(false))
        co_return false;
    const Valutazione valutazione = m_valutazione;
    try {
        std::optional<PropostaRipristino> proposta = co_await valutazione();
        if (!proposta) {
            DevicePreferences::instance().setBool(QString::fromLatin1(kPrefRipristinoControllato), true);
            m_proposta.reset();
            co_return false;
        }
        m_proposta = std::move(proposta);
        co_return true;
    } catch (...) {
        qWarning().noquote() << "[ripristino all'avvio] controllo non riuscito: "
                + velplat::exceptionText(std::current_exception());
    }
    co_return false;
}

QCoro::Task<RipristinoAllAvvio::Risposta> RipristinoAllAvvioVault::chiediRipristino(QWidget* contesto)
{
    if (!m_proposta)
        co_return Risposta::nonRiuscito;
    const PropostaRipristino proposta = *m_proposta;
    const Domanda domanda = m_domanda;
    const std::optional<bool> risposta = co_await domanda(contesto, proposta);
    if (!risposta)
        co_return Risposta::nonRiuscito;
    if (!*risposta)
        co_return Risposta::rifiutato;
    const Esecuzione esecuzione = m_esecuzione;
    try {
        const EsitoRipristinoAggiuntivo esito = co_await esecuzione(proposta);
        qInfo() << "[ripristino all'avvio] rimessi" << esito.mediaScritti << "media e" << esito.progettiScritti
                << "progetti";
    } catch (...) {
        qWarning().noquote() << "[ripristino all'avvio] ripristino non riuscito: "
                + velplat::exceptionText(std::current_exception());
        co_return Risposta::nonRiuscito;
    }
    co_return Risposta::ripristinato;
}

void RipristinoAllAvvioVault::segnaControllato()
{
    DevicePreferences::instance().setBool(QString::fromLatin1(kPrefRipristinoControllato), true);
}

} // namespace vl
