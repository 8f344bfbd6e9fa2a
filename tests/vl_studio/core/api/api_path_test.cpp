#include "vl_studio/core/api/api_path.h"

#include <gtest/gtest.h>

namespace api_path_test {

namespace {

TEST(ApiPath, EncodesEverySegment)
{
    struct Case {
        QString id;
        QString path;
    };
    const Case cases[] = {
        {QStringLiteral("b-12"), QStringLiteral("/bookings/b-12/confirm-payment")},
        {QStringLiteral("a/b"), QStringLiteral("/bookings/a%2Fb/confirm-payment")},
        {QStringLiteral("x?y=1#z"), QStringLiteral("/bookings/x%3Fy%3D1%23z/confirm-payment")},
        {QStringLiteral("+39 333"), QStringLiteral("/bookings/%2B39%20333/confirm-payment")},
        {QStringLiteral("..%2F"), QStringLiteral("/bookings/..%252F/confirm-payment")},
        {QStringLiteral("è"), QStringLiteral("/bookings/%C3%A8/confirm-payment")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vl::apiPath({QStringLiteral("bookings"), c.id, QStringLiteral("confirm-payment")}), c.path) << c.id.toStdString();
}

TEST(ApiPath, RefusesSegmentsThatCannotNameAnything)
{
    for (const QString& id : {QString(), QStringLiteral("  "), QStringLiteral("."), QStringLiteral("..")})
        EXPECT_THROW(vl::apiPath({QStringLiteral("bookings"), id}), vl::ApiPathError) << id.toStdString();
}

} // namespace

} // namespace api_path_test
