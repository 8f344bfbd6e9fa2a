#include "vl_studio/features/auth/login_google_dialoghi.h"

#include "vel_kit/i18n/s.h"
#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_icon.h"
#include "vl_studio/features/auth/segni_accesso.h"
#include "vl_studio/shared/dialogs/vel_dialoghi.h"
#include "vl_studio/shared/dialogs/vel_scelta_dialog.h"
#include "vel_kit/dialogs/vel_tasti.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSvgRenderer>
#include <QTimer>
#include <QVBoxLayout>

namespace vl::auth {

namespace {

// Google's mark for sign-in buttons as published, in its 48-unit square: red top arc, blue bar
// and right arc, yellow left arc, green bottom arc.
constexpr char kSimboloGoogleSvg[] =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 48 48">)"
    R"(<path fill="#EA4335" d="M24 9.5c3.54 0 6.71 1.22 9.21 3.6l6.85-6.85C35.9 2.38 30.47 0 24 0 14.62 0 6.51 5.38 2.56 13.22l7.98 6.19C12.43 13.72 17.74 9.5 24 9.5z"/>)"
    R"(<path fill="#4285F4" d="M46.98 24.55c0-1.57-.15-3.09-.38-4.55H24v9.02h12.94c-.58 2.96-2.26 5.48-4.78 7.18l7.73 6c4.51-4.18 7.09-10.36 7.09-17.65z"/>)"
    R"(<path fill="#FBBC05" d="M10.53 28.59c-.48-1.45-.76-2.99-.76-4.59s.27-3.14.76-4.59l-7.98-6.19C.92 16.46 0 20.12 0 24c0 3.88.92 7.54 2.56 10.78l7.97-6.19z"/>)"
    R"(<path fill="#34A853" d="M24 48c6.48 0 11.93-2.13 15.89-5.81l-7.73-6c-2.15 1.45-4.92 2.3-8.16 2.3-6.26 0-11.57-4.22-13.47-9.91l-7.98 6.19C6.51 42.62 14.62 48 24 48z"/>)"
    R"(</svg>)";

// The design square scaled to `area`; the pieces never change, so nothing asks to repaint.
void disegnaSimboloGoogle(QPainter& painter, const QRectF& area)
{
    static QSvgRenderer renderer{QByteArray(kSimboloGoogleSvg)};
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, area);
}

QLabel* testoDialogoGoogle(const QString& text)
{
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    return label;
}

} // namespace

QCoro::Task<std::optional<QString>> RegistrazioneSocialDialog::mostra(QWidget* contesto, Dati dati)
{
    std::function<QWidget*(velplat::ModalController<QString>&)> costruisci =
        [dati](velplat::ModalController<QString>& controller) -> QWidget* {
        auto* content = new QWidget;
        content->setObjectName(QStringLiteral("social-signup-dialog"));
        auto* col = new QVBoxLayout(content);
        col->addWidget(velTitoloDialogo(t("auth.social_signup_title")));
        col->addWidget(testoDialogoGoogle(t("auth.social_signup_body")));
        if (!dati.email.isEmpty()) {
            auto* email = new QLabel(dati.email);
            email->setObjectName(QStringLiteral("social-signup-email"));
            QFont font = email->font();
            font.setPixelSize(12);
            email->setFont(font);
            email->setStyleSheet(QStringLiteral("color: %1;").arg(QColor::fromRgba(velTextMuted(email)).name()));
            col->addWidget(email);
        }
        auto* nome = new QLineEdit(dati.suggestedName);
        nome->setObjectName(QStringLiteral("social-signup-studio-name"));
        nome->setPlaceholderText(t("auth.studio_name"));
        nome->addAction(QIcon(velIcon(VelIcone::store, QColor::fromRgba(velTextMuted(nome)), 18)),
                        QLineEdit::LeadingPosition);
        col->addWidget(nome);

        auto* consenso = new QCheckBox;
        consenso->setObjectName(QStringLiteral("social-signup-consenso"));
        consenso->setChecked(dati.consensoIniziale);
        auto* frase = new QLabel;
        frasiConCollegamenti(frase, QStringLiteral("%1<a href=\"privacy\">%2</a>%3")
                                        .arg(t("auth.privacy_prefix").toHtmlEscaped(),
                                             t("auth.privacy_link").toHtmlEscaped(),
                                             t("auth.privacy_suffix").toHtmlEscaped()));
        frase->setWordWrap(true);
        const std::function<void()> apriPrivacy = dati.apriPrivacy;
        QObject::connect(frase, &QLabel::linkActivated, content, [apriPrivacy] {
            if (apriPrivacy)
                apriPrivacy();
        });
        auto* riga = new QHBoxLayout;
        riga->addWidget(consenso, 0, Qt::AlignTop);
        riga->addWidget(frase, 1);
        col->addLayout(riga);

        auto* annulla = new VelTastoPopup(t("common.cancel"), VelTastoPopup::Tipo::testo, std::nullopt, 0,
                                          QStringLiteral("social-signup-annulla"));
        auto* conferma = new VelTastoPopup(t("auth.social_signup_confirm"), VelTastoPopup::Tipo::pieno, std::nullopt, 0,
                                           QStringLiteral("social-signup-confirm"));
        // Ready once the consent is ticked and the name is not blank.
        const auto aggiorna = [nome, consenso, conferma] {
            conferma->setEnabled(consenso->isChecked() && !nome->text().trimmed().isEmpty());
        };
        aggiorna();
        QObject::connect(nome, &QLineEdit::textChanged, content, aggiorna);
        QObject::connect(consenso, &QCheckBox::toggled, content, aggiorna);
        velplat::ModalController<QString> chiudi = controller;
        QObject::connect(annulla, &QAbstractButton::clicked, content, [chiudi]() mutable { chiudi.dismiss(); });
        QObject::connect(conferma, &QAbstractButton::clicked, content, [chiudi, nome]() mutable {
            chiudi.close(nome->text().trimmed());
        });
        auto* azioni = new QHBoxLayout;
        azioni->addStretch(1);
        azioni->addWidget(annulla);
        azioni->addWidget(conferma);
        col->addLayout(azioni);
        if (dati.suggestedName.isEmpty()) {
            const QPointer<QLineEdit> campo(nome);
            QTimer::singleShot(0, nome, [campo] {
                if (campo)
                    campo->setFocus();
            });
        }
        return content;
    };
    std::optional<QString> nome = co_await showVelDialogUntilGone<QString>(contesto, costruisci, false);
    co_return nome;
}

QCoro::Task<std::optional<StudioProposto>> SceltaStudioDialog::mostra(QWidget* contesto, SceltaStudioRichiesta richiesta)
{
    const bool esiste = richiesta.error() == QStringLiteral("account_exists");
    std::vector<VelVoceScelta<StudioProposto>> voci;
    for (const StudioProposto& studio : richiesta.studi()) {
        voci.push_back({studio, [studio]() -> QAbstractButton* {
                            auto* tasto = new QPushButton(S::current().t(QStringLiteral("auth.scelta_studio_accedi_a"),
                                                                         {{QStringLiteral("studio"), studio.nome}}));
                            tasto->setObjectName(QStringLiteral("scelta-studio-") + studio.studioId);
                            tasto->setIcon(QIcon(velIcon(VelIcone::store, QColor::fromRgba(velTextPrimary(tasto)), 18)));
                            tasto->setStyleSheet(
                                QStringLiteral("QPushButton { border: 1px solid %1; border-radius: 10px; padding: 8px; }")
                                    .arg(QColor::fromRgba(velBorder(tasto)).name()));
                            return tasto;
                        }});
    }
    VelSceltaOpzioni opzioni{
        .chiave = QStringLiteral("scelta-studio-dialog"),
        .titolo = t(esiste ? "auth.scelta_studio_esiste_titolo" : "auth.scelta_studio_piu_titolo"),
        .corpo = S::current().t(esiste ? QStringLiteral("auth.scelta_studio_esiste_corpo")
                                       : QStringLiteral("auth.scelta_studio_piu_corpo"),
                                {{QStringLiteral("email"), richiesta.email()}}),
        .uscita = t("auth.scelta_studio_altra_email"),
        .chiaveUscita = QStringLiteral("scelta-studio-altra-email")};
    std::optional<StudioProposto> scelto = co_await showVelSceltaDialog(contesto, std::move(opzioni), std::move(voci));
    co_return scelto;
}

SimboloGoogle::SimboloGoogle(int size, QWidget* parent)
    : QWidget(parent)
    , m_size(size)
{
    setObjectName(QStringLiteral("simbolo_google"));
    setFixedSize(size, size);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QSize SimboloGoogle::sizeHint() const
{
    return {m_size, m_size};
}

void SimboloGoogle::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    disegnaSimboloGoogle(painter, QRectF(rect()));
}

QPixmap SimboloGoogle::immagine(int size, qreal devicePixelRatio)
{
    QPixmap pixmap(QSize(size, size) * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    disegnaSimboloGoogle(painter, QRectF(0, 0, size, size));
    return pixmap;
}

} // namespace vl::auth

#include "moc_login_google_dialoghi.cpp"
