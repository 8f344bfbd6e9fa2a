#include "vl_studio/features/overview/blocks/overview_chart_detail_panel.h"

#include "vl_studio/core/i18n/date_texts.h"
#include "vel_kit/i18n/s.h"
#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_icon.h"
#include "vel_kit/theme/vel_theme_link.h"
#include "vl_studio/features/overview/providers/overview_calculators.h"
#include "vl_studio/features/overview/providers/overview_providers.h"
#include "vl_studio/features/overview/widgets/panoramica_dettagli.h"
#include "vl_studio/shared/text/vel_testo.h"
#include "vl_studio/shared/empty_states/vel_sagome.h"

#include "platform/numbers/numeri_lingua.h"
#include "platform/state/provider_container.h"
#include "platform/ui/modal_layer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHBoxLayout>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace vl::overview {

namespace {

using Json = nlohmann::ordered_json;

constexpr quint64 kFinestraVelocita = 100; // ms of pointer history that decide the speed

// The close button: a rounded close icon on the surface-variant colour, 30 by 30.
class TastoChiudi : public QAbstractButton {
public:
    explicit TastoChiudi(QWidget* parent)
        : QAbstractButton(parent)
    {
        setObjectName(QStringLiteral("overview_dettaglio_chiudi"));
        const QString testo = S::current().t(QStringLiteral("common.close"));
        setToolTip(testo);
        setAccessibleName(testo);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setFixedSize(30, 30);
        new VelThemeLink(this, [this] { update(); });
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgba(velSurfaceVariant(this)));
        painter.drawEllipse(rect());
        painter.drawPixmap((width() - 20) / 2, (height() - 20) / 2,
                           velIcon(VelIcone::close, QColor::fromRgba(velTextSecondary(this)), 20));
    }
};

// A line in the border colour under a row.
QWidget* conLinea(QWidget* riga)
{
    auto* box = new QWidget;
    auto* colonna = new QVBoxLayout(box);
    colonna->setContentsMargins(0, 0, 0, 0);
    colonna->setSpacing(0);
    colonna->addWidget(riga);
    colonna->addWidget(new PanoramicaDivisore(box));
    return box;
}

QWidget* rigaDettaglio(const QString& etichetta, const QString& valore)
{
    auto* riga = new QWidget;
    riga->setObjectName(QStringLiteral("overview_dettaglio_riga"));
    auto* layout = new QHBoxLayout(riga);
    layout->setContentsMargins(0, 12, 0, 12);
    layout->setSpacing(8);
    auto* sinistra = new VelTesto(etichetta, {15, 400}, velTextSecondary, riga);
    sinistra->setObjectName(QStringLiteral("overview_dettaglio_etichetta"));
    sinistra->setMaxLines(1);
    auto* destra = new VelTesto(valore, {15, 600}, velTextPrimary, riga);
    destra->setObjectName(QStringLiteral("overview_dettaglio_valore"));
    destra->setAlignment(Qt::AlignRight | Qt::AlignTop);
    layout->addWidget(sinistra, 1);
    layout->addWidget(destra, 0);
    return conLinea(riga);
}

QString numeroDi(const Json& riga, const char* chiave, const char* riserva)
{
    const Json& valore = riga.contains(chiave) ? riga[chiave] : (riga.contains(riserva) ? riga[riserva] : Json());
    return formatOverviewCompact(asDouble(valore));
}

QWidget* rigaGiorno(const S& s, const Json& riga)
{
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("overview_dettaglio_giorno"));
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 10, 0, 10);
    layout->setSpacing(8);
    const QString data = riga.contains("date") ? overviewText(riga["date"]) : QString();
    auto* giorno = new VelTesto(overviewGiornoBreve(s, data), {15, 500}, velTextPrimary, box);
    giorno->setObjectName(QStringLiteral("overview_dettaglio_giorno_data"));
    giorno->setFixedWidth(64);
    const QString consumo = s.t(QStringLiteral("overview.input")) + QStringLiteral(": ")
                            + numeroDi(riga, "input_tokens", "tokens_in") + QStringLiteral("  ")
                            + s.t(QStringLiteral("overview.output")) + QStringLiteral(": ")
                            + numeroDi(riga, "output_tokens", "tokens_out");
    auto* testo = new VelTesto(consumo, {13, 400}, velTextSecondary, box);
    testo->setObjectName(QStringLiteral("overview_dettaglio_giorno_consumo"));
    testo->setMaxLines(1);
    auto* costo = new VelTesto(overviewDollari(s, riga.contains("cost_usd") ? asDouble(riga["cost_usd"]) : 0), {15, 600},
                               velTextPrimary, box);
    costo->setObjectName(QStringLiteral("overview_dettaglio_giorno_costo"));
    layout->addWidget(giorno, 0, Qt::AlignVCenter);
    layout->addWidget(testo, 1, Qt::AlignVCenter);
    layout->addWidget(costo, 0, Qt::AlignVCenter);
    return conLinea(box);
}

QWidget* tenue(const QString& testo)
{
    auto* nota = new VelTesto(testo, {15, 400}, velTextSecondary);
    nota->setObjectName(QStringLiteral("overview_dettaglio_nota"));
    return nota;
}

bool haConsumo(const Json& riga)
{
    if (!riga.is_object())
        return false;
    const auto valore = [&riga](const char* chiave, const char* riserva) {
        if (riga.contains(chiave))
            return asDouble(riga[chiave]);
        return riga.contains(riserva) ? asDouble(riga[riserva]) : 0.0;
    };
    return valore("input_tokens", "tokens_in") > 0 || valore("output_tokens", "tokens_out") > 0;
}

QString interoDi(const Json& utenti, const char* chiave)
{
    return QString::number(utenti.contains(chiave) ? qint64(asDouble(utenti[chiave])) : 0);
}

} // namespace

QString overviewDollari(const S& s, double importo)
{
    QString lingua = localeDelleDate(s.language());
    lingua.replace(QLatin1Char('_'), QLatin1Char('-'));
    const velplat::NumeriLingua& numeri = velplat::NumeriLingua::per(lingua);
    if (importo > 0 && importo < 0.01)
        return QStringLiteral("< ") + numeri.decimale(0.01, 2) + QStringLiteral(" $");
    return numeri.decimale(importo, 2) + QStringLiteral(" $");
}

QString overviewDollari(double importo)
{
    return overviewDollari(S::current(), importo);
}

QString overviewGiornoBreve(const S& s, const QString& testo)
{
    QDate data = QDate::fromString(testo, Qt::ISODate);
    if (!data.isValid()) {
        const QDateTime momento = QDateTime::fromString(testo, Qt::ISODateWithMs);
        if (momento.isValid())
            data = momento.date();
    }
    if (!data.isValid())
        return testo;
    QString scritto = QLocale(localeDelleDate(s.language())).toString(data, QStringLiteral("d MMM"));
    if (scritto.isEmpty())
        scritto = QLocale().toString(data, QStringLiteral("d MMM"));
    return scritto.remove(QLatin1Char('.'));
}

QString overviewGiornoBreve(const QString& testo)
{
    return overviewGiornoBreve(S::current(), testo);
}

QString overviewTitoloGrafico(const S& s, const QString& chartId, int giorni)
{
    if (chartId == QLatin1String("token_usage"))
        return s.t(QStringLiteral("overview.token_usage"), {{QStringLiteral("days"), QString::number(giorni)}});
    if (chartId == QLatin1String("activity"))
        return s.t(QStringLiteral("overview.weekly_activity"));
    if (chartId == QLatin1String("funnel"))
        return s.t(QStringLiteral("overview.client_funnel"));
    return {};
}

OverviewChartDetailPanel::OverviewChartDetailPanel(velplat::ProviderContainer& container, QString chartId,
                                                   OverviewRigheToken righe, std::optional<nlohmann::ordered_json> utenti,
                                                   int giorni, bool altezzaLibera, QWidget* parent)
    : QWidget(parent)
    , m_container(container)
    , m_chartId(std::move(chartId))
    , m_righe(std::move(righe))
    , m_utenti(std::move(utenti))
    , m_giorni(giorni)
    , m_altezzaLibera(altezzaLibera)
{
    setObjectName(QStringLiteral("overview_dettaglio"));
    new VelThemeLink(this, [this] { update(); });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    costruisci();
}

void OverviewChartDetailPanel::setDati(QString chartId, OverviewRigheToken righe,
                                       std::optional<nlohmann::ordered_json> utenti, int giorni)
{
    m_chartId = std::move(chartId);
    m_righe = std::move(righe);
    m_utenti = std::move(utenti);
    m_giorni = giorni;
    costruisci();
}

void OverviewChartDetailPanel::costruisci()
{
    if (m_corpo) {
        // The old content may hold the button whose tap led here.
        m_corpo->hide();
        m_corpo->setParent(nullptr);
        m_corpo->deleteLater();
    }
    const S s = S::current();
    auto* lista = new QWidget;
    auto* colonna = new QVBoxLayout(lista);
    colonna->setContentsMargins(20, 16, 16, 20);
    colonna->setSpacing(0);
    auto* intestazione = new QHBoxLayout;
    intestazione->setSpacing(8);
    auto* titolo = new VelTesto(overviewTitoloGrafico(s, m_chartId, m_giorni), {17, 700, -0.2}, velTextPrimary, lista);
    titolo->setObjectName(QStringLiteral("overview_dettaglio_titolo"));
    intestazione->addWidget(titolo, 1, Qt::AlignVCenter);
    auto* chiudi = new TastoChiudi(lista);
    connect(chiudi, &QAbstractButton::clicked, this, &OverviewChartDetailPanel::chiudi);
    intestazione->addWidget(chiudi, 0, Qt::AlignVCenter);
    colonna->addLayout(intestazione);
    colonna->addSpacing(12);
    if (QWidget* corpo = dettagli(s))
        colonna->addWidget(corpo);
    colonna->addStretch(1);

    if (m_altezzaLibera) {
        m_corpo = lista;
    } else {
        auto* scorre = new QScrollArea;
        scorre->setFrameShape(QFrame::NoFrame);
        scorre->setWidgetResizable(true);
        scorre->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scorre->viewport()->setAutoFillBackground(false);
        lista->setAutoFillBackground(false);
        scorre->setWidget(lista);
        m_corpo = scorre;
    }
    layout()->addWidget(m_corpo);
}

QWidget* OverviewChartDetailPanel::dettagli(const S& s)
{
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("overview_dettaglio_contenuto"));
    auto* colonna = new QVBoxLayout(box);
    colonna->setContentsMargins(0, 0, 0, 0);
    colonna->setSpacing(0);
    const auto riga = [&](const char* etichetta, const QString& valore) {
        colonna->addWidget(rigaDettaglio(s.t(QString::fromLatin1(etichetta)), valore));
    };
    const auto compatto = [](double valore) { return formatOverviewCompact(valore); };

    if (m_chartId == QLatin1String("funnel")) {
        if (!m_utenti)
            return nullptr;
        const Json& utenti = *m_utenti;
        const qint64 totale = utenti.contains("total") ? qint64(asDouble(utenti["total"])) : 0;
        const qint64 fantasmi = utenti.contains("ghost") ? qint64(asDouble(utenti["ghost"])) : 0;
        const qint64 prenotati = utenti.contains("booked") ? qint64(asDouble(utenti["booked"])) : 0;
        const QString tasso =
            totale < 1 ? QStringLiteral("0") : QString::number(double(prenotati) / double(totale) * 100, 'f', 1);
        riga("overview.total", interoDi(utenti, "total"));
        riga("overview.ghost", interoDi(utenti, "ghost"));
        riga("overview.booked", interoDi(utenti, "booked"));
        riga("overview.active_clients", QString::number(totale - fantasmi));
        riga("overview.conversion_rate", tasso + QLatin1Char('%'));
        return box;
    }
    const bool token = m_chartId == QLatin1String("token_usage");
    if (!token && m_chartId != QLatin1String("activity"))
        return nullptr;
    if (m_righe.hasError()) {
        colonna->addWidget(tenue(s.t(QStringLiteral("overview.token_load_error"))));
        return box;
    }
    if (!m_righe.hasValue()) {
        colonna->addWidget(new VelSagome(4, false, box));
        return box;
    }
    const Json& righe = *m_righe.valueOrNull();
    if (overviewRows(righe).isEmpty()) {
        colonna->addWidget(tenue(s.t(QStringLiteral("overview.no_token_data"))));
        return box;
    }
    if (!token) {
        const OverviewActivitySummary sintesi = summarizeActivityRows(righe);
        riga("overview.total_tokens", compatto(sintesi.totalTokens));
        riga("overview.avg_daily", compatto(sintesi.averagePerDay));
        riga("overview.peak_day", sintesi.peakDay);
        riga("overview.peak_tokens", compatto(sintesi.peakTokens));
        return box;
    }
    const OverviewTokenSummary sintesi = summarizeTokenRows(righe);
    riga("overview.total_input", compatto(sintesi.totalInput));
    riga("overview.total_output", compatto(sintesi.totalOutput));
    riga("overview.estimated_cost", overviewDollari(s, sintesi.costUsd));
    riga("overview.avg_daily", compatto(sintesi.averagePerDay));
    if (!sintesi.peakDay.isEmpty())
        riga("overview.peak_day", sintesi.peakDay);
    colonna->addSpacing(16);
    auto* intestazione = new VelTesto(s.t(QStringLiteral("overview.daily_breakdown")), {15, 600}, velTextPrimary, box);
    intestazione->setObjectName(QStringLiteral("overview_dettaglio_giorni"));
    colonna->addWidget(intestazione);
    colonna->addSpacing(8);
    bool qualcuno = false;
    for (const Json& giorno : sintesi.rows) {
        if (!haConsumo(giorno))
            continue;
        qualcuno = true;
        colonna->addWidget(rigaGiorno(s, giorno));
    }
    if (!qualcuno)
        colonna->addWidget(tenue(s.t(QStringLiteral("overview.no_token_data"))));
    return box;
}

void OverviewChartDetailPanel::chiudi()
{
    m_container.readNotifier(overviewSelectedChartProvider).set(std::nullopt);
    if (velplat::ModalLayer* layer = velplat::ModalLayer::of(this))
        layer->requestClose();
}

void OverviewChartDetailPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgba(velSurface(this)));
}

void OverviewChartDetailPanel::mousePressEvent(QMouseEvent* event)
{
    m_tracce.clear();
    if (event->button() == Qt::LeftButton)
        m_tracce.emplace_back(event->timestamp(), event->globalPosition());
    event->accept();
}

void OverviewChartDetailPanel::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_tracce.empty())
        m_tracce.emplace_back(event->timestamp(), event->globalPosition());
}

void OverviewChartDetailPanel::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_tracce.empty() || event->button() != Qt::LeftButton)
        return;
    const QPointF inizio = m_tracce.front().second;
    const quint64 fine = event->timestamp();
    const QPointF arrivo = event->globalPosition();
    // The speed at the end of the drag: from the oldest sample of the last moments to the release.
    std::pair<quint64, QPointF> da = m_tracce.front();
    for (const auto& traccia : m_tracce) {
        if (fine >= traccia.first && fine - traccia.first <= kFinestraVelocita) {
            da = traccia;
            break;
        }
    }
    m_tracce.clear();
    const QPointF totale = arrivo - inizio;
    // Only a horizontal drag counts as a swipe.
    if (std::abs(totale.x()) < QApplication::startDragDistance() || std::abs(totale.x()) <= std::abs(totale.y()))
        return;
    if (fine <= da.first)
        return;
    const double velocita = (arrivo.x() - da.second.x()) * 1000.0 / double(fine - da.first);
    if (std::abs(velocita) > kVelocitaChiusura)
        chiudi();
}

} // namespace vl::overview

#include "moc_overview_chart_detail_panel.cpp"
