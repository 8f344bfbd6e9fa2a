#include "vl_studio/core/auth/auth_errori.h"

#include "platform/http/http_failure.h"
#include "vel_kit/i18n/s.h"
#include "vl_studio/core/identity/identity.h"

#include <QRegularExpression>
#include <QStringList>

#include <array>
#include <string_view>

namespace vl {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::array<std::string_view, 20> kCodiciNoti{
    "studio_already_exists", "email_already_registered", "fields_required", "legal_acceptance_required",
    "password_too_short",    "password_weak",            "invalid_studio_name", "invalid_credentials",
    "users_already_exist",   "too_many_auth_attempts",   "email_not_verified", "invalid_or_expired_token",
    "multi_sede_disabled",   "sede_not_in_group",        "enable_on_root_studio_only", "create_on_root_studio_only",
    "codice_non_valido",     "email_gia_usata",          "email_non_valida",   "non_e_una_scuola",
};

QString taglia(const QString& text, qsizetype max)
{
    return text.size() > max ? text.left(max) : text;
}

QString erroreHttp(const HttpFailure& failure)
{
    if (failure.response()) {
        const Json& body = failure.response()->body;
        if (body.is_object()) {
            const auto code = body.find("error");
            if (code != body.end() && code->is_string() && !code->get<std::string>().empty())
                return friendlyBackendError(QString::fromStdString(code->get<std::string>()));
        }
    }
    switch (failure.kind()) {
    case HttpFailureKind::ConnectionTimeout:
    case HttpFailureKind::SendTimeout:
        return QStringLiteral("Server non raggiungibile (timeout). Controlla la connessione internet.");
    case HttpFailureKind::ReceiveTimeout: return QStringLiteral("Server lento (timeout risposta)");
    case HttpFailureKind::ConnectionError:
        return QStringLiteral("Impossibile raggiungere il server. Verifica Wi\u2011Fi/dati e che non ci sia VPN o "
                              "firewall bloccante.");
    default: break;
    }
    if (failure.status())
        return QStringLiteral("Errore server (%1)").arg(*failure.status());
    const QString text = QString::fromUtf8(failure.what());
    if (text.contains(QStringLiteral("certificate")) || text.contains(QStringLiteral("CERTIFICATE"))
        || text.contains(QStringLiteral("HandshakeException")))
        return QStringLiteral("Errore sicurezza connessione (SSL). Aggiorna l'app o riprova più tardi.");
    return QStringLiteral("Errore di rete: ") + taglia(text, 150);
}

} // namespace

QString friendlyBackendError(const QString& code)
{
    const std::string key = code.toStdString();
    for (const std::string_view known : kCodiciNoti) {
        if (key == known)
            return S::current().t(QStringLiteral("errori.accesso.") + code);
    }
    return S::current().t(QStringLiteral("errori.richiesta"));
}

QString extractError(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const HttpFailure& http) {
        return erroreHttp(http);
    } catch (const std::exception& other) {
        return QStringLiteral("Errore: ") + taglia(QString::fromUtf8(other.what()), 100);
    } catch (...) {
        return QStringLiteral("Errore: sconosciuto");
    }
}

QString normalizeStudioId(const QString& studioId)
{
    QStringList words = studioId.trimmed().toLower().split(QRegularExpression(QStringLiteral("\\s+")),
                                                           Qt::SkipEmptyParts);
    return words.join(QLatin1Char('-'));
}

AuthRole roleFromString(const QString& role)
{
    const QString lower = role.toLower();
    if (lower == QStringLiteral("artist"))
        return AuthRole::artist;
    return AuthRole::admin;
}

bool ruoloServerESuperAdmin(const Json& role)
{
    if (role.is_null())
        return false;
    const QString text = role.is_string() ? QString::fromStdString(role.get<std::string>())
                                          : QString::fromStdString(role.dump());
    return text.trimmed().toLower() == QStringLiteral("super_admin");
}

bool affiliationGuestFromMap(const Json& map)
{
    return identita::vero(map, "affiliation_guest");
}

bool boolFromMap(const Json& map, bool fallback)
{
    if (!map.is_object())
        return fallback;
    const auto it = map.find("has_own_studio");
    if (it == map.end() || it->is_null())
        return fallback;
    return identita::vero(map, "has_own_studio");
}

QString testoDi(const Json& map, const char* key)
{
    return identita::testo(map, key);
}

} // namespace vl
