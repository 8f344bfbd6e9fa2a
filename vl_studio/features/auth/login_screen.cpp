#include "vl_studio/features/auth/login_screen.h"

#include "vl_studio/core/auth/google_oauth.h"
#include "vl_studio/core/auth/negozio_dati.h"
#include "vel_kit/i18n/s.h"
#include "vel_kit/theme/vel_colors.h"
#include "vl_studio/features/auth/login_google_dialoghi.h"
#include "vl_studio/features/auth/segni_accesso.h"
#include "vl_studio/features/auth/vel_riga_password.h"
#include "vl_studio/shared/notices/porta_avvisi.h"
#include "vl_studio/shared/kit/vel_action_button.h"

#include "platform/async/exception_text.h"
#include "platform/async/zone_handler.h"
#include "platform/ui/after_frame.h"

#include <QDebug>
#include <QRegularExpression>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace vl::auth {

namespace {

constexpr int kLatoSimboloGoogle = 20;

QLabel* etichetta(const QString& text, int pixelSize, bool bold = false)
{
    auto* label = new QLabel(text);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    label->setFont(font);
    label->setWordWrap(true);
    return label;
}

QPushButton* collegamento(const QString& text, const QString& key, bool sottolineato = false)
{
    auto* link = new QPushButton(text);
    link->setObjectName(key);
    link->setFlat(true);
    link->setCursor(Qt::PointingHandCursor);
    if (sottolineato) {
        QFont font = link->font();
        font.setUnderline(true);
        link->setFont(font);
    }
    return link;
}

QLineEdit* campo(const QString& placeholder, const QString& key)
{
    auto* field = new QLineEdit;
    field->setObjectName(key);
    field->setPlaceholderText(placeholder);
    return field;
}

// Trimmed, lower case, every run of white space one "-".
QString normalizeStudioId(const QString& id)
{
    return id.trimmed().toLower().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)
        .join(QLatin1Char('-'));
}

} // namespace

QString LoginScreen::paeseAttuale(const QString& code)
{
    static const QMap<QString, QString> successori{
        {QStringLiteral("BU"), QStringLiteral("MM")}, {QStringLiteral("DD"), QStringLiteral("DE")},
        {QStringLiteral("FX"), QStringLiteral("FR")}, {QStringLiteral("TP"), QStringLiteral("TL")},
        {QStringLiteral("YD"), QStringLiteral("YE")}, {QStringLiteral("ZR"), QStringLiteral("CD")},
    };
    return successori.value(code, code);
}

LoginScreen::LoginScreen(PortaAccesso porta, bool crea, QWidget* parent)
    : QWidget(parent)
    , m_porta(std::move(porta))
{
    setObjectName(QStringLiteral("login_screen"));
    if (!m_porta.naviga)
        m_porta.naviga = [](const QString&) {};
    // Fields shared by the first screen and the form: they move to the face shown.
    m_email = campo(t("auth.email"), QStringLiteral("login_email"));
    m_email->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    m_passwordBox = new QWidget;
    m_password = campo(t("auth.password"), QStringLiteral("login_password"));
    m_password->setEchoMode(QLineEdit::Password);
    m_occhio = new QToolButton;
    m_occhio->setObjectName(QStringLiteral("login_password_occhio"));
    mettiOcchio(m_occhio, true);
    auto* passwordRow = new QHBoxLayout(m_passwordBox);
    passwordRow->setContentsMargins(0, 0, 0, 0);
    passwordRow->addWidget(m_password, 1);
    passwordRow->addWidget(m_occhio);
    connect(m_occhio, &QToolButton::clicked, this, [this] {
        const bool nascosta = m_password->echoMode() == QLineEdit::Password;
        m_password->setEchoMode(nascosta ? QLineEdit::Normal : QLineEdit::Password);
        refresh();
    });
    connect(m_password, &QLineEdit::returnPressed, this, &LoginScreen::handleSubmit);
    m_errore = etichetta({}, 13);
    m_errore->setObjectName(QStringLiteral("login_errore"));
    m_errore->setStyleSheet(QStringLiteral("color: %1;").arg(QColor::fromRgba(kVelRosso).name()));
    m_invia = new VelActionButton(t("accesso_unico.entra"));
    m_invia->setObjectName(QStringLiteral("login_invia"));
    connect(m_invia, &QAbstractButton::clicked, this, &LoginScreen::handleSubmit);

    m_facce = new QStackedWidget;
    m_prima = costruisciPrima();
    m_modulo = costruisciModulo();
    m_facce->addWidget(m_prima);
    m_facce->addWidget(m_modulo);

    auto* colonna = new QWidget;
    auto* colonnaLayout = new QHBoxLayout(colonna);
    colonnaLayout->addStretch(1);
    colonnaLayout->addWidget(m_facce, 0);
    colonnaLayout->addStretch(1);
    m_facce->setMaximumWidth(440);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(colonna);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);

    if (crea) {
        m_modo = Modo::registerStudio;
        m_primaAperta = false;
        m_scuolaAperta = false;
    }
    const QString locale = m_porta.paeseDelDispositivo ? m_porta.paeseDelDispositivo() : QString();
    const QString code = paeseAttuale(locale.toUpper());
    if (!code.isEmpty() && m_porta.paesi) {
        for (const auto& voce : m_porta.paesi()) {
            if (voce.first == code) {
                m_paese = code;
                m_paeseDalTelefono = true;
                break;
            }
        }
    }
    if (m_porta.ascoltaStato) {
        QPointer<LoginScreen> self(this);
        m_ascolto = m_porta.ascoltaStato([self] {
            if (self)
                self->refresh();
        });
    }
    mostraFaccia();
    // The Google return listener starts after the first frame.
    QPointer<LoginScreen> self(this);
    velplat::afterFrame(this, [self] {
        if (self)
            self->ascoltaRitornoGoogle();
    });
}

LoginScreen::~LoginScreen()
{
    // Leaving the screen stops listening and forgets a Google sign-in still waiting for its return.
    GoogleOAuthLinkHandler::instance().dispose();
}

QWidget* LoginScreen::costruisciPrima()
{
    auto* face = new QWidget;
    auto* col = new QVBoxLayout(face);
    col->setSpacing(10);
    col->addWidget(etichetta(QStringLiteral("Velarion Studio"), 26, true));
    col->addWidget(etichetta(t("accesso_unico.titolo"), 15));
    if (m_porta.accountRicordati) {
        QPointer<LoginScreen> self(this);
        std::function<QCoro::Task<bool>(nlohmann::ordered_json)> accedi =
            [self](nlohmann::ordered_json risposta) -> QCoro::Task<bool> {
            if (!self)
                return []() -> QCoro::Task<bool> { co_return false; }();
            return self->entraConImpronta(std::move(risposta));
        };
        if (QWidget* ricordati = m_porta.accountRicordati(std::move(accedi)))
            col->addWidget(ricordati);
    }
    col->addWidget(etichetta(t("accesso_unico.id_studio"), 13));
    m_studioId = campo(t("accesso_unico.id_studio"), QStringLiteral("login_id_studio"));
    col->addWidget(m_studioId);
    col->addWidget(etichetta(t("accesso_unico.id_studio_aiuto"), 12));
    m_primaCampi = new QVBoxLayout;
    col->addLayout(m_primaCampi);
    m_dimenticata = collegamento(t("auth.forgot_password_link"), QStringLiteral("login_password_dimenticata"));
    connect(m_dimenticata, &QPushButton::clicked, this, [this] { velplat::start(showForgotPasswordFlow()); });
    col->addWidget(m_dimenticata, 0, Qt::AlignRight);
    m_primaFondo = new QVBoxLayout;
    col->addLayout(m_primaFondo);
    col->addWidget(etichetta(t("accesso_unico.oppure"), 12), 0, Qt::AlignHCenter);
    m_google = new QPushButton(t("iscrizione.continua_google"));
    m_google->setObjectName(QStringLiteral("google-sign-in-button"));
    m_google->setIcon(QIcon(SimboloGoogle::immagine(kLatoSimboloGoogle, devicePixelRatioF())));
    m_google->setIconSize(QSize(kLatoSimboloGoogle, kLatoSimboloGoogle));
    connect(m_google, &QPushButton::clicked, this, [this] { velplat::start(launchGoogleSignIn()); });
    col->addWidget(m_google);
    auto* nuovo = collegamento(t("accesso_unico.non_hai_account"), QStringLiteral("login_non_hai_account"), true);
    connect(nuovo, &QPushButton::clicked, this, [this] { velplat::start(apriNuovoAccesso()); });
    col->addWidget(nuovo, 0, Qt::AlignHCenter);
    auto* legale = new QLabel;
    frasiConCollegamenti(legale, QStringLiteral("%1<a href=\"termini\">%2</a>%3<a href=\"privacy\">%4</a>%5")
                                     .arg(t("iscrizione.legale_prima").toHtmlEscaped(),
                                          t("iscrizione.legale_termini").toHtmlEscaped(),
                                          t("iscrizione.legale_e").toHtmlEscaped(),
                                          t("iscrizione.legale_privacy").toHtmlEscaped(),
                                          t("iscrizione.legale_dopo").toHtmlEscaped()));
    legale->setObjectName(QStringLiteral("login_legale"));
    legale->setWordWrap(true);
    connect(legale, &QLabel::linkActivated, this,
            [this](const QString& link) { apriLegale(link == QStringLiteral("termini")); });
    col->addWidget(legale);
    col->addStretch(1);
    return face;
}

void LoginScreen::mostraFaccia()
{
    QVBoxLayout* campi = m_primaAperta ? m_primaCampi : m_moduloCampi;
    QVBoxLayout* fondo = m_primaAperta ? m_primaFondo : m_moduloFondo;
    campi->addWidget(m_email);
    campi->addWidget(m_passwordBox);
    fondo->addWidget(m_errore);
    fondo->addWidget(m_invia);
    m_email->setObjectName(m_primaAperta ? QStringLiteral("login_email") : QStringLiteral("reg_email"));
    if (m_scuola && (m_primaAperta || !m_scuolaAperta)) {
        m_facce->removeWidget(m_scuola);
        m_scuola->deleteLater();
    }
    if (m_primaAperta) {
        m_facce->setCurrentWidget(m_prima);
    } else if (m_scuolaAperta) {
        if (!m_scuola && m_porta.pannelloScuola) {
            QPointer<LoginScreen> self(this);
            m_scuola = m_porta.pannelloScuola([self] {
                if (self)
                    self->tornaAllaScelta();
            });
            if (m_scuola)
                m_facce->addWidget(m_scuola);
        }
        if (m_scuola)
            m_facce->setCurrentWidget(m_scuola);
    } else {
        m_facce->setCurrentWidget(m_modulo);
    }
    refresh();
}

void LoginScreen::refresh()
{
    const AuthState stato = m_porta.stato ? m_porta.stato() : AuthState{};
    const bool errore = stato.error && !stato.error->isEmpty() && *stato.error != QStringLiteral("email_not_verified");
    m_errore->setText(errore ? *stato.error : QString());
    m_errore->setVisible(errore);
    const bool nascosta = m_password->echoMode() == QLineEdit::Password;
    m_occhio->setToolTip(t(nascosta ? "common.show_password" : "common.hide_password"));
    mettiOcchio(m_occhio, nascosta);
    m_invia->setBusy(stato.isLoading);
    m_dimenticata->setEnabled(!stato.isLoading);
    m_google->setEnabled(!stato.isLoading);
    if (m_primaAperta) {
        m_invia->setLabel(t("accesso_unico.entra"));
        m_invia->setEnabled(!stato.isLoading);
    } else {
        m_invia->setLabel(t("iscrizione.crea_account"));
        m_invia->setEnabled(!stato.isLoading && m_privacyAccepted);
        m_titoloModulo->setText(t("iscrizione.titolo_crea"));
        m_nomeStudio->setVisible(m_modo == Modo::registerStudio);
        m_tuoNome->setVisible(m_modo == Modo::registerArtist);
        m_versoArtista->setVisible(m_modo == Modo::registerStudio);
        m_versoStudio->setVisible(m_modo == Modo::registerArtist);
        aggiornaPaese();
    }
}

void LoginScreen::avvisa(const QString& key) const
{
    mostraAvviso(this, S::current().t(key));
}

void LoginScreen::handleSubmit()
{
    if (m_primaAperta)
        velplat::start(entra());
    else
        velplat::start(registra());
}

QCoro::Task<> LoginScreen::entra()
{
    if (!m_porta.entraDallaPorta)
        co_return;
    QPointer<LoginScreen> self(this);
    const QString email = m_email->text().trimmed();
    const QString password = m_password->text();
    const QString studioId = m_studioId->text();
    EsitoEntra esito = co_await m_porta.entraDallaPorta(email, password, studioId, std::nullopt);
    if (!self)
        co_return;
    co_await self->dopoLaPorta(std::move(esito), email, password);
}

QCoro::Task<> LoginScreen::dopoLaPorta(EsitoEntra esito, QString email, QString password)
{
    QPointer<LoginScreen> self(this);
    // A chosen place can ask for another choice: the loop follows the door until it settles.
    for (;;) {
        switch (esito.tipo) {
        case EsitoEntraTipo::dentro:
            avvisaStudioEntrato(esito.nomeStudio, esito.email);
            m_porta.naviga(QStringLiteral("/"));
            co_return;
        case EsitoEntraTipo::negozio: {
            bool entrato = true;
            if (m_porta.entraNegozio) {
                // Named before the wait: gcc 12 mishandles temporaries inside a co_await.
                nlohmann::ordered_json risposta = esito.risposta;
                try {
                    co_await m_porta.entraNegozio(std::move(risposta));
                } catch (...) {
                    // The shop's own access screen on "/negozio" takes over.
                    entrato = false;
                    qWarning().noquote() << QStringLiteral("[auth] sessione del negozio non aperta: ")
                                                + velplat::exceptionText(std::current_exception());
                }
            }
            if (!self)
                co_return;
            if (entrato)
                self->avvisaStudioEntrato(NegozioDati::daJson(esito.risposta).campo("nome"), email);
            self->m_porta.naviga(QStringLiteral("/negozio"));
            co_return;
        }
        case EsitoEntraTipo::scegli: {
            if (!m_porta.scegliPosto)
                co_return;
            const std::optional<PostoAccesso> posto = co_await m_porta.scegliPosto(this, esito.posti);
            if (!posto || !self)
                co_return;
            const QString studioId = self->m_studioId->text();
            esito = co_await self->m_porta.entraDallaPorta(email, password, studioId, posto);
            if (!self)
                co_return;
            continue;
        }
        case EsitoEntraTipo::emailDaConfermare: {
            PendingRegistration pending{esito.studioId, email, password, QStringLiteral("studio")};
            co_await showEmailVerification(std::move(pending));
            co_return;
        }
        case EsitoEntraTipo::no:
            co_return;
        }
    }
}

void LoginScreen::avvisaStudioEntrato(const QString& nome, const QString& email) const
{
    const QString studio = nome.trimmed();
    if (studio.isEmpty())
        return;
    mostraAvviso(this, S::current().t(QStringLiteral("auth.entrato_in"),
                                      {{QStringLiteral("studio"), studio}, {QStringLiteral("email"), email.trimmed()}}));
}

QCoro::Task<> LoginScreen::apriNuovoAccesso()
{
    if (!m_porta.nuovoAccesso)
        co_return;
    QPointer<LoginScreen> self(this);
    const std::optional<QString> scelta = co_await m_porta.nuovoAccesso(this);
    if (!self || !scelta)
        co_return;
    if (*scelta == QStringLiteral("codici")) {
        self->m_primaAperta = false;
        self->m_scuolaAperta = true;
        if (self->m_porta.clearError)
            self->m_porta.clearError();
        self->mostraFaccia();
    } else if (*scelta == QStringLiteral("studio")) {
        self->apriModulo(Modo::registerStudio);
    } else if (*scelta == QStringLiteral("negozio")) {
        self->m_porta.naviga(QStringLiteral("/negozio"));
    }
}

void LoginScreen::apriModulo(Modo modo)
{
    m_modo = modo;
    m_primaAperta = false;
    m_scuolaAperta = false;
    if (m_porta.clearError)
        m_porta.clearError();
    mostraFaccia();
}

void LoginScreen::tornaAllaScelta()
{
    m_modo = Modo::studioLogin;
    m_primaAperta = true;
    m_scuolaAperta = false;
    if (m_porta.clearError)
        m_porta.clearError();
    mostraFaccia();
}

void LoginScreen::apriLegale(bool termini)
{
    const QUrl indirizzo = termini ? (m_porta.terminiUrl ? m_porta.terminiUrl() : QUrl())
                                   : (m_porta.privacyUrl ? m_porta.privacyUrl() : QUrl());
    if (indirizzo.isEmpty() || !m_porta.apriNelBrowser || !m_porta.apriNelBrowser(indirizzo))
        avvisa(QStringLiteral("auth.cannot_open_privacy"));
}

QCoro::Task<> LoginScreen::launchGoogleSignIn()
{
    QPointer<LoginScreen> self(this);
    QString studioId = m_studioId->text().trimmed();
    if (!studioId.isEmpty())
        studioId = normalizeStudioId(studioId);
    GoogleOAuthPendingLogin& pending = GoogleOAuthLinkHandler::instance().pending();
    const QString nonce = pending.avvia();
    QUrl indirizzo;
    try {
        if (!m_porta.startGoogleLogin)
            throw std::runtime_error("no client");
        const QString intento = QStringLiteral("login");
        const nlohmann::ordered_json risposta = co_await m_porta.startGoogleLogin(nonce, intento, studioId);
        const auto testo = [&risposta](const char* key) {
            return risposta.is_object() && risposta.contains(key) && risposta[key].is_string()
                ? QString::fromStdString(risposta[key].get<std::string>())
                : QString();
        };
        const QString state = testo("state");
        indirizzo = QUrl(testo("auth_url"));
        if (state.isEmpty() || indirizzo.isEmpty())
            throw std::runtime_error("answer without state or auth_url");
        pending.confermaAvvio(state);
    } catch (const std::exception& failure) {
        qInfo().noquote() << QStringLiteral("oauth_start_fallito: ") + QString::fromUtf8(failure.what());
        GoogleOAuthLinkHandler::instance().pending().annulla();
        if (self)
            self->avvisa(QStringLiteral("auth.google_sign_in_start_error"));
        co_return;
    }
    if (!self)
        co_return;
    m_oauthBusy = false;
    if (!m_porta.apriNelBrowser || !m_porta.apriNelBrowser(indirizzo)) {
        pending.annulla();
        avvisa(QStringLiteral("auth.google_sign_in_error"));
    }
}

} // namespace vl::auth

#include "moc_login_screen.cpp"
