#include "vl_studio/core/connections/collegamenti_provider.h"

#include "vl_studio/core/api/api_client_provider.h"

#include "platform/state/provider_container.h"
#include "tests/support/fake_back_end.h"
#include "tests/support/task_wait.h"

#include <gtest/gtest.h>

#include <map>
#include <mutex>

namespace collegamenti_provider_test {

namespace {

// A back end whose answers per path the test sets; anything else fails with 500.
class CollegamentiProviderTest : public testing::Test {
protected:
    CollegamentiProviderTest()
        : server([this](const veltest::SeenRequest& request, int) {
            std::lock_guard lock(mutex);
            const auto found = answers.find(request.path);
            return found == answers.end() ? veltest::answer(500, "{}") : found->second;
        })
    {
        vl::ApiClient::Config config;
        config.builtInBaseUrl = server.origin();
        container = std::make_unique<velplat::ProviderContainer>(std::vector<velplat::ProviderOverride>{
            vl::apiClientProvider.overrideWithValue(std::make_shared<vl::ApiClient>(config))});
    }

    void quando(const std::string& path, veltest::FakeAnswer answer)
    {
        std::lock_guard lock(mutex);
        answers["/dash" + path] = std::move(answer);
    }

    std::mutex mutex;
    std::map<std::string, veltest::FakeAnswer> answers;
    veltest::FakeBackEnd server;
    std::unique_ptr<velplat::ProviderContainer> container;
};

TEST_F(CollegamentiProviderTest, LostGroupsAreReadAndAFailureOrAMalformedAnswerMeansNone)
{
    quando("/collegamenti", veltest::answer(200, R"({"persi":[{"gruppo":" google "},{"gruppo":"google"},{"gruppo":"tiktok"},{"gruppo":"meta_ads"}]})"));
    EXPECT_EQ(veltest::waitOrThrow(container->readFuture(vl::collegamentiPersiProvider)),
              (QStringList{QStringLiteral("google"), QStringLiteral("meta_ads")}));

    quando("/collegamenti", veltest::answer(200, R"({"persi":{"gruppo":"google"}})"));
    container->invalidate(vl::collegamentiPersiProvider);
    EXPECT_TRUE(veltest::waitOrThrow(container->readFuture(vl::collegamentiPersiProvider)).isEmpty());

    quando("/collegamenti", veltest::answer(503, R"({"error":"down"})"));
    container->invalidate(vl::collegamentiPersiProvider);
    EXPECT_TRUE(veltest::waitOrThrow(container->readFuture(vl::collegamentiPersiProvider)).isEmpty());
}

TEST_F(CollegamentiProviderTest, ComingSoonFallsBackToTheDefaultSet)
{
    const QSet<QString> predefiniti{QStringLiteral("google_analytics"), QStringLiteral("meta_ads")};
    // Before an answer the default set holds.
    EXPECT_TRUE(vl::collegamentoInArrivo(velplat::AsyncValue<QSet<QString>>::loading(), QStringLiteral("meta_ads")));

    quando("/collegamenti/in-arrivo", veltest::answer(200, R"({"in_arrivo":["  ","tiktok "]})"));
    EXPECT_EQ(veltest::waitOrThrow(container->readFuture(vl::collegamentiInArrivoProvider)),
              QSet<QString>{QStringLiteral("tiktok")});
    const auto letto = container->read(vl::collegamentiInArrivoProvider);
    EXPECT_TRUE(vl::collegamentoInArrivo(letto, QStringLiteral("tiktok")));
    EXPECT_FALSE(vl::collegamentoInArrivo(letto, QStringLiteral("meta_ads")));

    quando("/collegamenti/in-arrivo", veltest::answer(500, "{}"));
    container->invalidate(vl::collegamentiInArrivoProvider);
    EXPECT_EQ(veltest::waitOrThrow(container->readFuture(vl::collegamentiInArrivoProvider)), predefiniti);
}

} // namespace

} // namespace collegamenti_provider_test
