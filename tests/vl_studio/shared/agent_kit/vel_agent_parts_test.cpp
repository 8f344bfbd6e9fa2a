#include "tests/vl_studio/shared/dialogs/dialoghi_fixture.h"
#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_icon.h"
#include "vl_studio/shared/agent_kit/agente_kit_parti.h"
#include "vl_studio/shared/agent_kit/barra_scrittura_agente.h"
#include "vl_studio/shared/agent_kit/vel_agent_faq_card.h"
#include "vl_studio/shared/agent_kit/vel_agent_field_tile.h"
#include "vl_studio/shared/agent_kit/vel_agent_form_field.h"
#include "vl_studio/shared/agent_kit/vel_agent_section_card.h"
#include "vl_studio/shared/panels/vel_tasto_pillola.h"

#include <QLineEdit>
#include <QPlainTextEdit>

#include <memory>

namespace vel_agent_parts_test {

namespace {

using veltest::DialoghiTest;

class AgentPartsTest : public DialoghiTest {
protected:
    template<typename W>
    W* place(W* widget)
    {
        widget->setParent(root());
        widget->setGeometry(0, 0, 520, 120);
        widget->show();
        return widget;
    }
};

TEST_F(AgentPartsTest, FieldTileShowsItsStateMark)
{
    const struct {
        const char* name;
        bool filled;
        bool clearable;
        bool trailing;
        bool check, pill, clear;
    } cases[] = {
        {"filled and clearable", true, true, false, true, false, true},
        {"missing with a clear callback", false, true, false, false, true, false},
        {"filled, not clearable", true, false, false, true, false, false},
        {"trailing control instead of the mark", true, true, true, false, false, true},
        {"trailing control on a missing item", false, false, true, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto clears = std::make_shared<int>(0);
        auto taps = std::make_shared<int>(0);
        vl::VelAgentFieldTileDati dati;
        dati.icon = vl::VelIcone::bank;
        dati.label = QStringLiteral("Prezzi");
        dati.filled = c.filled;
        dati.preview = QStringLiteral("Da 80 €");
        dati.onTap = [taps] { ++*taps; };
        if (c.clearable)
            dati.onClear = [clears] { ++*clears; };
        if (c.trailing) {
            dati.trailing = new QWidget;
            dati.trailing->setObjectName(QStringLiteral("coda"));
        }
        auto* tile = place(new vl::VelAgentFieldTile(dati));
        EXPECT_EQ(tile->findChild<QWidget*>(QStringLiteral("vel_agent_campo_pieno")) != nullptr, c.check);
        EXPECT_EQ(tile->findChild<QWidget*>(QStringLiteral("vel_agent_campo_manca")) != nullptr, c.pill);
        EXPECT_EQ(tile->findChild<QWidget*>(QStringLiteral("coda")) != nullptr, c.trailing);
        auto* clear = tile->findChild<QAbstractButton*>(QStringLiteral("vel_agent_campo_svuota"));
        ASSERT_EQ(clear != nullptr, c.clear);
        if (clear) {
            QTest::mouseClick(clear, Qt::LeftButton);
            EXPECT_EQ(*clears, 1);
            EXPECT_EQ(*taps, 0); // clearing is not editing
        }
        QTest::mouseClick(tile, Qt::LeftButton, {}, QPoint(60, 20));
        EXPECT_EQ(*taps, 1);
        delete tile;
    }
}

TEST_F(AgentPartsTest, HighlightedTileTakesTheAccent)
{
    vl::VelAgentFieldTileDati dati;
    dati.label = QStringLiteral("Acconto");
    auto* plain = place(new vl::VelAgentFieldTile(dati));
    dati.highlighted = true;
    auto* lit = place(new vl::VelAgentFieldTile(dati));
    EXPECT_EQ(plain->frameColour(), vl::velSurfaceVariant(plain));
    EXPECT_EQ(lit->frameColour(), vl::withOpacity(vl::velAccent(lit), 0.08));
    EXPECT_EQ(lit->borderColour(), vl::withOpacity(vl::velAccent(lit), 0.40));
}

TEST_F(AgentPartsTest, FaqCardLeavesOutAnEmptyAnswerAndEditsOnRequest)
{
    auto edits = std::make_shared<int>(0);
    auto* full = place(new vl::VelAgentFaqCard(QStringLiteral("Orari?"), QStringLiteral("Dalle 10 alle 19."),
                                               [edits] { ++*edits; }, {}));
    EXPECT_NE(full->findChild<QWidget*>(QStringLiteral("vel_agent_faq_risposta")), nullptr);
    QTest::mouseClick(full->findChild<QAbstractButton*>(QStringLiteral("vel_agent_faq_modifica")), Qt::LeftButton);
    EXPECT_EQ(*edits, 1);
    auto* bare = place(new vl::VelAgentFaqCard(QStringLiteral("Parcheggio?"), QString(), {}, {}));
    EXPECT_EQ(bare->findChild<QWidget*>(QStringLiteral("vel_agent_faq_risposta")), nullptr);
    EXPECT_NE(bare->findChild<QWidget*>(QStringLiteral("vel_agent_faq_domanda")), nullptr);
}

TEST_F(AgentPartsTest, SectionInfoOpensTheInformationDialog)
{
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("contenuto"));
    place(new vl::VelAgentSectionCard(vl::VelIcone::robot, QStringLiteral("Conoscenze"),
                                      QStringLiteral("Quello che l'agente sa dello studio."), content));
    EXPECT_NE(find(QStringLiteral("contenuto")), nullptr);
    click(QStringLiteral("vel_agent_sezione_info"));
    ASSERT_NE(waitFor(QStringLiteral("vel_info_ok")), nullptr);
    click(QStringLiteral("vel_info_ok"));
    EXPECT_TRUE(veltest::waitUntil([&] { return barriers() == 0; }));
}

TEST_F(AgentPartsTest, HintCardShowsADotOnlyWhenGivenAColour)
{
    auto* dot = place(new vl::VelAgentHintCard(QStringLiteral("Manca il listino"), vl::VelIcone::info, vl::kVelAmbra));
    auto* icon = place(new vl::VelAgentHintCard(QStringLiteral("Consiglio"), vl::VelIcone::lightbulb));
    EXPECT_TRUE(dot->showsDot());
    EXPECT_EQ(dot->findChild<vl::VelAgentBadge*>(), nullptr);
    EXPECT_FALSE(icon->showsDot());
    ASSERT_NE(icon->findChild<vl::VelAgentBadge*>(), nullptr);
    EXPECT_EQ(icon->findChild<vl::VelAgentBadge*>()->icon(), vl::VelIcone::lightbulb);
}

TEST_F(AgentPartsTest, FormFieldIsOneOrManyLinesAndMasksSecrets)
{
    auto* secret = place(new vl::VelAgentFormField(QStringLiteral("Token"), {.obscureText = true}));
    auto* notes = place(new vl::VelAgentFormField(QStringLiteral("Note"), {.maxLines = 4, .hint = QStringLiteral("…")}));
    ASSERT_NE(secret->lineEdit(), nullptr);
    EXPECT_EQ(secret->lineEdit()->echoMode(), QLineEdit::Password);
    ASSERT_NE(notes->textEdit(), nullptr);
    EXPECT_EQ(notes->lineEdit(), nullptr);
    QTest::keyClicks(secret->lineEdit(), QStringLiteral("abc"));
    EXPECT_EQ(secret->text(), QStringLiteral("abc"));
    notes->setText(QStringLiteral("riga 1\nriga 2"));
    EXPECT_EQ(notes->text(), QStringLiteral("riga 1\nriga 2"));
    // The border turns to the accent while the field has the focus.
    secret->lineEdit()->setFocus();
    ASSERT_TRUE(veltest::waitUntil([&] { return secret->focused(); }));
    EXPECT_EQ(secret->borderColour(), vl::withOpacity(vl::velAccent(secret), 0.65));
    notes->textEdit()->setFocus();
    ASSERT_TRUE(veltest::waitUntil([&] { return !secret->focused(); }));
    EXPECT_EQ(secret->borderColour(), vl::withOpacity(vl::velBorder(secret), 0.70));
}

TEST_F(AgentPartsTest, MessageBarSendsOnlyWhenEnabledAndIdle)
{
    const struct {
        const char* name;
        bool enabled;
        bool sending;
        bool sends;
    } cases[] = {{"idle", true, false, true}, {"sending", true, true, false}, {"not enabled", false, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto sent = std::make_shared<int>(0);
        auto* bar = place(new vl::BarraScritturaAgente(QStringLiteral("Scrivi all'agente"), [sent] { ++*sent; }));
        EXPECT_EQ(bar->objectName(), QStringLiteral("agente_barra_scrittura"));
        QTest::keyClicks(bar->field(), QStringLiteral("ciao"));
        bar->setAbilitata(c.enabled);
        bar->setSending(c.sending);
        auto* send = bar->findChild<vl::VelTastoPillola*>(QStringLiteral("agente_invia"));
        ASSERT_NE(send, nullptr);
        EXPECT_EQ(send->isBusy(), c.sending);
        EXPECT_EQ(send->isEnabled(), c.sends);
        EXPECT_EQ(bar->field()->isEnabled(), c.enabled);
        QTest::mouseClick(send, Qt::LeftButton);
        QTest::keyClick(bar->field(), Qt::Key_Return);
        EXPECT_EQ(*sent, c.sends ? 2 : 0);
        // Shift+Enter breaks the line instead of sending.
        bar->setSending(false);
        bar->setAbilitata(true);
        QTest::keyClick(bar->field(), Qt::Key_Return, Qt::ShiftModifier);
        EXPECT_EQ(*sent, c.sends ? 2 : 0);
        EXPECT_TRUE(bar->text().contains(QLatin1Char('\n')));
        delete bar;
    }
}

} // namespace

} // namespace vel_agent_parts_test
