#include "host/window_geometry.h"

#include <gtest/gtest.h>

namespace window_geometry_test {

namespace {

struct ScaleCase {
    int dpi;
    QRect expected;
};

TEST(WindowGeometry, ScalesTheRequestToTheMonitorAndTruncates)
{
    const ScaleCase cases[] = {
        {96, QRect(10, 10, 1280, 720)},
        {120, QRect(12, 12, 1600, 900)},
        {144, QRect(15, 15, 1920, 1080)},
        {100, QRect(10, 10, 1333, 750)},  // 10.41 and 1333.33 truncate
        {168, QRect(17, 17, 2240, 1260)}, // 17.5 truncates toward zero
    };
    for (const ScaleCase& c : cases)
        EXPECT_EQ(velhost::scaleToMonitor(QPoint(10, 10), QSize(1280, 720), c.dpi), c.expected) << c.dpi;
}

TEST(WindowGeometry, MissingScreenCountsAs96)
{
    EXPECT_EQ(velhost::monitorDpi(nullptr), 96);
}

} // namespace

} // namespace window_geometry_test
