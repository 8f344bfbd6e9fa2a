#include "vl_studio/features/overview/screen/striscia_conferma_email.h"

#include "vl_studio/core/auth/auth_provider.h"
#include "vel_kit/i18n/s.h"
#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_theme_link.h"
#include "vl_studio/features/overview/providers/overview_providers.h"
#include "vl_studio/shared/notices/porta_avvisi.h"
#include "vel_kit/dialogs/vel_dialog_shell.h"
#include "vl_studio/shared/dialogs/vel_dialoghi.h"
#include "vel_kit/dialogs/vel_tasti.h"
#include "vl_studio/shared/text/vel_testo.h"

#include "platform/async/zone_handler.h"
#include "platform/state/widget_watch.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <memory>

namespace vl::overview {

namespace {

using Json = nlohmann::ordered_json;

QString testoConferma(const char* key, const S::Params& params = {})
{
    return S::current().t(QString::fromUtf8(key), params);
}

QString testoDi(const Json& value)
{
    if (value.is_null())
        return {};
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    return QString::fromStdString(value.dump());
}

bool vero(const Json& value)
{
    if (value.is_boolean())
        return value.get<bool>();
    if (value.is_number())
        return value == 1;
    if (value.is_string()) {
        const std::string text = value.get<std::string>();
        return text == "1" || text == "true";
    }
    return false;
}

QCoro::Task<StatoConfermaEmail> leggiStato(AuthState sessione, std::shared_ptr<OverviewRepository> repository)
{
    if (!sessione.isAuthenticated || sessione.isArtist())
        co_return StatoConfermaEmail{};
    StatoConfermaEmail stato;
    try {
        const Json me = co_await repository->getMe();
        stato = StatoConfermaEmail::daMe(me);
    } catch (...) {
        co_return StatoConfermaEmail{};
    }
    if (stato.email.isEmpty() && sessione.email && !sessione.email->trimmed().isEmpty())
        stato.email = *sessione.email;
    co_return stato;
}

// The running flag of one code dialog, shared by its field and buttons.
struct Verifica {
    bool inCorso = false;
};

QCoro::Task<> verificaCodice(QPointer<QWidget> guscio, velplat::ModalController<bool>* pannello,
                             QPointer<QLineEdit> campo, QPointer<VelTesto> errore, QList<QPointer<QWidget>> tasti,
                             std::shared_ptr<Verifica> verifica, velplat::ProviderContainer* container, QString email)
{
    if (!campo)
        co_return;
    const QString codice = campo->text().trimmed();
    if (codice.size() != 6 || verifica->inCorso)
        co_return;
    verifica->inCorso = true;
    errore->setText({});
    for (const QPointer<QWidget>& tasto : tasti)
        if (tasto)
            tasto->setEnabled(false);
    const bool fatto = co_await container->readNotifier(authProvider).verifyEmailCode(codice, email);
    if (!guscio || pannello->isClosing())
        co_return; // closed meanwhile: the answer is dropped
    if (fatto) {
        pannello->close(true);
        co_return;
    }
    verifica->inCorso = false;
    for (const QPointer<QWidget>& tasto : tasti)
        if (tasto)
            tasto->setEnabled(true);
    if (errore)
        errore->setText(testoConferma("iscrizione.codice_sbagliato"));
}

QWidget* dialogoCodice(velplat::ModalController<bool>& pannello, velplat::ProviderContainer* container,
                       const QString& email)
{
    auto* corpo = new QWidget;
    auto* colonna = new QVBoxLayout(corpo);
    colonna->setContentsMargins(0, 0, 0, 0);
    colonna->setSpacing(6);
    auto* campo = new QLineEdit(corpo);
    campo->setObjectName(QStringLiteral("codice_conferma_campo"));
    campo->setPlaceholderText(QStringLiteral("000000"));
    campo->setAlignment(Qt::AlignCenter);
    campo->setMaxLength(6);
    campo->setInputMethodHints(Qt::ImhDigitsOnly);
    // Digits only, at most six: letters typed or pasted never reach the field.
    campo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,6}")), campo));
    QFont grande = campo->font();
    grande.setPixelSize(26);
    grande.setLetterSpacing(QFont::AbsoluteSpacing, 8);
    campo->setFont(grande);
    auto* errore = new VelTesto({}, {13, 500}, VelTesto::Colore([](const VelThemeData&) { return kVelRosso; }), corpo);
    errore->setObjectName(QStringLiteral("codice_conferma_errore"));
    colonna->addWidget(campo);
    colonna->addWidget(errore);

    auto* annulla = new VelTastoPopup(testoConferma("common.cancel"), VelTastoPopup::Tipo::testo, std::nullopt, 0,
                                      QStringLiteral("codice_conferma_annulla"));
    auto* conferma = new VelTastoPopup(testoConferma("iscrizione.codice_conferma"), VelTastoPopup::Tipo::pieno, std::nullopt, 96,
                                       QStringLiteral("codice_conferma_ok"));
    auto* guscio = new VelDialogShell({testoConferma("iscrizione.codice_titolo"), testoConferma("iscrizione.codice_testo", {{"email", email}}),
                                       corpo, {}, {annulla, conferma}, 380});
    guscio->setObjectName(QStringLiteral("codice_conferma"));

    auto verifica = std::make_shared<Verifica>();
    const QList<QPointer<QWidget>> tasti = {annulla, conferma};
    auto controlla = [guscio, &pannello, campo, errore, tasti, verifica, container, email] {
        velplat::start(verificaCodice(guscio, &pannello, campo, errore, tasti, verifica, container, email));
    };
    QObject::connect(annulla, &QAbstractButton::clicked, guscio, [&pannello] { pannello.close(false); });
    QObject::connect(conferma, &QAbstractButton::clicked, guscio, controlla);
    QObject::connect(campo, &QLineEdit::returnPressed, guscio, controlla);
    QObject::connect(campo, &QLineEdit::textChanged, guscio, [controlla](const QString& text) {
        if (text.size() == 6)
            controlla();
    });
    campo->setFocus();
    return guscio;
}

} // namespace

StatoConfermaEmail StatoConfermaEmail::daMe(const Json& me)
{
    StatoConfermaEmail stato;
    if (!me.is_object())
        return stato;
    stato.daConfermare = me.contains("email_da_confermare") && vero(me["email_da_confermare"]);
    if (me.contains("verifica_entro")) {
        const QDateTime entro = QDateTime::fromString(testoDi(me["verifica_entro"]).trimmed(), Qt::ISODateWithMs);
        if (entro.isValid())
            stato.entro = entro;
    }
    if (me.contains("email"))
        stato.email = testoDi(me["email"]).trimmed();
    return stato;
}

int StatoConfermaEmail::giorniRimasti(const QDateTime& now) const
{
    if (!entro)
        return 0;
    const qint64 ore = now.msecsTo(*entro) / 3'600'000; // truncated towards zero
    return ore > 0 ? static_cast<int>((ore + 23) / 24) : 0;
}

const velplat::FutureProvider<StatoConfermaEmail> statoConfermaEmailProvider(
    QStringLiteral("stato_conferma_email"),
    [](velplat::Ref& ref) { return leggiStato(ref.watch(authProvider), ref.read(overviewRepositoryProvider)); },
    velplat::ProviderLifetime::AutoDispose);

QCoro::Task<> chiediCodiceConferma(QWidget* place, velplat::ProviderContainer& container, QString email)
{
    QPointer<QWidget> posto(place);
    const PortaAvvisi avvisi = PortaAvvisi::di(place);
    velplat::ProviderContainer* contenitore = &container;
    std::function<QWidget*(velplat::ModalController<bool>&)> costruisci =
        [contenitore, email](velplat::ModalController<bool>& pannello) {
            return dialogoCodice(pannello, contenitore, email);
        };
    const std::optional<bool> esito = co_await showVelDialogUntilGone<bool>(place, costruisci);
    if (!esito.value_or(false))
        co_return;
    contenitore->invalidate(statoConfermaEmailProvider);
    if (posto)
        avvisi.mostra(testoConferma("iscrizione.conferma_fatta"));
}

StrisciaConfermaEmail::StrisciaConfermaEmail(velplat::ProviderContainer& container, QWidget* parent)
    : QWidget(parent)
    , m_container(container)
    , m_repository(OverviewRepository::forScreen(container))
    , m_tema(new VelThemeLink(this, [this] { update(); }))
{
    setObjectName(QStringLiteral("striscia_conferma_email"));
    auto* colonna = new QVBoxLayout(this);
    colonna->setContentsMargins(14, 12, 14, 10);
    colonna->setSpacing(4);
    m_titolo = new VelTesto(testoConferma("iscrizione.conferma_titolo"), {15, 600}, velTextPrimary, this);
    m_testo = new VelTesto({}, {13, 400, 0, 1.35}, velTextSecondary, this);
    auto* riga = new QHBoxLayout;
    riga->setContentsMargins(0, 2, 0, 0);
    riga->setSpacing(4);
    auto* codice = new VelTastoPopup(testoConferma("iscrizione.conferma_ho_il_codice"), VelTastoPopup::Tipo::testo, std::nullopt,
                                     0, QStringLiteral("striscia_conferma_codice"));
    auto* rimanda = new VelTastoPopup(testoConferma("iscrizione.conferma_rimanda"), VelTastoPopup::Tipo::testo, std::nullopt, 0,
                                      QStringLiteral("striscia_conferma_rimanda"));
    for (VelTastoPopup* tasto : {codice, rimanda}) {
        QFont sottolineato = tasto->font();
        sottolineato.setUnderline(true);
        tasto->setFont(sottolineato);
        riga->addWidget(tasto);
    }
    riga->addStretch(1);
    colonna->addWidget(m_titolo);
    colonna->addWidget(m_testo);
    colonna->addLayout(riga);

    connect(codice, &QAbstractButton::clicked, this,
            [this] { velplat::start(chiediCodiceConferma(this, m_container, m_stato.email)); });
    connect(rimanda, &QAbstractButton::clicked, this, [this] { velplat::start(this->rimanda()); });
    setVisible(false);
    velplat::watchFromWidget(this, m_container, statoConfermaEmailProvider,
                             [this](const velplat::AsyncValue<StatoConfermaEmail>& value) { mostra(value); });
}

StrisciaConfermaEmail::~StrisciaConfermaEmail() = default;

QString StrisciaConfermaEmail::testo(const QDateTime& now) const
{
    const int giorni = m_stato.giorniRimasti(now);
    if (giorni == 1)
        return testoConferma("iscrizione.conferma_testo_un_giorno", {{"email", m_stato.email}});
    return testoConferma("iscrizione.conferma_testo", {{"email", m_stato.email}, {"giorni", QString::number(giorni)}});
}

void StrisciaConfermaEmail::mostra(const velplat::AsyncValue<StatoConfermaEmail>& value)
{
    // Nothing yet, a failure, or nothing to confirm: no strip and no room.
    const bool visibile = !value.hasError() && value.hasValue() && value.valueOrNull()->daConfermare;
    if (visibile)
        m_stato = *value.valueOrNull();
    m_testo->setText(testo(QDateTime::currentDateTimeUtc()));
    setVisible(visibile);
}

void StrisciaConfermaEmail::showEvent(QShowEvent* event)
{
    // The days left follow the clock, not a timer.
    m_testo->setText(testo(QDateTime::currentDateTimeUtc()));
    QWidget::showEvent(event);
}

void StrisciaConfermaEmail::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fondo = QColor::fromRgba(kVelAmbra);
    fondo.setAlphaF(0.12);
    QColor bordo = QColor::fromRgba(kVelAmbra);
    bordo.setAlphaF(0.35);
    painter.setPen(QPen(bordo, 1));
    painter.setBrush(fondo);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

QCoro::Task<> StrisciaConfermaEmail::rimanda()
{
    QPointer<StrisciaConfermaEmail> self(this);
    const PortaAvvisi avvisi = PortaAvvisi::di(this);
    QCoro::Task<Json> invio = m_repository->resendVerification(m_stato.email);
    std::exception_ptr fallito;
    try {
        co_await std::move(invio);
    } catch (...) {
        fallito = std::current_exception();
    }
    // A strip that went took its request with it: nothing is left to tell.
    if (requestCancelled(fallito))
        co_return;
    const bool riuscito = !fallito;
    if (!riuscito)
        qWarning() << "[panoramica] conferma e-mail: nuovo invio non riuscito";
    if (!self || !self->isVisible())
        co_return;
    if (riuscito)
        avvisi.mostra(testoConferma("iscrizione.conferma_rimandata"));
    else
        avvisi.mostra(testoConferma("iscrizione.conferma_rimanda_errore"), {.errore = true});
}

} // namespace vl::overview
