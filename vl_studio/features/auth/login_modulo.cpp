// The registration face of the sign-in screen: a new studio or independent artist.
#include "vl_studio/features/auth/login_screen.h"

#include "vl_studio/core/auth/password_forte.h"
#include "vel_kit/i18n/s.h"
#include "vl_studio/features/auth/segni_accesso.h"
#include "vl_studio/features/auth/vel_riga_password.h"
#include "vl_studio/shared/notices/porta_avvisi.h"
#include "vl_studio/shared/dialogs/vel_dialoghi.h"

#include "platform/async/zone_handler.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace vl::auth {

namespace {

QPushButton* collegamentoModulo(const QString& text, const QString& key)
{
    auto* link = new QPushButton(text);
    link->setObjectName(key);
    link->setFlat(true);
    link->setCursor(Qt::PointingHandCursor);
    return link;
}

QString testoDi(const nlohmann::ordered_json& map, const char* key)
{
    if (!map.is_object() || !map.contains(key))
        return {};
    const nlohmann::ordered_json& value = map[key];
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    return value.is_null() ? QString() : QString::fromStdString(value.dump());
}

// The back end asks for a confirmation code and opened no session.
bool senzaSessione(const nlohmann::ordered_json& risposta)
{
    const bool verifica = risposta.is_object() && risposta.value("email_verify_required", false) == true;
    return verifica && testoDi(risposta, "token").trimmed().isEmpty();
}

std::optional<QString> seNonVuoto(const QString& text)
{
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

} // namespace

QWidget* LoginScreen::costruisciModulo()
{
    auto* face = new QWidget;
    auto* col = new QVBoxLayout(face);
    col->setSpacing(10);
    auto* indietro = collegamentoModulo(QStringLiteral("\u2039 ") + t("iscrizione.indietro"), QStringLiteral("login_indietro"));
    connect(indietro, &QPushButton::clicked, this, &LoginScreen::tornaAllaScelta);
    col->addWidget(indietro, 0, Qt::AlignLeft);
    m_titoloModulo = new QLabel;
    QFont titolo = m_titoloModulo->font();
    titolo.setPixelSize(24);
    titolo.setBold(true);
    m_titoloModulo->setFont(titolo);
    col->addWidget(m_titoloModulo);
    col->addWidget(new QLabel(t("iscrizione.trenta_secondi")));
    m_nomeStudio = new QLineEdit;
    m_nomeStudio->setObjectName(QStringLiteral("reg_nome_studio"));
    m_nomeStudio->setPlaceholderText(t("auth.studio_name"));
    col->addWidget(m_nomeStudio);
    m_tuoNome = new QLineEdit;
    m_tuoNome->setObjectName(QStringLiteral("reg_tuo_nome"));
    m_tuoNome->setPlaceholderText(t("auth.your_name"));
    col->addWidget(m_tuoNome);
    m_moduloCampi = new QVBoxLayout;
    col->addLayout(m_moduloCampi);
    m_rigaPassword = new VelRigaPassword(m_password);
    col->addWidget(m_rigaPassword);

    auto* paese = new QHBoxLayout;
    m_rigaPaese = new QLabel;
    m_rigaPaese->setObjectName(QStringLiteral("reg_paese"));
    m_cambiaPaese = collegamentoModulo({}, QStringLiteral("reg_cambia_paese"));
    connect(m_cambiaPaese, &QPushButton::clicked, this, [this] { velplat::start(cambiaPaese()); });
    paese->addWidget(m_rigaPaese, 1);
    paese->addWidget(m_cambiaPaese);
    col->addLayout(paese);
    m_regioni = new QComboBox;
    m_regioni->setObjectName(QStringLiteral("reg_regione"));
    m_regioni->setPlaceholderText(t("auth.jurisdiction_region"));
    connect(m_regioni, &QComboBox::activated, this, [this](int index) {
        m_regione = m_regioni->itemData(index).toString();
    });
    col->addWidget(m_regioni);

    m_consenso = new QCheckBox;
    m_consenso->setObjectName(QStringLiteral("reg_consenso"));
    auto* consenso = new QHBoxLayout;
    auto* frase = new QLabel;
    frasiConCollegamenti(frase, QStringLiteral("%1<a href=\"privacy\">%2</a>%3")
                                    .arg(t("auth.privacy_prefix").toHtmlEscaped(), t("auth.privacy_link").toHtmlEscaped(),
                                         t("auth.privacy_suffix").toHtmlEscaped()));
    frase->setWordWrap(true);
    connect(frase, &QLabel::linkActivated, this, [this] { apriLegale(false); });
    connect(m_consenso, &QCheckBox::toggled, this, [this](bool ticked) {
        m_privacyAccepted = ticked;
        refresh();
    });
    consenso->addWidget(m_consenso, 0, Qt::AlignTop);
    consenso->addWidget(frase, 1);
    col->addLayout(consenso);

    m_moduloFondo = new QVBoxLayout;
    col->addLayout(m_moduloFondo);
    auto* hoGia = collegamentoModulo(t("iscrizione.ho_gia_account"), QStringLiteral("reg_ho_gia_account"));
    connect(hoGia, &QPushButton::clicked, this, &LoginScreen::tornaAllaScelta);
    col->addWidget(hoGia, 0, Qt::AlignHCenter);
    // Switching between the two kinds keeps every typed value and the session's error.
    m_versoArtista = collegamentoModulo(t("iscrizione.sono_artista_indipendente"), QStringLiteral("reg_artista_indipendente"));
    connect(m_versoArtista, &QPushButton::clicked, this, [this] {
        m_modo = Modo::registerArtist;
        refresh();
    });
    col->addWidget(m_versoArtista, 0, Qt::AlignHCenter);
    m_versoStudio = collegamentoModulo(t("iscrizione.ho_uno_studio"), QStringLiteral("reg_ho_uno_studio"));
    connect(m_versoStudio, &QPushButton::clicked, this, [this] {
        m_modo = Modo::registerStudio;
        refresh();
    });
    col->addWidget(m_versoStudio, 0, Qt::AlignHCenter);
    col->addStretch(1);
    return face;
}

void LoginScreen::aggiornaPaese()
{
    QString nome;
    if (m_paese && m_porta.paesi) {
        for (const auto& voce : m_porta.paesi()) {
            if (voce.first == *m_paese)
                nome = voce.second;
        }
        if (nome.isEmpty())
            nome = *m_paese;
    }
    const S testi = S::current();
    if (!m_paese)
        m_rigaPaese->clear();
    else
        m_rigaPaese->setText(testi.t(m_paeseDalTelefono ? QStringLiteral("iscrizione.paese_dal_telefono")
                                                        : QStringLiteral("iscrizione.paese"),
                                     {{QStringLiteral("paese"), nome}}));
    m_cambiaPaese->setText(t(m_paese ? "iscrizione.cambia" : "iscrizione.scegli_paese"));
    const VociPaese regioni = m_paese && m_porta.regioniPer ? m_porta.regioniPer(*m_paese) : VociPaese{};
    m_regioni->blockSignals(true);
    m_regioni->clear();
    for (const auto& voce : regioni)
        m_regioni->addItem(voce.second, voce.first);
    m_regioni->setCurrentIndex(m_regione ? m_regioni->findData(*m_regione) : -1);
    m_regioni->blockSignals(false);
    m_regioni->setVisible(!regioni.isEmpty());
}

bool LoginScreen::validateJurisdiction() const
{
    if (!m_paese || m_paese->isEmpty()) {
        avvisa(QStringLiteral("auth.jurisdiction_country_required"));
        return false;
    }
    const bool richiesta = m_porta.regioniPer && !m_porta.regioniPer(*m_paese).isEmpty();
    if (richiesta && (!m_regione || m_regione->isEmpty())) {
        avvisa(QStringLiteral("auth.jurisdiction_region_required"));
        return false;
    }
    return true;
}

QCoro::Task<> LoginScreen::cambiaPaese()
{
    const VociPaese paesi = m_porta.paesi ? m_porta.paesi() : VociPaese{};
    const std::optional<QString> attuale = m_paese;
    std::function<QWidget*(velplat::ModalController<QString>&)> costruisci =
        [paesi, attuale](velplat::ModalController<QString>& controller) -> QWidget* {
        auto* content = new QWidget;
        content->setObjectName(QStringLiteral("reg_scelta_paese"));
        auto* col = new QVBoxLayout(content);
        auto* titolo = new QLabel(t("auth.jurisdiction_country"));
        QFont font = titolo->font();
        font.setBold(true);
        titolo->setFont(font);
        col->addWidget(titolo);
        auto* lista = new QWidget;
        auto* righe = new QVBoxLayout(lista);
        velplat::ModalController<QString> chiudi = controller;
        for (const auto& voce : paesi) {
            const bool scelto = attuale && *attuale == voce.first;
            auto* riga = new QPushButton(scelto ? voce.second + QStringLiteral("  \u2713") : voce.second);
            riga->setObjectName(QStringLiteral("paese_") + voce.first);
            riga->setFlat(true);
            const QString code = voce.first;
            QObject::connect(riga, &QPushButton::clicked, riga, [chiudi, code]() mutable { chiudi.close(code); });
            righe->addWidget(riga);
        }
        auto* scroll = new QScrollArea;
        scroll->setWidgetResizable(true);
        scroll->setWidget(lista);
        scroll->setMinimumHeight(320);
        col->addWidget(scroll);
        return content;
    };
    QPointer<LoginScreen> self(this);
    const std::optional<QString> scelto = co_await showVelDialogUntilGone<QString>(this, costruisci);
    if (!scelto || !self)
        co_return;
    if (self->m_paese != scelto)
        self->m_regione.reset();
    self->m_paese = scelto;
    self->m_paeseDalTelefono = false;
    self->refresh();
}

QCoro::Task<> LoginScreen::registra()
{
    if (!m_privacyAccepted) {
        avvisa(QStringLiteral("auth.privacy_required"));
        co_return;
    }
    const QString password = m_password->text();
    if (!passwordForte(password)) {
        mostraAvviso(this, testoPassword(password));
        co_return;
    }
    if (!validateJurisdiction() || !m_porta.registerStudio)
        co_return;
    AuthApi::RegisterStudio dati;
    dati.email = m_email->text().trimmed();
    dati.password = password;
    dati.country = m_paese;
    dati.region = m_regione && !m_regione->isEmpty() ? m_regione : std::nullopt;
    if (m_modo == Modo::registerArtist) {
        const QString nome = m_tuoNome->text().trimmed();
        dati.studioName = nome.isEmpty() ? dati.email.section(QLatin1Char('@'), 0, 0) : nome;
        dati.ownerName = seNonVuoto(nome);
        dati.accountType = QStringLiteral("artist");
    } else {
        dati.studioName = m_nomeStudio->text().trimmed();
        dati.ownerName = seNonVuoto(m_tuoNome->text().trimmed());
        dati.accountType = QStringLiteral("studio");
    }
    QPointer<LoginScreen> self(this);
    const AuthApi::RegisterStudio inviati = dati;
    const std::optional<nlohmann::ordered_json> risposta = co_await m_porta.registerStudio(inviati);
    if (!risposta || !self)
        co_return;
    if (!senzaSessione(*risposta)) {
        self->m_porta.naviga(QStringLiteral("/benvenuto"));
        co_return;
    }
    QString studioId = testoDi(*risposta, "studio_id");
    if (!risposta->contains("studio_id")) {
        // One "-" for each character outside a-z, 0-9 and "-".
        studioId = dati.studioName.trimmed().toLower();
        studioId.replace(QRegularExpression(QStringLiteral("[^a-z0-9-]")), QStringLiteral("-"));
    }
    PendingRegistration pending{studioId, dati.email, dati.password, dati.accountType, *risposta};
    co_await self->showEmailVerification(std::move(pending));
}

} // namespace vl::auth
