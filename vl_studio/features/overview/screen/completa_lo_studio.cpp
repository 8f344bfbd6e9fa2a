#include "vl_studio/features/overview/screen/completa_lo_studio.h"

#include "vl_studio/core/auth/auth_provider.h"
#include "vel_kit/i18n/s.h"
#include "vl_studio/core/storage/rareve_dcoped_prefs.h"
#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_icon.h"
#include "vel_kit/theme/vel_theme_link.h"
#include "vel_kit/dialogs/vel_tasti.h"
#include "vl_studio/features/overview/providers/overview_providers.h"
#include "vl_studio/shared/navigation/azioni_ritorno.h"
#include "vl_studio/shared/text/vel_testo.h"

#include "platform/async/exception_text.h"
#include "platform/state/widget_watch.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace vl::overview {

namespace {

using Json = nlohmann::ordered_json;

const QString kChiaveNascosta = QStringLiteral("completa_studio_nascosta");

// The studio data's text form: trimmed, with null and the text "null" empty.
QString testo(const Json& value)
{
    if (value.is_null())
        return {};
    const QString text = value.is_string() ? QString::fromStdString(value.get<std::string>())
                                           : QString::fromStdString(value.dump());
    const QString trimmed = text.trimmed();
    return trimmed == QStringLiteral("null") ? QString() : trimmed;
}

const Json& oggetto(const Json& parent, const char* key)
{
    static const Json vuoto = Json::object();
    if (parent.is_object() && parent.contains(key) && parent[key].is_object())
        return parent[key];
    return vuoto;
}

bool pieno(const Json& parent, const char* key)
{
    return parent.is_object() && parent.contains(key) && !testo(parent[key]).isEmpty();
}

bool numero(const Json& parent, const char* key)
{
    return parent.is_object() && parent.contains(key) && parent[key].is_number();
}

QCoro::Task<QList<VoceCompleta>> leggiVoci(AuthState sessione, std::shared_ptr<const CompletaStudioLetture> letture,
                                           velplat::Ref& ref)
{
    if (!sessione.isAuthenticated || sessione.isArtist())
        co_return QList<VoceCompleta>{};
    const Json studio = co_await letture->studio(ref);
    const bool whatsapp = co_await letture->whatsappCollegato(ref);
    co_return vociCompletaStudio(studio, whatsapp);
}

} // namespace

QList<VoceCompleta> vociCompletaStudio(const Json& studio, bool whatsappCollegato)
{
    const Json& knowledge = oggetto(studio, "knowledge");
    const Json& config = oggetto(studio, "config");
    const Json& luogo = oggetto(knowledge, "studio_location");
    const Json& prezzi = oggetto(knowledge, "pricing");
    const Json& fascia = oggetto(prezzi, "hourly_rate_range_eur");
    return {
        {QStringLiteral("iscrizione.completa_nome"), pieno(studio, "name") || pieno(knowledge, "studio_name"),
         QStringLiteral("/artists?voce=mio_studio&apri=nome")},
        {QStringLiteral("iscrizione.completa_whatsapp"), whatsappCollegato || pieno(config, "wa_studio_number"),
         QStringLiteral("/channels")},
        {QStringLiteral("iscrizione.completa_indirizzo"),
         pieno(luogo, "address_label") || pieno(luogo, "city") || pieno(luogo, "area") || pieno(luogo, "island"),
         QStringLiteral("/artists?voce=mio_studio&apri=indirizzo")},
        {QStringLiteral("iscrizione.completa_prezzi"),
         numero(prezzi, "minimum_eur") || numero(fascia, "low") || numero(fascia, "high"),
         QStringLiteral("/artists?voce=mio_studio&apri=listino")},
    };
}

const velplat::Provider<std::shared_ptr<const CompletaStudioLetture>> completaStudioLettureProvider(
    QStringLiteral("completa_studio_letture"), [](velplat::Ref&) {
        CompletaStudioLetture letture;
        letture.studio = [](velplat::Ref& ref) { return ref.read(overviewRepositoryProvider)->getStudio(); };
        letture.whatsappCollegato = [](velplat::Ref& ref) {
            return ref.read(overviewRepositoryProvider)->getWhatsappLinked();
        };
        return std::make_shared<const CompletaStudioLetture>(std::move(letture));
    });

const velplat::FutureProvider<QList<VoceCompleta>> completaStudioProvider(
    QStringLiteral("completa_studio"),
    [](velplat::Ref& ref) {
        return leggiVoci(ref.watch(authProvider), ref.read(completaStudioLettureProvider), ref);
    },
    velplat::ProviderLifetime::AutoDispose);

bool CompletaStudioNascosta::build(velplat::Ref&)
{
    try {
        return RareveDcopedPrefs::getBool(kChiaveNascosta).value_or(false);
    } catch (...) {
        qWarning().noquote() << "[panoramica] completa studio, lettura: "
                                    + velplat::exceptionText(std::current_exception());
    }
    return false;
}

void CompletaStudioNascosta::imposta(bool nascosta)
{
    setState(nascosta);
    try {
        RareveDcopedPrefs::setBool(kChiaveNascosta, nascosta);
    } catch (...) {
        qWarning().noquote() << "[panoramica] completa studio, scrittura: "
                                    + velplat::exceptionText(std::current_exception());
    }
}

const velplat::NotifierProvider<CompletaStudioNascosta> completaStudioNascostaProvider(
    QStringLiteral("completa_studio_nascosta"));

const velplat::Provider<bool> completaStudioDaRiaprireProvider(
    QStringLiteral("completa_studio_da_riaprire"),
    [](velplat::Ref& ref) {
        if (!ref.watch(completaStudioNascostaProvider))
            return false;
        const velplat::AsyncValue<QList<VoceCompleta>> voci = ref.watch(completaStudioProvider);
        if (voci.isLoading() || voci.hasError() || !voci.hasValue())
            return false;
        for (const VoceCompleta& voce : *voci.valueOrNull())
            if (!voce.completata)
                return true;
        return false;
    },
    velplat::ProviderLifetime::AutoDispose);

namespace {

// One item: a check (done) or an empty ring, the label; a missing item opens its place.
class RigaVoce : public QAbstractButton {
public:
    RigaVoce(const VoceCompleta& voce, QWidget* parent)
        : QAbstractButton(parent)
        , m_voce(voce)
    {
        setObjectName(QStringLiteral("completa_voce_") + voce.chiaveTesto.section(QLatin1Char('.'), 1));
        setText(S::current().t(voce.chiaveTesto));
        setEnabled(!voce.completata);
        setCursor(voce.completata ? Qt::ArrowCursor : Qt::PointingHandCursor);
        setMinimumHeight(32);
        connect(this, &QAbstractButton::clicked, this, [this] { vaiChiudendoIPopup(this, m_voce.percorso); });
    }
    bool completata() const { return m_voce.completata; }
    QSize sizeHint() const override { return {240, 32}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF segno(2, height() / 2.0 - 8, 16, 16);
        if (m_voce.completata) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor::fromRgba(kVelVerde));
            painter.drawEllipse(segno);
            painter.drawPixmap(segno.adjusted(2, 2, -2, -2).toRect(), velIcon(VelIcone::check, Qt::white, 12));
        } else {
            painter.setPen(QPen(QColor::fromRgba(velTextMuted(this)), 1.5));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(segno.adjusted(1, 1, -1, -1));
        }
        QFont font = this->font();
        font.setPixelSize(14);
        font.setStrikeOut(m_voce.completata);
        painter.setFont(font);
        painter.setPen(QColor::fromRgba(m_voce.completata ? velTextSecondary(this) : velTextPrimary(this)));
        painter.drawText(QRectF(28, 0, width() - 28, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
    }

private:
    VoceCompleta m_voce;
};

// The thin progress bar: done items over all, in green.
class BarraCompleta : public QWidget {
public:
    explicit BarraCompleta(QWidget* parent)
        : QWidget(parent)
    {
        setFixedHeight(6);
    }
    void setQuota(double quota)
    {
        m_quota = quota;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgba(velSurfaceVariant(this)));
        painter.drawRoundedRect(rect(), 3, 3);
        painter.setBrush(QColor::fromRgba(kVelVerde));
        painter.drawRoundedRect(QRectF(0, 0, width() * m_quota, height()), 3, 3);
    }

private:
    double m_quota = 0;
};

} // namespace

CompletaLoStudio::CompletaLoStudio(velplat::ProviderContainer& container, QWidget* parent)
    : QWidget(parent)
    , m_container(container)
    , m_tema(new VelThemeLink(this, [this] { update(); }))
{
    setObjectName(QStringLiteral("completa_lo_studio"));
    auto* colonna = new QVBoxLayout(this);
    colonna->setContentsMargins(16, 12, 12, 14);
    colonna->setSpacing(8);
    auto* testa = new QHBoxLayout;
    auto* titolo = new VelTesto(S::current().t(QStringLiteral("iscrizione.completa_titolo")), {16, 600},
                                velTextPrimary, this);
    auto* chiudi = new VelTastoChiudi(QStringLiteral("completa_lo_studio_chiudi"), this);
    chiudi->setToolTip(S::current().t(QStringLiteral("iscrizione.completa_chiudi")));
    testa->addWidget(titolo, 1);
    testa->addWidget(chiudi, 0, Qt::AlignTop);
    m_conto = new VelTesto({}, {13, 500}, velTextSecondary, this);
    m_barra = new BarraCompleta(this);
    m_righe = new QWidget(this);
    new QVBoxLayout(m_righe);
    m_righe->layout()->setContentsMargins(0, 2, 0, 0);
    m_righe->layout()->setSpacing(0);
    colonna->addLayout(testa);
    colonna->addWidget(m_conto);
    colonna->addWidget(m_barra);
    colonna->addWidget(m_righe);
    connect(chiudi, &QAbstractButton::clicked, this,
            [this] { m_container.readNotifier(completaStudioNascostaProvider).imposta(true); });
    setVisible(false);
    velplat::watchFromWidget(this, m_container, completaStudioNascostaProvider, [this](const bool&) { aggiorna(); });
    velplat::watchFromWidget(this, m_container, completaStudioProvider,
                             [this](const velplat::AsyncValue<QList<VoceCompleta>>&) { aggiorna(); });
}

void CompletaLoStudio::aggiorna()
{
    const bool nascosta = m_container.read(completaStudioNascostaProvider);
    const velplat::AsyncValue<QList<VoceCompleta>> voci = m_container.read(completaStudioProvider);
    const QList<VoceCompleta> lista =
        voci.hasError() ? QList<VoceCompleta>{} : voci.valueOrNull().value_or(QList<VoceCompleta>{});
    int fatte = 0;
    for (const VoceCompleta& voce : lista)
        fatte += voce.completata ? 1 : 0;
    if (lista != m_voci) {
        m_voci = lista;
        qDeleteAll(m_righe->findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
        for (const VoceCompleta& voce : m_voci)
            m_righe->layout()->addWidget(new RigaVoce(voce, m_righe));
    }
    m_conto->setText(S::current().t(QStringLiteral("iscrizione.completa_conto"),
                                    {{"fatte", QString::number(fatte)}, {"tutte", QString::number(lista.size())}}));
    static_cast<BarraCompleta*>(m_barra)->setQuota(lista.isEmpty() ? 0.0 : double(fatte) / lista.size());
    setVisible(!nascosta && !lista.isEmpty() && fatte < lista.size());
}

void CompletaLoStudio::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor::fromRgba(velBorder(this)), 1));
    painter.setBrush(QColor::fromRgba(velCard(this)));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

} // namespace vl::overview
