#include "popup_fixture.h"

#include "vel_canvas_ui/widgets/popup/canvas_dialogs.h"
#include "vel_canvas_ui/widgets/popup/mostra_popup_spostabile.h"
#include "vel_canvas_ui/widgets/popup/popup_spostabile.h"

#include "platform/ui/modal_layer.h"
#include "tests/support/task_wait.h"
#include "vel_kit/theme/editor_app_theme.h"
#include "vel_kit/theme/vel_theme.h"

#include <QPushButton>

#include <stdexcept>

namespace canvas_dialogs_test {

namespace {

using veltest::PopupKitTest;

// A dialog with one button answering `value`; it records what it saw while being built.
struct Visto {
    QString text;
    QRgb surface = 0;
    velplat::ProviderContainer* container = nullptr;
};

velui::CanvasContenuto<int> dialogoUno(std::shared_ptr<Visto> seen)
{
    return [seen](velplat::ModalController<int>& controller, QWidget* ambito) -> QWidget* {
        seen->text = velui::CanvasI18n::of(ambito).t(QStringLiteral("migration.title"));
        seen->surface = vl::editor::velSurface(ambito);
        seen->container = velplat::findProviderScope(ambito);
        auto* button = new QPushButton(QStringLiteral("uno"), ambito);
        button->setObjectName(QStringLiteral("dialogo_uno"));
        QObject::connect(button, &QPushButton::clicked, button, [&controller]() { controller.close(1); });
        return button;
    };
}

bool isAbove(const QWidget* upper, const QWidget* lower)
{
    const QObjectList& siblings = upper->parentWidget()->children();
    return siblings.indexOf(const_cast<QWidget*>(upper)) > siblings.indexOf(const_cast<QWidget*>(lower));
}

TEST_F(PopupKitTest, ADialogOpenedFromInsideAPopupLiesAboveIt)
{
    QPointer<QPushButton> inside;
    auto handle = velui::mostraPopupSpostabile(
        page,
        [&inside](QWidget* parent) {
            inside = new QPushButton(QStringLiteral("apri"), parent);
            return inside.data();
        },
        QStringLiteral("dialogo_sopra"), QString(), QStringLiteral("Pop-up"), 280);
    ASSERT_TRUE(inside);
    EXPECT_TRUE(velui::inVoceOverlay(inside));
    EXPECT_FALSE(velui::inVoceOverlay(page));

    auto run = avvia(velui::showCanvasDialog<int>(inside, dialogoUno(std::make_shared<Visto>())));
    auto* button = waitFor<QPushButton>(QStringLiteral("dialogo_uno"));
    ASSERT_NE(button, nullptr);
    auto* layer = velplat::ModalLayer::of(button);
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(isAbove(layer, handle->entry()));
    // What the user sees at the pop-up's centre is the dialog's barrier, not the pop-up.
    QWidget* hit = root()->childAt(handle->entry()->geometry().center());
    EXPECT_TRUE(hit == layer || layer->isAncestorOf(hit));
    EXPECT_EQ(controller->retainedCount(), 1);

    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(veltest::waitUntil([&] { return run->done; }));
    EXPECT_EQ(run->value.value(), std::optional<int>(1));
    EXPECT_EQ(barriers(), 0);
    EXPECT_EQ(controller->retainedCount(), 0);
    EXPECT_TRUE(handle->aperto());
}

TEST_F(PopupKitTest, ContentSeesTheCallersThemeTextsAndContainer)
{
    auto* editor = new QWidget(page);
    auto* scope = new vl::VelTheme(editor);
    scope->setData(vl::editor::AppTheme::darkTheme());
    const QString previous = vl::S::assetsFolder();
    vl::S::setAssetsFolder(QStringLiteral(VEL_SOURCE_ASSETS));
    velui::CanvasI18n texts;
    veltest::waitOrThrow(texts.load(QStringLiteral("en")));
    vl::S::setAssetsFolder(previous);
    velui::CanvasI18n::setScope(editor, texts);
    auto seen = std::make_shared<Visto>();

    auto run = avvia(velui::showCanvasDialog<int>(editor, dialogoUno(seen)));
    ASSERT_NE(waitFor<QPushButton>(QStringLiteral("dialogo_uno")), nullptr);
    EXPECT_EQ(seen->text, texts.t(QStringLiteral("migration.title")));
    EXPECT_NE(seen->text, velui::CanvasI18n::of(page).t(QStringLiteral("migration.title")));
    EXPECT_EQ(seen->surface, vl::editor::velSurface(editor));
    EXPECT_NE(seen->surface, vl::editor::velSurface(root()));
    EXPECT_EQ(seen->container, velplat::findProviderScope(page));
    EXPECT_NE(seen->container, nullptr);
    velplat::ModalLayer::of(waitFor(QStringLiteral("dialogo_uno")))->requestClose();
    ASSERT_TRUE(veltest::waitUntil([&] { return run->done; }));
    EXPECT_FALSE(run->value.value().has_value());
}

TEST_F(PopupKitTest, TheRouteHoldIsReleasedWhenTheContentFails)
{
    velui::CanvasContenuto<int> failing = [](velplat::ModalController<int>&, QWidget*) -> QWidget* {
        throw std::runtime_error("build failed");
    };
    auto failed = std::make_shared<bool>(false);
    auto run = [](QWidget* context, velui::CanvasContenuto<int> builder,
                  std::shared_ptr<bool> out) -> QCoro::Task<> {
        const velui::CanvasDialogOpzioni opzioni;
        try {
            co_await velui::showCanvasDialog<int>(context, builder, opzioni);
        } catch (const std::runtime_error&) {
            *out = true;
        }
    };
    velplat::start(run(page, failing, failed));
    ASSERT_TRUE(veltest::waitUntil([&] { return *failed; }));
    EXPECT_EQ(controller->retainedCount(), 0);
    EXPECT_EQ(barriers(), 0);
}

TEST_F(PopupKitTest, AMenuAnswersTheChosenValueOrNothing)
{
    QList<velui::CanvasMenuVoce<QString>> entries{
        {QStringLiteral("dup"), QStringLiteral("Duplica"), QStringLiteral("menu_dup")},
        velui::CanvasMenuVoce<QString>::divisore(),
        {QStringLiteral("del"), QStringLiteral("Elimina"), QStringLiteral("menu_del")},
    };
    const struct {
        const char* press; // a menu row, or nothing for a press outside
        std::optional<QString> expected;
    } cases[] = {{"menu_del", QStringLiteral("del")}, {"menu_dup", QStringLiteral("dup")}, {nullptr, std::nullopt}};
    for (const auto& c : cases) {
        auto run = avvia(velui::showCanvasMenu<QString>(page, entries, QRect(600, 300, 10, 10)));
        ASSERT_NE(waitFor(QStringLiteral("menu_dup")), nullptr);
        EXPECT_EQ(controller->retainedCount(), 1);
        if (c.press)
            click(QString::fromLatin1(c.press));
        else
            QTest::mouseClick(root()->windowHandle(), Qt::LeftButton, {}, QPoint(5, 5));
        ASSERT_TRUE(veltest::waitUntil([&] { return run->done; }));
        EXPECT_EQ(run->value.value(), c.expected);
        EXPECT_EQ(controller->retainedCount(), 0);
        ASSERT_TRUE(veltest::waitUntil([&] { return barriers() == 0; }));
    }
}

} // namespace

} // namespace canvas_dialogs_test
