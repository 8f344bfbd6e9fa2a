#include "vl_studio/core/identity/colori_artista.h"
#include "vl_studio/core/identity/confronto_identita.h"
#include "vl_studio/core/identity/identity.h"
#include "vl_studio/core/identity/regressione_studio.h"

#include <gtest/gtest.h>

namespace identity_test {

namespace {

using Json = nlohmann::ordered_json;

TEST(Identity, OnlyAJsonTrueResolves)
{
    EXPECT_EQ(vl::MyIdentity::fromJson(Json{{"resolved", "true"}, {"person_id", "p1"}}), vl::MyIdentity::unknown());
    const vl::MyIdentity identity = vl::MyIdentity::fromJson(Json::parse(
        R"({"resolved":true,"person_id":"p1","own_studio_id":"","guest_of":["s1","",null,7],"roles":[{"studio_id":"s1"},4]})"));
    EXPECT_EQ(identity.status, vl::IdentityStatus::resolved);
    EXPECT_EQ(identity.guestOf, (QStringList{QStringLiteral("s1"), QStringLiteral("7")}));
    EXPECT_EQ(identity.roles.size(), 1);
    EXPECT_FALSE(identity.ownStudioId.has_value());
    EXPECT_EQ(identity.studioProprioDaiRuoli(), false);
    const vl::MyIdentity noRoles = vl::MyIdentity::fromJson(Json{{"resolved", true}, {"own_studio_id", "s9"}});
    EXPECT_TRUE(noRoles.hasOwnStudio());
    EXPECT_FALSE(noRoles.studioProprioDaiRuoli().has_value());
}

TEST(Identity, RoleValuesAreReadLeniently)
{
    struct Caso {
        Json valore;
        std::optional<qint64> atteso;
    };
    const Caso commissioni[] = {{Json(" 250 "), 250}, {Json(12.9), 12}, {Json("12.5"), std::nullopt},
                                {Json(true), std::nullopt}, {Json(-3), -3}};
    for (const Caso& caso : commissioni)
        EXPECT_EQ(vl::RoleView::fromJson(Json{{"commission_own_client_bp", caso.valore}}).commissionOwnClientBp, caso.atteso)
            << caso.valore.dump();
    const std::pair<Json, bool> ospiti[] = {{Json(1), true}, {Json("true"), true}, {Json("yes"), false}, {Json(false), false}};
    for (const auto& [valore, atteso] : ospiti)
        EXPECT_EQ(vl::RoleView::fromJson(Json{{"is_guest", valore}}).isGuest, atteso) << valore.dump();
}

TEST(Identity, RosterComesFromRosterOrEntries)
{
    const QList<vl::RosterView> fromEntries = vl::RosterView::listFromJson(
        Json::parse(R"({"entries":[{"person_id":"p1","display_name":"Nord"},{"display_name":"senza"},"x"]})"));
    ASSERT_EQ(fromEntries.size(), 1);
    EXPECT_EQ(fromEntries[0].personId, QStringLiteral("p1"));
    EXPECT_EQ(vl::RosterView::listFromJson(Json::parse(R"([{"person_id":"p2"}])")).size(), 1);
    EXPECT_TRUE(vl::RosterView::listFromJson(Json::parse(R"({"roster":"no"})")).isEmpty());
}

TEST(ConfrontoIdentita, KeysAndMatching)
{
    EXPECT_EQ(vl::chiaveIdentita(QStringLiteral("  Studio  Nord-Est ")), QStringLiteral("studio_nord_est"));
    EXPECT_EQ(vl::chiaveIdentita(QStringLiteral("__")), QStringLiteral("_"));
    const QSet<QString> nord{QStringLiteral("nord")};
    const Json row{{"artist_person_id", "p1"}, {"artist_slug", "nord"}};
    EXPECT_FALSE(vl::rigaCorrisponde(nord, row, QStringLiteral("p2")));
    EXPECT_TRUE(vl::rigaCorrisponde(nord, row, QStringLiteral(" p1 ")));
    EXPECT_TRUE(vl::rigaCorrisponde(nord, Json{{"artist", "Nord"}}, QStringLiteral("p2")));
    EXPECT_FALSE(vl::rigaCorrisponde({}, Json{{"artist", "Nord"}}));
    EXPECT_EQ(vl::etichetteArtista(Json{{"slug", "nord"}, {"name", "Nord"}, {"id", 3}}),
              (QSet<QString>{QStringLiteral("nord"), QStringLiteral("3")}));
}

TEST(ColoriArtista, StableIndexAndTokens)
{
    EXPECT_EQ(vl::indiceColoreStabile(QStringLiteral("a"), 9), 7);
    EXPECT_EQ(vl::indiceColoreStabile(QStringLiteral("p1"), 9), 1);
    EXPECT_EQ(vl::indiceColoreStabile(QStringLiteral("a"), 0), 0);
    const vl::ColoriArtista empty;
    EXPECT_EQ(empty.colorePersona(QStringLiteral("A")), 0xFF14B8A6u);
    EXPECT_EQ(empty.coloreRiga(Json::object()), vl::ColoriArtista::kNeutro);

    vl::RosterView first;
    first.personId = QStringLiteral("p1");
    first.displayName = QStringLiteral("Nord");
    vl::RosterView second = first;
    second.personId = QStringLiteral("p2");
    const struct {
        const char* token;
        QRgb colour;
    } casi[] = {{"red", vl::ColoriArtista().colorePersona(QStringLiteral("p1"))},
                {"#EF4444", vl::ColoriArtista().colorePersona(QStringLiteral("p1"))},
                {"#3366CC", 0xFF3366CCu},
                {"#803366CC", 0x803366CCu}};
    for (const auto& caso : casi) {
        first.colorToken = QString::fromLatin1(caso.token);
        const vl::ColoriArtista colori = vl::ColoriArtista::dalRoster({first, second});
        EXPECT_EQ(colori.colorePersona(QStringLiteral("p1")), caso.colour) << caso.token;
        EXPECT_EQ(colori.coloreEtichetta(QStringLiteral("NORD")), caso.colour) << caso.token;
    }
}

TEST(ColoriArtista, MyOwnRolesPreferTheActiveOne)
{
    vl::RoleView pending;
    pending.studioId = QStringLiteral("s1");
    pending.status = QStringLiteral("invited");
    pending.colorToken = QStringLiteral("pink");
    vl::RoleView active = pending;
    active.status = QStringLiteral("active");
    active.colorToken = QStringLiteral("teal");
    const auto me = QStringLiteral("p1");
    EXPECT_EQ(vl::ColoriArtista::daiMieiRuoli(me, {pending, active}, QStringLiteral("s1")).colorePersona(me), 0xFF14B8A6u);
    vl::RoleView later = pending;
    later.colorToken = QStringLiteral("teal");
    EXPECT_EQ(vl::ColoriArtista::daiMieiRuoli(me, {pending, later}, QStringLiteral("s1")).colorePersona(me), 0xFF14B8A6u);
    // A missing token on top never erases a known one.
    const vl::ColoriArtista own = vl::ColoriArtista::daiMieiRuoli(me, {active}, {});
    vl::RosterView bare;
    bare.personId = me;
    EXPECT_EQ(own.piu(vl::ColoriArtista::dalRoster({bare})).colorePersona(me), 0xFF14B8A6u);
}

TEST(RegressioneStudio, PreviewAndOutcomeStates)
{
    const std::pair<const char*, vl::StatoAnteprima> anteprime[] = {
        {R"({"ok":true,"puo_regredire":false,"persone_attive":[],"bloccato_da":"persone_attive"})", vl::StatoAnteprima::bloccata},
        {R"({"ok":true,"gia_indipendente":true,"puo_regredire":true})", vl::StatoAnteprima::giaIndipendente},
        {R"({"ok":true,"puo_regredire":true,"conteggi":{"foto":"12","fatture":3.7}})", vl::StatoAnteprima::pronta},
        {R"({"ok":"true","puo_regredire":true})", vl::StatoAnteprima::nonDisponibile},
    };
    for (const auto& [body, stato] : anteprime)
        EXPECT_EQ(vl::AnteprimaRegressione::fromJson(Json::parse(body)).stato, stato) << body;
    const vl::AnteprimaRegressione counted =
        vl::AnteprimaRegressione::fromJson(Json::parse(R"({"ok":true,"conteggi":{"foto":"12","fatture":3.7}})"));
    EXPECT_EQ(counted.conteggi.foto, 12);
    EXPECT_EQ(counted.conteggi.fatture, 3);

    const std::pair<const char*, vl::StatoEsito> esiti[] = {
        {R"({"ok":true,"changed":false})", vl::StatoEsito::giaCosi},
        {R"({"ok":true})", vl::StatoEsito::fatto},
        {R"({"ok":false,"persone_attive":[{"person_id":"p1","name":" Ada "},{"role":"staff"}]})", vl::StatoEsito::bloccato},
        {R"({"ok":false})", vl::StatoEsito::fallito},
    };
    for (const auto& [body, stato] : esiti)
        EXPECT_EQ(vl::EsitoRegressione::fromJson(Json::parse(body)).stato, stato) << body;
    const vl::EsitoRegressione blocked = vl::EsitoRegressione::fromJson(Json::parse(esiti[2].first));
    ASSERT_EQ(blocked.persone.size(), 2);
    EXPECT_EQ(blocked.persone[0].nome, QStringLiteral("Ada"));
    EXPECT_EQ(blocked.persone[1].ruolo, QStringLiteral("staff"));
    EXPECT_TRUE(vl::regressioneStudioConfermata(QStringLiteral("  Indipendente ")));
    EXPECT_FALSE(vl::regressioneStudioConfermata(QStringLiteral("indipendent")));
}

} // namespace

} // namespace identity_test
