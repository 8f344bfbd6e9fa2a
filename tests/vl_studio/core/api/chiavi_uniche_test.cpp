#include "vl_studio/core/api/chiavi_uniche.h"

#include <QRegularExpression>

#include <algorithm>

#include <gtest/gtest.h>

namespace chiavi_uniche_test {

namespace {

using namespace std::chrono_literals;

TEST(ChiaviUniche, CoversOnlyPostsToTheMoneyAndBookingRoutes)
{
    struct Case {
        const char* method;
        const char* address;
        bool covered;
    };
    const Case cases[] = {
        {"POST", "https://h/dash/bookings/manual", true},
        {"post", "https://h/dash/bookings/manual/", true},
        {"PUT", "https://h/dash/bookings/manual", false},
        {"POST", "https://h/dash/bookings", false},
        {"POST", "https://h/api/dash/events?x=1", true},
        {"POST", "https://h/dash/affiliations/host/s1/bookings/manual", true},
        {"POST", "https://h/dash/deposits/d%2F1/collect", true},
        {"POST", "https://h/dash/bookings/b1/confirm-payment", true},
        {"POST", "https://h/dash/bookings/b1/x/confirm-payment", false},
        {"POST", "https://h/dash/studio/chat/handoff/h%2F1/respond", true},
        {"POST", "https://h/dash/studio/chat/handoff/h1/preview", false},
        {"GET", "https://h/dash/studio/chat/handoff/h1/respond", false},
        {"POST", "https://h/dash/pagamenti/terminal/incasso", true},
        {"POST", "https://h/dash/magazzino/ordini/o1/paga", true},
        {"POST", "https://h/bookings/manual", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(vl::ChiaviUniche::coperta(QString::fromUtf8(c.method), QUrl(QString::fromUtf8(c.address))), c.covered)
            << c.method << " " << c.address;
    }
}

TEST(ChiaviUniche, SamePathAndBodyShareAKeyForThirtySecondsFromItsFirstUse)
{
    std::chrono::milliseconds now{0};
    vl::ChiaviUniche chiavi([&now]() { return now; });
    const QUrl address(QStringLiteral("https://h/dash/bookings/manual"));
    const QString body = QStringLiteral(R"({"client":"c1"})");

    const QString first = chiavi.chiavePer(address, body);
    now = 10s;
    EXPECT_EQ(chiavi.chiavePer(address, body), first);
    EXPECT_NE(chiavi.chiavePer(address, QStringLiteral(R"({"client":"c2"})")), first);
    now = 31s;
    EXPECT_NE(chiavi.chiavePer(address, body), first);
}

TEST(ChiaviUniche, BodyTextsTellBodiesApart)
{
    EXPECT_EQ(vl::ChiaviUniche::testoDelCorpo(std::nullopt), QString());
    EXPECT_EQ(vl::ChiaviUniche::testoDelCorpo(nlohmann::ordered_json("testo")), QStringLiteral("testo"));
    EXPECT_EQ(vl::ChiaviUniche::testoDelCorpo(nlohmann::ordered_json{{"b", 1}, {"a", 2}}), QStringLiteral(R"({"b":1,"a":2})"));
}

TEST(ChiaviUniche, UuidsCarryTheVersionAndVariantBits)
{
    const auto allOnes = [](quint8(&bytes)[16]) { std::fill(std::begin(bytes), std::end(bytes), 0xFF); };
    EXPECT_EQ(vl::ChiaviUniche::uuidV4(allOnes), QStringLiteral("ffffffff-ffff-4fff-bfff-ffffffffffff"));
    const QRegularExpression shape(QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"));
    const QString random = vl::ChiaviUniche::uuidV4(vl::ChiaviUniche::systemRandom());
    EXPECT_TRUE(shape.match(random).hasMatch()) << random.toStdString();
    EXPECT_NE(random, vl::ChiaviUniche::uuidV4(vl::ChiaviUniche::systemRandom()));
}

} // namespace

} // namespace chiavi_uniche_test
