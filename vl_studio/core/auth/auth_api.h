#pragma once
// The back end's sign-in and account operations: fixed paths, fixed bodies, sent through the
// application's ApiClient. "lang" is the loaded text table's language. Failures are the
// client's (HttpFailure, ApiTypeError, ApiStateError) unless a method names another.
//
//   const auto api = container.read(vl::authApiProvider);
//   const auto me = co_await api->getMe();
//
// Each request keeps the client alive on its own, so an AuthApi may be a short-lived local
// and go while its requests run. UI thread only.

#include "vl_studio/core/api/api_client.h"

#include "platform/state/provider.h"

#include <QString>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <memory>
#include <optional>

namespace vl {

class AuthApi {
public:
    explicit AuthApi(std::shared_ptr<ApiClient> client);

    QCoro::Task<nlohmann::ordered_json> login(QString email, QString password, QString studioId) const;
    // The same request as login, sent to have the confirmation code mailed again.
    QCoro::Task<nlohmann::ordered_json> resendEmailVerification(QString email, QString password,
                                                                QString studioId) const;
    // POST "/auth/resend-verification" for `email` alone (the reminder of the overview).
    QCoro::Task<nlohmann::ordered_json> resendVerification(QString email,
                                                           velplat::HttpCancelToken cancel = {}) const;
    QCoro::Task<nlohmann::ordered_json> verifyEmailCode(QString code, QString email) const;
    QCoro::Task<nlohmann::ordered_json> entraUnico(QString email, QString password,
                                                   std::optional<nlohmann::ordered_json> scelta, QString studioId) const;
    struct RegisterStudio {
        QString accountType;
        std::optional<QString> country;
        QString email;
        std::optional<QString> ownerName;
        QString password;
        std::optional<QString> region;
        QString studioName;
    };
    QCoro::Task<nlohmann::ordered_json> registerStudio(RegisterStudio data) const;
    QCoro::Task<nlohmann::ordered_json> passwordDimenticataUnica(QString email) const;
    QCoro::Task<nlohmann::ordered_json> nuovaPasswordUnica(QString code, QString email, QString newPassword) const;
    QCoro::Task<nlohmann::ordered_json> scuolaLogin(QString email, QString password) const;
    QCoro::Task<nlohmann::ordered_json> scuolaAttiva(QString artistId, QString email, QString newPassword,
                                                     QString password, QString studioId) const;
    QCoro::Task<nlohmann::ordered_json> scuolaConferma(QString code, QString email) const;
    QCoro::Task<nlohmann::ordered_json> scuolaPasswordDimenticata(QString email) const;
    QCoro::Task<nlohmann::ordered_json> scuolaNuovaPassword(QString code, QString email, QString newPassword) const;
    // The session probe: a 401 here runs the client's onUnauthorized.
    QCoro::Task<nlohmann::ordered_json> getMe(std::optional<std::chrono::milliseconds> timeout = std::nullopt,
                                              velplat::HttpCancelToken cancel = {}) const;
    QCoro::Task<nlohmann::ordered_json> getLegalStatus(std::optional<std::chrono::milliseconds> timeout = std::nullopt) const;
    QCoro::Task<nlohmann::ordered_json> acceptLegal() const;
    // Signs out on the server (failures only logged), then the client forgets the session.
    QCoro::Task<> logout() const;

    // Where browser sign-ins start: the client's base address, or the built-in one when the
    // base is the maker's own "/api" address.
    QString channelConnectOrigin() const;
    // {"auth_url", "state"}, both non-empty, else ApiStateError "google_login_start_incompleto".
    QCoro::Task<nlohmann::ordered_json> startGoogleLogin(QString appNonce, QString intent, QString studioId) const;
    // An answer with "ok" true. A refusal asking to pick a studio throws SceltaStudioRichiesta.
    QCoro::Task<nlohmann::ordered_json> exchangeGoogleAuthCode(QString appNonce, QString code) const;
    QCoro::Task<nlohmann::ordered_json> createGoogleAccount(QString appNonce, QString signupCode,
                                                            QString studioName) const;

    // Quick login with device keys: POSTs under "/auth/impronta/". Keys and signatures travel
    // only in bodies, never in a log line.
    QCoro::Task<nlohmann::ordered_json> improntaRegistra(QString publicKeyBase64, QString etichetta) const;
    QCoro::Task<nlohmann::ordered_json> improntaSfida(QString keyId) const;
    QCoro::Task<nlohmann::ordered_json> improntaEntra(QString keyId, QString sfida, QString firmaBase64) const;
    QCoro::Task<nlohmann::ordered_json> improntaTogli(QString keyId) const;

private:
    std::shared_ptr<ApiClient> m_client;
};

// A new AuthApi around each new client of apiClientProvider.
extern const velplat::Provider<std::shared_ptr<const AuthApi>> authApiProvider;

} // namespace vl
