#include "vl_studio/features/auth/onboarding_screen.h"

#include "vl_studio/core/errors/errore_leggibile.h"
#include "vel_kit/i18n/s.h"
#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_icon.h"
#include "vl_studio/shared/notices/porta_avvisi.h"
#include "vel_kit/dialogs/vel_tasti.h"

#include "platform/async/zone_handler.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace vl::auth {

namespace {

constexpr int kOnbCerchio = 28;
const char* const kOnbPassiEtichette[OnboardingScreen::kPassi] = {"nav.channels", "testi.onb_identita",
                                                                  "testi.onb_passo_prezzi", "testi.onb_passo_riepilogo"};

QString coloreOnb(QRgb colour)
{
    return QColor::fromRgba(colour).name();
}

// The title with its icon beside it, over the subtitle.
QWidget* stepHeader(const char* titoloKey, const char* sottoKey, const QString& icon, QWidget* context)
{
    auto* header = new QWidget;
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 8);
    auto* figura = new QLabel;
    figura->setPixmap(velIcon(icon, QColor::fromRgba(velAccent(context)), 28));
    row->addWidget(figura, 0, Qt::AlignTop);
    auto* col = new QVBoxLayout;
    auto* titolo = new QLabel(t(titoloKey));
    QFont font = titolo->font();
    font.setBold(true);
    font.setPixelSize(20);
    titolo->setFont(font);
    titolo->setWordWrap(true);
    col->addWidget(titolo);
    auto* sotto = new QLabel(t(sottoKey));
    sotto->setWordWrap(true);
    sotto->setStyleSheet(QStringLiteral("color: %1;").arg(coloreOnb(velTextSecondary(context))));
    col->addWidget(sotto);
    row->addLayout(col, 1);
    return header;
}

// The page of one step: its children one under the other, over the full width.
QWidget* stepShell(QVBoxLayout*& col)
{
    auto* page = new QWidget;
    col = new QVBoxLayout(page);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(12);
    return page;
}

QHBoxLayout* affiancati(QWidget* a, QWidget* b)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    row->addWidget(a, 1);
    row->addWidget(b, 1);
    return row;
}

} // namespace

OnboardingScreen::OnboardingScreen(PortaOnboarding porta, QWidget* parent)
    : QWidget(parent)
    , m_porta(std::move(porta))
{
    setObjectName(QStringLiteral("onboarding_screen"));
    auto* outer = new QVBoxLayout(this);
    auto* colonna = new QWidget;
    colonna->setMaximumWidth(640);
    auto* col = new QVBoxLayout(colonna);
    col->setSpacing(18);
    col->addWidget(costruisciIndicatore());
    m_pagine = new QStackedWidget;
    m_pagine->addWidget(costruisciCanali());
    m_pagine->addWidget(costruisciIdentita());
    m_pagine->addWidget(costruisciPrezzi());
    m_pagine->addWidget(costruisciRiepilogo());
    col->addWidget(m_pagine, 1);

    auto* navigazione = new QHBoxLayout;
    m_indietro = new VelTastoPopup(t("common.back"), VelTastoPopup::Tipo::testo, std::nullopt, 0,
                                   QStringLiteral("onb_indietro"));
    m_avanti = new VelTastoPopup(t("tutorial.global.next"), VelTastoPopup::Tipo::pieno, std::nullopt, 0,
                                 QStringLiteral("onb_avanti"));
    navigazione->addWidget(m_indietro, 1);
    navigazione->addWidget(m_avanti, 2);
    col->addLayout(navigazione);
    outer->addWidget(colonna, 1, Qt::AlignHCenter);

    connect(m_indietro, &QAbstractButton::clicked, this, [this] { back(); });
    connect(m_avanti, &QAbstractButton::clicked, this, [this] {
        if (m_passo == kPassi - 1)
            velplat::start(submit());
        else
            next();
    });
    // A page change reported by the page view also sets the current step.
    connect(m_pagine, &QStackedWidget::currentChanged, this, [this](int index) {
        if (index >= 0 && index != m_passo) {
            m_passo = index;
            aggiornaIndicatore();
            aggiornaNavigazione();
        }
    });
    aggiornaIndicatore();
    aggiornaNavigazione();
}

OnboardingDati OnboardingScreen::dati() const
{
    OnboardingDati d;
    d.whatsapp = m_whatsapp->text();
    d.wabaId = m_wabaId->text();
    d.nomeStudio = m_nome->text();
    d.indirizzo = m_indirizzo->text();
    d.citta = m_citta->text();
    d.telefono = m_telefono->text();
    d.sito = m_sito->text();
    d.prezzoMinimo = m_prezzoMinimo->text();
    d.tariffaOraria = m_tariffa->text();
    d.acconto = m_acconto->text();
    d.finestra = m_finestra->text();
    d.durata = m_durata->text();
    d.instagramDm = m_instagramDm;
    d.stili = m_stili;
    d.valuta = m_valuta;
    return d;
}

QLineEdit* OnboardingScreen::campo(const char* labelKey, const QString& key, Qt::InputMethodHints hints)
{
    auto* field = new QLineEdit;
    field->setObjectName(key);
    field->setPlaceholderText(t(labelKey));
    field->setAccessibleName(t(labelKey));
    field->setInputMethodHints(hints);
    return field;
}

QWidget* OnboardingScreen::conEtichetta(const char* labelKey, QLineEdit* field)
{
    auto* box = new QWidget;
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(4);
    auto* label = new QLabel(t(labelKey));
    label->setBuddy(field);
    col->addWidget(label);
    col->addWidget(field);
    return box;
}

QWidget* OnboardingScreen::costruisciIndicatore()
{
    auto* box = new QWidget;
    auto* grid = new QGridLayout(box);
    grid->setHorizontalSpacing(6);
    for (int i = 0; i < kPassi; ++i) {
        auto* cerchio = new QPushButton;
        cerchio->setObjectName(QStringLiteral("onb_passo_%1").arg(i + 1));
        cerchio->setFixedSize(kOnbCerchio, kOnbCerchio);
        cerchio->setFlat(true);
        connect(cerchio, &QPushButton::clicked, this, [this, i] {
            // Only completed steps can be reopened from here, without checks.
            if (i < m_passo)
                goTo(i);
        });
        grid->addWidget(cerchio, 0, i * 2, Qt::AlignHCenter);
        m_cerchi.append(cerchio);
        auto* label = new QLabel(t(kOnbPassiEtichette[i]));
        label->setObjectName(QStringLiteral("onb_passo_etichetta_%1").arg(i + 1));
        label->setAlignment(Qt::AlignHCenter);
        grid->addWidget(label, 1, i * 2, Qt::AlignHCenter);
        m_etichettePassi.append(label);
        if (i + 1 < kPassi) {
            auto* linea = new QWidget;
            linea->setFixedHeight(2);
            linea->setMinimumWidth(24);
            grid->addWidget(linea, 0, i * 2 + 1, Qt::AlignVCenter);
            m_linee.append(linea);
        }
    }
    return box;
}

QWidget* OnboardingScreen::costruisciCanali()
{
    QVBoxLayout* col = nullptr;
    QWidget* page = stepShell(col);
    col->addWidget(stepHeader("testi.onb_canali_titolo", "testi.onb_canali_sotto", VelIcone::chat, this));
    m_whatsapp = campo("testi.onb_numero_whatsapp", QStringLiteral("onb_whatsapp"), Qt::ImhDialableCharactersOnly);
    col->addWidget(conEtichetta("testi.onb_numero_whatsapp", m_whatsapp));
    auto* instagram = new QCheckBox(t("testi.onb_instagram_dm"));
    instagram->setObjectName(QStringLiteral("onb_instagram_dm"));
    connect(instagram, &QCheckBox::toggled, this, [this](bool on) { m_instagramDm = on; });
    col->addWidget(instagram);
    m_tastoAvanzate = new QPushButton;
    m_tastoAvanzate->setObjectName(QStringLiteral("onb_avanzate"));
    m_tastoAvanzate->setFlat(true);
    col->addWidget(m_tastoAvanzate, 0, Qt::AlignLeft);
    m_wabaId = campo("testi.onb_waba_id_breve", QStringLiteral("onb_waba_id"), Qt::ImhNone);
    m_wabaRiga = conEtichetta("testi.onb_waba_id_breve", m_wabaId);
    col->addWidget(m_wabaRiga);
    const auto aggiornaAvanzate = [this] {
        m_tastoAvanzate->setText(t("testi.onb_avanzate") + (m_avanzate ? QStringLiteral(" \u25B4") : QStringLiteral(" \u25BE")));
        m_wabaRiga->setVisible(m_avanzate);
    };
    connect(m_tastoAvanzate, &QPushButton::clicked, this, [this, aggiornaAvanzate] {
        m_avanzate = !m_avanzate;
        aggiornaAvanzate();
    });
    aggiornaAvanzate();
    col->addStretch(1);
    return page;
}

QWidget* OnboardingScreen::costruisciIdentita()
{
    QVBoxLayout* col = nullptr;
    QWidget* page = stepShell(col);
    col->addWidget(stepHeader("testi.onb_studio_titolo", "testi.onb_studio_sotto", VelIcone::store, this));
    m_nome = campo("channels.tpl_field_studio_name", QStringLiteral("onb_nome"), Qt::ImhNone);
    col->addWidget(conEtichetta("channels.tpl_field_studio_name", m_nome));
    m_indirizzo = campo("profile.address", QStringLiteral("onb_indirizzo"), Qt::ImhNone);
    col->addWidget(conEtichetta("profile.address", m_indirizzo));
    m_citta = campo("testi.onb_citta", QStringLiteral("onb_citta"), Qt::ImhNone);
    m_telefono = campo("profile.phone", QStringLiteral("onb_telefono"), Qt::ImhDialableCharactersOnly);
    col->addLayout(affiancati(conEtichetta("testi.onb_citta", m_citta), conEtichetta("profile.phone", m_telefono)));
    m_sito = campo("testi.onb_sito", QStringLiteral("onb_sito"), Qt::ImhUrlCharactersOnly);
    col->addWidget(conEtichetta("testi.onb_sito", m_sito));
    col->addWidget(new QLabel(t("testi.onb_specializzazioni")));
    auto* chips = new QGridLayout;
    int i = 0;
    for (const QString& stile : OnboardingDati::stiliOfferti()) {
        auto* chip = new QPushButton(stile);
        chip->setObjectName(QStringLiteral("onb_stile_") + stile);
        chip->setCheckable(true);
        connect(chip, &QPushButton::toggled, this, [this, stile](bool scelto) {
            // The chosen set keeps the order of choosing.
            m_stili.removeAll(stile);
            if (scelto)
                m_stili.append(stile);
        });
        chips->addWidget(chip, i / 4, i % 4);
        ++i;
    }
    col->addLayout(chips);
    col->addStretch(1);
    return page;
}

QWidget* OnboardingScreen::costruisciPrezzi()
{
    QVBoxLayout* col = nullptr;
    QWidget* page = stepShell(col);
    // No euro sign among the studio's icons: the bank stands for money.
    col->addWidget(stepHeader("testi.onb_prezzi_titolo", "testi.onb_prezzi_sotto", VelIcone::bank, this));
    m_prezzoMinimo = campo("testi.onb_prezzo_minimo", QStringLiteral("onb_prezzo_minimo"), Qt::ImhFormattedNumbersOnly);
    m_tariffa = campo("testi.onb_tariffa_oraria", QStringLiteral("onb_tariffa_oraria"), Qt::ImhFormattedNumbersOnly);
    col->addLayout(affiancati(conEtichetta("testi.onb_prezzo_minimo", m_prezzoMinimo),
                              conEtichetta("testi.onb_tariffa_oraria", m_tariffa)));
    m_acconto = campo("testi.onb_acconto", QStringLiteral("onb_acconto"), Qt::ImhFormattedNumbersOnly);
    auto* valuta = new QWidget;
    auto* valutaCol = new QVBoxLayout(valuta);
    valutaCol->setContentsMargins(0, 0, 0, 0);
    valutaCol->setSpacing(4);
    valutaCol->addWidget(new QLabel(t("testi.onb_valuta")));
    m_valute = new QComboBox;
    m_valute->setObjectName(QStringLiteral("onb_valuta"));
    m_valute->addItems(OnboardingDati::valute());
    connect(m_valute, &QComboBox::currentTextChanged, this, [this](const QString& codice) {
        if (!codice.isEmpty())
            m_valuta = codice;
    });
    valutaCol->addWidget(m_valute);
    col->addLayout(affiancati(conEtichetta("testi.onb_acconto", m_acconto), valuta));
    m_finestra = campo("testi.onb_finestra", QStringLiteral("onb_finestra"), Qt::ImhFormattedNumbersOnly);
    m_durata = campo("testi.onb_durata", QStringLiteral("onb_durata"), Qt::ImhFormattedNumbersOnly);
    col->addLayout(affiancati(conEtichetta("testi.onb_finestra", m_finestra), conEtichetta("testi.onb_durata", m_durata)));
    col->addStretch(1);
    return page;
}

QWidget* OnboardingScreen::costruisciRiepilogo()
{
    QVBoxLayout* col = nullptr;
    QWidget* page = stepShell(col);
    auto* scorre = new QScrollArea;
    scorre->setWidgetResizable(true);
    scorre->setFrameShape(QFrame::NoFrame);
    auto* corpo = new QWidget;
    auto* corpoCol = new QVBoxLayout(corpo);
    corpoCol->setContentsMargins(0, 0, 0, 0);
    corpoCol->addWidget(stepHeader("testi.onb_pronto_titolo", "testi.onb_pronto_sotto", VelIcone::checkCircle, this));
    auto* schede = new QWidget;
    m_schede = new QVBoxLayout(schede);
    m_schede->setContentsMargins(0, 0, 0, 0);
    corpoCol->addWidget(schede);
    if (m_porta.primaDiLavorare) {
        if (QWidget* carta = m_porta.primaDiLavorare())
            corpoCol->addWidget(carta);
    }
    corpoCol->addStretch(1);
    scorre->setWidget(corpo);
    col->addWidget(scorre, 1);
    return page;
}

void OnboardingScreen::aggiornaRiepilogo()
{
    while (QLayoutItem* item = m_schede->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const QList<OnboardingDati::Scheda> schede = dati().riepilogo();
    for (int i = 0; i < schede.size(); ++i) {
        auto* card = new QFrame;
        card->setObjectName(QStringLiteral("onb_scheda_%1").arg(i));
        card->setStyleSheet(QStringLiteral("#onb_scheda_%1 { border: 1px solid %2; border-radius: 12px; }")
                                .arg(i)
                                .arg(coloreOnb(velBorder(this))));
        auto* grid = new QGridLayout(card);
        auto* titolo = new QLabel(S::current().t(schede[i].titolo));
        QFont font = titolo->font();
        font.setBold(true);
        titolo->setFont(font);
        grid->addWidget(titolo, 0, 0, 1, 2);
        int riga = 1;
        for (const auto& [etichetta, valore] : schede[i].righe) {
            auto* label = new QLabel(etichetta);
            label->setStyleSheet(QStringLiteral("color: %1;").arg(coloreOnb(velTextSecondary(this))));
            grid->addWidget(label, riga, 0);
            auto* value = new QLabel(valore);
            value->setObjectName(QStringLiteral("onb_valore"));
            value->setWordWrap(true);
            grid->addWidget(value, riga, 1);
            ++riga;
        }
        m_schede->addWidget(card);
    }
}

void OnboardingScreen::aggiornaIndicatore()
{
    const QString accento = coloreOnb(velAccent(this));
    const QString suAccento = coloreOnb(velOnAccent(this));
    const QString muto = coloreOnb(velTextMuted(this));
    const QString bordo = coloreOnb(velBorder(this));
    for (int i = 0; i < m_cerchi.size(); ++i) {
        QPushButton* cerchio = m_cerchi[i];
        const bool fatto = i < m_passo;
        const bool corrente = i == m_passo;
        cerchio->setText(fatto ? QStringLiteral("\u2713") : QString::number(i + 1));
        QFont font = cerchio->font();
        font.setBold(corrente);
        cerchio->setFont(font);
        cerchio->setStyleSheet(fatto || corrente
                                   ? QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: %3px; }")
                                         .arg(accento, suAccento)
                                         .arg(kOnbCerchio / 2)
                                   : QStringLiteral("QPushButton { background: transparent; color: %1; border: 1px solid %2; "
                                                    "border-radius: %3px; }")
                                         .arg(muto, bordo)
                                         .arg(kOnbCerchio / 2));
        QWidget* label = m_etichettePassi[i];
        label->setStyleSheet(QStringLiteral("color: %1; font-weight: %2;")
                                 .arg(fatto || corrente ? coloreOnb(velTextPrimary(this)) : muto)
                                 .arg(corrente ? QStringLiteral("bold") : QStringLiteral("normal")));
    }
    for (int i = 0; i < m_linee.size(); ++i)
        m_linee[i]->setStyleSheet(QStringLiteral("background: %1;").arg(i + 1 < m_passo ? accento : bordo));
}

void OnboardingScreen::aggiornaNavigazione()
{
    m_indietro->setVisible(m_passo > 0);
    m_avanti->setText(m_passo == kPassi - 1 ? t("testi.onb_apri_studio") : t("tutorial.global.next"));
    m_avanti->setBusy(m_occupato);
    m_avanti->setEnabled(!m_occupato);
    if (m_passo == kPassi - 1)
        aggiornaRiepilogo();
}

void OnboardingScreen::next()
{
    if (validateStep(m_passo) && m_passo < kPassi - 1)
        goTo(m_passo + 1);
}

void OnboardingScreen::back()
{
    if (m_passo > 0)
        goTo(m_passo - 1);
}

void OnboardingScreen::goTo(int passo)
{
    if (passo < 0 || passo >= kPassi)
        return;
    m_passo = passo;
    m_pagine->setCurrentIndex(passo);
    aggiornaIndicatore();
    aggiornaNavigazione();
}

bool OnboardingScreen::validateStep(int passo)
{
    const std::optional<QString> errore = dati().erroreDelPasso(passo);
    if (!errore)
        return true;
    mostraAvviso(this, S::current().t(*errore), {.errore = true});
    return false;
}

QCoro::Task<> OnboardingScreen::submit()
{
    if (m_occupato)
        co_return;
    m_occupato = true;
    aggiornaNavigazione();
    QPointer<OnboardingScreen> self(this);
    const OnboardingDati d = dati();
    // Taken before the first wait: the door and the notices outlive a closed screen.
    const PortaOnboarding porta = m_porta;
    const PortaAvvisi avvisi = PortaAvvisi::di(this);
    bool riuscito = false;
    try {
        const nlohmann::ordered_json conoscenza = d.conoscenza();
        co_await porta.scrivi(QStringLiteral("PATCH"), QStringLiteral("/studio/knowledge"), conoscenza);
        const nlohmann::ordered_json studio = d.studio();
        co_await porta.scrivi(QStringLiteral("PATCH"), QStringLiteral("/studio"), studio);
        const std::optional<nlohmann::ordered_json> canale = d.canaleWhatsapp();
        if (canale) {
            const nlohmann::ordered_json corpo = *canale;
            co_await porta.scrivi(QStringLiteral("PUT"), QStringLiteral("/studio-channels/whatsapp"), corpo);
        }
        riuscito = true;
    } catch (...) {
        const QString frase = fraseErrore(std::current_exception());
        qWarning() << "[onboarding] saving the set-up failed:" << testoErrore(std::current_exception());
        if (self)
            avvisi.mostra(frase, {.errore = true});
    }
    if (riuscito && porta.ricaricaStudio)
        porta.ricaricaStudio();
    if (!self)
        co_return;
    m_occupato = false;
    aggiornaNavigazione();
    if (riuscito && porta.naviga)
        porta.naviga(QStringLiteral("/benvenuto"));
}

} // namespace vl::auth

#include "moc_onboarding_screen.cpp"
