#include "tests/vl_studio/shared/dialogs/dialoghi_fixture.h"
#include "platform/async/delay.h"
#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_icon.h"
#include "vl_studio/shared/agent_kit/agente_kit_parti.h"
#include "vl_studio/shared/agent_kit/vel_agent_faq_card.h"
#include "vl_studio/shared/agent_kit/vel_agent_form_field.h"
#include "vl_studio/shared/agent_kit/vel_agent_panel.h"
#include "vl_studio/shared/agent_kit/vel_agent_popup_subpage.h"
#include "vel_kit/dialogs/vel_tasti.h"
#include "vl_studio/shared/panels/vel_tasto_pillola.h"

#include <QLineEdit>

#include <memory>

namespace vel_agent_sheet_test {

namespace {

using veltest::DialoghiTest;

class AgentSheetTest : public DialoghiTest {};

TEST_F(AgentSheetTest, EditorSheetSaysHowTheUserLeftIt)
{
    enum class Gesto { salva, annulla, chiudi, fuori };
    const struct {
        const char* name;
        Gesto gesto;
        std::optional<bool> answer;
    } cases[] = {{"save", Gesto::salva, true},
                 {"cancel", Gesto::annulla, false},
                 {"close button", Gesto::chiudi, false},
                 {"click outside", Gesto::fuori, std::nullopt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* form = new vl::VelAgentFormField(QStringLiteral("Domanda"));
        auto run = avvia(vl::showVelAgentEditorSheet(root(), form, vl::VelIcone::edit, QStringLiteral("Nuova FAQ"),
                                                     {.subtitle = QStringLiteral("Cosa chiedono i clienti")}));
        ASSERT_NE(waitFor(QStringLiteral("vel_agent_editor")), nullptr);
        EXPECT_NE(find(QStringLiteral("vel_agent_editor_sottotitolo")), nullptr);
        // The user types into the form the caller handed over.
        form->lineEdit()->setFocus();
        QTest::keyClicks(form->lineEdit(), QStringLiteral("Fate piercing?"));
        switch (c.gesto) {
        case Gesto::salva: click(QStringLiteral("vel_agent_editor_salva")); break;
        case Gesto::annulla: click(QStringLiteral("vel_agent_editor_annulla")); break;
        case Gesto::chiudi: click(QStringLiteral("vel_agent_editor_chiudi")); break;
        case Gesto::fuori:
            clickOutside();
            // Typed text is not thrown away without a question.
            click(QStringLiteral("vel_chiudi_domanda_esci"));
            break;
        }
        ASSERT_TRUE(veltest::waitUntil([&] { return run->done; }));
        EXPECT_EQ(run->value.value(), c.answer);
        EXPECT_EQ(barriers(), 0);
    }
}

TEST_F(AgentSheetTest, EditorSheetWithoutSaveHasNoFooter)
{
    auto run = avvia(vl::showVelAgentEditorSheet(root(), new QWidget, vl::VelIcone::robot, QStringLiteral("Anteprima"),
                                                 {.showSaveButton = false}));
    auto* shell = waitFor<vl::VelAgentEditorShell>(QStringLiteral("vel_agent_editor"));
    ASSERT_NE(shell, nullptr);
    EXPECT_FALSE(shell->hasFooter());
    EXPECT_EQ(find(QStringLiteral("vel_agent_editor_salva")), nullptr);
    EXPECT_EQ(find(QStringLiteral("vel_agent_editor_sottotitolo")), nullptr);
    click(QStringLiteral("vel_agent_editor_chiudi"));
    ASSERT_TRUE(veltest::waitUntil([&] { return run->done; }));
    EXPECT_EQ(run->value.value(), std::optional<bool>(false));
}

TEST_F(AgentSheetTest, AgentPanelIsTheKitPanelWithTheKitArguments)
{
    const vl::VelPanelOptions options = vl::velAgentPanelOptions();
    EXPECT_EQ(options.maxWidth, 560);
    EXPECT_TRUE(options.barrierDismissible);
    EXPECT_TRUE(options.showDragHandle);
    EXPECT_FALSE(options.useSafeArea);
}

TEST_F(AgentSheetTest, SubpageHeightFollowsTheRoomItIsGiven)
{
    const struct {
        std::optional<int> available;
        int screen;
        int expected;
    } cases[] = {{std::nullopt, 900, 432}, {std::nullopt, 500, 300}, {std::nullopt, 1200, 520},
                 {100, 900, 432},          {101, 900, 101},          {640, 500, 640}};
    for (const auto& c : cases)
        EXPECT_EQ(vl::VelAgentPopupSubpage::altezza(c.available, c.screen), c.expected)
            << c.available.value_or(-1) << " " << c.screen;
}

TEST_F(AgentSheetTest, SubpageSaveWaitsAndGoesBackOnlyOnceStored)
{
    for (bool stored : {false, true}) {
        SCOPED_TRACE(stored);
        auto backs = std::make_shared<int>(0);
        auto release = std::make_shared<std::optional<bool>>();
        vl::VelAgentPopupSubpage::Salva save = [release]() -> QCoro::Task<bool> {
            while (!*release)
                co_await velplat::delay(std::chrono::milliseconds(2));
            const bool answer = **release;
            co_return answer;
        };
        auto* page = new vl::VelAgentPopupSubpage(QStringLiteral("Prezzi"), vl::VelIcone::bank, new QWidget,
                                                  [backs] { ++*backs; }, save, {}, root());
        page->setGeometry(0, 0, 500, 400);
        page->show();
        click(QStringLiteral("vel_agent_subpage_salva"));
        auto* saveButton = find<vl::VelTastoPillola>(QStringLiteral("vel_agent_subpage_salva"));
        ASSERT_TRUE(veltest::waitUntil([&] { return page->saving(); }));
        EXPECT_TRUE(saveButton->isBusy());
        for (const char* key : {"vel_agent_subpage_salva", "vel_agent_subpage_annulla", "vel_agent_subpage_indietro"})
            EXPECT_FALSE(find(QString::fromLatin1(key))->isEnabled()) << key;
        // Leaving is refused while the save runs.
        QTest::mouseClick(find<QAbstractButton>(QStringLiteral("vel_agent_subpage_annulla")), Qt::LeftButton);
        EXPECT_EQ(*backs, 0);

        *release = stored;
        ASSERT_TRUE(veltest::waitUntil([&] { return !page->saving(); }));
        EXPECT_EQ(*backs, stored ? 1 : 0);
        EXPECT_FALSE(saveButton->isBusy());
        EXPECT_TRUE(find(QStringLiteral("vel_agent_subpage_annulla"))->isEnabled());
        click(QStringLiteral("vel_agent_subpage_indietro"));
        EXPECT_EQ(*backs, stored ? 2 : 1);
        delete page;
    }
}

TEST_F(AgentSheetTest, DeletingAnFaqAsksADestructiveQuestionFirst)
{
    for (bool confirm : {false, true}) {
        SCOPED_TRACE(confirm);
        auto asked = std::make_shared<veltest::Esito<bool>>();
        auto* card = new vl::VelAgentFaqCard(
            QStringLiteral("Fate piercing?"), QStringLiteral("No, solo tatuaggi."), [] {},
            [this, asked] {
                // What the agent screens do: ask, then delete only on yes.
                velplat::start(veltest::corri<bool>(
                    vl::showVelAgentConfirm(root(), QStringLiteral("Eliminare la FAQ?"),
                                            QStringLiteral("Non si torna indietro."), QStringLiteral("Elimina")),
                    asked));
            },
            root());
        card->setGeometry(0, 0, 500, 140);
        card->show();
        click(QStringLiteral("vel_agent_faq_elimina"));
        auto* yes = waitFor<vl::VelTastoPopup>(QStringLiteral("vel_conferma_si"));
        ASSERT_NE(yes, nullptr);
        EXPECT_EQ(yes->fillColour(), vl::kVelRosso);
        EXPECT_EQ(yes->text(), QStringLiteral("Elimina"));
        const QString answer = QString::fromLatin1(confirm ? "vel_conferma_si" : "vel_conferma_no");
        click(answer);
        ASSERT_TRUE(veltest::waitUntil([&] { return asked->done; }));
        EXPECT_EQ(*asked->value, confirm);
        delete card;
    }
}

} // namespace

} // namespace vel_agent_sheet_test
