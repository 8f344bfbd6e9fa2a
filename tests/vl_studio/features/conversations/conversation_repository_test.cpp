#include "vl_studio/features/conversations/conversation_repository.h"

#include "tests/support/task_wait.h"
#include "tests/vl_studio/features/conversations/conversazioni_finte.h"

#include <functional>

namespace conversation_repository_test {

namespace {

using Json = nlohmann::ordered_json;
using namespace vl::conversations;

class ConversationRepositoryTest : public conversazioni_finte::ConBackEnd {
protected:
    std::shared_ptr<ConversationRepository> repository()
    {
        velplat::ProviderContainer& c = avvia([](const veltest::SeenRequest& r, int) {
            if (r.method == "GET" && r.path.rfind("/dash/chat/messages/", 0) == 0)
                return veltest::answer(200, r.query.find("vuoto") != std::string::npos
                                                ? std::string(R"({"ok":true})")
                                                : std::string(R"({"messages":[{"id":"m1"}]})"));
            return veltest::answer(200, R"({"ok":true})");
        });
        return c.read(conversationRepositoryProvider);
    }

    veltest::SeenRequest ultima() const { return m_server->seen().back(); }
};

// Every id goes into the path as one encoded segment: a "/" or "?" in it can neither add a
// segment nor start a query.
TEST_F(ConversationRepositoryTest, IdsWithSlashesAndQuestionMarksStayOneSegment)
{
    const auto rep = repository();
    const QString id = QStringLiteral("m/1?x=2");
    const QString cliente = QStringLiteral("c/9?y");
    struct Caso {
        const char* nome;
        std::function<QCoro::Task<>()> azione;
        std::string metodo;
        std::string target;
    };
    const Caso casi[] = {
        {"edit", [&] { return rep->editMessage(id, QStringLiteral("nuovo")); }, "PATCH", "/dash/chat/messages/m%2F1%3Fx%3D2"},
        {"delete", [&] { return rep->deleteMessage(id); }, "DELETE", "/dash/chat/messages/m%2F1%3Fx%3D2"},
        {"react", [&] { return rep->reactToMessage(id, QStringLiteral("add"), QStringLiteral("👍")); }, "POST",
         "/dash/chat/messages/m%2F1%3Fx%3D2/react"},
        {"payment", [&] { return rep->confirmPayment(cliente, QStringLiteral("reject")); }, "POST",
         "/dash/bookings/c%2F9%3Fy/confirm-payment"},
        {"language", [&] { return rep->setClientLanguage(cliente, QStringLiteral("en")); }, "PATCH",
         "/dash/chat/users/c%2F9%3Fy/language"},
    };
    for (const Caso& caso : casi) {
        veltest::waitOrThrow(caso.azione());
        const veltest::SeenRequest r = ultima();
        EXPECT_EQ(r.method, caso.metodo) << caso.nome;
        EXPECT_EQ(r.target, caso.target) << caso.nome;
    }
    const Json righe = veltest::waitOrThrow(rep->fetchMessages(cliente, 60));
    EXPECT_EQ(righe, Json::parse(R"([{"id":"m1"}])"));
    const veltest::SeenRequest lettura = ultima();
    EXPECT_EQ(lettura.target.substr(0, lettura.target.find('?')), "/dash/chat/messages/c%2F9%3Fy");
    EXPECT_EQ(lettura.query, "limit=60");
}

TEST_F(ConversationRepositoryTest, BodiesCarryWhatEachWriteNeedsAndNothingMore)
{
    const auto rep = repository();
    struct Caso {
        const char* nome;
        std::function<QCoro::Task<>()> azione;
        Json corpo;
    };
    const Caso casi[] = {
        {"payment without slug", [&] { return rep->confirmPayment(QStringLiteral("c1"), QStringLiteral("accept")); },
         {{"action", "accept"}}},
        {"payment with slug",
         [&] { return rep->confirmPayment(QStringLiteral("c1"), QStringLiteral("accept_artist"), QStringLiteral("ettore")); },
         {{"action", "accept_artist"}, {"artist_slug", "ettore"}}},
        {"erasure", [&] { return rep->deleteClientData(QStringLiteral("c1")); }, {{"wa_user_id", "c1"}, {"confirmation", "DELETE"}}},
        {"outreach", [&] { return rep->saveWaOutreachTemplatePrefs(QStringLiteral("it"), QStringLiteral("ciao")); },
         {{"agent", {{"wa_outreach_template_name", "ciao"}, {"wa_outreach_template_lang", "it"}}}}},
        {"language back to the CRM", [&] { return rep->setClientLanguage(QStringLiteral("c1"), std::nullopt); },
         {{"clear_manual", true}}},
        {"reaction", [&] { return rep->reactToMessage(QStringLiteral("m1"), QStringLiteral("remove"), QStringLiteral("x")); },
         {{"emoji", "x"}, {"action", "remove"}}},
    };
    for (const Caso& caso : casi) {
        veltest::waitOrThrow(caso.azione());
        EXPECT_EQ(Json::parse(ultima().body), caso.corpo) << caso.nome;
    }
    // A confirmation of payment is a money write: it carries its idempotency key.
    veltest::waitOrThrow(rep->confirmPayment(QStringLiteral("c1"), QStringLiteral("accept")));
    EXPECT_TRUE(ultima().hasHeader("Idempotency-Key"));
}

TEST_F(ConversationRepositoryTest, MessagesWithAndWithoutAHostStudio)
{
    const auto rep = repository();
    veltest::waitOrThrow(rep->fetchMessages(QStringLiteral("c1"), 200, QString()));
    EXPECT_EQ(ultima().query, "limit=200");
    veltest::waitOrThrow(rep->fetchMessages(QStringLiteral("c1"), 200, QStringLiteral("h1")));
    EXPECT_EQ(ultima().query, "host_studio_id=h1&limit=200");
    // An answer without "messages" is an empty thread.
    EXPECT_EQ(veltest::waitOrThrow(rep->fetchMessages(QStringLiteral("c1"), 1, QStringLiteral("vuoto"))), Json::array());
}

} // namespace

} // namespace conversation_repository_test
