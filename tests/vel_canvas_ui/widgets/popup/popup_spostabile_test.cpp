#include "popup_fixture.h"

#include "vel_canvas_ui/widgets/popup/aperti_popup_spostabili.h"
#include "vel_canvas_ui/widgets/popup/mostra_popup_spostabile.h"
#include "vel_canvas_ui/widgets/popup/popup_spostabile.h"
#include "vel_canvas_ui/widgets/popup/un_popup_alla_volta.h"

#include <QLabel>
#include <QPushButton>
#include <QWindow>

namespace popup_spostabile_test {

namespace {

using veltest::PopupKitTest;

QWidget* corpoAlto(QWidget* parent, int height)
{
    auto* body = new QLabel(QStringLiteral("corpo"), parent);
    body->setFixedHeight(height);
    return body;
}

std::shared_ptr<velui::ManicoPopupSpostabile> apri(QWidget* context, const QString& key, QWidget* anchor = nullptr,
                                                   std::function<void()> onChiudi = {})
{
    velui::MostraPopupOpzioni opzioni;
    opzioni.ancora = anchor;
    opzioni.onChiudi = std::move(onChiudi);
    return velui::mostraPopupSpostabile(
        context, [](QWidget* parent) { return corpoAlto(parent, 120); }, key, QString(), QStringLiteral("Livelli"),
        280, opzioni);
}

int popupsOnScreen(QWidget* root)
{
    int shown = 0;
    for (auto* popup : root->findChildren<velui::PopupSpostabile*>())
        shown += popup->isVisible() ? 1 : 0;
    return shown;
}

TEST(PopupSpostabilePlacementTest, BesideTheAnchorOrCentredThenKeptInside)
{
    const struct {
        const char* name;
        QSize screen;
        std::optional<QRect> anchor;
        int height;
        int width;
        QPoint expected;
    } cases[] = {
        {"to the anchor's left", {1200, 800}, QRect(1000, 100, 40, 40), 200, 280, {710, 92}},
        {"no room on the left: 8 px margin", {1200, 800}, QRect(100, 4, 40, 40), 200, 280, {8, 8}},
        {"too low: kept 8 px above the bottom", {1200, 800}, QRect(1000, 700, 40, 40), 200, 280, {710, 592}},
        {"no anchor: centred", {1200, 800}, std::nullopt, 200, 280, {460, 300}},
        {"screen smaller than the card", {200, 150}, std::nullopt, 200, 280, {8, 8}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(velui::PopupSpostabile::posizioneIniziale(c.screen, c.anchor, c.height, c.width), c.expected)
            << c.name;
}

TEST_F(PopupKitTest, OpensBesideItsAnchorAndOnlyOncePerKey)
{
    auto* anchor = new QPushButton(QStringLiteral("tool"), page);
    anchor->setGeometry(1000, 100, 40, 40);
    anchor->show();
    auto first = apri(anchor, QStringLiteral("spostabile_ancora"), anchor);
    ASSERT_TRUE(first->aperto());
    auto* popup = first->entry();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->geometry().topLeft(), QPoint(710, 92));
    EXPECT_EQ(popup->width(), 280);
    EXPECT_TRUE(velui::ApertiPopupSpostabili::instance()->valore().contains(QStringLiteral("spostabile_ancora")));

    auto second = apri(anchor, QStringLiteral("spostabile_ancora"), anchor);
    EXPECT_EQ(second, first);
    EXPECT_EQ(popupsOnScreen(root()), 1);
    EXPECT_EQ(velui::ManicoPopupSpostabile::apertoPer(QStringLiteral("spostabile_ancora")), first);

    first->chiudi();
    EXPECT_FALSE(first->aperto());
    EXPECT_EQ(popupsOnScreen(root()), 0);
    EXPECT_FALSE(velui::ApertiPopupSpostabili::instance()->valore().contains(QStringLiteral("spostabile_ancora")));
}

TEST_F(PopupKitTest, DraggingTheHeaderMovesItAndTheNextOpenStartsThere)
{
    auto handle = apri(page, QStringLiteral("spostabile_trascina"));
    auto* popup = handle->entry();
    const QPoint start = popup->pos();
    auto* header = popup->findChild<QWidget*>(QStringLiteral("popup_spostabile_testata"));
    ASSERT_NE(header, nullptr);
    // The pointer moves in window coordinates: the header moves along under it.
    const QPoint grip(40, 10);
    QWindow* window = root()->windowHandle();
    QPoint at = header->mapTo(root(), grip);
    QTest::mousePress(window, Qt::LeftButton, {}, at);
    QTest::mouseMove(window, at + QPoint(-30, 25));
    QTest::mouseMove(window, at + QPoint(-100, 60));
    QTest::mouseRelease(window, Qt::LeftButton, {}, at + QPoint(-100, 60));
    EXPECT_EQ(popup->pos(), start + QPoint(-100, 60));

    // Dragged far past the edge, it stops 8 px inside.
    at = header->mapTo(root(), grip);
    QTest::mousePress(window, Qt::LeftButton, {}, at);
    QTest::mouseMove(window, at + QPoint(-900, 0));
    QTest::mouseRelease(window, Qt::LeftButton, {}, at + QPoint(-900, 0));
    EXPECT_EQ(popup->pos().x(), 8);
    const QPoint left = popup->pos();

    handle->chiudi();
    auto again = apri(page, QStringLiteral("spostabile_trascina"));
    EXPECT_EQ(again->entry()->pos(), left);
    // Another key still opens where it would.
    auto other = apri(page, QStringLiteral("spostabile_altro"));
    EXPECT_EQ(other->entry()->pos(), start);
}

TEST_F(PopupKitTest, CloseButtonAndBackTellTheCallerButClosingByCodeDoesNot)
{
    int told = 0;
    const auto onChiudi = [&told]() { ++told; };

    auto handle = apri(page, QStringLiteral("spostabile_chiudi"), nullptr, onChiudi);
    EXPECT_TRUE(handle->entry()->hasBackRegistration());
    EXPECT_EQ(controller->overlayCount(), 1);
    EXPECT_TRUE(controller->handleBack());
    EXPECT_FALSE(handle->aperto());
    EXPECT_EQ(told, 1);

    handle = apri(page, QStringLiteral("spostabile_chiudi"), nullptr, onChiudi);
    click(QStringLiteral("popup_spostabile_chiudi"));
    EXPECT_FALSE(handle->aperto());
    EXPECT_EQ(told, 2);

    handle = apri(page, QStringLiteral("spostabile_chiudi"), nullptr, onChiudi);
    velui::ManicoPopupSpostabile::chiudiTutti();
    EXPECT_FALSE(handle->aperto());
    EXPECT_EQ(told, 2);
    // A pop-up closed by code no longer answers Back.
    EXPECT_EQ(controller->overlayCount(), 0);
    EXPECT_FALSE(controller->handleBack());
    EXPECT_EQ(told, 2);
}

TEST_F(PopupKitTest, OpeningOneClosesEveryOtherEditorPopup)
{
    int ownerClosed = 0;
    int veilClosed = 0;
    QObject owner;
    velui::UnPopupAllaVolta::iscrivi(&owner, [&ownerClosed]() { ++ownerClosed; });
    auto* veil = new velui::VeloPopup([&veilClosed]() { ++veilClosed; }, page);
    veil->setGeometry(page->rect());

    auto first = apri(page, QStringLiteral("spostabile_primo"));
    EXPECT_EQ(ownerClosed, 1);
    EXPECT_EQ(veilClosed, 1);
    auto second = apri(page, QStringLiteral("spostabile_secondo"));
    EXPECT_FALSE(first->aperto());
    EXPECT_TRUE(second->aperto());
    EXPECT_EQ(popupsOnScreen(root()), 1);
    EXPECT_EQ(ownerClosed, 2);
    EXPECT_EQ(veilClosed, 1); // a veil closes once

    // Asking for the open key again closes nothing.
    apri(page, QStringLiteral("spostabile_secondo"));
    EXPECT_EQ(ownerClosed, 2);
    velui::UnPopupAllaVolta::cancella(&owner);
    velui::UnPopupAllaVolta::chiudiTutti();
    EXPECT_EQ(ownerClosed, 2);
    EXPECT_FALSE(second->aperto());
}

TEST_F(PopupKitTest, ShrinkingTheWindowKeepsThePopupInside)
{
    auto handle = apri(page, QStringLiteral("spostabile_stringi"));
    auto* popup = handle->entry();
    root()->resize(500, 300);
    ASSERT_TRUE(veltest::waitUntil([&] { return root()->width() == 500; }));
    const QRect inside = root()->rect().adjusted(8, 8, -8, -8);
    EXPECT_TRUE(inside.contains(popup->geometry())) << popup->geometry().x() << "," << popup->geometry().y();
    // The card is never taller than three quarters of the window less the margins.
    EXPECT_LE(popup->height(), int((300 - 16) * 0.75));
}

} // namespace

} // namespace popup_spostabile_test
