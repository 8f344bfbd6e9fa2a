#pragma once
// The recent events card: the events of the last two hours (as many as the layout allows, 3 to
// 10), each with an amber dot, its text and its time; a skeleton while they load, and the same
// "nothing" note when there are none or they failed.

// moc cannot parse <concepts>, which the state layer's value type includes.
#ifndef Q_MOC_RUN
#include "platform/state/async_value.h"
#endif

#include <QDateTime>
#include <QString>
#include <QWidget>

#include <nlohmann/json.hpp>

namespace vl::overview {

// "HH:mm" of an ISO-8601 date-time as written (no conversion to local time); empty when the
// value does not read as one.
QString overviewOraBreve(const nlohmann::ordered_json& value);

class OverviewRecentEventsCard : public QWidget {
    Q_OBJECT
public:
    // `now` decides which events are recent; tests pass their own.
    OverviewRecentEventsCard(const velplat::AsyncValue<nlohmann::ordered_json>& eventi, int righeMassime,
                             double altezzaMinima, QWidget* parent = nullptr,
                             const QDateTime& now = QDateTime::currentDateTime());

    // The rows shown, clamped to 3..10, and the loading box's height, clamped to 48..400.
    static int righePer(int righeMassime);
    static int altezzaAttesaPer(double altezzaMinima);
};

} // namespace vl::overview
