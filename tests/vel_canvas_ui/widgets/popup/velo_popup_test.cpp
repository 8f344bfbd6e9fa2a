#include "popup_fixture.h"

#include "vel_canvas_ui/widgets/popup/popup_spostabile.h"
#include "vel_canvas_ui/widgets/popup/popup_trascinabile.h"

#include <QMouseEvent>
#include <QPushButton>
#include <QWindow>

#include <string>

namespace velo_popup_test {

namespace {

using veltest::PopupKitTest;

// A toolbar button that, like the editor's, ignores the press that has just closed a pop-up.
class TastoStrumento : public QPushButton {
public:
    using QPushButton::QPushButton;
    int presses = 0;
    int pressesThatClosed = 0;

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        ++presses;
        if (velui::VeloPopup::premutaHaChiuso(event))
            ++pressesThatClosed;
        QPushButton::mousePressEvent(event);
    }
};

TEST_F(PopupKitTest, TheFirstPressOutsideClosesTheVeilAndStillReachesItsTarget)
{
    auto* tool = new TastoStrumento(QStringLiteral("tool"), page);
    tool->setGeometry(1100, 100, 60, 40);
    tool->show();
    // The brush pop-up's stack: the veil fills it, the pop-up stands above the veil.
    auto* stack = new QWidget(root());
    stack->setGeometry(root()->rect());
    int closed = 0;
    auto* veil = new velui::VeloPopup([&closed]() { ++closed; }, stack);
    veil->setGeometry(stack->rect());
    auto* card = new QPushButton(QStringLiteral("card"), stack);
    card->setGeometry(300, 300, 200, 150);
    stack->show();
    // Let presses through the empty parts of the stack, as a transparent stack does.
    stack->setAttribute(Qt::WA_TransparentForMouseEvents);
    card->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    QWindow* window = root()->windowHandle();

    QTest::mouseClick(card, Qt::LeftButton);
    EXPECT_EQ(closed, 0);

    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(1120, 120));
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(tool->presses, 1);
    EXPECT_EQ(tool->pressesThatClosed, 1);
    EXPECT_TRUE(velui::VeloPopup::haPuntatoreDiChiusura());

    // The next press is an ordinary one: the veil is spent and the mark is gone.
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(1120, 121));
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(tool->presses, 2);
    EXPECT_EQ(tool->pressesThatClosed, 1);
    EXPECT_FALSE(velui::VeloPopup::haPuntatoreDiChiusura());
}

TEST_F(PopupKitTest, ClosingEveryVeilCallsEachOnceInOpeningOrder)
{
    std::string closed;
    new velui::VeloPopup([&closed]() { closed += "A"; }, page);
    auto* second = new velui::VeloPopup([&closed]() { closed += "B"; }, page);
    new velui::VeloPopup([&closed]() { closed += "C"; }, page);
    delete second; // a veil gone takes its action along
    velui::VeloPopup::chiudiTutti();
    velui::VeloPopup::chiudiTutti();
    EXPECT_EQ(closed, "AC");
}

TEST_F(PopupKitTest, TheDraggablePopupMovesOnlyFromItsHeaderBandAndSharesOneSlot)
{
    auto* stack = new QWidget(root());
    stack->setGeometry(root()->rect());
    auto* body = new QWidget;
    auto* popup = new velui::PopupTrascinabile(QStringLiteral("pennelli"), QPoint(100, 100), QSize(300, 240), body, stack);
    stack->show();
    EXPECT_EQ(popup->objectName(), QStringLiteral("popup-trascinabile-pennelli"));
    const QPoint start = popup->pos();
    QWindow* window = root()->windowHandle();

    // 45 px below the top is the body: no drag.
    QPoint at = popup->mapTo(root(), QPoint(50, 45));
    QTest::mousePress(window, Qt::LeftButton, {}, at);
    QTest::mouseMove(window, at + QPoint(40, 40));
    QTest::mouseRelease(window, Qt::LeftButton, {}, at + QPoint(40, 40));
    EXPECT_EQ(popup->pos(), start);

    at = popup->mapTo(root(), QPoint(50, 20));
    QTest::mousePress(window, Qt::LeftButton, {}, at);
    QTest::mouseMove(window, at + QPoint(40, 30));
    QTest::mouseRelease(window, Qt::LeftButton, {}, at + QPoint(40, 30));
    EXPECT_EQ(popup->pos(), start + QPoint(40, 30));
    ASSERT_TRUE(velui::PopupSpostabile::posizioneRicordata().has_value());
    EXPECT_EQ(*velui::PopupSpostabile::posizioneRicordata(), start + QPoint(40, 30));

    // Another draggable pop-up, whatever its id, opens in the same slot.
    auto* other = new velui::PopupTrascinabile(QStringLiteral("altro"), QPoint(10, 10), QSize(100, 100), nullptr, stack);
    EXPECT_EQ(other->pos(), start + QPoint(40, 30));
}

} // namespace

} // namespace velo_popup_test
