#include "vl_studio/features/overview/screen/overview_block_sheets.h"

#include "vl_studio/features/overview/overview_layout_notifier.h"
#include "vl_studio/features/overview/providers/overview_chart_metrics.h"
#include "vl_studio/features/overview/screen/opzioni_controlli.h"

#include "vel_kit/i18n/s.h"
#include "vel_kit/theme/vel_colors.h"
#include "vl_studio/shared/kit/vel_panel.h"
#include "vel_kit/dialogs/vel_dialog_shell.h"
#include "vl_studio/shared/panels/vel_panel_titolo.h"
#include "vl_studio/shared/panels/vel_tasti_pannello.h"
#include "vl_studio/shared/panels/vel_tasto_pillola.h"
#include "vl_studio/shared/choice/vel_scelta_segmenti.h"
#include "vl_studio/shared/text/vel_testo.h"

#include "platform/state/provider_container.h"

#include <QVBoxLayout>

#include <cmath>
#include <functional>
#include <memory>

namespace vl::overview {

namespace {

using Apply = std::function<void(const OverviewLayoutConfig&)>;

QString arrotondato(double value)
{
    return QString::number(std::lround(value));
}

// The common frame: title and close, the controls in a scrolling column, cancel and Save.
// Subclasses fill `colonna()` and edit `m_dato`, a copy of the layout given at opening.
class PannelloOpzioni : public QWidget {
public:
    PannelloOpzioni(const S& s, const QString& titoloKey, OverviewLayoutConfig dato, Apply applica,
                    velplat::ModalController<bool>& pannello)
        : m_s(s)
        , m_dato(std::move(dato))
    {
        setObjectName(QStringLiteral("overview_opzioni_blocco"));
        auto* fuori = new QVBoxLayout(this);
        fuori->setContentsMargins(20, 16, 20, 16);
        fuori->setSpacing(8);
        fuori->addWidget(new VelPanelTitolo(s.t(titoloKey), 8, this));
        m_corpo = new QWidget;
        m_colonna = new QVBoxLayout(m_corpo);
        m_colonna->setContentsMargins(0, 0, 0, 0);
        m_colonna->setSpacing(6);
        fuori->addWidget(new VelCorpoScorrevole(m_corpo, this), 1);
        VelTastiPannelloDati tasti;
        tasti.confirmLabel = s.t(QStringLiteral("common.save"));
        tasti.onConfirm = [this, applica = std::move(applica), &pannello] {
            applica(m_dato.normalized());
            pannello.close(true);
        };
        auto* piede = new VelTastiPannello(std::move(tasti), this);
        piede->confirmButton()->setObjectName(QStringLiteral("overview_opzioni_salva"));
        piede->cancelButton()->setObjectName(QStringLiteral("overview_opzioni_annulla"));
        fuori->addWidget(piede);
    }

protected:
    QVBoxLayout* colonna() const { return m_colonna; }

    void etichetta(const char* key)
    {
        auto* testo = new VelTesto(m_s.t(QString::fromUtf8(key)), {13, 600}, velTextSecondary, m_corpo);
        m_colonna->addSpacing(6);
        m_colonna->addWidget(testo);
    }

    RigaInterruttore* interruttore(const char* titoloKey, const QString& key, bool acceso,
                                   std::function<void(bool)> onCambia)
    {
        auto* riga = new RigaInterruttore(m_s.t(QString::fromUtf8(titoloKey)), key, m_corpo);
        riga->setAcceso(acceso);
        QObject::connect(riga->interruttore(), &QAbstractButton::toggled, riga, std::move(onCambia));
        m_colonna->addWidget(riga);
        return riga;
    }

    PanoramicaCursore* cursore(double minimo, double massimo, int passi, double valore,
                               std::function<QString(double)> testo, std::function<void(double)> onCambia,
                               const QString& key = {})
    {
        auto* c = new PanoramicaCursore(minimo, massimo, passi, valore, std::move(testo), std::move(onCambia), key,
                                        m_corpo);
        m_colonna->addWidget(c);
        return c;
    }

    S m_s;
    OverviewLayoutConfig m_dato;

private:
    QWidget* m_corpo;
    QVBoxLayout* m_colonna;
};

class StatsSheet : public PannelloOpzioni {
public:
    StatsSheet(const S& s, OverviewLayoutConfig dato, Apply applica, velplat::ModalController<bool>& pannello)
        : PannelloOpzioni(s, QStringLiteral("overview.edit_stats_title"), std::move(dato), std::move(applica), pannello)
    {
        etichetta("overview.stats_columns");
        // Three columns, which the layout accepts, is not offered.
        m_colonne = new VelSceltaSegmenti<int>(
            {{2, s.t(QStringLiteral("overview.cols_2")), QStringLiteral("overview_colonne_2")},
             {4, s.t(QStringLiteral("overview.cols_4")), QStringLiteral("overview_colonne_4")}},
            m_dato.statsColumns, [this](const int& colonne) {
                m_dato.statsColumns = colonne;
                m_colonne->setSelezionato(colonne);
            });
        m_colonne->setObjectName(QStringLiteral("overview_colonne"));
        colonna()->addWidget(m_colonne);
        etichetta("overview.stats_metrics");
        const std::pair<const char*, const char*> figure[] = {
            {"conversations", "overview.conversations"}, {"bookings", "overview.bookings"},
            {"active_today", "overview.active_today"},   {"events", "overview.events"},
            {"revenue", "overview.revenue"},             {"ai_cost", "overview.ai_cost"},
        };
        for (const auto& [id, chiave] : figure) {
            const QString figura = QString::fromUtf8(id);
            auto riga = std::make_shared<RigaInterruttore*>(nullptr);
            *riga = interruttore(chiave, QStringLiteral("overview_figura_") + figura, m_dato.statsKpis.contains(figura),
                                 [this, figura, riga](bool) {
                                     toggle(figura);
                                     // The last figure cannot go: its switch stays on.
                                     (*riga)->setAcceso(m_dato.statsKpis.contains(figura));
                                 });
        }
    }

private:
    void toggle(const QString& figura)
    {
        if (m_dato.statsKpis.contains(figura)) {
            if (m_dato.statsKpis.size() > 1)
                m_dato.statsKpis.removeAll(figura);
        } else {
            m_dato.statsKpis.append(figura); // in the order they were switched on
        }
    }

    VelSceltaSegmenti<int>* m_colonne = nullptr;
};

class TokenSheet : public PannelloOpzioni {
public:
    TokenSheet(const S& s, OverviewLayoutConfig dato, Apply applica, velplat::ModalController<bool>& pannello)
        : PannelloOpzioni(s, QStringLiteral("overview.edit_token_title"), std::move(dato), std::move(applica), pannello)
    {
        m_in = interruttore("overview.input", QStringLiteral("overview_token_input"), m_dato.tokenShowInput,
                            [this](bool on) {
                                m_dato.tokenShowInput = on;
                                if (!on && !m_dato.tokenShowOutput)
                                    m_dato.tokenShowOutput = true;
                                mostra();
                            });
        m_out = interruttore("overview.output", QStringLiteral("overview_token_output"), m_dato.tokenShowOutput,
                             [this](bool on) {
                                 m_dato.tokenShowOutput = on;
                                 if (!on && !m_dato.tokenShowInput)
                                     m_dato.tokenShowInput = true;
                                 mostra();
                             });
        etichetta("overview.chart_height");
        cursore(120, 360, 12, m_dato.tokenChartHeight, arrotondato, [this](double v) { m_dato.tokenChartHeight = v; },
                QStringLiteral("overview_altezza_grafico"));
    }

private:
    void mostra()
    {
        m_in->setAcceso(m_dato.tokenShowInput);
        m_out->setAcceso(m_dato.tokenShowOutput);
    }

    RigaInterruttore* m_in;
    RigaInterruttore* m_out;
};

class ActivitySheet : public PannelloOpzioni {
public:
    ActivitySheet(const S& s, OverviewLayoutConfig dato, Apply applica, velplat::ModalController<bool>& pannello)
        : PannelloOpzioni(s, QStringLiteral("overview.edit_activity_title"), std::move(dato), std::move(applica),
                          pannello)
    {
        m_linea = interruttore("overview.activity_line_chart", QStringLiteral("overview_attivita_linea"),
                               m_dato.activityAsLine, [this](bool on) {
                                   m_dato.activityAsLine = on;
                                   mostra();
                               });
        m_pila = interruttore("overview.activity_stacked", QStringLiteral("overview_attivita_pila"),
                              m_dato.activityStacked, [this](bool on) {
                                  m_dato.activityStacked = on;
                                  mostra();
                              });
        m_barre = new QWidget;
        auto* barre = new QVBoxLayout(m_barre);
        barre->setContentsMargins(0, 6, 0, 0);
        barre->addWidget(new VelTesto(s.t(QStringLiteral("overview.bar_width")), {13, 600}, velTextSecondary));
        barre->addWidget(new PanoramicaCursore(
            0.6, 1.4, 16, m_dato.activityBarWidthFactor, [](double v) { return QString::number(v, 'f', 2); },
            [this](double v) { m_dato.activityBarWidthFactor = v; }, QStringLiteral("overview_larghezza_barre")));
        colonna()->addWidget(m_barre);
        etichetta("overview.chart_height");
        cursore(120, 360, 12, m_dato.activityChartHeight, arrotondato,
                [this](double v) { m_dato.activityChartHeight = v; }, QStringLiteral("overview_altezza_grafico"));
        mostra();
    }

private:
    void mostra()
    {
        m_linea->setAcceso(m_dato.activityAsLine);
        m_linea->setSottotitolo(m_s.t(m_dato.activityAsLine ? QStringLiteral("overview.activity_line_hint")
                                                            : QStringLiteral("overview.activity_bar_hint")));
        m_pila->setAcceso(m_dato.activityStacked);
        m_pila->setSottotitolo(m_s.t(m_dato.activityStacked ? QStringLiteral("overview.activity_stacked_hint")
                                                            : QStringLiteral("overview.activity_total_hint")));
        // A line chart neither stacks nor has bars: the values stay as they were.
        m_pila->setAttivo(!m_dato.activityAsLine);
        m_barre->setVisible(!m_dato.activityAsLine);
    }

    RigaInterruttore* m_linea;
    RigaInterruttore* m_pila;
    QWidget* m_barre;
};

class FunnelSheet : public PannelloOpzioni {
public:
    FunnelSheet(const S& s, OverviewLayoutConfig dato, Apply applica, velplat::ModalController<bool>& pannello)
        : PannelloOpzioni(s, QStringLiteral("overview.edit_funnel_title"), std::move(dato), std::move(applica),
                          pannello)
    {
        m_t = interruttore("overview.total", QStringLiteral("overview_funnel_totale"), m_dato.funnelShowTotal,
                           [this](bool on) { setT(on); });
        m_g = interruttore("overview.ghost", QStringLiteral("overview_funnel_fantasma"), m_dato.funnelShowGhost,
                           [this](bool on) { setG(on); });
        m_b = interruttore("overview.booked", QStringLiteral("overview_funnel_prenotati"), m_dato.funnelShowBooked,
                           [this](bool on) { setB(on); });
    }

private:
    bool nessuno() const { return !m_dato.funnelShowTotal && !m_dato.funnelShowGhost && !m_dato.funnelShowBooked; }
    void setT(bool on)
    {
        m_dato.funnelShowTotal = on;
        if (nessuno())
            m_dato.funnelShowGhost = true;
        mostra();
    }
    void setG(bool on)
    {
        m_dato.funnelShowGhost = on;
        if (nessuno())
            m_dato.funnelShowTotal = true;
        mostra();
    }
    void setB(bool on)
    {
        m_dato.funnelShowBooked = on;
        if (nessuno())
            m_dato.funnelShowTotal = true;
        mostra();
    }
    void mostra()
    {
        m_t->setAcceso(m_dato.funnelShowTotal);
        m_g->setAcceso(m_dato.funnelShowGhost);
        m_b->setAcceso(m_dato.funnelShowBooked);
    }

    RigaInterruttore* m_t;
    RigaInterruttore* m_g;
    RigaInterruttore* m_b;
};

class ErrorsSheet : public PannelloOpzioni {
public:
    ErrorsSheet(const S& s, OverviewLayoutConfig dato, Apply applica, velplat::ModalController<bool>& pannello)
        : PannelloOpzioni(s, QStringLiteral("overview.edit_errors_title"), std::move(dato), std::move(applica),
                          pannello)
    {
        etichetta("overview.errors_max_rows");
        cursore(3, 10, 7, m_dato.errorsMaxRows, arrotondato,
                [this](double v) { m_dato.errorsMaxRows = static_cast<int>(std::lround(v)); },
                QStringLiteral("overview_errori_righe"));
        etichetta("overview.errors_min_height");
        // A stored height above the slider's end shows at the end and stays until moved.
        cursore(48, 280, 46, m_dato.errorsMinHeight, {}, [this](double v) { m_dato.errorsMinHeight = v; },
                QStringLiteral("overview_errori_altezza"));
    }
};

} // namespace

bool overviewBloccoHaOpzioni(const QString& blockId)
{
    static const QStringList conOpzioni = {QStringLiteral("stats"), QStringLiteral("token"), QStringLiteral("activity"),
                                           QStringLiteral("funnel"), QStringLiteral("errors")};
    return conOpzioni.contains(blockId);
}

QCoro::Task<> showOverviewBlockEditSheet(QWidget* context, velplat::ProviderContainer& container, QString blockId)
{
    if (!overviewBloccoHaOpzioni(blockId))
        co_return;
    const S s = S::current();
    const OverviewLayoutConfig dato = container.read(overviewLayoutProvider);
    velplat::ProviderContainer* contenitore = &container;
    Apply applica = [contenitore](const OverviewLayoutConfig& config) {
        contenitore->readNotifier(overviewLayoutProvider).setConfig(config);
    };
    if (blockId == QStringLiteral("token")) {
        applica = [contenitore](const OverviewLayoutConfig& config) {
            contenitore->readNotifier(overviewLayoutProvider).setConfig(config);
            contenitore->readNotifier(overviewTokenChartMetricsProvider)
                .setMetrics(tokenMetricsFromLayoutFlags(config.tokenShowInput, config.tokenShowOutput));
        };
    }
    VelPanelBuilder<bool> costruisci = [s, dato, applica, blockId](velplat::ModalController<bool>& pannello) -> QWidget* {
        if (blockId == QStringLiteral("stats"))
            return new StatsSheet(s, dato, applica, pannello);
        if (blockId == QStringLiteral("token"))
            return new TokenSheet(s, dato, applica, pannello);
        if (blockId == QStringLiteral("activity"))
            return new ActivitySheet(s, dato, applica, pannello);
        if (blockId == QStringLiteral("funnel"))
            return new FunnelSheet(s, dato, applica, pannello);
        return new ErrorsSheet(s, dato, applica, pannello);
    };
    co_await showVelPanel<bool>(context, costruisci);
}

} // namespace vl::overview
