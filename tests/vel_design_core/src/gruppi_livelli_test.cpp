// Layer groups over a sheet's layer list.

#include "vel_design_core/src/gruppi_livelli.h"

#include <gtest/gtest.h>

namespace gruppi_livelli_test {

using namespace veldc;

namespace {

std::vector<DesignLayerPtr> layersABCD()
{
    std::vector<DesignLayerPtr> out;
    for (const char* name : {"A", "B", "C", "D"}) {
        DesignLayer::Options o;
        o.id = QString::fromLatin1(name);
        out.push_back(std::make_shared<DesignLayer>(QString::fromLatin1(name), o));
    }
    return out;
}

QString order(const std::vector<DesignLayerPtr>& layers)
{
    QString out;
    for (const auto& l : layers)
        out += l->id;
    return out;
}

} // namespace

TEST(GruppiLivelli, RaggruppaGathersWhereTheTopmostWas)
{
    struct Case {
        QSet<QString> ids;
        const char* expected;
    };
    const std::vector<Case> cases = {{{"A", "C"}, "BACD"}, {{"B", "D"}, "ACBD"}, {{}, "ABCD"}, {{"D"}, "ABCD"}};
    for (const Case& c : cases) {
        auto layers = layersABCD();
        layers[0]->opacitaGruppo = 0.3;
        const auto result = raggruppa(layers, c.ids, QStringLiteral("g"));
        EXPECT_EQ(order(result), c.expected);
        for (const auto& l : layers)
            EXPECT_EQ(l->effectiveGroupId().has_value(), c.ids.contains(l->id)) << c.expected;
        if (c.ids.contains("A"))
            EXPECT_EQ(layers[0]->opacitaGruppo, 1);
        else
            EXPECT_EQ(layers[0]->opacitaGruppo, 0.3);
    }
}

TEST(GruppiLivelli, MembersAndSettings)
{
    auto layers = layersABCD();
    layers[1]->groupId = QString();
    const auto grouped = raggruppa(layers, {"C", "D"}, QStringLiteral("g"));
    EXPECT_EQ(livelliDelGruppo(grouped, QStringLiteral("g")).size(), 2u);
    EXPECT_EQ(livelliDelGruppo(grouped, std::nullopt).size(), 2u); // A and B (empty id counts as none)
    EXPECT_TRUE(livelliDelGruppo(grouped, QStringLiteral("missing")).empty());

    impostaGruppo(grouped, QStringLiteral("g"), std::nullopt, 1.4);
    EXPECT_EQ(layers[2]->opacitaGruppo, 1);
    impostaGruppo(grouped, QStringLiteral("g"), std::nullopt, -0.2);
    EXPECT_EQ(layers[3]->opacitaGruppo, 0);
    impostaGruppo(grouped, QStringLiteral("g"), ImageBlendMode::multiply, std::nullopt);
    EXPECT_EQ(layers[3]->opacitaGruppo, 0);
    EXPECT_EQ(layers[3]->fusioneGruppo, ImageBlendMode::multiply);

    mostraGruppo(grouped, QStringLiteral("g"), false);
    EXPECT_FALSE(layers[2]->visible);
    EXPECT_TRUE(layers[0]->visible);
    mostraGruppo(grouped, QString(), false);
    EXPECT_TRUE(layers[0]->visible);

    sciogliGruppo(grouped, QStringLiteral("g"));
    EXPECT_FALSE(layers[2]->groupId);
    EXPECT_EQ(layers[3]->opacitaGruppo, 1);
    EXPECT_EQ(layers[3]->fusioneGruppo, ImageBlendMode::normal);
    EXPECT_EQ(order(grouped), "ABCD");
}

TEST(GruppiLivelli, GroupWithEffect)
{
    DesignLayer layer(QStringLiteral("x"));
    layer.opacitaGruppo = 0.5;
    EXPECT_FALSE(gruppoConEffetto(layer)); // no group
    layer.groupId = QStringLiteral("g");
    layer.opacitaGruppo = 0.99995;
    EXPECT_FALSE(gruppoConEffetto(layer));
    layer.opacitaGruppo = 0.9998;
    EXPECT_TRUE(gruppoConEffetto(layer));
    layer.opacitaGruppo = 1;
    layer.fusioneGruppo = ImageBlendMode::screen;
    EXPECT_TRUE(gruppoConEffetto(layer));
}

} // namespace gruppi_livelli_test
