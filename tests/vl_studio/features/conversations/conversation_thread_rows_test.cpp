#include "vl_studio/features/conversations/conversation_thread_rows.h"

#include "vl_studio/features/conversations/recenza_chat.h"

#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <ctime>
#include <optional>
#include <string>

namespace conversation_thread_rows_test {

namespace {

using Json = nlohmann::ordered_json;
using namespace vl::conversations;

// Runs the test body in a given time zone and restores the previous one.
class FusoOrario {
public:
    explicit FusoOrario(const char* zona)
    {
        if (const char* prima = std::getenv("TZ"))
            m_prima = prima;
        setenv("TZ", zona, 1);
        tzset();
    }
    ~FusoOrario()
    {
        if (m_prima)
            setenv("TZ", m_prima->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> m_prima;
};

std::vector<std::string> ids(const Json& righe)
{
    std::vector<std::string> fuori;
    for (const Json& riga : righe)
        fuori.push_back(riga.contains("id") ? riga["id"].dump() : "-");
    return fuori;
}

Json provvisoria(const char* id, const char* tipo, const char* testo)
{
    return buildOptimisticTextMessage(QString::fromLatin1(id), std::nullopt, std::nullopt, QStringLiteral("u1"),
                                      QString::fromLatin1(tipo), QString::fromUtf8(testo), QStringLiteral("c1"));
}

TEST(ConversationThreadRows, AProvisionalTextRowHasItsKeysInOrderAndATimeInUtc)
{
    FusoOrario roma("Europe/Rome");
    const QDateTime prima = QDateTime::currentDateTimeUtc();
    const Json riga = buildOptimisticTextMessage(QStringLiteral("local_txt_1"), QStringLiteral("m9"), QStringLiteral("Ciao"),
                                                 QStringLiteral("u1"), QStringLiteral("artist"), QStringLiteral("Va bene"),
                                                 QStringLiteral("c1"));
    std::vector<std::string> chiavi;
    for (auto it = riga.begin(); it != riga.end(); ++it)
        chiavi.push_back(it.key());
    EXPECT_EQ(chiavi, (std::vector<std::string>{"id", "wa_user_id", "sender_type", "sender_id", "content", "media_type",
                                                "media_url", "channel", "status", "created_at", "reply_to_message_id",
                                                "reply_to_preview", "metadata"}));
    EXPECT_EQ(riga["metadata"], Json({{"_local", true}}));
    EXPECT_TRUE(eProvvisoria(riga));

    // The time is the instant of now, whatever the device's zone: it reads back within the
    // seconds of the test, not an hour or two away.
    const QString scritta = QString::fromStdString(riga["created_at"].get<std::string>());
    EXPECT_TRUE(scritta.endsWith(QLatin1Char('Z'))) << scritta.toStdString();
    const std::optional<QDateTime> letta = parseChatTimestamp(scritta);
    ASSERT_TRUE(letta.has_value()) << scritta.toStdString();
    EXPECT_LE(std::llabs(letta->msecsTo(prima)), 5000) << scritta.toStdString();

    const Json senzaRisposta = buildOptimisticTextMessage(QStringLiteral("local_txt_2"), QString(), QString(),
                                                          QStringLiteral("u1"), QStringLiteral("admin"),
                                                          QStringLiteral("x"), QStringLiteral("c1"));
    EXPECT_FALSE(senzaRisposta.contains("reply_to_message_id"));
    EXPECT_FALSE(senzaRisposta.contains("reply_to_preview"));
    const Json immagine = buildOptimisticImageMessage(QStringLiteral("local_img_1_0"), QStringLiteral("c1"));
    EXPECT_FALSE(immagine.contains("status"));
    EXPECT_EQ(immagine["sender_id"], "me");
    EXPECT_EQ(immagine["media_type"], "image");
}

TEST(ConversationThreadRows, TheMergeOrdersByInstantAcrossTimeForms)
{
    FusoOrario roma("Europe/Rome");
    const QDateTime adesso = QDateTime::currentDateTimeUtc();
    // A provisional row made now, and server rows written in the server's zoneless UTC form:
    // one half an hour earlier, one a few minutes later (the client's answer that arrived while
    // the send was still pending).
    const Json locale = provvisoria("local_txt_1", "admin", "ora");
    const auto utcSenzaZona = [](const QDateTime& quando) {
        return quando.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
    };
    const Json server = Json::array({
        {{"id", "dopo"}, {"sender_type", "client"}, {"created_at", utcSenzaZona(adesso.addSecs(5 * 60))}},
        {{"id", "prima"}, {"sender_type", "client"}, {"created_at", utcSenzaZona(adesso.addSecs(-30 * 60))}},
        {{"id", "iso"}, {"sender_type", "client"}, {"created_at", adesso.addSecs(-10 * 60).toString(Qt::ISODate).toStdString()}},
    });
    const Json unite = mergeConversationMessages(server, Json::array({locale}));
    EXPECT_EQ(ids(unite), (std::vector<std::string>{"\"prima\"", "\"iso\"", "\"local_txt_1\"", "\"dopo\""}));
}

TEST(ConversationThreadRows, TheMergeKeepsEachIdOnceAndTheServersRowWins)
{
    const Json server = Json::array({
        {{"id", "s1"}, {"content", "server"}, {"created_at", "2025-03-10 09:00:00"}},
        {{"content", "senza id"}, {"created_at", "2025-03-10 09:01:00"}},
        {{"id", 5}, {"created_at", "2025-03-10 09:02:00"}},
        "non una riga",
    });
    const Json locali = Json::array({
        {{"id", "s1"}, {"content", "locale"}, {"created_at", "2025-03-10T09:00:30Z"}},
        {{"content", "un altro senza id"}, {"created_at", "2025-03-10T09:03:00Z"}},
        {{"id", "5"}, {"created_at", "2025-03-10T09:04:00Z"}},
        {{"id", "x"}, {"created_at", "non una data"}},
    });
    const Json unite = mergeConversationMessages(server, locali);
    EXPECT_EQ(ids(unite), (std::vector<std::string>{"\"x\"", "\"s1\"", "-", "5", "\"5\""}));
    EXPECT_EQ(unite[1]["content"], "server");
}

// Every time form a row may carry sorts where the chat times' one reader puts it.
TEST(ConversationThreadRows, TheMergeReadsEveryTimeFormAsTheChatTimeReaderDoes)
{
    const char* const forme[] = {
        "2025-03-10 09:00:00",      "2025-03-10 09:00:00.400",   "2025-03-10T09:00:00.5Z",   "2025-03-10T08:59:59.999999Z",
        "2025-03-10 09:01",         "2025-03-10T09:00:30",       "2025-03-10T10:00:10+01:00", "2024-02-29 23:59:59",
        "2025-02-29 10:00:00",      "2025-03-10 09:00:00Z",      "2025-03-10 09:00:00+01:00", " 2025-03-10T09:00:20Z ",
        "2025-03-10T09:00:15.Z",    "2025-03-10 25:00:00",       "2025-13-01 00:00:00",       "2025-03-10",
        "1999-12-31T23:59:59Z",     "2025-03-10T09:00:40.12Z",
    };
    Json righe = Json::array();
    int n = 0;
    for (const char* forma : forme)
        righe.push_back({{"id", n++}, {"created_at", forma}});
    std::vector<std::pair<qint64, int>> attesi;
    for (const Json& riga : righe) {
        const auto quando = parseChatTimestamp(QString::fromStdString(riga["created_at"].get<std::string>()));
        attesi.emplace_back(quando ? quando->toMSecsSinceEpoch() : std::numeric_limits<qint64>::min(), riga["id"].get<int>());
    }
    std::stable_sort(attesi.begin(), attesi.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<int> ordine;
    for (const Json& riga : mergeConversationMessages(righe, Json::array()))
        ordine.push_back(riga["id"].get<int>());
    std::vector<int> atteso;
    for (const auto& [quando, id] : attesi)
        atteso.push_back(id);
    EXPECT_EQ(ordine, atteso);
}

TEST(ConversationThreadRows, TheTwinOfAnIncomingRowIsTheFirstProvisionalRowOfTheSameStudioSenderAndText)
{
    const Json righe = Json::array({
        provvisoria("l1", "admin", "Ciao"),
        provvisoria("l2", "admin", "Ciao"),
        provvisoria("l3", "artist", "Ciao"),
        provvisoria("l4", "admin", "Hello"),
        {{"id", "s1"}, {"sender_type", "admin"}, {"content", "Ciao"}},
    });
    struct Caso {
        const char* nome;
        Json entrante;
        std::vector<std::string> restano;
    };
    const std::vector<std::string> tutte{"\"l1\"", "\"l2\"", "\"l3\"", "\"l4\"", "\"s1\""};
    const Caso casi[] = {
        {"one copy drops only the earlier of two", {{"id", "n"}, {"sender_type", "admin"}, {"content", " Ciao "}},
         {"\"l2\"", "\"l3\"", "\"l4\"", "\"s1\""}},
        {"the sender type must match", {{"id", "n"}, {"sender_type", "artist"}, {"content", "Ciao"}},
         {"\"l1\"", "\"l2\"", "\"l4\"", "\"s1\""}},
        {"the typed text of a translated message", {{"id", "n"}, {"sender_type", "admin"}, {"content", "Hola"},
                                                     {"metadata", {{"original_content", "Hello"}}}},
         {"\"l1\"", "\"l2\"", "\"l3\"", "\"s1\""}},
        {"a client's message never drops one", {{"id", "n"}, {"sender_type", "client"}, {"content", "Ciao"}}, tutte},
        {"nor an agent's", {{"id", "n"}, {"sender_type", "agent"}, {"content", "Ciao"}}, tutte},
        {"a provisional incoming row drops nothing",
         {{"id", "n"}, {"sender_type", "admin"}, {"content", "Ciao"}, {"metadata", {{"_local", true}}}}, tutte},
        {"no text, no twin", {{"id", "n"}, {"sender_type", "admin"}, {"content", ""}}, tutte},
    };
    for (const Caso& caso : casi)
        EXPECT_EQ(ids(senzaProvvisoriaGemella(righe, caso.entrante)), caso.restano) << caso.nome;

    // A provisional photo has no text, so no socket row ever takes it for its twin.
    const Json foto = Json::array({buildOptimisticImageMessage(QStringLiteral("local_img_1_0"), QStringLiteral("c1"))});
    EXPECT_EQ(senzaProvvisoriaGemella(foto, Json{{"id", "n"}, {"sender_type", "admin"}, {"content", ""}}), foto);
}

TEST(ConversationThreadRows, TheConfirmedRowTakesTheServersIdAndTheStatusTheAnswerImplies)
{
    const Json locale = provvisoria("local_txt_1", "admin", "Ciao");
    struct Caso {
        Json esito;
        const char* id;
        const char* stato;
    };
    const Caso casi[] = {
        {{{"ok", true}, {"message_id", "srv1"}, {"graph_accepted", true}, {"delivery_error", {{"code", "x"}}}}, "srv1", "sent"},
        {{{"ok", true}, {"message_id", 42}, {"delivery_error", "boh"}}, "42", "failed"},
        {{{"ok", true}, {"message_id", "srv2"}, {"delivery_error", nullptr}}, "srv2", "pending"},
        {{{"ok", true}}, "local_txt_1", "pending"},
    };
    for (const Caso& caso : casi) {
        const Json confermata = rigaDaEsitoInvio(locale, caso.esito);
        EXPECT_EQ(confermata["id"], caso.id) << caso.esito.dump();
        EXPECT_EQ(confermata["status"], caso.stato) << caso.esito.dump();
        EXPECT_FALSE(eProvvisoria(confermata));
        EXPECT_EQ(confermata["metadata"], Json::object());
        EXPECT_EQ(confermata["content"], "Ciao");
        EXPECT_FALSE(confermata.contains("delivery_error"));
    }
}

TEST(ConversationThreadRows, TheSenderIdComesFromTheLastConfirmedRowOfThatSender)
{
    const Json righe = Json::array({
        {{"sender_type", "admin"}, {"sender_id", "a-vecchio"}},
        {{"sender_type", "artist"}, {"sender_id", "art-1"}},
        "non una riga",
        {{"sender_type", "admin"}, {"sender_id", " a-nuovo "}},
        {{"sender_type", "admin"}, {"sender_id", "  "}},
        provvisoria("l1", "admin", "x"),
    });
    EXPECT_EQ(senderIdPrecedente(righe, QStringLiteral("admin")), QStringLiteral("a-nuovo"));
    EXPECT_EQ(senderIdPrecedente(righe, QStringLiteral("artist")), QStringLiteral("art-1"));
    EXPECT_EQ(senderIdPrecedente(Json::array({provvisoria("l1", "admin", "x"), {{"sender_type", "admin"}}}),
                                 QStringLiteral("admin")),
              QStringLiteral("me"));
    EXPECT_EQ(mittenteLeggibile(Json{{"sender_type", "artist"}, {"sender_name", " Ettore "}}),
              std::make_pair(true, QStringLiteral("Ettore")));
}

TEST(ConversationThreadRows, LocalIdsCarryTheirTimeAndPlace)
{
    const auto quando = std::chrono::system_clock::time_point(std::chrono::microseconds(1741600000123456));
    EXPECT_EQ(idLocaleTesto(quando), QStringLiteral("local_txt_1741600000123456"));
    EXPECT_EQ(idLocaleImmagine(2, quando), QStringLiteral("local_img_1741600000123_2"));
    EXPECT_EQ(oraProvvisoria(quando), QStringLiteral("2025-03-10T09:46:40.123456Z"));
}

} // namespace

} // namespace conversation_thread_rows_test
