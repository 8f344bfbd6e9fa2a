#include "vl_studio/shared/calendar_marks/canali_riga.h"

#include <gtest/gtest.h>

#include <optional>

namespace canali_riga_test {

namespace {

using nlohmann::ordered_json;
using vl::CanaliRiga;
using vl::ProprietaRiga;
using vl::TipoRigaCalendario;

TEST(CanaliRigaTest, OwnershipComparesTheTrimmedHostAndOwnIds)
{
    struct Case {
        const char* name;
        ordered_json row;
        std::optional<QString> own;
        ProprietaRiga expected;
    };
    const Case cases[] = {
        {"no host, signed in", ordered_json::object(), QStringLiteral("s1"), ProprietaRiga::mio},
        {"no host, no studio", ordered_json::object(), std::nullopt, ProprietaRiga::ignota},
        {"no host, blank studio", ordered_json::object(), QStringLiteral("  "), ProprietaRiga::ignota},
        {"same id once trimmed", {{"host_studio_id", " s1 "}}, QStringLiteral("s1"), ProprietaRiga::mio},
        {"host while own is empty", {{"host_studio_id", "h9"}}, std::nullopt, ProprietaRiga::ignota},
        {"another studio", {{"host_studio_id", "h9"}}, QStringLiteral("s1"), ProprietaRiga::host},
        {"numeric host id in text form", {{"host_studio_id", 42}}, QStringLiteral("42"), ProprietaRiga::mio},
        {"blank host id", {{"host_studio_id", "   "}}, QStringLiteral("s1"), ProprietaRiga::mio},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CanaliRiga::dallaRiga(c.row, c.own).ownership, c.expected);
    }
}

TEST(CanaliRigaTest, KindIsReadLeniently)
{
    struct Case {
        std::optional<QString> text;
        TipoRigaCalendario expected;
    };
    const Case cases[] = {
        {QStringLiteral("CASH_PICKUP"), TipoRigaCalendario::ritiroAcconto},
        {QStringLiteral("cash_pickup "), TipoRigaCalendario::ritiroAcconto},
        {QStringLiteral("personal"), TipoRigaCalendario::personale},
        {QStringLiteral("Block"), TipoRigaCalendario::blocco},
        {QStringLiteral("appointment"), TipoRigaCalendario::appuntamento},
        {QStringLiteral(""), TipoRigaCalendario::appuntamento},
        {std::nullopt, TipoRigaCalendario::appuntamento},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vl::tipoRigaCalendarioDa(c.text), c.expected) << c.text.value_or(QStringLiteral("<none>")).toStdString();
    EXPECT_EQ(CanaliRiga::dallaRiga({{"kind", "block"}}, std::nullopt).kind, TipoRigaCalendario::blocco);
    EXPECT_EQ(CanaliRiga::dallaRiga(ordered_json::object(), std::nullopt).kind, TipoRigaCalendario::appuntamento);
}

TEST(CanaliRigaTest, TextMembersAreTrimmedAndBlankOnesBecomeNothing)
{
    const ordered_json row = {{"host_studio_id", " h1 "},
                              {"host_studio_name", "   "},
                              {"party_id", 17},
                              {"party_role", " guest "},
                              {"kind", "personal"}};
    const CanaliRiga r = CanaliRiga::dallaRiga(row, QStringLiteral("s1"));
    EXPECT_EQ(r.hostStudioId, QStringLiteral("h1"));
    EXPECT_EQ(r.hostStudioName, std::nullopt);
    EXPECT_EQ(r.partyId, QStringLiteral("17"));
    EXPECT_EQ(r.partyRole, QStringLiteral("guest"));
    EXPECT_EQ(r.ownership, ProprietaRiga::host);

    const CanaliRiga empty = CanaliRiga::dallaRiga({{"host_studio_id", nullptr}}, QStringLiteral("s1"));
    EXPECT_EQ(empty.hostStudioId, std::nullopt);
    EXPECT_EQ(empty.partyId, std::nullopt);
    EXPECT_EQ(CanaliRiga::dallaRiga(ordered_json::array(), QStringLiteral("s1")).ownership, ProprietaRiga::mio);
}

} // namespace

} // namespace canali_riga_test
