#pragma once
// The session's one writer: start-up (restore or demo), every sign-in, the work that follows
// it, the reaction to a rejected session, sign-out, the guided demo's entry and exit, and the
// switches of branch and account type. Requests go through AuthApi over the ApiClient; the session is kept
// between launches in SessioneSalvata. UI thread only.
//
//   co_await container.readNotifier(vl::authProvider).init();
//   const vl::EsitoEntra esito = co_await container.readNotifier(vl::authProvider).entraDallaPorta(email, password);
//   if (esito.tipo == vl::EsitoEntraTipo::no) showError(container.read(vl::authProvider).error);

#include "vl_studio/core/auth/auth_api.h"
#include "vl_studio/core/auth/auth_servizi.h"
#include "vl_studio/core/auth/auth_state.h"
#include "vl_studio/core/auth/esito_entra.h"
#include "vl_studio/core/auth/sessione_salvata.h"

#include "platform/state/notifier.h"

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

namespace vl {

class AuthNotifier : public velplat::Notifier<AuthState> {
public:
    AuthState build(velplat::Ref& ref) override;

    // The last studio name a sign-in answer carried (the welcome screen greets with it).
    std::optional<QString> studioName;
    // Waits of the background profile retry after a start-up without an answer.
    std::vector<std::chrono::milliseconds> attesePerRiprovare;

    // Start-up: restores the stored session and reads its profile (a rejected session signs
    // out; no answer keeps the session and retries in the background), or enters the demo.
    // The loading flag is cleared in the end; an unexpected failure is passed on.
    QCoro::Task<> init();
    QCoro::Task<> refreshIdentity();
    // A 401 on the session probe: signs out unless the state is loading or signed out.
    void handleUnauthorized();
    // Full sign-out in its fixed order; ends in the guided demo.
    QCoro::Task<> logout();
    void clearError();
    void clearLegalAcceptanceGate();
    QCoro::Task<bool> switchSede(QString studioId);
    QCoro::Task<std::optional<nlohmann::ordered_json>> switchAccountType(QString accountType);
    QCoro::Task<> esciDallaProva();
    QCoro::Task<> entraNelGiroDalTuoStudio();
    QCoro::Task<> tornaDalGiroAlTuoStudio();

    // Sign-in operations (auth_notifier_accesso.cpp).
    QCoro::Task<EsitoEntra> entraDallaPorta(QString email, QString password, QString studioId = {},
                                            std::optional<PostoAccesso> scelta = std::nullopt);
    QCoro::Task<EsitoEntra> nuovaPassword(QString code, QString email, QString newPassword);
    QCoro::Task<> passwordDimenticata(QString email);
    QCoro::Task<bool> verifyEmailCode(QString code, QString email);
    QCoro::Task<bool> loginAfterVerification(QString accountType, QString email, QString password, QString studioId);
    QCoro::Task<bool> loginWithOAuthToken(QString accountType, bool affiliationGuest, QString email,
                                          QString studioId, QString token);
    QCoro::Task<std::optional<nlohmann::ordered_json>> registerStudio(AuthApi::RegisterStudio data);
    QCoro::Task<bool> loginScuola(QString email, QString password);
    QCoro::Task<bool> attivaScuola(QString artistId, QString email, QString newPassword, QString password,
                                   QString studioId);
    QCoro::Task<bool> confermaScuola(QString code, QString email);
    QCoro::Task<bool> nuovaPasswordScuola(QString code, QString email, QString newPassword);
    QCoro::Task<> passwordDimenticataScuola(QString email);

    // Quick login (auth_notifier_impronta.cpp): the back end's session answer for a signed
    // challenge becomes a session; true when one was opened.
    QCoro::Task<bool> entraConImpronta(nlohmann::ordered_json risposta);
    // The stored session's token, empty without one (the demo has none); for the quick-login
    // key alignment only, never logged.
    QString tokenDiSessione() const;

    // The current state (for callers holding the notifier).
    const AuthState& stato() const { return state(); }

private:
    enum class EsitoProfilo { letto, nonValido };
    using Vivo = std::weak_ptr<char>;

    void pubblica(AuthState next);
    void caricando();
    void fallito(const QString& error);
    QCoro::Task<> setAuth(QString studioId, QString token, QString userType, std::optional<QString> adminEmail,
                          std::optional<QString> artistId);
    QCoro::Task<> clientLogout();
    void armaTelemetria();
    QCoro::Task<> sessioneStabilita(AuthState next);
    QCoro::Task<> dopoIlProfilo();
    QCoro::Task<> lavoriDopoLAccesso(bool identita);
    QCoro::Task<> refreshLegalStatus();
    QCoro::Task<EsitoProfilo> leggiProfiloAllAvvio(bool avvia);
    QCoro::Task<> restaDentroSenzaProfilo(QString failure);
    QCoro::Task<> riprovaProfilo();
    QCoro::Task<> entraNellaProva();
    void invalidaDatiEAffiliazioni();

    // Sign-in helpers (auth_notifier_accesso.cpp).
    QCoro::Task<EsitoEntra> esitoDellaPorta(nlohmann::ordered_json answer, QString email);
    QCoro::Task<bool> entraComeTitolare(nlohmann::ordered_json answer, QString email);
    QCoro::Task<bool> entraNelPortale(nlohmann::ordered_json answer);
    QCoro::Task<bool> portaleDa(QCoro::Task<nlohmann::ordered_json> request);

    velplat::ProviderContainer* contenitore() const;
    static void avvia(QCoro::Task<> task);

    std::shared_ptr<ApiClient> m_client;
    std::shared_ptr<const AuthServizi> m_servizi;
    velplat::ProviderContainer* m_container = nullptr;
    // The session as stored: the client keeps it in memory only and shows no token.
    SessioneSalvata m_sessione;
    bool m_scartaAllaPrimaSessione = false;
    // Expires with the notifier: coroutines check it after every wait.
    std::shared_ptr<char> m_alive = std::make_shared<char>();
};

} // namespace vl
