#pragma once
// The one door of the application: the unified sign-in (studio id, e-mail, password), the
// registration form for a new studio or independent artist with its e-mail confirmation, the
// start of a Google sign-in and the recovery of a forgotten password. It only collects input,
// calls the session through its PortaAccesso and navigates by the outcome; every step after a
// wait stops silently when the screen has closed.
//
//   auto* screen = new vl::LoginScreen(vl::portaDalContenitore(container, naviga), crea);

#include "vl_studio/core/api/scelta_studio_richiesta.h"
#include "vl_studio/core/auth/google_oauth.h"
#include "vl_studio/features/auth/porta_accesso.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

namespace vl {
class VelActionButton;
}  // namespace vl

namespace vl::auth {

class VelRigaPassword;

class LoginScreen : public QWidget {
    Q_OBJECT
public:
    enum class Modo { studioLogin, registerStudio, registerArtist };

    // `crea` opens on the studio registration form ("/login?crea=1").
    explicit LoginScreen(PortaAccesso porta, bool crea = false, QWidget* parent = nullptr);
    ~LoginScreen() override;

    Modo modo() const { return m_modo; }
    bool primaSchermataAperta() const { return m_primaAperta; }
    bool oauthBusy() const { return m_oauthBusy; }
    // Whether the Google return listener was started (after the first frame).
    bool ascoltaGoogle() const { return m_ascoltaGoogle; }
    std::optional<QString> paese() const { return m_paese; }
    std::optional<QString> regione() const { return m_regione; }
    bool paeseDalTelefono() const { return m_paeseDalTelefono; }

    // The retired ISO country codes and their successors; others come back unchanged.
    static QString paeseAttuale(const QString& code);

private:
    QWidget* costruisciPrima();
    QWidget* costruisciModulo();
    void mostraFaccia();
    void refresh();
    void avvisa(const QString& key) const;

    // First screen and outcomes (login_screen.cpp).
    void handleSubmit();
    QCoro::Task<> entra();
    QCoro::Task<> dopoLaPorta(EsitoEntra esito, QString email, QString password);
    void avvisaStudioEntrato(const QString& nome, const QString& email) const;
    QCoro::Task<> apriNuovoAccesso();
    void tornaAllaScelta();
    void apriModulo(Modo modo);
    void apriLegale(bool termini);
    QCoro::Task<> launchGoogleSignIn();

    // The Google return and the remembered accounts (login_google.cpp).
    void handleNativeOAuthCallback(const GoogleOAuthCallbackAccettato& accettato);
    QCoro::Task<> riceviRitornoGoogle(GoogleOAuthCallbackAccettato accettato);
    QCoro::Task<> entraConSessioneGoogle(nlohmann::ordered_json risposta, bool nuovo = false);
    QCoro::Task<> completaRegistrazioneGoogle(QString nonce, QString email, QString suggestedName, QString signupCode);
    QCoro::Task<std::optional<QString>> chiediRegistrazione(QString email, QString suggestedName);
    QCoro::Task<> mostraSceltaStudio(SceltaStudioRichiesta richiesta);
    QCoro::Task<bool> entraConImpronta(nlohmann::ordered_json risposta);
    void ascoltaRitornoGoogle();

    // Registration (login_modulo.cpp).
    QCoro::Task<> registra();
    bool validateJurisdiction() const;
    QCoro::Task<> cambiaPaese();
    void aggiornaPaese();
    // The confirmation dialog; true once the code was accepted (login_dialoghi.cpp).
    struct PendingRegistration {
        QString studioId;
        QString email;
        QString password;
        QString accountType;
        nlohmann::ordered_json risposta = nlohmann::ordered_json::object();
    };
    QCoro::Task<> showEmailVerification(PendingRegistration pending);
    QCoro::Task<> showForgotPasswordFlow();
    QCoro::Task<> showResetPasswordDialog(QString email);

    PortaAccesso m_porta;
    std::shared_ptr<void> m_ascolto;
    Modo m_modo = Modo::studioLogin;
    bool m_primaAperta = true;
    bool m_scuolaAperta = false;
    bool m_oauthBusy = false;
    bool m_ascoltaGoogle = false;
    bool m_privacyAccepted = false;
    std::optional<QString> m_paese;
    std::optional<QString> m_regione;
    bool m_paeseDalTelefono = false;

    QStackedWidget* m_facce = nullptr;
    QWidget* m_prima = nullptr;
    QWidget* m_modulo = nullptr;
    QPointer<QWidget> m_scuola;
    // Slots where the shared fields sit in the face shown.
    QVBoxLayout* m_primaCampi = nullptr;
    QVBoxLayout* m_primaFondo = nullptr;
    QVBoxLayout* m_moduloCampi = nullptr;
    QVBoxLayout* m_moduloFondo = nullptr;

    QLineEdit* m_studioId = nullptr;
    QLineEdit* m_email = nullptr;
    QWidget* m_passwordBox = nullptr;
    QLineEdit* m_password = nullptr;
    QToolButton* m_occhio = nullptr;
    QLabel* m_errore = nullptr;
    VelActionButton* m_invia = nullptr;
    QPushButton* m_dimenticata = nullptr;
    QPushButton* m_google = nullptr;

    QLabel* m_titoloModulo = nullptr;
    QLineEdit* m_nomeStudio = nullptr;
    QLineEdit* m_tuoNome = nullptr;
    VelRigaPassword* m_rigaPassword = nullptr;
    QLabel* m_rigaPaese = nullptr;
    QPushButton* m_cambiaPaese = nullptr;
    QComboBox* m_regioni = nullptr;
    QCheckBox* m_consenso = nullptr;
    QPushButton* m_versoArtista = nullptr;
    QPushButton* m_versoStudio = nullptr;
};

} // namespace vl::auth
