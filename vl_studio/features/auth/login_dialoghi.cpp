// The dialogs of the sign-in screen: the e-mail confirmation code, the forgotten password and
// the new password with its code.
#include "vl_studio/features/auth/login_screen.h"

#include "vl_studio/core/auth/password_forte.h"
#include "vel_kit/i18n/s.h"
#include "vel_kit/theme/vel_colors.h"
#include "vl_studio/features/auth/vel_riga_password.h"
#include "vl_studio/shared/notices/porta_avvisi.h"
#include "vl_studio/shared/dialogs/vel_dialoghi.h"
#include "vl_studio/shared/kit/vel_action_button.h"

#include "platform/async/zone_handler.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace vl::auth {

namespace {

QLabel* titolo(const QString& text)
{
    auto* label = new QLabel(text);
    QFont font = label->font();
    font.setBold(true);
    font.setPixelSize(17);
    label->setFont(font);
    return label;
}

QLabel* testo(const QString& text, const QString& key = {})
{
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    label->setObjectName(key);
    return label;
}

QLabel* erroreRosso(const QString& key)
{
    auto* label = testo({}, key);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(QColor::fromRgba(kVelRosso).name()));
    label->hide();
    return label;
}

void mostraErrore(QLabel* label, const QString& text)
{
    label->setText(text);
    label->setVisible(!text.isEmpty());
}

QLineEdit* campoDialogo(const QString& placeholder, const QString& key, bool nascosto = false)
{
    auto* field = new QLineEdit;
    field->setPlaceholderText(placeholder);
    field->setObjectName(key);
    if (nascosto)
        field->setEchoMode(QLineEdit::Password);
    return field;
}

// The confirmation code dialog: checks the length here, asks the back end, and closes with
// true once the code was accepted. Resending never fails in the user's eyes.
class DialogoConferma : public QWidget {
public:
    DialogoConferma(PortaAccesso porta, QString email, QString password, QString studioId,
                    velplat::ModalController<bool> controller)
        : m_porta(std::move(porta))
        , m_email(std::move(email))
        , m_password(std::move(password))
        , m_studioId(std::move(studioId))
        , m_controller(std::move(controller))
    {
        setObjectName(QStringLiteral("verifica_email_dialog"));
        auto* col = new QVBoxLayout(this);
        col->addWidget(titolo(QStringLiteral("\u2709 ") + t("auth.verify_email_title")));
        col->addWidget(testo(S::current().t(QStringLiteral("auth.verify_email_body"), {{QStringLiteral("email"), m_email}})));
        m_codice = campoDialogo(QStringLiteral("123456"), QStringLiteral("verifica_email_codice"));
        m_codice->setToolTip(t("auth.verify_email_code_label"));
        m_codice->setMaxLength(6);
        m_codice->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_codice));
        m_codice->setInputMethodHints(Qt::ImhDigitsOnly);
        col->addWidget(m_codice);
        m_errore = erroreRosso(QStringLiteral("verifica_email_errore"));
        col->addWidget(m_errore);
        m_rimanda = new QPushButton(t("auth.verify_email_resend"));
        m_rimanda->setObjectName(QStringLiteral("verifica_email_rimanda"));
        m_rimanda->setFlat(true);
        col->addWidget(m_rimanda, 0, Qt::AlignLeft);
        auto* azioni = new QHBoxLayout;
        azioni->addStretch(1);
        m_annulla = new QPushButton(t("common.cancel"));
        m_annulla->setObjectName(QStringLiteral("verifica_email_annulla"));
        m_conferma = new VelActionButton(t("auth.verify_email_confirm"));
        m_conferma->setObjectName(QStringLiteral("verifica_email_conferma"));
        azioni->addWidget(m_annulla);
        azioni->addWidget(m_conferma);
        col->addLayout(azioni);
        QObject::connect(m_annulla, &QPushButton::clicked, this, [this] { m_controller.dismiss(); });
        QObject::connect(m_conferma, &QAbstractButton::clicked, this, [this] { velplat::start(conferma()); });
        QObject::connect(m_codice, &QLineEdit::returnPressed, this, [this] { velplat::start(conferma()); });
        QObject::connect(m_rimanda, &QPushButton::clicked, this, [this] { velplat::start(rimanda()); });
        m_codice->setFocus();
    }

private:
    void occupato(bool busy)
    {
        m_busy = busy;
        m_conferma->setBusy(busy);
        m_conferma->setEnabled(!busy);
        m_annulla->setEnabled(!busy);
        m_rimanda->setEnabled(!busy);
    }

    QCoro::Task<> conferma()
    {
        if (m_busy)
            co_return;
        const QString code = m_codice->text().trimmed().toUpper();
        if (code.size() < 6) {
            mostraErrore(m_errore, t("auth.verify_email_code_short"));
            co_return;
        }
        occupato(true);
        mostraErrore(m_errore, {});
        QPointer<QWidget> self(this);
        const QString email = m_email;
        const bool ok = co_await m_porta.verifyEmailCode(code, email);
        if (!self)
            co_return;
        if (!ok) {
            occupato(false);
            mostraErrore(m_errore, t("auth.verify_email_invalid"));
            co_return;
        }
        m_controller.close(true);
    }

    QCoro::Task<> rimanda()
    {
        QPointer<QWidget> self(this);
        if (m_porta.resendEmailVerification) {
            try {
                const QString email = m_email;
                const QString password = m_password;
                const QString studioId = m_studioId;
                co_await m_porta.resendEmailVerification(email, password, studioId);
            } catch (...) {
                // The user is told the same either way: a new code may or may not arrive.
            }
        }
        if (!self)
            co_return;
        mostraErrore(m_errore, {});
        mostraAvviso(this, t("auth.verify_email_resent"));
    }

    PortaAccesso m_porta;
    QString m_email;
    QString m_password;
    QString m_studioId;
    velplat::ModalController<bool> m_controller;
    QLineEdit* m_codice;
    QLabel* m_errore;
    QPushButton* m_rimanda;
    QPushButton* m_annulla;
    VelActionButton* m_conferma;
    bool m_busy = false;
};

struct EsitoReset {
    EsitoEntra esito;
    QString password;
};

class DialogoReset : public QWidget {
public:
    DialogoReset(PortaAccesso porta, QString email, velplat::ModalController<EsitoReset> controller)
        : m_porta(std::move(porta))
        , m_email(std::move(email))
        , m_controller(std::move(controller))
    {
        setObjectName(QStringLiteral("reset_password_dialog"));
        auto* col = new QVBoxLayout(this);
        col->addWidget(titolo(t("auth.reset_password_title")));
        col->addWidget(testo(t("auth.reset_password_body")));
        if (!m_email.isEmpty())
            col->addWidget(testo(m_email));
        m_codice = campoDialogo(t("auth.reset_password_code_label"), QStringLiteral("reset_password_codice"));
        m_codice->setMaxLength(6);
        QFont mono(QStringLiteral("monospace"));
        mono.setStyleHint(QFont::Monospace);
        m_codice->setFont(mono);
        m_codice->setInputMethodHints(Qt::ImhUppercaseOnly);
        col->addWidget(m_codice);
        m_nuova = campoDialogo(t("auth.reset_password_new_label"), QStringLiteral("reset_password_nuova"), true);
        col->addWidget(m_nuova);
        col->addWidget(new VelRigaPassword(m_nuova));
        m_ripeti = campoDialogo(t("auth.reset_password_confirm_label"), QStringLiteral("reset_password_conferma"), true);
        col->addWidget(m_ripeti);
        m_errore = erroreRosso(QStringLiteral("reset_password_errore"));
        col->addWidget(m_errore);
        auto* azioni = new QHBoxLayout;
        azioni->addStretch(1);
        m_salta = new QPushButton(t("auth.verify_email_skip"));
        m_salta->setObjectName(QStringLiteral("reset_password_salta"));
        m_invia = new VelActionButton(t("auth.reset_password_submit"));
        m_invia->setObjectName(QStringLiteral("reset_password_invia"));
        azioni->addWidget(m_salta);
        azioni->addWidget(m_invia);
        col->addLayout(azioni);
        QObject::connect(m_salta, &QPushButton::clicked, this, [this] { m_controller.dismiss(); });
        QObject::connect(m_invia, &QAbstractButton::clicked, this, [this] { velplat::start(invia()); });
    }

private:
    QCoro::Task<> invia()
    {
        if (m_busy)
            co_return;
        const QString nuova = m_nuova->text();
        if (!passwordForte(nuova)) {
            mostraErrore(m_errore, testoPassword(nuova));
            co_return;
        }
        if (nuova != m_ripeti->text()) {
            mostraErrore(m_errore, t("auth.reset_password_mismatch"));
            co_return;
        }
        m_busy = true;
        m_invia->setBusy(true);
        m_invia->setEnabled(false);
        m_salta->setEnabled(false);
        mostraErrore(m_errore, {});
        QPointer<QWidget> self(this);
        const QString code = m_codice->text();
        const QString email = m_email;
        EsitoEntra esito = co_await m_porta.nuovaPassword(code, email, nuova);
        if (!self)
            co_return;
        if (esito.tipo == EsitoEntraTipo::no) {
            m_busy = false;
            m_invia->setBusy(false);
            m_invia->setEnabled(true);
            m_salta->setEnabled(true);
            const std::optional<QString> errore = m_porta.stato ? m_porta.stato().error : std::nullopt;
            mostraErrore(m_errore, errore && !errore->isEmpty() ? *errore : t("auth.verify_email_invalid"));
            co_return;
        }
        m_controller.close(EsitoReset{std::move(esito), nuova});
    }

    PortaAccesso m_porta;
    QString m_email;
    velplat::ModalController<EsitoReset> m_controller;
    QLineEdit* m_codice;
    QLineEdit* m_nuova;
    QLineEdit* m_ripeti;
    QLabel* m_errore;
    QPushButton* m_salta;
    VelActionButton* m_invia;
    bool m_busy = false;
};

} // namespace

QCoro::Task<> LoginScreen::showEmailVerification(PendingRegistration pending)
{
    QPointer<LoginScreen> self(this);
    // The dialog may outlive the screen: it keeps its own copy of the door.
    const PortaAccesso porta = m_porta;
    std::function<QWidget*(velplat::ModalController<bool>&)> costruisci =
        [porta, pending](velplat::ModalController<bool>& controller) -> QWidget* {
        return new DialogoConferma(porta, pending.email, pending.password, pending.studioId, controller);
    };
    const std::optional<bool> confermato = co_await showVelDialogUntilGone<bool>(this, costruisci, false);
    if (!confermato || !*confermato || !self || !m_porta.loginAfterVerification)
        co_return;
    const bool dentro = co_await m_porta.loginAfterVerification(pending.accountType, pending.email, pending.password,
                                                                pending.studioId);
    if (!dentro || !self)
        co_return;
    if (!pending.risposta.empty()) {
        if (m_porta.setPermessoDopoBenvenuto)
            m_porta.setPermessoDopoBenvenuto(true);
        m_porta.naviga(QStringLiteral("/benvenuto"));
    } else {
        m_porta.naviga(QStringLiteral("/"));
    }
}

QCoro::Task<> LoginScreen::showForgotPasswordFlow()
{
    QPointer<LoginScreen> self(this);
    const QString iniziale = m_email->text().trimmed();
    std::function<QWidget*(velplat::ModalController<QString>&)> costruisci =
        [iniziale](velplat::ModalController<QString>& controller) -> QWidget* {
        auto* content = new QWidget;
        content->setObjectName(QStringLiteral("password-dimenticata-dialog"));
        auto* col = new QVBoxLayout(content);
        col->addWidget(titolo(t("accesso_unico.dimenticata_titolo")));
        col->addWidget(testo(t("accesso_unico.dimenticata_corpo")));
        auto* email = campoDialogo(t("auth.email"), QStringLiteral("password-dimenticata-email"));
        email->setText(iniziale);
        email->setInputMethodHints(Qt::ImhEmailCharactersOnly);
        col->addWidget(email);
        auto* azioni = new QHBoxLayout;
        azioni->addStretch(1);
        auto* annulla = new QPushButton(t("common.cancel"));
        annulla->setObjectName(QStringLiteral("password-dimenticata-annulla"));
        auto* manda = new QPushButton(t("accesso_unico.manda_codice"));
        manda->setObjectName(QStringLiteral("password-dimenticata-manda"));
        azioni->addWidget(annulla);
        azioni->addWidget(manda);
        col->addLayout(azioni);
        velplat::ModalController<QString> chiudi = controller;
        QObject::connect(annulla, &QPushButton::clicked, content, [chiudi]() mutable { chiudi.dismiss(); });
        const auto invia = [chiudi, email, content]() mutable {
            const QString indirizzo = email->text().trimmed();
            if (indirizzo.isEmpty()) {
                mostraAvviso(content, t("auth.forgot_password_email_required"));
                return;
            }
            chiudi.close(indirizzo);
        };
        QObject::connect(manda, &QPushButton::clicked, content, invia);
        QObject::connect(email, &QLineEdit::returnPressed, content, invia);
        email->setFocus();
        return content;
    };
    const std::optional<QString> email = co_await showVelDialogUntilGone<QString>(this, costruisci);
    if (!email || !self)
        co_return;
    if (m_porta.passwordDimenticata) {
        const QString indirizzo = *email;
        co_await m_porta.passwordDimenticata(indirizzo);
    }
    if (!self)
        co_return;
    m_email->setText(*email);
    co_await showResetPasswordDialog(*email);
}

QCoro::Task<> LoginScreen::showResetPasswordDialog(QString email)
{
    if (!m_porta.nuovaPassword)
        co_return;
    QPointer<LoginScreen> self(this);
    // The dialog may outlive the screen: it keeps its own copy of the door.
    const PortaAccesso porta = m_porta;
    std::function<QWidget*(velplat::ModalController<EsitoReset>&)> costruisci =
        [porta, email](velplat::ModalController<EsitoReset>& controller) -> QWidget* {
        return new DialogoReset(porta, email, controller);
    };
    std::optional<EsitoReset> esito = co_await showVelDialogUntilGone<EsitoReset>(this, costruisci);
    if (!esito || !self)
        co_return;
    m_password->setText(esito->password);
    avvisa(QStringLiteral("auth.reset_password_success"));
    co_await dopoLaPorta(std::move(esito->esito), email, esito->password);
}

} // namespace vl::auth
