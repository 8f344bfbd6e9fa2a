#pragma once
// Everything the sign-in screen asks of the rest of the application, as plain functions: the
// session notifier's operations and state, the few client calls it makes itself, navigation,
// the browser, and the pieces owned by other subsystems (place and new-access dialogs, the
// shop session, the jurisdiction list). portaDalContenitore fills the ones that exist today;
// an empty function means its piece is not available and the screen skips that step.

#include "vl_studio/core/auth/auth_api.h"
#include "vl_studio/core/auth/auth_state.h"
#include "vl_studio/core/auth/esito_entra.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace velplat {
class ProviderContainer;
}

namespace vl::auth {

// Code and name, in the order to show.
using VociPaese = QList<QPair<QString, QString>>;

struct PortaAccesso {
    // The session state and its changes; the returned holder keeps the listening alive.
    std::function<AuthState()> stato;
    std::function<std::shared_ptr<void>(std::function<void()> suCambio)> ascoltaStato;
    std::function<void()> clearError;

    std::function<QCoro::Task<EsitoEntra>(QString email, QString password, QString studioId,
                                          std::optional<PostoAccesso> scelta)>
        entraDallaPorta;
    std::function<QCoro::Task<std::optional<nlohmann::ordered_json>>(AuthApi::RegisterStudio dati)> registerStudio;
    std::function<QCoro::Task<bool>(QString code, QString email)> verifyEmailCode;
    std::function<QCoro::Task<bool>(QString accountType, QString email, QString password, QString studioId)>
        loginAfterVerification;
    std::function<QCoro::Task<>(QString email)> passwordDimenticata;
    std::function<QCoro::Task<EsitoEntra>(QString code, QString email, QString newPassword)> nuovaPassword;
    std::function<QCoro::Task<nlohmann::ordered_json>(QString email, QString password, QString studioId)>
        resendEmailVerification;
    std::function<QCoro::Task<nlohmann::ordered_json>(QString appNonce, QString intent, QString studioId)>
        startGoogleLogin;
    // The Google return: the code exchange and the creation of a new Google user's studio, both
    // throwing SceltaStudioRichiesta when the back end asks for a studio choice; then the session.
    std::function<QCoro::Task<nlohmann::ordered_json>(QString appNonce, QString code)> exchangeGoogleAuthCode;
    std::function<QCoro::Task<nlohmann::ordered_json>(QString appNonce, QString signupCode, QString studioName)>
        createGoogleAccount;
    std::function<QCoro::Task<bool>(QString accountType, bool affiliationGuest, QString email, QString studioId,
                                    QString token)>
        loginWithOAuthToken;
    // A quick sign-in's session answer turned into the session (keeps its "studio_name").
    std::function<QCoro::Task<bool>(nlohmann::ordered_json risposta)> entraConImpronta;
    // The remembered accounts of this device, signing in through `accedi`; nothing when absent.
    std::function<QWidget*(std::function<QCoro::Task<bool>(nlohmann::ordered_json)> accedi)> accountRicordati;
    // Marks an account created in this launch until the welcome screen has been passed.
    std::function<void(bool)> setPermessoDopoBenvenuto;

    // Replaces the current location.
    std::function<void(QString location)> naviga;
    // Opens an address in the system's browser; false when it could not.
    std::function<bool(QUrl address)> apriNelBrowser;

    // The place choice and the new-access choice ("codici", "studio", "negozio").
    std::function<QCoro::Task<std::optional<PostoAccesso>>(QWidget* contesto, QList<PostoAccesso> posti)> scegliPosto;
    std::function<QCoro::Task<std::optional<QString>>(QWidget* contesto)> nuovoAccesso;
    // The school access panel at its first step; `indietro` returns to the first screen.
    std::function<QWidget*(std::function<void()> indietro)> pannelloScuola;
    // Stores a shop sign-in answer and opens the shop's own session.
    std::function<QCoro::Task<>(nlohmann::ordered_json risposta)> entraNegozio;

    // The device locale's country code (may be empty or retired).
    std::function<QString()> paeseDelDispositivo;
    // Countries for the current language, ordered by name; regions of a country (empty when
    // the country needs none).
    std::function<VociPaese()> paesi;
    std::function<VociPaese(QString paese)> regioniPer;
    std::function<QUrl()> privacyUrl;
    std::function<QUrl()> terminiUrl;
};

// The session notifier and client of `container`; navigation through `naviga`. The browser
// opener accepts only https addresses.
PortaAccesso portaDalContenitore(velplat::ProviderContainer& container, std::function<void(QString)> naviga);

} // namespace vl::auth
