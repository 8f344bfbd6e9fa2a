#include "popup_fixture.h"

#include "vel_canvas_ui/features/design/zone/zone_coperte.h"
#include "vel_canvas_ui/widgets/popup/carta_popup.h"
#include "vel_canvas_ui/widgets/popup/settings_popup_card.h"
#include "vel_canvas_ui/widgets/popup/sposta_carta.h"
#include "vel_canvas_ui/widgets/popup/testata_popup.h"

#include <QLabel>
#include <QWindow>

namespace carte_popup_test {

namespace {

using veltest::PopupKitTest;

velui::CartaPopup* cartaConTestata()
{
    velui::CartaPopupDati dati;
    dati.child = new QLabel(QStringLiteral("corpo"));
    dati.title = QStringLiteral("Carta");
    dati.width = 240;
    return new velui::CartaPopup(std::move(dati));
}

void trascinaTestata(QWidget* root, QWidget* header, QPoint movement)
{
    QWindow* window = root->windowHandle();
    const QPoint at = header->mapTo(root, QPoint(30, 10));
    QTest::mousePress(window, Qt::LeftButton, {}, at);
    QTest::mouseMove(window, at + movement);
    QTest::mouseRelease(window, Qt::LeftButton, {}, at + movement);
}

TEST_F(PopupKitTest, AMovedCardKeepsInsideAndTheNextWrapperOfItsKeyStartsThere)
{
    auto* wrapper = new velui::SpostaCarta(QStringLiteral("carta_spostata"), cartaConTestata(), page);
    wrapper->setGeometry(100, 100, 240, 160);
    wrapper->show();
    auto* header = wrapper->findChild<velui::TestataPopup*>();
    ASSERT_NE(header, nullptr);

    trascinaTestata(root(), header, QPoint(50, 40));
    EXPECT_EQ(wrapper->offset(), QPoint(50, 40));
    EXPECT_EQ(wrapper->pos(), QPoint(150, 140));

    // The placer moving the card keeps the offset on top of the new place.
    wrapper->move(200, 100);
    EXPECT_EQ(wrapper->pos(), QPoint(250, 140));

    trascinaTestata(root(), header, QPoint(-5000, 0));
    EXPECT_EQ(wrapper->pos().x(), 8);
    const QPoint kept = wrapper->offset();
    delete wrapper;

    auto* again = new velui::SpostaCarta(QStringLiteral("carta_spostata"), cartaConTestata(), page);
    again->setGeometry(200, 100, 240, 160);
    again->show();
    EXPECT_EQ(again->offset(), kept);
    EXPECT_EQ(again->pos(), QPoint(200, 100) + kept);
}

TEST_F(PopupKitTest, TheSettingsCardCoversItsAreaAndClosesFromItsHeader)
{
    int closed = 0;
    auto* card = new velui::SettingsPopupCard(QStringLiteral("Impostazioni"), QString(), [&closed]() { ++closed; },
                                              new QLabel(QStringLiteral("corpo")), page);
    card->setGeometry(40, 60, 300, 400);
    card->show();
    EXPECT_TRUE(card->carta()->fills());
    EXPECT_TRUE(velui::ZoneCoperte::rettangoli().contains(QRect(page->mapToGlobal(QPoint(40, 60)), QSize(300, 400))));
    click(QStringLiteral("popup_spostabile_chiudi"));
    EXPECT_EQ(closed, 1);
    delete card;
    EXPECT_TRUE(velui::ZoneCoperte::rettangoli().isEmpty());
}

} // namespace

} // namespace carte_popup_test
