#include "vl_studio/shared/guide/posizione_carta_guida.h"

#include <gtest/gtest.h>

#include <optional>

namespace posizione_carta_guida_test {

struct Caso {
    const char* nome;
    QSize layer;
    int inset;
    std::optional<QRect> luce; // already grown
    int altezza;
    QRect atteso;
};

TEST(PosizioneCartaGuida, FollowsThePlacementRules)
{
    const Caso casi[] = {
        // Grown spotlight from y = 100 to 150: below it, at 150 + 12, 320 wide, centred on it.
        {"below", {1000, 800}, 0, QRect(400, 100, 200, 50), 170, {340, 162, 320, 170}},
        // Centred on a spotlight near the left edge: x clamped to 12.
        {"below clamped left", {1000, 800}, 0, QRect(0, 100, 40, 40), 170, {12, 152, 320, 170}},
        // Near the right edge: x clamped to W - w - 12.
        {"below clamped right", {1000, 800}, 0, QRect(960, 100, 40, 40), 170, {668, 152, 320, 170}},
        // No room below (760 + 12 + 190 >= 800): above, the card's bottom 12 above the spotlight.
        {"above", {1000, 800}, 0, QRect(400, 700, 200, 60), 170, {340, 518, 320, 170}},
        // No room below nor above: beside, on the right.
        {"beside right", {1000, 400}, 0, QRect(100, 150, 200, 200), 170, {312, 150, 320, 170}},
        // Beside, but the right side is too narrow: on the left, top clamped into [12, H - 190].
        {"beside left", {1000, 400}, 0, QRect(600, 5, 380, 390), 170, {268, 12, 320, 170}},
        // No spotlight: centred, 24 above the bottom inset.
        {"no spotlight", {1000, 800}, 10, std::nullopt, 170, {340, 596, 320, 170}},
        // From 600 wide the card keeps 320 and centres.
        {"narrow wide", {640, 800}, 0, std::nullopt, 150, {160, 626, 320, 150}},
        // Compact: 12 from either side, 12 above the inset, whatever the spotlight.
        {"compact", {599, 800}, 20, QRect(10, 10, 50, 50), 200, {12, 568, 575, 200}},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        EXPECT_EQ(vl::posizioneCartaGuida(caso.layer, caso.inset, caso.luce, caso.altezza), caso.atteso);
    }
}

} // namespace posizione_carta_guida_test
