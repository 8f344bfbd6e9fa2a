#include "dialoghi_fixture.h"

#include "vel_kit/theme/vel_aspetto_nuovo.h"
#include "vl_studio/shared/kit/vel_chiudi_con_domanda.h"
#include "vl_studio/shared/kit/vel_panel.h"
#include "vl_studio/shared/kit/vel_trascina_per_chiudere.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace vel_panel_test {

namespace {

using veltest::DialoghiTest;

// A body with a text field ("corpo_campo", filled with `preset`) and a button answering
// "fatto" ("corpo_ok").
vl::VelPanelBuilder<QString> corpo(const QString& preset = {})
{
    return [preset](velplat::ModalController<QString>& panel) {
        auto* body = new QWidget;
        body->setObjectName(QStringLiteral("corpo"));
        auto* column = new QVBoxLayout(body);
        auto* field = new QLineEdit(preset, body);
        field->setObjectName(QStringLiteral("corpo_campo"));
        auto* ok = new QPushButton(QStringLiteral("OK"), body);
        ok->setObjectName(QStringLiteral("corpo_ok"));
        column->addWidget(field);
        column->addWidget(ok);
        QObject::connect(ok, &QPushButton::clicked, body, [&panel]() { panel.close(QStringLiteral("fatto")); });
        return body;
    };
}

TEST(VelPanelWidth, SnapsToAFewSizes)
{
    const struct {
        int requested;
        int snapped;
    } cases[] = {{400, 420}, {420, 420}, {440, 420}, {480, 420}, {490, 420}, {491, 560}, {520, 560},
                 {560, 560}, {640, 560}, {641, 720}, {720, 720}, {760, 720}, {999, 720}, {1000, 1000},
                 {1180, 1180}};
    for (const auto& c : cases)
        EXPECT_EQ(vl::velPanelWidth(c.requested), c.snapped) << c.requested;
}

TEST_F(DialoghiTest, WindowWidthChoosesFloatingPanelOrSheet)
{
    const struct {
        int windowWidth;
        bool floating;
    } cases[] = {{640, true}, {639, false}, {1000, true}, {420, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.windowWidth);
        root()->resize(c.windowWidth, 700);
        auto run = avvia(vl::showVelPanel<QString>(root(), corpo(), {.maxWidth = 491}));
        ASSERT_NE(waitFor(QStringLiteral("corpo")), nullptr);
        auto* floating = find<vl::VelPanelSurface>(QStringLiteral("vel_popup"));
        auto* sheet = find(QStringLiteral("vel_popup_telefono"));
        EXPECT_EQ(floating != nullptr, c.floating);
        EXPECT_EQ(sheet != nullptr, !c.floating);
        if (floating) {
            EXPECT_EQ(floating->panelRect().width(), 560);
        }
        if (sheet) {
            EXPECT_EQ(sheet->width(), c.windowWidth);
            EXPECT_LE(sheet->height(), int(700 * vl::kVelPanelMaxHeight));
            EXPECT_NE(find(QStringLiteral("vel_sheet_handle")), nullptr);
        }
        click(QStringLiteral("corpo_ok"));
        ASSERT_TRUE(veltest::waitUntil([&] { return run->done; }));
        EXPECT_EQ(run->value->value_or(QString()), QStringLiteral("fatto"));
    }
}

TEST_F(DialoghiTest, AnswerArrivesOnlyOnceThePanelHasGone)
{
    auto run = avvia(vl::showVelPanel<QString>(root(), corpo()));
    ASSERT_NE(waitFor(QStringLiteral("corpo_ok")), nullptr);
    bool panelGoneWhenAnswered = false;
    QTest::mouseClick(find<QPushButton>(QStringLiteral("corpo_ok")), Qt::LeftButton);
    EXPECT_FALSE(run->done);
    ASSERT_TRUE(veltest::waitUntil([&] {
        if (run->done)
            panelGoneWhenAnswered = find(QStringLiteral("corpo")) == nullptr || !find(QStringLiteral("corpo"))->isVisible();
        return run->done;
    }));
    EXPECT_TRUE(panelGoneWhenAnswered);
}

TEST_F(DialoghiTest, BarrierDismissibleDecidesOutsideClickAndEscape)
{
    for (bool dismissible : {true, false}) {
        SCOPED_TRACE(dismissible);
        auto run = avvia(vl::showVelPanel<QString>(root(), corpo(), {.barrierDismissible = dismissible}));
        ASSERT_NE(waitFor(QStringLiteral("corpo")), nullptr);
        clickOutside();
        pressEscape();
        veltest::waitUntil([&] { return run->done; }, std::chrono::milliseconds(100));
        EXPECT_EQ(run->done, dismissible);
        if (dismissible) {
            EXPECT_FALSE(run->value->has_value());
        } else {
            click(QStringLiteral("corpo_ok"));
            ASSERT_TRUE(veltest::waitUntil([&] { return run->done; }));
        }
    }
}

TEST_F(DialoghiTest, SempreNuovoShowsThePanelInTheNewLookOnly)
{
    auto run = avvia(vl::showVelPanel<QString>(root(), corpo(), {.sempreNuovo = true}));
    auto* body = waitFor(QStringLiteral("corpo"));
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(vl::VelAspetto::of(body).nuovo);
    EXPECT_FALSE(vl::VelAspetto::of(page).nuovo);
    pressEscape();
    ASSERT_TRUE(veltest::waitUntil([&] { return run->done; }));
}

// The close question: what the user did to the field, then how the close is asked for.
TEST_F(DialoghiTest, CloseAsksOnlyWhenTypedTextWouldBeLost)
{
    enum class Fatto { niente, scritto, scrittoECancellato, scrittoESalvato, presetSenzaToccare };
    const struct {
        const char* name;
        Fatto fatto;
        bool asks;
    } cases[] = {
        {"untouched", Fatto::niente, false},
        {"typed", Fatto::scritto, true},
        {"typed then deleted", Fatto::scrittoECancellato, false},
        {"typed then saved", Fatto::scrittoESalvato, false},
        {"filled by code, never focused", Fatto::presetSenzaToccare, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto run = avvia(vl::showVelPanel<QString>(root(), corpo(QStringLiteral("Anna"))));
        auto* field = waitFor<QLineEdit>(QStringLiteral("corpo_campo"));
        ASSERT_NE(field, nullptr);
        if (c.fatto != Fatto::niente && c.fatto != Fatto::presetSenzaToccare) {
            field->setFocus();
            QTest::keyClicks(field, QStringLiteral(" Rossi"));
            if (c.fatto == Fatto::scrittoECancellato) {
                for (int i = 0; i < 6; ++i)
                    QTest::keyClick(field, Qt::Key_Backspace);
            }
            if (c.fatto == Fatto::scrittoESalvato)
                vl::VelChiudiConDomanda::segnaSalvato(field);
        } else if (c.fatto == Fatto::presetSenzaToccare) {
            field->setText(QStringLiteral("altro"));
        }
        pressEscape();
        if (!c.asks) {
            ASSERT_TRUE(veltest::waitUntil([&] { return run->done; }));
            EXPECT_FALSE(run->value->has_value());
            continue;
        }
        ASSERT_NE(waitFor(QStringLiteral("vel_chiudi_domanda")), nullptr);
        // A second close attempt while the question is up opens no second question.
        vl::VelChiudiConDomanda* guard = find<vl::VelChiudiConDomanda>(QString());
        ASSERT_NE(guard, nullptr);
        EXPECT_FALSE(velplat::ModalLayer::of(guard)->attemptClose());
        EXPECT_EQ(root()->findChildren<QWidget*>(QStringLiteral("vel_chiudi_domanda")).size(), 1);
        // Staying keeps the panel and the text.
        click(QStringLiteral("vel_chiudi_domanda_resta"));
        ASSERT_TRUE(veltest::waitUntil([&] { return find(QStringLiteral("vel_chiudi_domanda")) == nullptr; }));
        EXPECT_FALSE(run->done);
        EXPECT_EQ(field->text(), QStringLiteral("Anna Rossi"));
        // A click outside the question also stays.
        velplat::ModalLayer::of(guard)->attemptClose();
        ASSERT_NE(waitFor(QStringLiteral("vel_chiudi_domanda")), nullptr);
        clickOutside();
        ASSERT_TRUE(veltest::waitUntil([&] { return find(QStringLiteral("vel_chiudi_domanda")) == nullptr; }));
        EXPECT_FALSE(run->done);
        // Leaving closes the panel with no answer.
        velplat::ModalLayer::of(guard)->attemptClose();
        click(QStringLiteral("vel_chiudi_domanda_esci"));
        ASSERT_TRUE(veltest::waitUntil([&] { return run->done; }));
        EXPECT_FALSE(run->value->has_value());
        EXPECT_EQ(barriers(), 0);
    }
}

TEST_F(DialoghiTest, PanelClosingItselfIsNeverAsked)
{
    auto run = avvia(vl::showVelPanel<QString>(root(), corpo()));
    auto* field = waitFor<QLineEdit>(QStringLiteral("corpo_campo"));
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("testo"));
    click(QStringLiteral("corpo_ok"));
    ASSERT_TRUE(veltest::waitUntil([&] { return run->done; }));
    EXPECT_EQ(run->value->value_or(QString()), QStringLiteral("fatto"));
}

TEST_F(DialoghiTest, SheetDragClosesWhenFarOrFastElseSpringsBack)
{
    const struct {
        const char* name;
        double drag;
        double speed;
        bool dismissible;
        bool closes;
        double offsetAfter;
    } cases[] = {
        {"short slow drag", 60, 0, true, false, 0},
        {"past the threshold", 81, 0, true, true, 0},
        {"short fling", 10, 701, true, true, 0},
        {"upwards never lifts", -40, 0, true, false, 0},
        {"not dismissible", 200, 900, false, false, 0},
    };
    root()->resize(600, 700);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto run = avvia(vl::showVelPanel<QString>(root(), corpo(), {.barrierDismissible = c.dismissible}));
        ASSERT_NE(waitFor(QStringLiteral("corpo")), nullptr);
        auto* drag = find<vl::VelTrascinaPerChiudere>(QString());
        ASSERT_NE(drag, nullptr);
        drag->trascina(c.drag);
        EXPECT_EQ(drag->offset(), c.dismissible ? std::max(0.0, c.drag) : 0.0);
        drag->rilascia(c.speed);
        veltest::waitUntil([&] { return run->done || (!drag->isReturning() && drag->offset() == 0); });
        EXPECT_EQ(run->done, c.closes);
        if (!c.closes) {
            EXPECT_EQ(drag->offset(), c.offsetAfter);
            click(QStringLiteral("corpo_ok"));
            ASSERT_TRUE(veltest::waitUntil([&] { return run->done; }));
        }
    }
}

TEST_F(DialoghiTest, DraggingASheetWithUnsavedTextAsksAndSpringsBack)
{
    root()->resize(600, 700);
    auto run = avvia(vl::showVelPanel<QString>(root(), corpo()));
    auto* field = waitFor<QLineEdit>(QStringLiteral("corpo_campo"));
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("bozza"));
    auto* drag = find<vl::VelTrascinaPerChiudere>(QString());
    drag->trascina(120);
    drag->rilascia(0);
    ASSERT_NE(waitFor(QStringLiteral("vel_chiudi_domanda")), nullptr);
    ASSERT_TRUE(veltest::waitUntil([&] { return drag->offset() == 0; }));
    EXPECT_FALSE(run->done);
    click(QStringLiteral("vel_chiudi_domanda_esci"));
    ASSERT_TRUE(veltest::waitUntil([&] { return run->done; }));
}

TEST_F(DialoghiTest, MouseDragOnTheSheetFollowsThePointer)
{
    root()->resize(600, 700);
    auto run = avvia(vl::showVelPanel<QString>(root(), corpo()));
    auto* ok = waitFor<QPushButton>(QStringLiteral("corpo_ok"));
    ASSERT_NE(ok, nullptr);
    auto* drag = find<vl::VelTrascinaPerChiudere>(QString());
    QWindow* window = root()->windowHandle();
    const QPoint start = ok->mapTo(root(), ok->rect().center());
    QTest::mousePress(window, Qt::LeftButton, {}, start);
    for (int step = 1; step <= 5; ++step)
        QTest::mouseMove(window, start + QPoint(0, step * 8));
    EXPECT_GT(drag->offset(), 20);
    QTest::mouseRelease(window, Qt::LeftButton, {}, start + QPoint(0, 40));
    // A drag is not a tap: the button gave no answer.
    veltest::waitUntil([&] { return run->done; }, std::chrono::milliseconds(100));
    if (run->done)
        EXPECT_FALSE(run->value->has_value());
    else
        EXPECT_TRUE(veltest::waitUntil([&] { return drag->offset() == 0; }));
}

} // namespace

} // namespace vel_panel_test
