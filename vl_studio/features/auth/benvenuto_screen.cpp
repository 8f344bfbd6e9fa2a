#include "vl_studio/features/auth/benvenuto_screen.h"

#include "vl_studio/core/i18n/s.h"
#include "vl_studio/core/theme/vel_colors.h"
#include "vl_studio/core/theme/vel_icon.h"
#include "vl_studio/shared/dialoghi/vel_tasti.h"

#include "platform/async/zone_handler.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace vl {

namespace {

QString testoDelNome(const nlohmann::ordered_json& valore)
{
    if (valore.is_null())
        return {};
    if (valore.is_string())
        return QString::fromStdString(valore.get<std::string>());
    return QString::fromStdString(valore.dump());
}

QLabel* rigaBenvenuto(const QString& text, const QString& key, int pixelSize, bool bold)
{
    auto* label = new QLabel(text);
    label->setObjectName(key);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignHCenter);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    label->setFont(font);
    return label;
}

} // namespace

BenvenutoScreen::BenvenutoScreen(PortaBenvenuto porta, QWidget* parent)
    : QWidget(parent)
    , m_porta(std::move(porta))
{
    setObjectName(QStringLiteral("benvenuto_screen"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scorre = new QScrollArea;
    scorre->setWidgetResizable(true);
    scorre->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scorre);
    auto* corpo = new QWidget;
    scorre->setWidget(corpo);
    auto* centro = new QVBoxLayout(corpo);
    centro->addStretch(1);
    auto* colonna = new QWidget;
    colonna->setMaximumWidth(460);
    auto* col = new QVBoxLayout(colonna);
    col->setSpacing(14);

    auto* icona = new QLabel;
    icona->setPixmap(velIcon(VelIcone::checkCircle, QColor::fromRgba(velAccent(this)), 72));
    icona->setAlignment(Qt::AlignHCenter);
    col->addWidget(icona);
    m_titolo = rigaBenvenuto({}, QStringLiteral("benvenuto_titolo"), 24, true);
    col->addWidget(m_titolo);
    col->addWidget(rigaBenvenuto(t("prova_guidata.benvenuto_domanda"), {}, 17, true));
    auto* sotto = rigaBenvenuto(t("prova_guidata.benvenuto_sotto"), {}, 14, false);
    sotto->setStyleSheet(QStringLiteral("color: %1;").arg(QColor::fromRgba(velTextSecondary(this)).name()));
    col->addWidget(sotto);
    auto* giro = new VelTastoPopup(t("prova_guidata.benvenuto_prova"), VelTastoPopup::Tipo::pieno, std::nullopt, 0,
                                   QStringLiteral("benvenuto_giro"));
    col->addWidget(giro);
    auto* dopo = new VelTastoPopup(t("testi.benvenuto_dopo"), VelTastoPopup::Tipo::testo, std::nullopt, 0,
                                   QStringLiteral("benvenuto_dopo"));
    col->addWidget(dopo, 0, Qt::AlignHCenter);
    auto* nota = rigaBenvenuto(t("testi.benvenuto_nota"), {}, 12, false);
    nota->setStyleSheet(QStringLiteral("color: %1;").arg(QColor::fromRgba(velTextMuted(this)).name()));
    col->addWidget(nota);
    centro->addWidget(colonna, 0, Qt::AlignHCenter);
    centro->addStretch(1);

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

} // namespace vl
