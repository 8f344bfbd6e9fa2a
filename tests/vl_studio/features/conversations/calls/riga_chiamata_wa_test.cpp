#include "vl_studio/features/conversations/calls/riga_chiamata_wa.h"

#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_icon.h"

#include "tests/support/task_wait.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace riga_chiamata_wa_test {

namespace {

using nlohmann::ordered_json;
using namespace vl::conversations;

ordered_json riga(ordered_json meta)
{
    return ordered_json{{"id", "m9"}, {"sender_type", "admin"}, {"metadata", std::move(meta)}};
}

TEST(ChiamataWa, ReadFromAMessageRowTolerantly)
{
    struct Caso {
        const char* nome;
        ordered_json meta;
        std::optional<ChiamataWa> attesa;
    } casi[] = {
        {"blanks around the type", {{"tipo", " chiamata_wa "}, {"call_id", "c1"}, {"direzione", "uscita"}, {"stato", "finita"}, {"durata_s", 12.6}},
         ChiamataWa{"uscita", "finita", 13}},
        {"type in capitals", {{"tipo", "CHIAMATA_WA"}, {"call_id", "c1"}}, std::nullopt},
        {"no call id", {{"tipo", "chiamata_wa"}, {"call_id", "  "}}, std::nullopt},
        {"numeric call id, text seconds", {{"tipo", "chiamata_wa"}, {"call_id", 7}, {"stato", "persa"}, {"durata_s", "12"}},
         ChiamataWa{"entrata", "persa", 12}},
        {"decimal text seconds", {{"tipo", "chiamata_wa"}, {"call_id", "c"}, {"stato", " in_corso "}, {"durata_s", "12.5"}},
         ChiamataWa{"entrata", "in_corso", 0}},
        {"negative seconds, unknown state", {{"tipo", "chiamata_wa"}, {"call_id", "c"}, {"stato", "boh"}, {"durata_s", -5}},
         ChiamataWa{"entrata", "fallita", 0}},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        EXPECT_EQ(ChiamataWa::fromMessaggio(riga(caso.meta)), caso.attesa);
    }
    EXPECT_FALSE(ChiamataWa::fromMessaggio(ordered_json{{"metadata", "chiamata_wa"}}));
    EXPECT_FALSE(ChiamataWa::fromMessaggio(ordered_json::array()));
}

TEST(ChiamataWa, ReadableDuration)
{
    EXPECT_EQ(ChiamataWa::durataLeggibile(0), QStringLiteral("0:00"));
    EXPECT_EQ(ChiamataWa::durataLeggibile(75), QStringLiteral("1:15"));
    EXPECT_EQ(ChiamataWa::durataLeggibile(3725), QStringLiteral("62:05"));
    EXPECT_EQ(ChiamataWa::durataLeggibile(-3), QStringLiteral("0:00"));
}

TEST(RigaChiamataWa, TextIconAndColourByDirectionAndState)
{
    const vl::S testi;
    struct Caso {
        ChiamataWa chiamata;
        const char* testo;
        QString icona;
        bool rossa;
    } casi[] = {
        {{"entrata", "persa", 0}, "conversations.chiamata_entrata_persa", vl::VelIcone::callMissed, true},
        {{"entrata", "rifiutata", 0}, "conversations.chiamata_entrata_rifiutata", vl::VelIcone::callMissed, true},
        {{"entrata", "fallita", 0}, "conversations.chiamata_non_riuscita", vl::VelIcone::callMissed, true},
        {{"entrata", "finita", 0}, "conversations.chiamata_entrata_finita", vl::VelIcone::callReceived, false},
        {{"uscita", "rifiutata", 0}, "conversations.chiamata_uscita_rifiutata", vl::VelIcone::callMade, false},
        {{"uscita", "fallita", 0}, "conversations.chiamata_non_riuscita", vl::VelIcone::callMade, false},
        {{"uscita", "persa", 0}, "conversations.chiamata_uscita_senza_risposta", vl::VelIcone::callMade, false},
        {{"uscita", "squilla", 0}, "conversations.chiamata_uscita_squilla", vl::VelIcone::callMade, false},
        {{"entrata", "in_corso", 0}, "conversations.chiamata_in_corso", vl::VelIcone::callReceived, false},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.testo);
        RigaChiamataWa widget(caso.chiamata);
        EXPECT_EQ(RigaChiamataWa::testo(testi, caso.chiamata), QString::fromLatin1(caso.testo));
        EXPECT_EQ(widget.icona(), caso.icona);
        EXPECT_EQ(widget.colore() == vl::kVelRosso, caso.rossa);
        EXPECT_EQ(widget.findChild<QLabel*>(QStringLiteral("riga_chiamata_wa_testo"))->text(), QString::fromLatin1(caso.testo));
    }
}

TEST(RigaChiamataWa, AFinishedCallShowsItsDuration)
{
    const QString cartella = vl::S::assetsFolder();
    vl::S::setAssetsFolder(QStringLiteral(VEL_SOURCE_ASSETS));
    const vl::S testi = veltest::waitOrThrow(vl::S::load(QStringLiteral("en")));
    // The other tests read keys: the empty table becomes current again.
    vl::S::setAssetsFolder(QStringLiteral("/nonexistent-texts"));
    veltest::waitOrThrow(vl::S::load(QStringLiteral("en")));
    vl::S::setAssetsFolder(cartella);
    EXPECT_EQ(RigaChiamataWa::testo(testi, {"entrata", "finita", 0}), QStringLiteral("Incoming call · 0:00"));
    EXPECT_EQ(RigaChiamataWa::testo(testi, {"uscita", "finita", 75}), QStringLiteral("Outgoing call · 1:15"));
}

} // namespace
} // namespace riga_chiamata_wa_test
