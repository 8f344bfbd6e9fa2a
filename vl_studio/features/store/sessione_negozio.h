#pragma once
// The supplies shop's own session, apart from the studio's: the token in its slot and the
// shop's data. Creating sessioneNegozioProvider starts the opening (the stored token checked
// with the back end) without waiting; the three ways in (login, sign-up, the main login's
// hand-over) store the token and then sign in; logout always signs out locally.
//
//   auto& sessione = container.readNotifier(vl::sessioneNegozioProvider);
//   co_await sessione.accedi(email, password);         // throws RifiutoNegozio on a refusal
//   const vl::StatoNegozio& stato = container.read(vl::sessioneNegozioProvider);
//
// UI thread only. Operations overlap freely and the later completion wins, with two guards:
// the opening's result is dropped once a hand-over or logout has started after it, and an
// operation asked with a token is dropped when the session holds another token by its end.

#include "vl_studio/core/auth/negozio_dati.h"
#include "vl_studio/features/store/negozio_api.h"
#include "vl_studio/features/store/scrigno_negozio.h"

#include "platform/state/notifier.h"

#include <QString>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace vl::store {

// Three shapes: opening (not `pronto`, nothing else), signed out (`pronto` only), signed in
// (`pronto`, `gettone` and `dati`).
struct StatoNegozio {
    bool pronto = false;
    std::optional<QString> gettone;
    std::optional<NegozioDati> dati;

    static StatoNegozio apertura() { return {}; }
    static StatoNegozio fuori() { return {true, std::nullopt, std::nullopt}; }
    static StatoNegozio dentro(QString gettone, NegozioDati dati) { return {true, std::move(gettone), std::move(dati)}; }

    bool entrato() const { return gettone.has_value() && dati.has_value(); }
    bool operator==(const StatoNegozio&) const = default;
};

class SessioneNegozio : public velplat::Notifier<StatoNegozio> {
public:
    // Reads negozioApiProvider and scrignoNegozioProvider, starts the opening, gives `apertura`.
    StatoNegozio build(velplat::Ref& ref) override;

    // Refusals and failures reach the caller and leave state and slot as they were.
    QCoro::Task<> accedi(QString email, QString password);
    QCoro::Task<> iscriviti(nlohmann::ordered_json dati);
    // The main login's answer for a shop account: its "gettone" and its shop data. An answer
    // without a token is refused as "accesso_richiesto".
    QCoro::Task<> entraConRisposta(nlohmann::ordered_json risposta);

    // Signed in only: without a token these send nothing and change nothing.
    QCoro::Task<> ricarica();
    QCoro::Task<> salva(nlohmann::ordered_json modifiche);
    // The check's outcome word, then the data read again; "non_disponibile" without a token.
    QCoro::Task<QString> controllaPartitaIva();
    QCoro::Task<> elimina(QString password);

    // Never fails: tells the back end when signed in, then forgets the token and signs out.
    QCoro::Task<> esci();

    const StatoNegozio& stato() const { return state(); }

private:
    using Vivo = std::weak_ptr<char>;

    static QCoro::Task<> apri(SessioneNegozio* self, Vivo vivo, int passaggio);
    // Stores the token, then signs in.
    QCoro::Task<> entra(AccessoNegozio accesso);
    // Whether the session still holds `gettone` (and this notifier still lives).
    bool ancoraCon(const Vivo& vivo, const QString& gettone) const;

    std::shared_ptr<NegozioApi> m_api;
    std::shared_ptr<ScrignoNegozio> m_scrigno;
    // Moves on at each build, hand-over and logout: an opening started before is superseded.
    int m_passaggio = 0;
    std::shared_ptr<char> m_vivo = std::make_shared<char>();
};

inline const velplat::NotifierProvider<SessioneNegozio> sessioneNegozioProvider(QStringLiteral("sessione_negozio"));

} // namespace vl::store
