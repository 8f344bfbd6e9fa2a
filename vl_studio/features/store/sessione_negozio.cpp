#include "vl_studio/features/store/sessione_negozio.h"

#include "vl_studio/features/store/rifiuto_negozio.h"

#include "platform/async/delay.h"
#include "platform/async/exception_text.h"
#include "platform/async/zone_handler.h"

#include <QDebug>

namespace vl::store {

StatoNegozio SessioneNegozio::build(velplat::Ref& ref)
{
    m_api = ref.read(negozioApiProvider);
    m_scrigno = ref.read(scrignoNegozioProvider);
    velplat::start(apri(this, m_vivo, ++m_passaggio));
    return StatoNegozio::apertura();
}

QCoro::Task<> SessioneNegozio::apri(SessioneNegozio* self, Vivo vivo, int passaggio)
{
    // The state may not change while build() runs: start on the next loop turn.
    co_await velplat::delay(std::chrono::milliseconds(0));
    const auto superata = [&] { return vivo.expired() || self->m_passaggio != passaggio; };
    if (superata())
        co_return;
    const std::shared_ptr<NegozioApi> api = self->m_api;
    const std::shared_ptr<ScrignoNegozio> scrigno = self->m_scrigno;

    const std::optional<QString> gettone = co_await scrigno->leggi();
    if (superata())
        co_return;
    if (!gettone || gettone->isEmpty()) {
        self->setState(StatoNegozio::fuori());
        co_return;
    }

    std::optional<NegozioDati> dati;
    bool rifiutato = false;
    try {
        dati = co_await api->io(*gettone);
    } catch (const RifiutoNegozio& rifiuto) {
        rifiutato = rifiuto.codice() == QLatin1String("accesso_richiesto");
    } catch (...) {
        // Any other refusal or failure keeps the token for the next start.
    }
    if (superata())
        co_return;
    if (dati) {
        self->setState(StatoNegozio::dentro(*gettone, std::move(*dati)));
        co_return;
    }
    if (rifiutato) {
        co_await scrigno->togli();
        if (superata())
            co_return;
    }
    self->setState(StatoNegozio::fuori());
}

QCoro::Task<> SessioneNegozio::entra(AccessoNegozio accesso)
{
    if (accesso.gettone.isEmpty())
        throw RifiutoNegozio(QStringLiteral("accesso_richiesto"));
    const Vivo vivo = m_vivo;
    ++m_passaggio;
    const std::shared_ptr<ScrignoNegozio> scrigno = m_scrigno;
    co_await scrigno->scrivi(accesso.gettone);
    if (vivo.expired())
        co_return;
    setState(StatoNegozio::dentro(std::move(accesso.gettone), std::move(accesso.dati)));
}

QCoro::Task<> SessioneNegozio::accedi(QString email, QString password)
{
    const Vivo vivo = m_vivo;
    const std::shared_ptr<NegozioApi> api = m_api;
    AccessoNegozio accesso = co_await api->accesso(std::move(email), std::move(password));
    if (vivo.expired())
        co_return;
    co_await entra(std::move(accesso));
}

QCoro::Task<> SessioneNegozio::iscriviti(nlohmann::ordered_json dati)
{
    const Vivo vivo = m_vivo;
    const std::shared_ptr<NegozioApi> api = m_api;
    AccessoNegozio accesso = co_await api->iscrizione(std::move(dati));
    if (vivo.expired())
        co_return;
    co_await entra(std::move(accesso));
}

QCoro::Task<> SessioneNegozio::entraConRisposta(nlohmann::ordered_json risposta)
{
    co_await entra(AccessoNegozio::daRisposta(risposta));
}

bool SessioneNegozio::ancoraCon(const Vivo& vivo, const QString& gettone) const
{
    return !vivo.expired() && state().gettone == gettone;
}

QCoro::Task<> SessioneNegozio::ricarica()
{
    const std::optional<QString> gettone = state().gettone;
    if (!gettone)
        co_return;
    const Vivo vivo = m_vivo;
    const std::shared_ptr<NegozioApi> api = m_api;
    NegozioDati dati = co_await api->io(*gettone);
    if (ancoraCon(vivo, *gettone))
        setState(StatoNegozio::dentro(*gettone, std::move(dati)));
}

QCoro::Task<> SessioneNegozio::salva(nlohmann::ordered_json modifiche)
{
    const std::optional<QString> gettone = state().gettone;
    if (!gettone)
        co_return;
    const Vivo vivo = m_vivo;
    const std::shared_ptr<NegozioApi> api = m_api;
    NegozioDati dati = co_await api->modifica(*gettone, std::move(modifiche));
    if (ancoraCon(vivo, *gettone))
        setState(StatoNegozio::dentro(*gettone, std::move(dati)));
}

QCoro::Task<QString> SessioneNegozio::controllaPartitaIva()
{
    const std::optional<QString> gettone = state().gettone;
    if (!gettone)
        co_return QStringLiteral("non_disponibile");
    const Vivo vivo = m_vivo;
    const std::shared_ptr<NegozioApi> api = m_api;
    const QString esito = co_await api->controllaPartitaIva(*gettone);
    NegozioDati dati = co_await api->io(*gettone);
    if (ancoraCon(vivo, *gettone))
        setState(StatoNegozio::dentro(*gettone, std::move(dati)));
    co_return esito;
}

QCoro::Task<> SessioneNegozio::elimina(QString password)
{
    const std::optional<QString> gettone = state().gettone;
    if (!gettone)
        co_return;
    const Vivo vivo = m_vivo;
    const std::shared_ptr<NegozioApi> api = m_api;
    const std::shared_ptr<ScrignoNegozio> scrigno = m_scrigno;
    co_await api->elimina(*gettone, std::move(password));
    // Another shop signed in meanwhile keeps its own token.
    if (!ancoraCon(vivo, *gettone))
        co_return;
    co_await scrigno->togli();
    if (ancoraCon(vivo, *gettone))
        setState(StatoNegozio::fuori());
}

QCoro::Task<> SessioneNegozio::esci()
{
    const Vivo vivo = m_vivo;
    ++m_passaggio;
    const std::optional<QString> gettone = state().gettone;
    const std::shared_ptr<NegozioApi> api = m_api;
    const std::shared_ptr<ScrignoNegozio> scrigno = m_scrigno;
    if (gettone) {
        try {
            co_await api->uscita(*gettone);
        } catch (...) {
            qWarning().noquote() << QStringLiteral("[negozio] uscita non arrivata al server: ")
                                        + velplat::exceptionText(std::current_exception());
        }
    }
    co_await scrigno->togli();
    if (!vivo.expired())
        setState(StatoNegozio::fuori());
}

} // namespace vl::store
