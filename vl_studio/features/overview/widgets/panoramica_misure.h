#pragma once
// A chart of chosen chart metrics ("tokens_in", "conversations", ...) over the raw daily rows:
// a line (further metrics lighter) or bars, the legend when there are two or more, and the
// total of each metric; a note when there is nothing to draw.
//
//   new PanoramicaMisure(tr("Activity"), rows, {"conversations", "bookings"}, stats, 180,
//                        tr("No activity yet"), nullptr, /*barre*/ true, /*impilate*/ false);

#include "vel_kit/i18n/s.h"
#include "vl_studio/features/overview/widgets/charts/panoramica_scala.h"
#include "vl_studio/features/overview/widgets/panoramica_gruppo.h"

#include <QDateTime>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <optional>
#include <utility>
#include <vector>

namespace vl::overview {

// The chart dates and one named series per metric key, in order, from the rows whose "date"
// reads as a date (others are skipped); a metric a row lacks falls back on `statistiche`.
// More than 21 days become weekly sums labelled with their last day.
std::pair<std::vector<QDateTime>, std::vector<PanoramicaSerieNominata>>
panoramicaMisureDalleRighe(const S& s, const nlohmann::ordered_json& righe, const QStringList& metriche,
                           const nlohmann::ordered_json& statistiche);

class PanoramicaMisure : public PanoramicaGruppo {
    Q_OBJECT
public:
    // The group owns `azione`, shown beside the title (not shown without a title).
    PanoramicaMisure(const std::optional<QString>& titolo, const nlohmann::ordered_json& righe, const QStringList& metriche,
                     const nlohmann::ordered_json& statistiche, double altezza, const QString& vuoto, QWidget* azione,
                     bool barre, bool impilate, QWidget* parent = nullptr);
};

} // namespace vl::overview
