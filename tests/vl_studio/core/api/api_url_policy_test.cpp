#include "vl_studio/core/api/api_url_policy.h"

#include <gtest/gtest.h>

namespace api_url_policy_test {

namespace {

TEST(ApiUrlPolicy, StoredBasesAreUsedOnlyWhenHttpsOnOwnHosts)
{
    const QString builtIn = vl::builtInApiBaseUrl();
    struct Case {
        const char* stored;
        QString inForce;
    };
    const Case cases[] = {
        {"https://api.velarion.studio/", QStringLiteral("https://api.velarion.studio")},
        {"  https://api.velarion.studio/v2  ", QStringLiteral("https://api.velarion.studio/v2")},
        {"http://api.velarion.studio", builtIn},
        {"https://localhost:8443", builtIn},
        {"http://127.0.0.1:9000/api", builtIn},
        {"https://[::1]/api", builtIn},
        {"https://velarion.studio/api/v1", QStringLiteral("https://velarion.studio/api/v1")},
        {"https://www.velarion.studio/api", QStringLiteral("https://www.velarion.studio/api")},
        {"https://staging.velarion.studio/api/", QStringLiteral("https://staging.velarion.studio/api")},
        {"https://www.velarionstudio.app/api", QStringLiteral("https://www.velarionstudio.app/api")},
        {"https://velarion.studio/apix", builtIn},
        {"https://velarion.studio/", builtIn},
        {"https://staging.velarionstudio.app/api", builtIn},
        {"http://velarion.studio/api", builtIn},
        {"https://evil.example/api", builtIn},
        {"https://velarion.studio.evil.example/api", builtIn},
        {"https://user:pw@api.velarion.studio", builtIn},
        {"", builtIn},
        {"not an address", builtIn},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vl::enforceVelApiBaseUrlForRelease(QString::fromUtf8(c.stored)), c.inForce) << c.stored;
}

TEST(ApiUrlPolicy, OriginsCompareSchemeHostAndPort)
{
    struct Case {
        const char* a;
        const char* b;
        bool same;
    };
    const Case cases[] = {
        {"https://api.velarion.studio/dash/a", "https://API.velarion.studio:443/x", true},
        {"https://api.velarion.studio", "http://api.velarion.studio", false},
        {"http://127.0.0.1:8000/a", "http://127.0.0.1:8001/a", false},
        {"https://api.velarion.studio", "https://cdn.velarion.studio", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vl::stessaOrigine(QUrl(QString::fromUtf8(c.a)), QUrl(QString::fromUtf8(c.b))), c.same) << c.a << " " << c.b;
}

} // namespace

} // namespace api_url_policy_test
