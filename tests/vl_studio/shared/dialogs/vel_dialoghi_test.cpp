#include "dialoghi_fixture.h"

#include "vel_kit/theme/vel_aspetto_nuovo.h"
#include "vel_kit/theme/vel_colors.h"
#include "vl_studio/shared/kit/vel_panel.h"
#include "vel_kit/dialogs/vel_dialog_shell.h"
#include "vel_kit/dialogs/vel_tasti.h"
#include "vl_studio/shared/kit/vel_info_button.h"

#include "platform/async/delay.h"

#include <QLabel>

namespace vel_dialoghi_test {

namespace {

using veltest::DialoghiTest;

enum class Gesto { conferma, annulla, fuori, escape };


TEST_F(DialoghiTest, ConfirmIsTrueOnlyWhenConfirmed)
{
    const struct {
        const char* name;
        Gesto gesto;
        bool answer;
    } cases[] = {{"confirm", Gesto::conferma, true},
                 {"cancel", Gesto::annulla, false},
                 {"click outside", Gesto::fuori, false},
                 {"escape", Gesto::escape, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto run = avvia(vl::showVelConfirm(root(), QStringLiteral("Eliminare?"), QStringLiteral("Non si torna indietro.")));
        ASSERT_NE(waitFor(QStringLiteral("vel_conferma_si")), nullptr);
        switch (c.gesto) {
        case Gesto::conferma: click(QStringLiteral("vel_conferma_si")); break;
        case Gesto::annulla: click(QStringLiteral("vel_conferma_no")); break;
        case Gesto::fuori: clickOutside(); break;
        case Gesto::escape: pressEscape(); break;
        }
        ASSERT_TRUE(veltest::waitUntil([&] { return run->done; }));
        EXPECT_EQ(*run->value, c.answer);
        EXPECT_EQ(barriers(), 0);
    }
}

TEST_F(DialoghiTest, MainButtonIsRedOnlyForTheDestructiveRed)
{
    const struct {
        std::optional<QRgb> accent;
        bool destructive;
        bool red;
    } cases[] = {{std::nullopt, false, false}, {0xFF22C55E, false, false}, {0xFFEF4444, false, true},
                 {std::nullopt, true, true}};
    for (const auto& c : cases) {
        auto run = avvia(vl::showVelConfirm(root(), QStringLiteral("T"), QStringLiteral("M"),
                                            {.destructive = c.destructive, .accentColor = c.accent}));
        auto* confirm = waitFor<vl::VelTastoPopup>(QStringLiteral("vel_conferma_si"));
        ASSERT_NE(confirm, nullptr);
        EXPECT_EQ(confirm->fillColour(), c.red ? vl::kVelRosso : vl::velAccent(confirm));
        click(QStringLiteral("vel_conferma_no"));
        ASSERT_TRUE(veltest::waitUntil([&] { return run->done; }));
    }
}

TEST_F(DialoghiTest, ShellShowsTheIconOnlyInTheClassicLook)
{
    for (bool nuovo : {false, true}) {
        SCOPED_TRACE(nuovo);
        auto* context = nuovo ? static_cast<QWidget*>(new vl::VelAspettoNuovo(nullptr, root())) : root();
        auto run = avviaVuoto(vl::showVelInfoDialog(context, QStringLiteral("Info"), QStringLiteral("Testo"),
                                                    {.icon = QStringLiteral("info")}));
        auto* shell = waitFor<vl::VelDialogShell>(QStringLiteral("vel_dialog_shell"));
        ASSERT_NE(shell, nullptr);
        EXPECT_EQ(shell->showsIcon(), !nuovo);
        EXPECT_EQ(find(QStringLiteral("vel_dialog_icona"))->isVisible(), !nuovo);
        auto* ok = find<vl::VelTastoPopup>(QStringLiteral("vel_info_ok"));
        EXPECT_EQ(ok->text(), nuovo ? QStringLiteral("common.got_it") : QStringLiteral("common.ok"));
        click(QStringLiteral("vel_info_ok"));
        ASSERT_TRUE(veltest::waitUntil([&] { return run->done; }));
        if (nuovo)
            delete context;
    }
}

TEST_F(DialoghiTest, ContentDialogWithoutCloseLabelHasACloseButtonAndNoActions)
{
    for (bool withLabel : {false, true}) {
        SCOPED_TRACE(withLabel);
        auto* content = new QLabel(QStringLiteral("Contenuto"));
        auto run = avviaVuoto(vl::showVelContentDialog(
            root(), QStringLiteral("Dettagli"), content,
            {.closeLabel = withLabel ? QStringLiteral("Chiudi") : QString()}));
        auto* shell = waitFor<vl::VelDialogShell>(QStringLiteral("vel_dialog_shell"));
        ASSERT_NE(shell, nullptr);
        EXPECT_EQ(shell->hasActions(), withLabel);
        EXPECT_EQ(shell->showsCloseButton(), !withLabel);
        EXPECT_TRUE(shell->hasBody());
        click(withLabel ? QStringLiteral("vel_contenuto_chiudi") : QStringLiteral("vel_modulo_chiudi"));
        ASSERT_TRUE(veltest::waitUntil([&] { return run->done; }));
    }
}

TEST_F(DialoghiTest, ShellWithoutMessageOrActionsDrawsNeither)
{
    vl::VelDialogShell shell({QStringLiteral("Solo titolo")});
    EXPECT_FALSE(shell.hasBody());
    EXPECT_FALSE(shell.hasActions());
}

TEST_F(DialoghiTest, FormDialogTellsDismissalFromCancel)
{
    const struct {
        const char* name;
        Gesto gesto;
        std::optional<bool> answer;
    } cases[] = {{"confirm", Gesto::conferma, true},
                 {"cancel", Gesto::annulla, false},
                 {"click outside", Gesto::fuori, std::nullopt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto run = avvia(vl::showVelFormDialog(root(), QStringLiteral("Nome"), new QLineEdit, {.maxWidth = 300}));
        auto* panel = waitFor<vl::VelPanelSurface>(QStringLiteral("vel_popup"));
        ASSERT_NE(panel, nullptr);
        // Below 440 the panel is still asked for 440, which snaps to 420.
        EXPECT_EQ(panel->panelWidth(), 420);
        switch (c.gesto) {
        case Gesto::conferma: click(QStringLiteral("vel_modulo_conferma")); break;
        case Gesto::annulla: click(QStringLiteral("vel_modulo_annulla")); break;
        default: clickOutside(); break;
        }
        ASSERT_TRUE(veltest::waitUntil([&] { return run->done; }));
        EXPECT_EQ(*run->value, c.answer);
    }
}

TEST_F(DialoghiTest, FormDialogStaysOpenUntilOnConfirmSaysYes)
{
    int asked = 0;
    bool allow = false;
    std::function<QCoro::Task<bool>()> check = [&]() -> QCoro::Task<bool> {
        ++asked;
        co_return allow;
    };
    auto run = avvia(vl::showVelFormDialog(root(), QStringLiteral("Nome"), new QLineEdit, {.onConfirm = check}));
    click(QStringLiteral("vel_modulo_conferma"));
    ASSERT_TRUE(veltest::waitUntil([&] { return asked == 1; }));
    // The check answered at once; with reduced motion a close it let through would end on
    // posted turns, all delivered here.
    veltest::processPostedEvents();
    EXPECT_FALSE(run->done);
    EXPECT_EQ(barriers(), 1);
    allow = true;
    click(QStringLiteral("vel_modulo_conferma"));
    ASSERT_TRUE(veltest::waitUntil([&] { return run->done; }));
    EXPECT_EQ(*run->value, std::optional<bool>(true));
}

TEST_F(DialoghiTest, UntilGoneAnswersAfterTheDialogLeft)
{
    std::function<QWidget*(velplat::ModalController<int>&)> build = [](velplat::ModalController<int>& dialog) {
        auto* button = new vl::VelTastoPopup(QStringLiteral("Sette"), vl::VelTastoPopup::Tipo::pieno, std::nullopt, 0,
                                             QStringLiteral("sette"));
        QObject::connect(button, &QAbstractButton::clicked, button, [&dialog]() { dialog.close(7); });
        return new vl::VelDialogShell({QStringLiteral("Numero"), {}, nullptr, {}, {button}});
    };
    auto run = avvia(vl::showVelDialogUntilGone<int>(root(), build));
    click(QStringLiteral("sette"));
    bool goneFirst = false;
    ASSERT_TRUE(veltest::waitUntil([&] {
        if (run->done)
            goneFirst = barriers() == 0;
        return run->done;
    }));
    EXPECT_TRUE(goneFirst);
    EXPECT_EQ(run->value->value_or(0), 7);
}

TEST_F(DialoghiTest, WaitingConfirmationRetriesAfterAFailureAndCannotBeLeftWhileBusy)
{
    int calls = 0;
    bool release = false;
    std::function<QCoro::Task<bool>()> action = [&]() -> QCoro::Task<bool> {
        ++calls;
        if (calls == 1)
            co_return false;
        if (calls == 2)
            throw std::runtime_error("rete giù");
        while (!release) {
            QCoro::Task<> pause = velplat::delay(std::chrono::milliseconds(5));
            co_await std::move(pause);
        }
        co_return true;
    };
    auto run = avvia(vl::showVelConfirmConAttesa(root(), QStringLiteral("Annullare?"), QStringLiteral("Rimborso"),
                                                 QStringLiteral("Vai"), QStringLiteral("Attendi"),
                                                 QStringLiteral("Non riuscito"), action));
    auto* go = waitFor<vl::VelTastoPopup>(QStringLiteral("vel_conferma_vai"));
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->text(), QStringLiteral("Vai"));
    for (int attempt = 1; attempt <= 2; ++attempt) {
        click(QStringLiteral("vel_conferma_vai"));
        ASSERT_TRUE(veltest::waitUntil([&] { return find(QStringLiteral("vel_conferma_errore"))->isVisible(); }));
        EXPECT_EQ(go->text(), QStringLiteral("common.retry"));
        EXPECT_TRUE(go->isEnabled());
    }
    click(QStringLiteral("vel_conferma_vai"));
    ASSERT_TRUE(veltest::waitUntil([&] { return find(QStringLiteral("vel_conferma_attesa"))->isVisible(); }));
    EXPECT_FALSE(go->isEnabled());
    EXPECT_FALSE(find<QAbstractButton>(QStringLiteral("vel_conferma_annulla"))->isEnabled());
    clickOutside();
    pressEscape();
    // Click and key are delivered at once; with reduced motion a close they started would end
    // on posted turns, all delivered here.
    veltest::processPostedEvents();
    EXPECT_FALSE(run->done);
    EXPECT_EQ(barriers(), 1);
    release = true;
    ASSERT_TRUE(veltest::waitUntil([&] { return run->done; }));
    EXPECT_TRUE(*run->value);
}

TEST_F(DialoghiTest, InfoButtonOpensTheInformationDialog)
{
    auto* info = new vl::VelInfoButton(QStringLiteral("Perché"), QStringLiteral("Spiegazione"), root());
    info->setGeometry(300, 20, 24, 24);
    info->show();
    QTest::mouseClick(info, Qt::LeftButton);
    auto* message = waitFor<QLabel>(QStringLiteral("vel_dialog_messaggio"));
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->text(), QStringLiteral("Spiegazione"));
    click(QStringLiteral("vel_info_ok"));
    EXPECT_TRUE(veltest::waitUntil([&] { return barriers() == 0; }));
}

} // namespace

} // namespace vel_dialoghi_test
