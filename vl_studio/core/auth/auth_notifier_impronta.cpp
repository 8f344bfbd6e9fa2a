// The session notifier's side of quick login: a session handed over by the back end after a
// signed challenge, and the token the key alignment registers keys with.

#include "vl_studio/core/auth/auth_notifier.h"
#include "vl_studio/core/auth/auth_notifier_passi.h"

namespace vl {

using namespace authpassi;

QCoro::Task<bool> AuthNotifier::entraConImpronta(nlohmann::ordered_json risposta)
{
    studioName = nonVuoto(testoOr(risposta, "studio_name", QString()));
    const auto guest = risposta.find("affiliation_guest");
    const bool affiliationGuest = guest != risposta.end() && guest->is_boolean() && guest->get<bool>();
    const QString accountType = testoOr(risposta, "account_type", QStringLiteral("studio"));
    const QString email = testoOr(risposta, "email", QString());
    const QString studioId = testoOr(risposta, "studio_id", QString());
    const QString token = testoOr(risposta, "token", QString());
    co_return co_await loginWithOAuthToken(accountType, affiliationGuest, email, studioId, token);
}

QString AuthNotifier::tokenDiSessione() const
{
    return m_sessione.token.value_or(QString());
}

} // namespace vl
