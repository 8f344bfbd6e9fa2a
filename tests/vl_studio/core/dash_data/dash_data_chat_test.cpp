#include "vl_studio/core/dash_data/dash_data_providers.h"
#include "vl_studio/core/dash_data/freschezza_elenco.h"

#include "vl_studio/core/clienti/indirizzo_cliente.h"

#include "tests/support/task_wait.h"
#include "tests/vl_studio/core/dash_data/dash_back_end.h"

#include <gtest/gtest.h>

namespace dash_data_chat_test {

namespace {

using Json = nlohmann::ordered_json;

TEST(DashDataChat, TheConversationListIsReadStampedAndTaught)
{
    vl::FreschezzaElenco::azzera();
    dash_back_end::DashBackEnd back;
    const std::string riferimento = "cli_chat_" + std::string(28, 'z');
    back.rispondi("/chat/conversations", R"({"conversations":[{"wa_user_id":"39111","client_ref":")" + riferimento
                                             + R"(","name":"Mara"}]})");
    auto container = back.contenitore();
    const Json righe = veltest::waitOrThrow(container->readFuture(vl::chatConversationsProvider));
    ASSERT_EQ(righe.size(), 1u);
    EXPECT_EQ(righe[0]["name"], "Mara");
    EXPECT_EQ(back.ultimaQuery("/chat/conversations"), "limit=50");
    EXPECT_TRUE(vl::FreschezzaElenco::lettoIl().has_value());
    EXPECT_EQ(vl::IndirizzoCliente::segmento(QStringLiteral("39111")), QString::fromStdString(riferimento));
}

TEST(DashDataChat, MessagesUseTheLearntReferenceAndTheirQuery)
{
    dash_back_end::DashBackEnd back;
    const std::string riferimento = "cli_mess_" + std::string(28, 'y');
    vl::IndirizzoCliente::impara(Json{{"wa_user_id", "39222"}, {"client_ref", riferimento}, {"host_studio_id", "h1"}});
    back.rispondi("/chat/messages/" + riferimento, R"({"messages":[{"text":"ciao"}]})");
    auto container = back.contenitore();
    const vl::ChiaveMessaggi chiave{QStringLiteral("39222"), QStringLiteral("en"), QStringLiteral("h1")};
    const Json messaggi = veltest::waitOrThrow(container->readFuture(vl::conversationMessagesProvider(chiave)));
    EXPECT_EQ(messaggi.at(0)["text"], "ciao");
    EXPECT_EQ(back.ultimaQuery("/chat/messages/" + riferimento), "host_studio_id=h1&limit=100&translate_to=en");
    EXPECT_EQ(back.richiesteA("/chat/riferimento"), 0) << "a known reference is not asked for";
}

} // namespace

} // namespace dash_data_chat_test
