#include "vl_studio/shared/navigation/indietro_dentro.h"

#include "platform/routing/router.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace indietro_dentro_test {

namespace {

std::unique_ptr<velplat::Router> routerSuA()
{
    std::vector<velplat::Route> routes;
    routes.push_back(velplat::Route{.path = QStringLiteral("/a"),
                                    .builder = [](const velplat::RouteState&) -> QWidget* { return new QWidget; }});
    auto router = std::make_unique<velplat::Router>(velplat::RouteTable(std::move(routes)));
    router->go(QStringLiteral("/a"));
    return router;
}

TEST(IndietroDentro, AnActiveShownViewTakesTheBackStepAndThePageStays)
{
    QWidget window;
    int indietro = 0;
    new vl::IndietroDentro(true, [&] { ++indietro; }, new QLabel(QStringLiteral("level 2")), &window);
    window.show();
    const auto router = routerSuA();

    EXPECT_TRUE(vl::ritornoDentroLaSezione(&window, router.get()));
    EXPECT_EQ(indietro, 1);
    EXPECT_EQ(router->currentLocation(), QStringLiteral("/a"));
}

TEST(IndietroDentro, InactiveHiddenOrElsewhereLeavesTheBackStepToTheRouter)
{
    struct Caso {
        const char* nome;
        bool attivo;
        bool mostrato;
        bool stessaFinestra;
    } casi[] = {
        {"inactive", false, true, true},
        {"hidden", true, false, true},
        {"another window", true, true, false},
    };
    for (const Caso& caso : casi) {
        QWidget window;
        QWidget other;
        int indietro = 0;
        auto* dentro = new vl::IndietroDentro(caso.attivo, [&] { ++indietro; }, nullptr,
                                              caso.stessaFinestra ? &window : &other);
        window.show();
        if (caso.mostrato)
            other.show();
        else
            dentro->hide();
        const auto router = routerSuA();
        EXPECT_FALSE(vl::ritornoDentroLaSezione(&window, router.get())) << caso.nome << ": nothing to pop";
        router->push(QStringLiteral("/a"));
        EXPECT_TRUE(vl::ritornoDentroLaSezione(&window, router.get())) << caso.nome << ": the pushed page pops";
        EXPECT_EQ(router->stack().size(), 1) << caso.nome;
        EXPECT_EQ(indietro, 0) << caso.nome;
    }
}

} // namespace

} // namespace indietro_dentro_test
