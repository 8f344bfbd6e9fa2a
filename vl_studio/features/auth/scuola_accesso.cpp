#include "vl_studio/features/auth/scuola_accesso.h"

#include "vl_studio/core/auth/password_forte.h"
#include "vel_kit/i18n/s.h"
#include "vel_kit/theme/vel_colors.h"
#include "vl_studio/features/auth/segni_accesso.h"
#include "vl_studio/features/auth/vel_riga_password.h"
#include "vl_studio/shared/notices/porta_avvisi.h"
#include "vel_kit/dialogs/vel_tasti.h"

#include "platform/async/zone_handler.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace vl::auth {

namespace {

struct TestiPassoScuola {
    const char* titolo;
    const char* sotto;
    const char* tasto;
};

TestiPassoScuola testiDelPassoScuola(ScuolaPasso passo)
{
    switch (passo) {
    case ScuolaPasso::entra:
        return {"scuola_accesso.titolo_entra", "scuola_accesso.sotto_entra", "scuola_accesso.tasto_entra"};
    case ScuolaPasso::attiva:
        return {"scuola_accesso.titolo_attiva", "accesso_unico.sotto_attiva", "scuola_accesso.tasto_manda_codice"};
    case ScuolaPasso::conferma:
        return {"scuola_accesso.titolo_conferma", "scuola_accesso.sotto_conferma", "scuola_accesso.tasto_entra"};
    case ScuolaPasso::dimenticata:
        return {"scuola_accesso.titolo_dimenticata", "scuola_accesso.sotto_dimenticata",
                "scuola_accesso.tasto_manda_codice"};
    case ScuolaPasso::nuova:
        return {"scuola_accesso.titolo_nuova", "scuola_accesso.sotto_nuova", "scuola_accesso.tasto_salva_entra"};
    }
    return {"", "", ""};
}

} // namespace

ScuolaAccesso::ScuolaAccesso(PortaScuola porta, std::function<void()> indietro, ScuolaPasso inizio, QWidget* parent)
    : QWidget(parent)
    , m_porta(std::move(porta))
    , m_indietro(std::move(indietro))
    , m_passo(inizio)
{
    setObjectName(QStringLiteral("scuola_accesso"));
    auto* col = new QVBoxLayout(this);
    col->setSpacing(10);
    auto* back = new QPushButton(QStringLiteral("\u2039 ") + t("iscrizione.indietro"));
    back->setObjectName(QStringLiteral("scuola_indietro"));
    back->setFlat(true);
    col->addWidget(back, 0, Qt::AlignLeft);
    m_titolo = new QLabel;
    m_titolo->setObjectName(QStringLiteral("scuola_titolo"));
    QFont font = m_titolo->font();
    font.setBold(true);
    font.setPixelSize(20);
    m_titolo->setFont(font);
    m_titolo->setWordWrap(true);
    col->addWidget(m_titolo);
    m_sotto = new QLabel;
    m_sotto->setObjectName(QStringLiteral("scuola_sotto"));
    m_sotto->setWordWrap(true);
    col->addWidget(m_sotto);

    m_campi = new QVBoxLayout;
    col->addLayout(m_campi);
    QLabel* etichetta = nullptr;
    m_boxEmail = campo(QStringLiteral("scuola_email"), false, m_email, etichetta);
    etichetta->setText(t("scuola_accesso.email"));
    m_email->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    m_boxPassword = campo(QStringLiteral("scuola_password"), true, m_password, m_etichettaPassword);
    m_boxCodiceScuola = campo(QStringLiteral("scuola_codice_scuola"), false, m_codiceScuola, etichetta);
    etichetta->setText(t("accesso_unico.codice_posto"));
    m_boxCodicePersona = campo(QStringLiteral("scuola_codice_persona"), false, m_codicePersona, etichetta);
    etichetta->setText(t("accesso_unico.codice_persona"));
    m_boxPasswordScuola = campo(QStringLiteral("scuola_password_scuola"), true, m_passwordScuola, etichetta);
    etichetta->setText(t("accesso_unico.password_data"));
    m_boxCodiceEmail = campo(QStringLiteral("scuola_codice_email"), false, m_codiceEmail, etichetta);
    etichetta->setText(t("scuola_accesso.codice_email"));
    m_codiceEmail->setInputMethodHints(Qt::ImhDigitsOnly);
    m_dOraInPoi = new QLabel(t("scuola_accesso.d_ora_in_poi"));
    m_dOraInPoi->setWordWrap(true);
    m_riga = new VelRigaPassword(m_password);
    m_dimenticata = new QPushButton(t("scuola_accesso.dimenticata"));
    m_dimenticata->setObjectName(QStringLiteral("scuola_dimenticata"));
    m_dimenticata->setFlat(true);
    m_tuttiICampi = {m_boxEmail,         m_boxPassword, m_boxCodiceScuola, m_boxCodicePersona, m_boxPasswordScuola,
                     m_boxCodiceEmail,   m_dOraInPoi,   m_riga,            m_dimenticata};

    m_errore = new QLabel;
    m_errore->setObjectName(QStringLiteral("scuola_errore"));
    m_errore->setWordWrap(true);
    m_errore->setStyleSheet(QStringLiteral("color: %1;").arg(QColor::fromRgba(kVelRosso).name()));
    col->addWidget(m_errore);
    m_invia = new VelTastoPopup({}, VelTastoPopup::Tipo::pieno, std::nullopt, 0, QStringLiteral("scuola_invia"));
    col->addWidget(m_invia);
    m_primaVolta = new QPushButton;
    m_primaVolta->setObjectName(QStringLiteral("scuola_prima_volta"));
    auto* primaCol = new QVBoxLayout(m_primaVolta);
    auto* primaTitolo = new QLabel(t("scuola_accesso.prima_volta"));
    QFont grassetto = primaTitolo->font();
    grassetto.setBold(true);
    primaTitolo->setFont(grassetto);
    primaTitolo->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* primaSotto = new QLabel(t("scuola_accesso.prima_volta_sotto"));
    primaSotto->setAttribute(Qt::WA_TransparentForMouseEvents);
    primaCol->addWidget(primaTitolo);
    primaCol->addWidget(primaSotto);
    m_primaVolta->setMinimumHeight(primaCol->sizeHint().height());
    col->addWidget(m_primaVolta);
    m_rimanda = new QPushButton(t("scuola_accesso.non_arrivato"));
    m_rimanda->setObjectName(QStringLiteral("scuola_rimanda"));
    m_rimanda->setFlat(true);
    col->addWidget(m_rimanda, 0, Qt::AlignHCenter);
    col->addStretch(1);

    connect(back, &QPushButton::clicked, this, [this] { this->indietro(); });
    connect(m_dimenticata, &QPushButton::clicked, this, [this] { vai(ScuolaPasso::dimenticata); });
    connect(m_primaVolta, &QPushButton::clicked, this, [this] { vai(ScuolaPasso::attiva); });
    connect(m_rimanda, &QPushButton::clicked, this, [this] {
        vai(m_passo == ScuolaPasso::conferma ? ScuolaPasso::attiva : ScuolaPasso::dimenticata);
    });
    connect(m_invia, &QAbstractButton::clicked, this, [this] { velplat::start(invia()); });
    if (m_porta.ascoltaStato)
        m_ascolto = m_porta.ascoltaStato([self = QPointer<ScuolaAccesso>(this)] {
            if (self)
                self->refresh();
        });
    aggiornaNascosti();
    vai(inizio);
}

ScuolaAccesso::~ScuolaAccesso() = default;

QWidget* ScuolaAccesso::campo(const QString& key, bool nascosto, QLineEdit*& field, QLabel*& label)
{
    auto* box = new QWidget;
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(4);
    label = new QLabel;
    col->addWidget(label);
    auto* row = new QHBoxLayout;
    field = new QLineEdit;
    field->setObjectName(key);
    label->setBuddy(field);
    row->addWidget(field, 1);
    if (nascosto) {
        auto* occhio = new QPushButton;
        occhio->setObjectName(key + QStringLiteral("_occhio"));
        occhio->setFlat(true);
        // One flag for every password of the panel.
        connect(occhio, &QPushButton::clicked, this, [this] {
            m_nascosti = !m_nascosti;
            aggiornaNascosti();
        });
        m_occhi.append(occhio);
        row->addWidget(occhio);
    }
    col->addLayout(row);
    return box;
}

void ScuolaAccesso::aggiornaNascosti()
{
    const QLineEdit::EchoMode modo = m_nascosti ? QLineEdit::Password : QLineEdit::Normal;
    m_password->setEchoMode(modo);
    m_passwordScuola->setEchoMode(modo);
    for (QPushButton* occhio : m_occhi) {
        mettiOcchio(occhio, m_nascosti);
        occhio->setToolTip(m_nascosti ? t("scuola_accesso.mostra_password") : t("scuola_accesso.nascondi_password"));
    }
}

void ScuolaAccesso::vai(ScuolaPasso passo)
{
    m_passo = passo;
    m_codiceEmail->clear();
    if (m_porta.clearError)
        m_porta.clearError();
    QList<QWidget*> campi;
    switch (passo) {
    case ScuolaPasso::entra:
        campi = {m_boxEmail, m_boxPassword, m_dimenticata};
        break;
    case ScuolaPasso::attiva:
        campi = {m_boxCodiceScuola, m_boxCodicePersona, m_boxPasswordScuola, m_dOraInPoi, m_boxEmail, m_boxPassword, m_riga};
        break;
    case ScuolaPasso::conferma:
        campi = {m_boxCodiceEmail};
        break;
    case ScuolaPasso::dimenticata:
        campi = {m_boxEmail};
        break;
    case ScuolaPasso::nuova:
        campi = {m_boxCodiceEmail, m_boxPassword, m_riga};
        break;
    }
    for (QWidget* w : m_tuttiICampi) {
        m_campi->removeWidget(w);
        w->setParent(this);
        w->hide();
    }
    for (QWidget* w : campi) {
        m_campi->addWidget(w, 0, w == m_dimenticata ? Qt::AlignRight : Qt::Alignment());
        w->show();
    }
    m_etichettaPassword->setText(passo == ScuolaPasso::entra ? t("scuola_accesso.password")
                                                             : t("scuola_accesso.nuova_password"));
    const TestiPassoScuola testi = testiDelPassoScuola(passo);
    m_titolo->setText(t(testi.titolo));
    const bool conEmail = passo == ScuolaPasso::conferma || passo == ScuolaPasso::nuova;
    m_sotto->setText(conEmail ? S::current().t(QString::fromLatin1(testi.sotto),
                                               {{QStringLiteral("email"), m_email->text().trimmed()}})
                              : t(testi.sotto));
    m_invia->setText(t(testi.tasto));
    m_primaVolta->setVisible(passo == ScuolaPasso::entra);
    m_rimanda->setVisible(conEmail);
    refresh();
}

void ScuolaAccesso::refresh()
{
    const AuthState stato = m_porta.stato ? m_porta.stato() : AuthState();
    const QString errore = stato.error.value_or(QString());
    m_errore->setText(errore);
    m_errore->setVisible(!errore.isEmpty());
    m_invia->setBusy(stato.isLoading);
    m_invia->setEnabled(!stato.isLoading);
    m_rimanda->setEnabled(!stato.isLoading);
}

void ScuolaAccesso::indietro()
{
    switch (m_passo) {
    case ScuolaPasso::entra:
    case ScuolaPasso::attiva:
        if (m_indietro)
            m_indietro();
        break;
    case ScuolaPasso::dimenticata:
        vai(ScuolaPasso::entra);
        break;
    case ScuolaPasso::conferma:
        vai(ScuolaPasso::attiva);
        break;
    case ScuolaPasso::nuova:
        vai(ScuolaPasso::dimenticata);
        break;
    }
}

QCoro::Task<> ScuolaAccesso::invia()
{
    const ScuolaPasso passo = m_passo;
    const QString email = m_email->text();
    const QString password = m_password->text();
    const QString codiceEmail = m_codiceEmail->text();
    if ((passo == ScuolaPasso::attiva || passo == ScuolaPasso::nuova) && !passwordForte(password)) {
        mostraAvviso(this, testoPassword(password));
        co_return;
    }
    QPointer<ScuolaAccesso> self(this);
    // The door is copied: the session may close this panel while a request runs.
    const PortaScuola porta = m_porta;
    switch (passo) {
    case ScuolaPasso::entra:
        if (porta.loginScuola)
            co_await porta.loginScuola(email, password);
        break;
    case ScuolaPasso::attiva: {
        if (!porta.attivaScuola)
            break;
        const QString codicePersona = m_codicePersona->text();
        const QString passwordScuola = m_passwordScuola->text();
        const QString codiceScuola = m_codiceScuola->text();
        const bool accettata = co_await porta.attivaScuola(codicePersona, email, password, passwordScuola, codiceScuola);
        if (accettata && self)
            vai(ScuolaPasso::conferma);
        break;
    }
    case ScuolaPasso::conferma:
        if (porta.confermaScuola)
            co_await porta.confermaScuola(codiceEmail, email);
        break;
    case ScuolaPasso::dimenticata:
        if (porta.passwordDimenticataScuola)
            co_await porta.passwordDimenticataScuola(email);
        if (self)
            vai(ScuolaPasso::nuova);
        break;
    case ScuolaPasso::nuova:
        if (porta.nuovaPasswordScuola)
            co_await porta.nuovaPasswordScuola(codiceEmail, email, password);
        break;
    }
}

} // namespace vl::auth

#include "moc_scuola_accesso.cpp"
