#include "vl_studio/features/auth/porta_accesso.h"

#include "vl_studio/core/auth/auth_api.h"
#include "vl_studio/core/auth/auth_provider.h"
#include "vel_kit/i18n/s.h"
#include "vl_studio/features/auth/account_ricordati_studio.h"
#include "vl_studio/features/legal/giurisdizioni.h"
#include "vl_studio/features/legal/indirizzi_legali.h"
#include "vl_studio/features/store/sessione_negozio.h"

#include "platform/state/provider_container.h"

#include <QLocale>

using namespace vl::legal;
using namespace vl::store;

namespace vl::auth {

PortaAccesso portaDalContenitore(velplat::ProviderContainer& container, std::function<void(QString)> naviga)
{
    velplat::ProviderContainer* c = &container;
    PortaAccesso porta;
    porta.stato = [c] { return c->read(authProvider); };
    porta.ascoltaStato = [c](std::function<void()> suCambio) -> std::shared_ptr<void> {
        auto ascolto = std::make_shared<velplat::ProviderSubscription>(
            c->listen(authProvider, [suCambio](const AuthState*, const AuthState&) { suCambio(); }));
        return ascolto;
    };
    porta.clearError = [c] { c->readNotifier(authProvider).clearError(); };
    porta.entraDallaPorta = [c](QString email, QString password, QString studioId,
                                std::optional<PostoAccesso> scelta) {
        return c->readNotifier(authProvider).entraDallaPorta(std::move(email), std::move(password),
                                                             std::move(studioId), std::move(scelta));
    };
    porta.registerStudio = [c](AuthApi::RegisterStudio dati) {
        return c->readNotifier(authProvider).registerStudio(std::move(dati));
    };
    porta.verifyEmailCode = [c](QString code, QString email) {
        return c->readNotifier(authProvider).verifyEmailCode(std::move(code), std::move(email));
    };
    porta.loginAfterVerification = [c](QString accountType, QString email, QString password, QString studioId) {
        return c->readNotifier(authProvider).loginAfterVerification(std::move(accountType), std::move(email),
                                                                    std::move(password), std::move(studioId));
    };
    porta.passwordDimenticata = [c](QString email) {
        return c->readNotifier(authProvider).passwordDimenticata(std::move(email));
    };
    porta.nuovaPassword = [c](QString code, QString email, QString newPassword) {
        return c->readNotifier(authProvider).nuovaPassword(std::move(code), std::move(email), std::move(newPassword));
    };
    porta.resendEmailVerification = [c](QString email, QString password, QString studioId) {
        return c->read(authApiProvider)->resendEmailVerification(std::move(email), std::move(password),
                                                                   std::move(studioId));
    };
    porta.startGoogleLogin = [c](QString appNonce, QString intent, QString studioId) {
        return c->read(authApiProvider)->startGoogleLogin(std::move(appNonce), std::move(intent),
                                                            std::move(studioId));
    };
    porta.exchangeGoogleAuthCode = [c](QString appNonce, QString code) {
        return c->read(authApiProvider)->exchangeGoogleAuthCode(std::move(appNonce), std::move(code));
    };
    porta.createGoogleAccount = [c](QString appNonce, QString signupCode, QString studioName) {
        return c->read(authApiProvider)->createGoogleAccount(std::move(appNonce), std::move(signupCode),
                                                               std::move(studioName));
    };
    porta.loginWithOAuthToken = [c](QString accountType, bool guest, QString email, QString studioId, QString token) {
        return c->readNotifier(authProvider).loginWithOAuthToken(std::move(accountType), guest, std::move(email),
                                                                 std::move(studioId), std::move(token));
    };
    porta.entraConImpronta = [c](nlohmann::ordered_json risposta) {
        return c->readNotifier(authProvider).entraConImpronta(std::move(risposta));
    };
    porta.accountRicordati = [c](std::function<QCoro::Task<bool>(nlohmann::ordered_json)> accedi) -> QWidget* {
        return accountRicordatiStudio(*c, std::move(accedi));
    };
    // The shop's own session: reading it the first time also starts its opening.
    porta.entraNegozio = [c](nlohmann::ordered_json risposta) {
        return c->readNotifier(sessioneNegozioProvider).entraConRisposta(std::move(risposta));
    };
    porta.setPermessoDopoBenvenuto = [](bool acceso) { permessoDopoBenvenuto = acceso; };
    porta.naviga = std::move(naviga);
    // Addresses come from the back end: only https leaves for the browser.
    porta.apriNelBrowser = [](QUrl address) { return apriHttpsNelBrowser(address); };
    porta.paeseDelDispositivo = [] { return QLocale::territoryToCode(QLocale::system().territory()); };
    porta.paesi = [] { return paesiNellaLingua(S::current().language()); };
    // Only the countries that require a region show the list.
    porta.regioniPer = [](QString paese) {
        return jurisdictionRegionRequired(paese) ? jurisdictionRegionsFor(paese).value_or(VociPaese{}) : VociPaese{};
    };
    porta.privacyUrl = [] { return QUrl(privacyPolicyUrlFor(S::current().language())); };
    porta.terminiUrl = [] { return QUrl(termsOfServiceUrlFor(S::current().language())); };
    return porta;
}

} // namespace vl::auth
