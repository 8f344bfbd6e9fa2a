#include "vl_studio/core/notifications/chat_messages_prefetch.h"

#include "platform/async/delay.h"
#include "tests/support/task_wait.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace chat_messages_prefetch_test {

namespace {

using Json = nlohmann::ordered_json;

struct Fonte {
    QStringList caricate;
    QStringList tradotte;
    int elenchi = 0;
    bool traduci = true;

    vl::FontiPrefetch fonti()
    {
        vl::FontiPrefetch f;
        f.traduzioneAutomatica = [this] { return traduci; };
        f.lingua = [] { return QStringLiteral(" DE "); };
        f.conversazioni = [this](bool) -> QCoro::Task<Json> {
            ++elenchi;
            co_await velplat::delay(std::chrono::milliseconds(10));
            Json righe = Json::array();
            for (int i = 0; i < 10; ++i)
                righe.push_back(i == 2 ? Json{{"wa_user_id", "  "}} : Json{{"wa_user_id", std::to_string(i)}});
            righe.insert(righe.begin(), Json("non una mappa"));
            co_return righe;
        };
        f.messaggi = [this](QString id) -> QCoro::Task<> {
            if (id == QStringLiteral("3"))
                throw std::runtime_error("non caricata");
            caricate.append(id);
            co_return;
        };
        f.traduzioni = [this](QString id, QString lingua) -> QCoro::Task<> {
            tradotte.append(id + QLatin1Char('/') + lingua);
            co_return;
        };
        return f;
    }
};

TEST(ChatMessagesPrefetchTest, WarmsTheFirstSixChatsWithAnIdAndTheirTranslations)
{
    Fonte fonte;
    vl::ChatMessagesPrefetch prefetch(fonte.fonti());
    veltest::waitOrThrow(prefetch.warmRecentChats());
    // Six ids with a value: 0, 1, 3, 4, 5, 6; the failing one does not stop the others.
    EXPECT_EQ(fonte.caricate, (QStringList{"0", "1", "4", "5", "6"}));
    EXPECT_EQ(fonte.tradotte, (QStringList{"0/de", "1/de", "4/de", "5/de", "6/de"}));
    EXPECT_FALSE(prefetch.running());
}

TEST(ChatMessagesPrefetchTest, SecondRunWithTheSameLanguageReturnsAtOnce)
{
    Fonte fonte;
    fonte.traduci = false;
    vl::ChatMessagesPrefetch prefetch(fonte.fonti());
    QCoro::Task<> primo = prefetch.warmRecentChats();
    EXPECT_TRUE(prefetch.running());
    veltest::waitOrThrow(prefetch.warmRecentChats());
    EXPECT_EQ(fonte.elenchi, 1);
    veltest::waitOrThrow(std::move(primo));
    veltest::waitOrThrow(prefetch.warmRecentChats());
    EXPECT_EQ(fonte.elenchi, 2);
    EXPECT_TRUE(fonte.tradotte.isEmpty());
}

} // namespace

} // namespace chat_messages_prefetch_test
