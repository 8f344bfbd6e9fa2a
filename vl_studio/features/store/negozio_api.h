#pragma once
// The shop account client: who am I, login, sign-up, countries, edit, VAT check, delete and
// logout of a supplies shop on the back end's "/dash/negozio/" paths. Screens and the shop
// session reach it through NegozioApi; negozioApiProvider gives the HTTP one.
//
// Every call but `uscita` goes through the answer rule (corpoNegozio) and throws
// RifiutoNegozio for a refusal; transport failures pass as HttpFailure. `io`, `modifica`,
// `controllaPartitaIva`, `elimina` and `uscita` send the shop token as a bearer; login,
// sign-up and the country list send no identity.

#include "vl_studio/core/api/api_client_provider.h"
#include "vl_studio/core/auth/negozio_dati.h"

#include "platform/state/provider.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include <memory>

namespace vl {
class ClientHttp;
}  // namespace vl

namespace vl::store {

// A country a shop can register in, with its currency codes in the back end's order.
struct PaeseNegozio {
    QString codice;
    QStringList valute;

    bool operator==(const PaeseNegozio&) const = default;
};

// What a login or a sign-up gives: the session token and the shop's data.
struct AccessoNegozio {
    QString gettone;
    NegozioDati dati;

    // The text form of the answer's "gettone" (empty when absent) and its shop data.
    static AccessoNegozio daRisposta(const nlohmann::ordered_json& risposta);
};

class NegozioApi {
public:
    virtual ~NegozioApi() = default;

    virtual QCoro::Task<NegozioDati> io(QString gettone) = 0;
    virtual QCoro::Task<AccessoNegozio> accesso(QString email, QString password) = 0;
    // `dati`: the sign-up map, sent as it is.
    virtual QCoro::Task<AccessoNegozio> iscrizione(nlohmann::ordered_json dati) = 0;
    virtual QCoro::Task<QList<PaeseNegozio>> paesi() = 0;
    virtual QCoro::Task<NegozioDati> modifica(QString gettone, nlohmann::ordered_json modifiche) = 0;
    // The outcome word ("valida", "non_valida", "non_serve", ...); "non_disponibile" without one.
    virtual QCoro::Task<QString> controllaPartitaIva(QString gettone) = 0;
    virtual QCoro::Task<> elimina(QString gettone, QString password) = 0;
    // Whatever the status; only a transport failure fails it.
    virtual QCoro::Task<> uscita(QString gettone) = 0;
};

class NegozioApiHttp final : public NegozioApi {
public:
    // `base`: the back end's base address without "/dash".
    explicit NegozioApiHttp(QString base);
    ~NegozioApiHttp() override;

    QCoro::Task<NegozioDati> io(QString gettone) override;
    QCoro::Task<AccessoNegozio> accesso(QString email, QString password) override;
    QCoro::Task<AccessoNegozio> iscrizione(nlohmann::ordered_json dati) override;
    QCoro::Task<QList<PaeseNegozio>> paesi() override;
    QCoro::Task<NegozioDati> modifica(QString gettone, nlohmann::ordered_json modifiche) override;
    QCoro::Task<QString> controllaPartitaIva(QString gettone) override;
    QCoro::Task<> elimina(QString gettone, QString password) override;
    QCoro::Task<> uscita(QString gettone) override;

private:
    // The answer of one request, through the answer rule.
    QCoro::Task<nlohmann::ordered_json> chiedi(QByteArray metodo, QString percorso,
                                               std::optional<QString> gettone,
                                               std::optional<nlohmann::ordered_json> corpo);

    QString m_base;
    // Shared with the requests in flight, so the client may go while they run.
    std::shared_ptr<ClientHttp> m_client;
};

// One NegozioApiHttp for the run, on the base address ApiClient holds when first read.
inline const velplat::Provider<std::shared_ptr<NegozioApi>> negozioApiProvider(
    QStringLiteral("negozio_api"), [](velplat::Ref& ref) -> std::shared_ptr<NegozioApi> {
        return std::make_shared<NegozioApiHttp>(ref.read(apiClientProvider)->baseUrl());
    });

} // namespace vl::store
