#include "vl_studio/shared/page/vel_page_header_plan.h"

#include <gtest/gtest.h>

namespace page_header_plan_test {

namespace {

using vl::VelPageHeaderAction;
using vl::VelPageHeaderDati;
using vl::VelPageHeaderIntorno;

const QString kAggiorna = QStringLiteral("vel_page_header_aggiorna");
const QString kAiuto = QStringLiteral("vel_page_header_aiuto");
const QString kGuida = QStringLiteral("vel_page_header_tutorial");
const QString kTour = QStringLiteral("vel_page_header_prova_guidata");

VelPageHeaderDati pieno()
{
    VelPageHeaderDati dati;
    dati.title = QStringLiteral("Finanze");
    dati.iconActions = {{QStringLiteral("add"), QStringLiteral("Icona"), [] {}, QStringLiteral("icona_a")}};
    dati.menuActions = {{QStringLiteral("add"), QStringLiteral("Menu"), [] {}, QStringLiteral("menu_a")}};
    dati.onRefresh = [] {};
    dati.helpText = QStringLiteral("Aiuto");
    return dati;
}

VelPageHeaderDati soloTitolo()
{
    VelPageHeaderDati dati;
    dati.title = QStringLiteral("T");
    return dati;
}

TEST(PageHeaderPlan, OverflowEntriesInEachSituation)
{
    const auto fn = [] {};
    struct Case {
        const char* name;
        VelPageHeaderDati dati;
        VelPageHeaderIntorno around;
        std::vector<QString> keys;
    };
    VelPageHeaderIntorno narrowFrame;
    narrowFrame.narrow = true;
    narrowFrame.phoneFrame = true;
    narrowFrame.guide = fn;
    narrowFrame.tour = fn;
    VelPageHeaderIntorno narrowBare;
    narrowBare.narrow = true;
    VelPageHeaderIntorno wide;
    wide.guide = fn;
    VelPageHeaderIntorno subPageNarrow = narrowFrame;
    subPageNarrow.section = true;
    subPageNarrow.sectionTitle = QStringLiteral("Altra sezione");
    const Case cases[] = {
        {"nothing at all", soloTitolo(), {}, {}},
        {"narrow in the frame: icon actions first, no refresh, help last", pieno(), narrowFrame,
         {QStringLiteral("icona_a"), QStringLiteral("menu_a"), kGuida, kTour, kAiuto}},
        {"narrow without a frame keeps the refresh entry", pieno(), narrowBare,
         {QStringLiteral("icona_a"), QStringLiteral("menu_a"), kAggiorna, kAiuto}},
        {"wide: icon actions stay buttons, the guide is a button", pieno(), wide,
         {QStringLiteral("menu_a"), kAggiorna, kAiuto}},
        {"a sub-page does not use the frame: refresh stays", pieno(), subPageNarrow,
         {QStringLiteral("icona_a"), QStringLiteral("menu_a"), kGuida, kAggiorna, kTour, kAiuto}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(vl::velPageHeaderPlan(c.dati, c.around).overflowKeys(), c.keys);
    }
}

TEST(PageHeaderPlan, ArrangementFlags)
{
    struct Case {
        const char* name;
        QString title;
        VelPageHeaderIntorno around;
        bool own, frame, docked, compact, pills, iconButtons, quickGuideInRow;
    };
    auto section = [](bool narrow, bool open, bool pills, int width) {
        VelPageHeaderIntorno a;
        a.narrow = narrow;
        a.width = width;
        a.section = true;
        a.sectionTitle = QStringLiteral("Finanze");
        a.barOpen = open;
        a.sectionPills = pills;
        a.phoneFrame = narrow;
        a.guide = [] {};
        return a;
    };
    const Case cases[] = {
        {"wide, docked and open", QStringLiteral("Finanze"), section(false, true, false, 900), true, false, true, false,
         false, true, false},
        {"wide, navigation collapsed", QStringLiteral("Finanze"), section(false, false, false, 900), true, false, false,
         false, false, true, true},
        {"a sub-page's header keeps its own buttons", QStringLiteral("Dettaglio"), section(false, true, false, 900), false,
         false, false, false, false, true, true},
        {"wide window, parent under 440: icon-only primary", QStringLiteral("Finanze"), section(false, false, false, 439),
         true, false, false, true, false, true, true},
        {"parent of exactly 440 is not compact", QStringLiteral("Finanze"), section(false, false, false, 440), true, false,
         false, false, false, true, true},
        {"phone: own header takes the pills and the frame", QStringLiteral("Finanze"), section(true, false, true, 390),
         true, true, false, true, true, false, false},
        {"phone sub-page: no pills, no frame", QStringLiteral("Dettaglio"), section(true, false, true, 390), false, false,
         false, true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VelPageHeaderDati dati;
        dati.title = c.title;
        const vl::VelPageHeaderPlan plan = vl::velPageHeaderPlan(dati, c.around);
        EXPECT_EQ(plan.own, c.own);
        EXPECT_EQ(plan.frame, c.frame);
        EXPECT_EQ(plan.dockedInBar, c.docked);
        EXPECT_EQ(plan.compact, c.compact);
        EXPECT_EQ(plan.pills, c.pills);
        EXPECT_EQ(plan.iconButtons, c.iconButtons);
        EXPECT_EQ(plan.extra, c.iconButtons);
        EXPECT_EQ(plan.quickGuideInRow, c.quickGuideInRow);
    }
}

} // namespace

} // namespace page_header_plan_test
