#include "vl_studio/core/affiliations/affiliazioni_accesso.h"

#include "platform/http/http_failure.h"

#include "platform/async/exception_text.h"

#include <QMap>

namespace vl {

AffiliationApiException::AffiliationApiException(std::optional<int> statusCode, std::optional<QString> code,
                                                 QString message)
    : m_statusCode(statusCode)
    , m_code(std::move(code))
    , m_message(std::move(message))
    , m_what(m_message.toUtf8())
{
}

std::optional<AffiliationApiException> affiliationApiErrorFrom(std::exception_ptr error)
{
    if (!error)
        return std::nullopt;
    try {
        std::rethrow_exception(error);
    } catch (const AffiliationApiException& own) {
        return own;
    } catch (const HttpFailure& failure) {
        const std::optional<QString> code = failure.errorCode();
        QString message;
        if (code)
            message = *code;
        else if (failure.message())
            message = *failure.message();
        else
            message = velplat::exceptionText(error);
        return AffiliationApiException(failure.status(), code, message);
    } catch (...) {
        return std::nullopt;
    }
}

bool affiliationGuestAccess(const AuthState& session, const nlohmann::ordered_json& accepted)
{
    if (!session.isAuthenticated || session.isArtist())
        return false;
    if (session.isSoloArtistAccount() || session.affiliationGuest)
        return true;
    return accepted.is_array() && !accepted.empty();
}

QString affiliationHostCalendarKey(const QString& hostStudioId, const QString& month)
{
    return hostStudioId + QLatin1Char('|') + month;
}

QString affiliationPortalErrorKey(const std::optional<AffiliationApiException>& error)
{
    if (!error)
        return QStringLiteral("collaborations.portal_link_error");
    if (error->isUnauthorized())
        return QStringLiteral("collaborations.portal_session_expired");
    if (error->code() == QStringLiteral("affiliation_not_found"))
        return QStringLiteral("collaborations.portal_affiliation_missing");
    return QStringLiteral("collaborations.portal_link_error");
}

QString affiliationRequestErrorKey(const std::optional<AffiliationApiException>& error)
{
    const QString code = error && error->code() ? *error->code() : QString();
    static const QMap<QString, QString> chiavi = {
        {QStringLiteral("host_studio_id_required"), QStringLiteral("artists.search_request_error_host_required")},
        {QStringLiteral("guest_not_eligible"), QStringLiteral("artists.search_request_error_not_eligible")},
        {QStringLiteral("guest_not_independent_artist"), QStringLiteral("artists.search_request_error_not_eligible")},
        {QStringLiteral("affiliation_already_active"), QStringLiteral("artists.search_request_error_already_active")},
        {QStringLiteral("affiliation_already_pending"), QStringLiteral("artists.search_request_error_already_pending")},
        {QStringLiteral("cannot_affiliate_self"), QStringLiteral("artists.search_request_error_self")},
        {QStringLiteral("host_studio_not_found"), QStringLiteral("artists.search_request_error_not_found")},
        {QStringLiteral("guest_studio_not_found"), QStringLiteral("artists.search_request_error_not_found")},
    };
    return chiavi.value(code, QStringLiteral("artists.search_request_error_generic"));
}

} // namespace vl
