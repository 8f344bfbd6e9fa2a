#include "vl_studio/core/demo/risposte_prova.h"

#include <QDateTime>
#include <QFile>

#include <gtest/gtest.h>

#include <set>

namespace risposte_asset_test {

using nlohmann::ordered_json;

namespace {

QString q(const char* testo)
{
    return QString::fromUtf8(testo);
}

const char* const kLingue[] = {"it", "en", "es", "de", "fr", "pt"};

QString testoAsset(const QString& lingua)
{
    const QString percorso = QStringLiteral(VEL_SOURCE_ASSETS "/../") + vl::risposteProvaAsset(lingua);
    QFile file(percorso);
    if (!file.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "missing " << percorso.toStdString();
    return QString::fromUtf8(file.readAll());
}

// The shape of a value: object keys and list lengths all the way down, texts ignored.
void forma(const ordered_json& valore, const std::string& dove, std::set<std::string>& esito)
{
    if (valore.is_object()) {
        for (auto it = valore.begin(); it != valore.end(); ++it)
            forma(it.value(), dove + "/" + it.key(), esito);
    } else if (valore.is_array()) {
        esito.insert(dove + "#" + std::to_string(valore.size()));
        for (std::size_t i = 0; i < valore.size(); ++i)
            forma(valore[i], dove + "/" + std::to_string(i), esito);
    } else {
        esito.insert(dove + ":" + valore.type_name());
    }
}

TEST(RisposteAsset, SixLanguagesWithTheSameAnswersAndShapes)
{
    std::set<std::string> riferimento;
    for (const char* lingua : kLingue) {
        SCOPED_TRACE(lingua);
        const ordered_json documento = ordered_json::parse(testoAsset(q(lingua)).toStdString());
        ASSERT_TRUE(documento["registrato_il"].is_string());
        ASSERT_TRUE(documento["risposte"].is_object());
        std::set<std::string> questa;
        forma(documento["risposte"], "", questa);
        if (riferimento.empty())
            riferimento = questa;
        else
            EXPECT_EQ(questa, riferimento) << "every language holds the same keys, fields and list lengths";
    }
}

TEST(RisposteAsset, TextsAreTranslated)
{
    const auto it = vl::RisposteProva::daJson(testoAsset(q("it")));
    for (const char* lingua : {"en", "es", "de", "fr", "pt"}) {
        const auto altra = vl::RisposteProva::daJson(testoAsset(q(lingua)));
        EXPECT_NE(altra.per(q("GET"), q("/studio"), {}).value()["studio"]["bio"],
                  it.per(q("GET"), q("/studio"), {}).value()["studio"]["bio"])
            << lingua;
    }
}

// What the overview page and the tour's screens read, with the member each one unwraps.
TEST(RisposteAsset, OverviewAndTourReadsAreAnswered)
{
    const auto r = vl::RisposteProva::daJson(testoAsset(q("it")));
    struct Lettura {
        const char* rotta;
        vl::QueryProva query;
        const char* membro;
        ordered_json::value_t tipo;
    } letture[] = {
        {"/stats", {{q("period"), q("week")}}, "stats", ordered_json::value_t::object},
        {"/stats", {{q("period"), q("all")}}, "stats", ordered_json::value_t::object},
        {"/stats/tokens", {{q("days"), q("14")}}, "rows", ordered_json::value_t::array},
        {"/events", {{q("limit"), q("20")}}, "events", ordered_json::value_t::array},
        {"/finance/chart-data", {{q("period"), q("month")}, {q("months"), q("2")}}, "series", ordered_json::value_t::array},
        {"/studio", {}, "studio", ordered_json::value_t::object},
        {"/channels/whatsapp", {}, "configured", ordered_json::value_t::boolean},
        {"/channels/gmail", {}, "email_clienti_ferme", ordered_json::value_t::boolean},
        {"/affiliations/incoming", {}, "pending", ordered_json::value_t::array},
        {"/affiliations/outgoing", {}, "affiliations", ordered_json::value_t::array},
        {"/affiliations/bookings", {}, "bookings", ordered_json::value_t::array},
        {"/affiliations/relay-conversations", {}, "conversations", ordered_json::value_t::array},
        {"/scuola/licenza", {}, "scuola", ordered_json::value_t::boolean},
        {"/inventory/items", {}, "items", ordered_json::value_t::array},
        {"/inventory/kits", {}, "kits", ordered_json::value_t::array},
        {"/bookings", {{q("mesi_indietro"), q("12")}}, "bookings", ordered_json::value_t::array},
        {"/bookings/cambiati", {{q("mesi_indietro"), q("12")}}, "righe", ordered_json::value_t::array},
        {"/chat/conversations", {{q("limit"), q("50")}}, "conversations", ordered_json::value_t::array},
        {"/finance/summary", {{q("period"), q("month")}}, "revenue", ordered_json::value_t::number_unsigned},
        {"/finance/revenue", {}, "entries", ordered_json::value_t::array},
        {"/finance/invoices", {}, "invoices", ordered_json::value_t::array},
        {"/consent/forms", {}, "forms", ordered_json::value_t::array},
        {"/instagram/library", {}, "photos", ordered_json::value_t::array},
        {"/deposits", {{q("appointment_id"), q("ev1")}}, "deposit", ordered_json::value_t::object},
    };
    for (const Lettura& lettura : letture) {
        SCOPED_TRACE(lettura.rotta);
        const auto risposta = r.per(q("GET"), q(lettura.rotta), lettura.query);
        ASSERT_TRUE(risposta.has_value());
        ASSERT_TRUE(risposta->contains(lettura.membro));
        EXPECT_EQ((*risposta)[lettura.membro].type(), lettura.tipo);
    }
    // Every conversation's thread is answered under its client reference.
    const auto conversazioni = r.per(q("GET"), q("/chat/conversations"), {}).value()["conversations"];
    for (const auto& conversazione : conversazioni) {
        const QString rotta = q("/chat/messages/") + QString::fromStdString(conversazione["client_ref"].get<std::string>());
        EXPECT_FALSE(r.per(q("GET"), rotta, {}).value()["messages"].empty());
    }
}

// The WhatsApp call screens' reads: a client's permission, the studio's settings, one call.
TEST(RisposteAsset, CallReadsAreAnswered)
{
    const auto r = vl::RisposteProva::daJson(testoAsset(q("it")));
    const auto permesso = r.per(q("GET"), q("/chat/wa-call/permesso"), {{q("wa_user_id"), q("393331112233")}});
    ASSERT_TRUE(permesso.has_value());
    EXPECT_EQ((*permesso)["puo_chiamare"], true);
    EXPECT_EQ((*permesso)["stato"], "temporary");
    EXPECT_TRUE((*permesso)["scade"].is_string());
    const auto impostazioni = r.per(q("GET"), q("/chat/wa-call-impostazioni"), {});
    ASSERT_TRUE(impostazioni.has_value());
    EXPECT_EQ((*impostazioni)["attive"], true);
    const auto chiamata = r.per(q("GET"), q("/chat/wa-call/wacid.prova1"), {});
    ASSERT_TRUE(chiamata.has_value());
    EXPECT_EQ((*chiamata)["chiamata"]["direzione"], "entrata");
    EXPECT_EQ((*chiamata)["chiamata"]["stato"], "finita");
}

TEST(RisposteAsset, ArtistPickerReadsAreAnswered)
{
    for (const char* lingua : kLingue) {
        SCOPED_TRACE(lingua);
        const auto r = vl::RisposteProva::daJson(testoAsset(q(lingua)));
        for (const char* rotta : {"/artist/studio-artists", "/affiliations/host/host-7/studio-artists"}) {
            const auto risposta = r.per(q("GET"), q(rotta), {});
            ASSERT_TRUE(risposta.has_value()) << rotta;
            EXPECT_FALSE((*risposta)["artists"].empty()) << rotta;
        }
    }
}

TEST(RisposteAsset, DatesLiveAroundToday)
{
    const QString testo = testoAsset(q("en"));
    const QDate registrata = QDate::fromString(
        QString::fromStdString(ordered_json::parse(testo.toStdString())["registrato_il"].get<std::string>()), Qt::ISODate);
    const QDate oggi = QDateTime::currentDateTimeUtc().date();
    const auto grezze = vl::RisposteProva::daJson(testo, registrata);
    const auto spostate = vl::RisposteProva::daJson(testo);
    const auto prima = grezze.per(q("GET"), q("/stats/tokens"), {}).value()["rows"];
    const auto dopo = spostate.per(q("GET"), q("/stats/tokens"), {}).value()["rows"];
    EXPECT_EQ(prima.back()["date"], registrata.toString(Qt::ISODate).toStdString());
    EXPECT_EQ(dopo.back()["date"], oggi.toString(Qt::ISODate).toStdString());
    // A booking keeps its distance from the recording day, now counted from today.
    const auto giornoDi = [](const vl::RisposteProva& r) {
        const auto riga = r.per(QStringLiteral("GET"), QStringLiteral("/bookings"), {}).value()["bookings"][1];
        return QDate::fromString(QString::fromStdString(riga["date"].get<std::string>()), Qt::ISODate);
    };
    EXPECT_EQ(oggi.daysTo(giornoDi(spostate)), registrata.daysTo(giornoDi(grezze)));
}

} // namespace

} // namespace risposte_asset_test

namespace risposte_asset_test {

namespace {

// The demo's client threads show every kind of row a thread can hold, in every language: an
// album of photos, a photo with a caption, a reply with its preview, a reaction, a message
// translated before delivery, a failed send with its error, and call rows. Their pictures are
// assets that exist.
TEST(RisposteAsset, ThreadsShowEveryKindOfRowInEveryLanguage)
{
    for (const char* lingua : kLingue) {
        SCOPED_TRACE(lingua);
        const auto r = vl::RisposteProva::daJson(testoAsset(q(lingua)));
        std::set<std::string> tipi;
        const auto conversazioni = r.per(q("GET"), q("/chat/conversations"), {}).value()["conversations"];
        for (const auto& conversazione : conversazioni) {
            const QString rotta = q("/chat/messages/") + QString::fromStdString(conversazione["client_ref"].get<std::string>());
            const ordered_json messaggi = r.per(q("GET"), rotta, {}).value()["messages"];
            std::set<std::string> ids;
            int fotoDiFila = 0;
            for (const auto& m : messaggi) {
                ids.insert(m.value("id", ""));
                const ordered_json meta = m.value("metadata", ordered_json::object());
                const bool foto = m.value("media_type", "") == "image";
                fotoDiFila = foto ? fotoDiFila + 1 : 0;
                if (fotoDiFila >= 3)
                    tipi.insert("album");
                if (foto) {
                    const QString indirizzo = QString::fromStdString(m["media_url"].get<std::string>());
                    EXPECT_TRUE(indirizzo.startsWith(q("https://prova.invalid/media/"))) << indirizzo.toStdString();
                    EXPECT_TRUE(QFile::exists(QStringLiteral(VEL_SOURCE_ASSETS "/prova/media/") + indirizzo.section(QLatin1Char('/'), -1)))
                        << indirizzo.toStdString();
                    if (!m.value("content", "").empty())
                        tipi.insert("foto con testo");
                }
                if (m.contains("reply_to_message_id")) {
                    EXPECT_TRUE(ids.count(m["reply_to_message_id"].get<std::string>())) << "the reply's message comes first";
                    EXPECT_FALSE(m.value("reply_to_preview", "").empty());
                    tipi.insert("risposta");
                }
                if (!m.value("reactions", ordered_json::array()).empty())
                    tipi.insert("reazione");
                if (meta.contains("original_content") && meta.contains("translated_to") && meta["original_content"] != m["content"])
                    tipi.insert("traduzione");
                if (m.value("status", "") == "failed" && meta.contains("delivery_error") && meta["delivery_error"].contains("kind"))
                    tipi.insert("invio fallito");
                if (meta.value("tipo", "") == "chiamata_wa" && !meta.value("call_id", "").empty())
                    tipi.insert("chiamata");
            }
            // The list's last message is the thread's last.
            EXPECT_EQ(messaggi.back()["content"], conversazione["last_message"]);
        }
        EXPECT_EQ(tipi, (std::set<std::string>{"album", "foto con testo", "risposta", "reazione", "traduzione",
                                               "invio fallito", "chiamata"}));
    }
}

} // namespace

} // namespace risposte_asset_test
