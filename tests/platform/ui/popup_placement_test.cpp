#include "platform/ui/popup_placement.h"

#include <gtest/gtest.h>

namespace popup_placement_test {

namespace {

TEST(PopupPlacement, OpensLeftOfItsAnchorOrCentred)
{
    const struct {
        const char* name;
        QSize screen;
        std::optional<QRect> anchor;
        QSize size;
        QPoint expected;
    } cases[] = {
        {"anchored", {1400, 900}, QRect(1000, 100, 40, 40), {280, 200}, {710, 92}},
        {"centred without anchor", {1400, 900}, std::nullopt, {280, 200}, {560, 350}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(velplat::popupBesideAnchor(c.screen, c.anchor, c.size), c.expected) << c.name;
}

TEST(PopupPlacement, KeepsEightPixelsInsideTheScreen)
{
    const struct {
        const char* name;
        QPoint position;
        QSize size;
        QSize screen;
        QPoint expected;
    } cases[] = {
        {"inside stays", {710, 92}, {280, 200}, {1400, 900}, {710, 92}},
        {"past the left and top", {-50, -10}, {280, 200}, {1400, 900}, {8, 8}},
        {"past the right and bottom", {1300, 850}, {280, 200}, {1400, 900}, {1112, 692}},
        {"screen too small sticks to the margin", {100, 100}, {280, 200}, {250, 150}, {8, 8}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(velplat::popupKeptInside(c.position, c.size, c.screen), c.expected) << c.name;
}

} // namespace

} // namespace popup_placement_test
