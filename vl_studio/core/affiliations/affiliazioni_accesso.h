#pragma once
// Who may use the collaboration screens as a guest, and the readable phrase of a failed
// collaboration request. unifiedAffiliationPortalProvider: the collaboration screens live inside
// the artists page (always true; the router re-runs its guard on a change).

#include "vl_studio/core/auth/auth_state.h"

#include "platform/state/notifier.h"
#include "platform/state/provider.h"

#include <QString>

#include <nlohmann/json.hpp>

#include <exception>
#include <optional>

namespace vl {

// A failed collaboration request: the HTTP status, the back end's error code, and the code (or
// the client's message) as message.
class AffiliationApiException : public std::exception {
public:
    AffiliationApiException(std::optional<int> statusCode, std::optional<QString> code, QString message);

    const std::optional<int>& statusCode() const { return m_statusCode; }
    const std::optional<QString>& code() const { return m_code; }
    const QString& message() const { return m_message; }
    bool isUnauthorized() const { return m_statusCode == 401 || m_code == QStringLiteral("unauthorized"); }
    const char* what() const noexcept override { return m_what.constData(); }

private:
    std::optional<int> m_statusCode;
    std::optional<QString> m_code;
    QString m_message;
    QByteArray m_what;
};

// The failure as an AffiliationApiException: itself, one made from an HTTP failure, or none.
std::optional<AffiliationApiException> affiliationApiErrorFrom(std::exception_ptr error);

// A signed-in account that is not an artist: a solo artist account, a flagged guest, or one
// with at least one accepted affiliation (`accepted` is the list of accepted affiliations).
bool affiliationGuestAccess(const AuthState& session, const nlohmann::ordered_json& accepted);

// "<host id>|<YYYY-MM>", the key of a host studio's month calendar.
QString affiliationHostCalendarKey(const QString& hostStudioId, const QString& month);

// Text keys of the collaboration portal's failure and of a failed affiliation request.
QString affiliationPortalErrorKey(const std::optional<AffiliationApiException>& error);
QString affiliationRequestErrorKey(const std::optional<AffiliationApiException>& error);

class UnifiedAffiliationPortalNotifier : public velplat::Notifier<bool> {
public:
    bool build(velplat::Ref&) override { return true; }
};

inline const velplat::NotifierProvider<UnifiedAffiliationPortalNotifier> unifiedAffiliationPortalProvider(
    QStringLiteral("unified_affiliation_portal"));

} // namespace vl
