#include "vl_studio/responsive/shell/voci_navigazione.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace voci_navigazione_test {

namespace {

QStringList keysOf(const QList<vl::NavItem>& items)
{
    QStringList keys;
    for (const vl::NavItem& item : items)
        keys << item.key;
    return keys;
}

TEST(VociNavigazioneTest, CollaborationsEntryOnlyWithItsNavigation)
{
    EXPECT_FALSE(keysOf(vl::vociFiltrate(false)).contains(QStringLiteral("collaborations")));
    const QStringList with = keysOf(vl::vociFiltrate(true));
    EXPECT_EQ(with.indexOf(QStringLiteral("collaborations")), with.indexOf(QStringLiteral("consent")) + 1);
    EXPECT_EQ(with.size(), 15);
}

TEST(VociNavigazioneTest, CurrentEntryFollowsThePathPrefixWithASlash)
{
    const QList<vl::NavItem> shown = vl::vociFiltrate(false);
    struct Case {
        const char* location;
        const char* key; // null: none marked
    };
    const Case cases[] = {
        {"/", "overview"},
        {"/agent/status", "agent"},
        {"/agent/functions", "agent"},
        {"/conversations/abc", "conversations"},
        {"/conversations", "conversations"},
        {"/calendarx", nullptr},
        {"/collaborations/s9", nullptr},
        {"/settings", "settings"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.location);
        const int index = vl::indiceVoceMenu(QString::fromUtf8(c.location), shown);
        const QString key = index >= 0 ? shown[index].key : QString();
        EXPECT_EQ(key, c.key ? QString::fromUtf8(c.key) : QString());
    }
    const QList<vl::NavItem> all = vl::vociFiltrate(true);
    EXPECT_EQ(all[vl::indiceVoceMenu(QStringLiteral("/collaborations/s9"), all)].key, QStringLiteral("collaborations"));
}

TEST(VociNavigazioneTest, BadgesFollowTheirRule)
{
    vl::ContiNavigazione conti;
    conti.daLeggere = 3;
    conti.daChiudere = 2;
    conti.collaborazioniInAttesa = 5;
    conti.unifiedPortal = true;
    EXPECT_EQ(vl::contoDellaVoce(QStringLiteral("/conversations"), conti), 3);
    EXPECT_EQ(vl::contoDellaVoce(QStringLiteral("/appointments"), conti), 2);
    EXPECT_EQ(vl::contoDellaVoce(QStringLiteral("/"), conti), 5);
    EXPECT_EQ(vl::contoDellaVoce(QStringLiteral("/artists"), conti), 0);
    EXPECT_EQ(vl::contoDellaVoce(QStringLiteral("/collaborations"), conti), 0);
    EXPECT_EQ(vl::contoDellaVoce(QStringLiteral("/finance"), conti), 0);
    conti.hasGuestAccess = true;
    EXPECT_EQ(vl::contoDellaVoce(QStringLiteral("/artists"), conti), 5);
    conti.unifiedPortal = false;
    conti.hasCollaborationsNav = true;
    EXPECT_EQ(vl::contoDellaVoce(QStringLiteral("/artists"), conti), 0);
    EXPECT_EQ(vl::contoDellaVoce(QStringLiteral("/collaborations"), conti), 5);
    conti.collaborazioniInAttesa = 0;
    EXPECT_EQ(vl::contoDellaVoce(QStringLiteral("/"), conti), 0);
}

TEST(VociNavigazioneTest, BadgeTexts)
{
    struct Case {
        int count;
        const char* wide;
        const char* compact;
    };
    const Case cases[] = {{1, "1", "1"}, {9, "9", "9"}, {12, "12", "9+"}, {99, "99", "9+"}, {150, "99+", "9+"}};
    for (const Case& c : cases) {
        EXPECT_EQ(vl::testoConto(c.count), QString::fromUtf8(c.wide));
        EXPECT_EQ(vl::testoContoBreve(c.count), QString::fromUtf8(c.compact));
    }
}

TEST(VociNavigazioneTest, LabelsAndGroupHeadings)
{
    EXPECT_EQ(vl::labelI18nKey(QStringLiteral("guest")), QStringLiteral("nav.guest"));
    EXPECT_EQ(vl::labelI18nKey(QStringLiteral("menu")), QStringLiteral("nav.menu"));
    EXPECT_EQ(vl::labelI18nKey(QStringLiteral("unknown")), QStringLiteral("nav.overview"));
    EXPECT_EQ(vl::nomeGruppo(QStringLiteral("canali")), QStringLiteral("nav.nav_group_channels"));
    EXPECT_TRUE(vl::nomeGruppo(QStringLiteral("other")).isEmpty());
}

TEST(VociNavigazioneTest, PhoneBarPlacesAndMenu)
{
    struct Case {
        const char* location;
        int place;
        bool hidden;
    };
    const Case cases[] = {
        {"/", 0, false},
        {"/conversations", 1, false},
        {"/conversations/abc", 1, true},
        {"/calendar", 2, false},
        {"/appointments", 3, false},
        {"/finance", vl::kPostoMenu, false},
        {"/design", vl::kPostoMenu, true},
        {"/design/abc", vl::kPostoMenu, true},
        {"/designer", vl::kPostoMenu, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.location);
        EXPECT_EQ(vl::postoCorrente(QString::fromUtf8(c.location)), c.place);
        EXPECT_EQ(vl::barraNascosta(QString::fromUtf8(c.location)), c.hidden);
    }
    EXPECT_EQ(vl::etichettaPosto(vl::postiInBasso()[vl::kPostoMenu]), QStringLiteral("nav.more"));
    EXPECT_EQ(vl::etichettaPosto(vl::postiInBasso()[1]), QStringLiteral("nav.conversations"));

    const QStringList menu = keysOf(vl::vociDelMenu(vl::vociFiltrate(false)));
    const QStringList expected = {
        QStringLiteral("artists"), QStringLiteral("design"), QStringLiteral("channels"),
        QStringLiteral("finance"), QStringLiteral("marketing"), QStringLiteral("inventory"),
        QStringLiteral("consent"), QStringLiteral("agent"), QStringLiteral("support"),
        QStringLiteral("settings"),
    };
    EXPECT_EQ(menu, expected);
    EXPECT_TRUE(keysOf(vl::vociDelMenu(vl::vociFiltrate(true))).contains(QStringLiteral("collaborations")));
}

} // namespace

} // namespace voci_navigazione_test
