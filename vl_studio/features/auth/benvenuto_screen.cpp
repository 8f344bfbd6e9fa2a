#include "vl_studio/features/auth/benvenuto_screen.h"

#include "vel_kit/i18n/s.h"
#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_icon.h"
#include "vl_studio/features/auth/schermo_centrato.h"
#include "vel_kit/dialogs/vel_tasti.h"

#include "platform/async/zone_handler.h"

#include <QLabel>
#include <QVBoxLayout>

namespace vl::auth {

namespace {

QString testoDelNome(const nlohmann::ordered_json& valore)
{
    if (valore.is_null())
        return {};
    if (valore.is_string())
        return QString::fromStdString(valore.get<std::string>());
    return QString::fromStdString(valore.dump());
}

} // namespace

BenvenutoScreen::BenvenutoScreen(PortaBenvenuto porta, QWidget* parent)
    : QWidget(parent)
    , m_porta(std::move(porta))
{
    setObjectName(QStringLiteral("benvenuto_screen"));
    QVBoxLayout* col = colonnaCentrata(this);

    auto* icona = new QLabel;
    icona->setPixmap(velIcon(VelIcone::checkCircle, QColor::fromRgba(velAccent(this)), 72));
    icona->setAlignment(Qt::AlignHCenter);
    col->addWidget(icona);
    m_titolo = rigaCentrata({}, QStringLiteral("benvenuto_titolo"), 24, true);
    col->addWidget(m_titolo);
    col->addWidget(rigaCentrata(t("prova_guidata.benvenuto_domanda"), {}, 17, true));
    auto* sotto = rigaCentrata(t("prova_guidata.benvenuto_sotto"), {}, 14, false);
    sotto->setStyleSheet(QStringLiteral("color: %1;").arg(QColor::fromRgba(velTextSecondary(this)).name()));
    col->addWidget(sotto);
    auto* giro = new VelTastoPopup(t("prova_guidata.benvenuto_prova"), VelTastoPopup::Tipo::pieno, std::nullopt, 0,
                                   QStringLiteral("benvenuto_giro"));
    col->addWidget(giro);
    auto* dopo = new VelTastoPopup(t("testi.benvenuto_dopo"), VelTastoPopup::Tipo::testo, std::nullopt, 0,
                                   QStringLiteral("benvenuto_dopo"));
    col->addWidget(dopo, 0, Qt::AlignHCenter);
    auto* nota = rigaCentrata(t("testi.benvenuto_nota"), {}, 12, false);
    nota->setStyleSheet(QStringLiteral("color: %1;").arg(QColor::fromRgba(velTextMuted(this)).name()));
    col->addWidget(nota);

    // Both buttons stay enabled: a second press while the tour is prepared is not guarded.
    connect(giro, &QAbstractButton::clicked, this, [this] { velplat::start(entra(true)); });
    connect(dopo, &QAbstractButton::clicked, this, [this] { velplat::start(entra(false)); });

    if (m_porta.ascoltaStudio)
        m_ascolto = m_porta.ascoltaStudio([self = QPointer<BenvenutoScreen>(this)] {
            if (self)
                self->refresh();
        });
    refresh();
}

BenvenutoScreen::~BenvenutoScreen() = default;

QString BenvenutoScreen::nomeStudio() const
{
    QString nome;
    if (m_porta.studio) {
        const std::optional<nlohmann::ordered_json> dati = m_porta.studio();
        if (dati && dati->is_object() && dati->contains("name"))
            nome = testoDelNome(dati->at("name")).trimmed();
        if (nome == QStringLiteral("null"))
            nome.clear();
    }
    if (nome.isEmpty() && m_porta.nomeRicordato) {
        const std::optional<QString> ricordato = m_porta.nomeRicordato();
        nome = ricordato.value_or(QString()).trimmed();
    }
    return nome == QStringLiteral("null") ? QString() : nome;
}

void BenvenutoScreen::refresh()
{
    const QString nome = nomeStudio();
    m_titolo->setText(nome.isEmpty() ? t("testi.benvenuto_titolo_senza_nome")
                                     : S::current().t(QStringLiteral("testi.benvenuto_titolo"),
                                                      {{QStringLiteral("studio"), nome}}));
}

QCoro::Task<> BenvenutoScreen::entra(bool giro)
{
    // The router is taken first: the tour may replace this screen before it ends.
    std::function<void(QString)> naviga = m_porta.router ? m_porta.router() : std::function<void(QString)>();
    const std::function<bool()> permesso = m_porta.permessoDopoBenvenuto;
    if (giro && m_porta.apriGiro) {
        const std::function<QCoro::Task<>()> apri = m_porta.apriGiro;
        co_await apri();
    }
    const bool notifiche = permesso && permesso();
    const QString dove = notifiche ? QStringLiteral("/benvenuto/notifiche") : QStringLiteral("/");
    if (naviga)
        naviga(dove);
    else
        qWarning() << "[auth] no router to open" << dove;
}

} // namespace vl::auth

#include "moc_benvenuto_screen.cpp"
