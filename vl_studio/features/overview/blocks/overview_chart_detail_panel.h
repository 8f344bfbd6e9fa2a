#pragma once
// The details of the selected chart: token totals, cost and the day-by-day breakdown, the
// activity summary, or the client funnel's figures. Its close button, or a fast horizontal
// swipe, clears the selected chart and closes the modal panel it may sit in.

#include "vl_studio/features/overview/blocks/overview_chart_blocks.h"

#include <QElapsedTimer>
#include <QString>
#include <QWidget>

#include <nlohmann/json.hpp>

#include <optional>
#include <utility>
#include <vector>

namespace velplat {
class ProviderContainer;
}

namespace vl {
class S;
}  // namespace vl

namespace vl::overview {

// "#,##0.00" in the number conventions of the language's date locale, then " $"; an amount
// above 0 and below 0.01 is written "< " and 0.01.
QString overviewDollari(double importo);
QString overviewDollari(const S& s, double importo);
// An ISO-8601 date as "d MMM" in the language's date locale without dots; other text as it is.
QString overviewGiornoBreve(const QString& testo);
QString overviewGiornoBreve(const S& s, const QString& testo);
// The title of a chart id ("overview.token_usage" with the days...); empty for an unknown id.
QString overviewTitoloGrafico(const S& s, const QString& chartId, int giorni);

class OverviewChartDetailPanel : public QWidget {
    Q_OBJECT
public:
    // A speed (logical pixels per second) above which a horizontal swipe closes the panel.
    static constexpr double kVelocitaChiusura = 250;

    // With `altezzaLibera` the content takes its natural height (inside a list that scrolls);
    // otherwise it scrolls by itself. `container` must outlive the panel.
    OverviewChartDetailPanel(velplat::ProviderContainer& container, QString chartId, OverviewRigheToken righe,
                             std::optional<nlohmann::ordered_json> utenti, int giorni, bool altezzaLibera = false,
                             QWidget* parent = nullptr);

    // New inputs: the content is made again.
    void setDati(QString chartId, OverviewRigheToken righe, std::optional<nlohmann::ordered_json> utenti, int giorni);

    QString chartId() const { return m_chartId; }
    // Clears the selected chart, then closes the modal panel around this one, if any.
    void chiudi();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void costruisci();
    QWidget* dettagli(const S& s);

    velplat::ProviderContainer& m_container;
    QString m_chartId;
    OverviewRigheToken m_righe;
    std::optional<nlohmann::ordered_json> m_utenti;
    int m_giorni;
    bool m_altezzaLibera;
    QWidget* m_corpo = nullptr;
    // Pointer samples of the current drag: time stamp (ms) and position.
    std::vector<std::pair<quint64, QPointF>> m_tracce;
};

} // namespace vl::overview
