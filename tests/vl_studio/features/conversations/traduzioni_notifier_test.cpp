#include "vl_studio/features/conversations/traduzioni_notifier.h"

#include "vl_studio/features/conversations/conversation_thread_notifier.h"

#include "tests/support/task_wait.h"
#include "tests/vl_studio/features/conversations/conversazioni_finte.h"

#include <QStringList>

#include <map>
#include <mutex>

namespace traduzioni_notifier_test {

namespace {

using Json = nlohmann::ordered_json;
using namespace vl::conversations;
using namespace std::chrono_literals;

TEST(Traduzioni, OnlyClientAndAgentTextsNotYetTranslatedAreAsked)
{
    const Json righe = Json::parse(R"([
        {"id":"m1","sender_type":"client","content":"Hola"},
        {"id":"m2","sender_type":" Admin ","content":"Ciao"},
        {"id":"m3","sender_type":"artist","content":"Ciao"},
        {"id":"m4","sender_type":"system","content":"Avviso"},
        {"id":"m5","sender_type":"client","content":"Borrado","metadata":{"deleted":true}},
        {"id":"m6","sender_type":"client","content":"Hola","metadata":{"admin_content":"Ciao","admin_lang":"IT "}},
        {"id":"m7","sender_type":"agent","content":"Hi","metadata":{"admin_content":"Ciao","admin_lang":"en"}},
        {"id":"  ","sender_type":"client","content":"x"},
        {"id":"m8","sender_type":"client","content":"   "},
        {"id":"m1","sender_type":"client","content":"doppio"},
        "non una riga"
    ])");
    EXPECT_EQ(idsDaTradurre(righe, QStringLiteral(" IT")), QStringList({QStringLiteral("m1"), QStringLiteral("m7")}));
    EXPECT_TRUE(idsDaTradurre(righe, QStringLiteral("  ")).isEmpty());
    EXPECT_TRUE(haTraduzioneIn(righe[5]["metadata"], QStringLiteral("it")));
    EXPECT_FALSE(haTraduzioneIn(Json(), QStringLiteral("it")));

    const Traduzioni lette = traduzioniDalleRighe(Json::parse(R"([
        {"id":"a","metadata":{"admin_content":" Ciao ","admin_lang":" IT"}},
        {"id":"b","metadata":{"admin_content":"Ciao"}},
        {"id":"c","metadata":{"admin_content":"  ","admin_lang":"it"}},
        {"id":"","metadata":{"admin_content":"Ciao","admin_lang":"it"}}
    ])"));
    EXPECT_EQ(lette, (Traduzioni{{QStringLiteral("a"), Traduzione{QStringLiteral(" Ciao "), QStringLiteral("it")}}}));

    const Json sopra = sovrapponiTraduzioni(Json::parse(R"([{"id":"a","content":"Hola"},{"id":"z"}])"), lette);
    EXPECT_EQ(sopra, Json::parse(R"([{"id":"a","content":"Hola","metadata":{"admin_content":" Ciao ","admin_lang":"it"}},{"id":"z"}])"));
    const Json nessuna = Json::parse(R"([{"id":"a"}])");
    EXPECT_EQ(sovrapponiTraduzioni(nessuna, {}), nessuna);
}

struct TimerFinto {
    std::chrono::milliseconds attesa;
    std::function<void()> scatta;
    bool annullato = false;
};

class TraduzioniSulServer : public conversazioni_finte::ConBackEnd {
protected:
    // The thread of c1 and a translation service that translates "m1" and "m9" at once, "m2"
    // from its third request on, and never "m7".
    velplat::ProviderContainer& avviaTraduzioni()
    {
        std::vector<velplat::ProviderOverride> altri;
        altri.push_back(timerRitentoTraduzioneProvider.overrideWithValue(
            [this](std::chrono::milliseconds attesa, std::function<void()> scatta) {
                auto timer = std::make_shared<TimerFinto>(TimerFinto{attesa, std::move(scatta)});
                m_timer.push_back(timer);
                return std::function<void()>([timer] { timer->annullato = true; });
            }));
        return avvia(
            [this](const veltest::SeenRequest& r, int) {
                if (r.method != "GET" || r.path != "/dash/chat/messages/c1")
                    return veltest::answer(200, "{}");
                const auto parametro = r.query.find("ids=");
                if (parametro == std::string::npos)
                    return veltest::answer(200, R"({"messages":[
                        {"id":"m1","sender_type":"client","content":"Hola","created_at":"2025-03-10 09:00:00"},
                        {"id":"m2","sender_type":"client","content":"Gracias","created_at":"2025-03-10 09:01:00"},
                        {"id":"m3","sender_type":"admin","content":"Ciao","created_at":"2025-03-10 09:02:00"},
                        {"id":"m4","sender_type":"client","content":"Borrado","metadata":{"deleted":true},"created_at":"2025-03-10 09:03:00"},
                        {"id":"m7","sender_type":"agent","content":"Hi","created_at":"2025-03-10 09:04:00"}]})");
                const std::string elenco = r.query.substr(parametro + 4, r.query.find('&', parametro) - parametro - 4);
                Json messaggi = Json::array();
                std::lock_guard blocco(m_mutex);
                m_lotti.push_back(elenco);
                for (const QString& id : QString::fromStdString(elenco).split(QLatin1Char(','))) {
                    const int volte = ++m_richiesti[id.toStdString()];
                    Json meta = {{"admin_content", "tradotto " + id.toStdString()}};
                    if (id == QLatin1String("m1") || id == QLatin1String("m9") || (id == QLatin1String("m2") && volte >= 3))
                        meta["admin_lang"] = "it";
                    messaggi.push_back({{"id", id.toStdString()}, {"metadata", meta}});
                }
                return veltest::answer(200, Json{{"messages", messaggi}}.dump());
            },
            std::move(altri));
    }

    std::vector<std::string> lotti()
    {
        std::lock_guard blocco(m_mutex);
        return m_lotti;
    }
    int richiesti(const std::string& id)
    {
        std::lock_guard blocco(m_mutex);
        return m_richiesti[id];
    }
    // The one timer waiting, fired; its wait.
    std::chrono::milliseconds scattaIlTimer()
    {
        std::shared_ptr<TimerFinto> attivo;
        for (const auto& timer : m_timer) {
            if (!timer->annullato && timer->scatta)
                attivo = timer;
        }
        if (!attivo)
            return 0ms;
        std::function<void()> scatta = std::exchange(attivo->scatta, {});
        scatta();
        return attivo->attesa;
    }
    int timerInAttesa() const
    {
        int n = 0;
        for (const auto& timer : m_timer)
            n += !timer->annullato && timer->scatta ? 1 : 0;
        return n;
    }

    std::vector<std::shared_ptr<TimerFinto>> m_timer;
    std::mutex m_mutex;
    std::vector<std::string> m_lotti;
    std::map<std::string, int> m_richiesti;
};

const vl::ChiaveMessaggi kItaliano{QStringLiteral("c1"), QStringLiteral("it"), std::nullopt};

QString tradotto(const Json& righe, const char* id)
{
    for (const Json& riga : righe) {
        if (riga.value("id", "") == id && riga.contains("metadata") && riga["metadata"].contains("admin_content"))
            return QString::fromStdString(riga["metadata"]["admin_content"].get<std::string>());
    }
    return {};
}

TEST_F(TraduzioniSulServer, MissingTranslationsAreAskedAgainAfter2481And5SecondsThenGivenUp)
{
    velplat::ProviderContainer& c = avviaTraduzioni();
    auto sub = c.listen(mergedConversationMessagesProvider(kItaliano), [](const Json*, const Json&) {});
    const auto stato = [&] { return c.read(conversationTraduzioniProvider(kItaliano)); };

    ASSERT_TRUE(veltest::waitUntil([&] { return !tradotto(c.read(mergedConversationMessagesProvider(kItaliano)), "m1").isEmpty(); }));
    EXPECT_EQ(tradotto(c.read(mergedConversationMessagesProvider(kItaliano)), "m1"), QStringLiteral("tradotto m1"));
    EXPECT_EQ(lotti(), std::vector<std::string>{"m1,m2,m7"}) << "the studio's and deleted messages are never asked for";
    EXPECT_EQ(stato().pendenti, (QSet<QString>{QStringLiteral("m2"), QStringLiteral("m7")}));

    std::vector<std::chrono::milliseconds> attese;
    for (int giro = 0; giro < 4; ++giro) {
        ASSERT_EQ(timerInAttesa(), 1) << giro;
        const size_t prima = lotti().size();
        attese.push_back(scattaIlTimer());
        // The batch has ended once its ids are no longer in flight and the next wait is set.
        ASSERT_TRUE(veltest::waitUntil([&] { return lotti().size() == prima + 1 && (timerInAttesa() == 1 || stato().pendenti.isEmpty()); }))
            << giro;
    }
    EXPECT_EQ(attese, (std::vector<std::chrono::milliseconds>{2s, 4s, 8s, 15s}));
    ASSERT_TRUE(veltest::waitUntil([&] { return stato().pendenti.isEmpty(); }));
    EXPECT_EQ(timerInAttesa(), 0);
    EXPECT_EQ(richiesti("m7"), 5) << "once, then four retries";
    EXPECT_EQ(richiesti("m2"), 3);
    EXPECT_EQ(tradotto(c.read(mergedConversationMessagesProvider(kItaliano)), "m2"), QStringLiteral("tradotto m2"));
    EXPECT_TRUE(tradotto(c.read(mergedConversationMessagesProvider(kItaliano)), "m7").isEmpty());

    // A new message is still fetched; the one given up is not asked again.
    c.readNotifier(conversationThreadProvider(ChiaveThread::di(QStringLiteral("c1"), std::nullopt)))
        .ingestWsMessage(Json{{"id", "m9"}, {"sender_type", "client"}, {"content", "Nuevo"}});
    ASSERT_TRUE(veltest::waitUntil([&] { return !tradotto(c.read(mergedConversationMessagesProvider(kItaliano)), "m9").isEmpty(); }));
    EXPECT_EQ(lotti().back(), "m9");
}

TEST_F(TraduzioniSulServer, ClosingTheThreadCancelsTheRetries)
{
    velplat::ProviderContainer& c = avviaTraduzioni();
    auto sub = c.listen(mergedConversationMessagesProvider(kItaliano), [](const Json*, const Json&) {});
    ASSERT_TRUE(veltest::waitUntil([&] { return timerInAttesa() == 1; }));
    sub.close();
    ASSERT_TRUE(veltest::waitUntil([&] { return timerInAttesa() == 0; }));
    EXPECT_TRUE(m_timer.front()->annullato);
}

TEST_F(TraduzioniSulServer, WithoutATargetLanguageNothingIsFetched)
{
    velplat::ProviderContainer& c = avviaTraduzioni();
    const vl::ChiaveMessaggi senzaLingua{QStringLiteral("c1"), QString(), std::nullopt};
    auto sub = c.listen(mergedConversationMessagesProvider(senzaLingua), [](const Json*, const Json&) {});
    ASSERT_TRUE(veltest::waitUntil([&] { return c.read(mergedConversationMessagesProvider(senzaLingua)).size() == 5; }));
    EXPECT_EQ(c.read(conversationIdsDaTradurreProvider(senzaLingua)), QString());
    veltest::processPostedEvents();
    EXPECT_TRUE(lotti().empty());
}

TEST_F(TraduzioniSulServer, OneRequestAsksForAtMostAHundredIds)
{
    avviaTraduzioni();
    QStringList ids;
    for (int i = 0; i < 150; ++i)
        ids.append(QStringLiteral("x%1").arg(i));
    veltest::waitOrThrow(richiediTraduzioni(m_client, QString(), ids, QStringLiteral("it"), QStringLiteral("c1")));
    ASSERT_EQ(lotti().size(), 1u);
    EXPECT_EQ(QString::fromStdString(lotti().front()).split(QLatin1Char(',')), ids.mid(0, 100));
}

} // namespace

} // namespace traduzioni_notifier_test
