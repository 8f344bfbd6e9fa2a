// The session notifier's switches: another branch of the studio, and studio versus
// independent artist account.

#include "vl_studio/core/auth/auth_notifier.h"

#include "vl_studio/core/auth/auth_errori.h"
#include "vl_studio/core/auth/auth_notifier_passi.h"

#include "platform/async/exception_text.h"

#include <QDebug>

namespace vl {

using Json = nlohmann::ordered_json;
using namespace authpassi;

QCoro::Task<bool> AuthNotifier::switchSede(QString studioId)
{
    if (!state().isStudioOwner())
        co_return false;
    const Vivo vivo = m_alive;
    const std::shared_ptr<ApiClient> client = m_client;
    const AuthApi api(client);
    const std::shared_ptr<const AuthServizi> servizi = m_servizi;
    caricando();
    const QString requested = normalizeStudioId(studioId);
    const AuthState before = state();
    std::exception_ptr failure;
    try {
        Json body = Json::object();
        body["studio_id"] = requested.toStdString();
        const Json answer = co_await client->post(QStringLiteral("/auth/switch-sede"), std::move(body));
        if (vivo.expired())
            co_return false;
        if (!okVero(answer)) {
            fallito(friendlyBackendError(testoOr(answer, "error", QStringLiteral("error"))));
            co_return false;
        }
        const QString token = testoDi(answer, "token");
        const QString newId = normalizeStudioId(testoOr(answer, "studio_id", requested));
        co_await setAuth(newId, token, QStringLiteral("admin"), before.email, std::nullopt);
        if (vivo.expired())
            co_return false;
        passoSincrono(servizi->wsDisconnect, "[ws] chiusura non riuscita: ");
        if (m_container) {
            invalidaDatiEAffiliazioni();
            if (servizi->invalidateSediProviders)
                passoSincrono([servizi, c = m_container] { servizi->invalidateSediProviders(*c); },
                              "[accesso] sedi non invalidate: ");
        }
        // The back end already moved the session: without the profile the state is built from
        // what is known, so state and client never name different branches.
        Json me = Json::object();
        try {
            me = co_await api.getMe();
        } catch (...) {
            qInfo().noquote() << "[accesso] profilo della nuova sede non letto:"
                              << velplat::exceptionText(std::current_exception());
        }
        if (vivo.expired())
            co_return false;
        AuthState next;
        next.isAuthenticated = true;
        next.role = AuthRole::admin;
        next.email = nonVuoto(testoDi(me, "email"));
        if (!next.email)
            next.email = before.email;
        next.studioId = newId;
        next.accountType = testoOr(me, "account_type", before.accountType);
        next.affiliationGuest = affiliationGuestFromMap(me);
        next.hasOwnStudio = boolFromMap(me, false);
        co_await sessioneStabilita(next);
        co_return true;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!vivo.expired())
        fallito(extractError(failure));
    co_return false;
}

QCoro::Task<std::optional<Json>> AuthNotifier::switchAccountType(QString accountType)
{
    QString target;
    if (accountType == QStringLiteral("artist") || accountType == QStringLiteral("independent_artist"))
        target = QStringLiteral("artist");
    else if (accountType == QStringLiteral("studio"))
        target = QStringLiteral("studio");
    if (target.isEmpty() || state().role != AuthRole::admin) {
        pubblica(state().copyWith({.error = QStringLiteral("Operazione non disponibile")}));
        co_return std::nullopt;
    }
    const Vivo vivo = m_alive;
    const std::shared_ptr<ApiClient> client = m_client;
    const AuthApi api(client);
    const std::shared_ptr<const AuthServizi> servizi = m_servizi;
    caricando();
    std::exception_ptr failure;
    try {
        Json body = Json::object();
        body["account_type"] = target.toStdString();
        const Json answer = co_await client->post(QStringLiteral("/auth/switch-account-type"), std::move(body));
        if (vivo.expired())
            co_return std::nullopt;
        if (!okVero(answer)) {
            fallito(friendlyBackendError(testoOr(answer, "error", QStringLiteral("error"))));
            co_return std::nullopt;
        }
        const Json me = co_await api.getMe();
        if (vivo.expired())
            co_return std::nullopt;
        const AuthState& now = state();
        const QString type = testoOr(me, "account_type", testoOr(answer, "account_type", target));
        const bool guest = affiliationGuestFromMap(me) ? true : now.affiliationGuest;
        const bool own = boolFromMap(me, now.hasOwnStudio);
        pubblica(now.copyWith({.accountType = type, .affiliationGuest = guest, .hasOwnStudio = own, .isLoading = false}));
        if (m_container) {
            invalidaDatiEAffiliazioni();
            if (servizi->warmAffiliationProvidersIfNeeded)
                passoSincrono([servizi, c = m_container] { servizi->warmAffiliationProvidersIfNeeded(*c); },
                              "[accesso] affiliazioni non avviate: ");
        }
        co_return Json(answer);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!vivo.expired())
        fallito(extractError(failure));
    co_return std::nullopt;
}

} // namespace vl
