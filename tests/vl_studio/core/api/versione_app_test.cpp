#include "vl_studio/core/api/versione_app.h"

#include <gtest/gtest.h>

namespace versione_app_test {

namespace {

TEST(VersioneApp, TooOldRefusalsNameTheirMinimumVersion)
{
    using Json = nlohmann::ordered_json;
    struct Case {
        const char* name;
        int status;
        Json body;
        QStringList headers;
        std::optional<QString> minimum;
    };
    const Case cases[] = {
        {"body", 426, Json{{"error", "app_too_old"}, {"min_version", "2.1.0"}}, {}, QStringLiteral("2.1.0")},
        {"other code", 426, Json{{"code", "maintenance"}, {"error", "app_too_old"}}, {}, std::nullopt},
        {"header", 426, nullptr, {QStringLiteral("3.0.0"), QStringLiteral("4.0.0")}, QStringLiteral("3.0.0")},
        {"unnamed", 426, nullptr, {}, QString()},
        {"not 426", 400, Json{{"code", "app_too_old"}, {"min_version", "2.1.0"}}, {}, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vl::versioneMinimaDalRifiuto(c.status, c.body, c.headers), c.minimum) << c.name;
}

TEST(VersioneApp, HeadersAndLabelFollowWhatIsKnown)
{
    vl::VersioneApp::leggiDa(QStringLiteral("1.8.2+57"));
    EXPECT_EQ(vl::VersioneApp::etichetta(), QStringLiteral("1.8.2 (57)"));
    const auto headers = vl::VersioneApp::intestazioni();
    ASSERT_EQ(headers.size(), 3);
    EXPECT_EQ(headers[0], (QPair<QByteArray, QByteArray>("X-App-Name", "vl_studio")));
    EXPECT_EQ(headers[2], (QPair<QByteArray, QByteArray>("X-App-Build", "57")));

    vl::VersioneApp::leggiDa(QStringLiteral("1.8.2+"));
    EXPECT_EQ(vl::VersioneApp::etichetta(), QStringLiteral("1.8.2"));
    EXPECT_EQ(vl::VersioneApp::intestazioni().size(), 2);

    vl::VersioneApp::leggiDa(QString());
    EXPECT_EQ(vl::VersioneApp::etichetta(), std::nullopt);
    EXPECT_EQ(vl::VersioneApp::intestazioni().size(), 1);
}

} // namespace

} // namespace versione_app_test
