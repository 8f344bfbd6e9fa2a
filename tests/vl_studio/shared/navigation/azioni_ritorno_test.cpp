#include "vl_studio/shared/navigation/azioni_ritorno.h"

#include "platform/routing/router.h"
#include "platform/routing/router_view.h"
#include "platform/ui/overlay_host.h"

#include "tests/support/task_wait.h"
#include "tests/support/test_support.h"

#include <QLabel>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace azioni_ritorno_test {

using namespace velplat;

namespace {

PageBuilder pagina(const QString& name)
{
    return [name](const RouteState& state) -> QWidget* {
        auto* label = new QLabel(state.location);
        label->setObjectName(QStringLiteral("page:") + name);
        return label;
    };
}

class AzioniRitorno : public testing::Test {
protected:
    AzioniRitorno()
    {
        router = std::make_unique<Router>(RouteTable({
            Route{.path = "/", .builder = pagina("overview")},
            Route{.path = "/calendar", .builder = pagina("calendar")},
            Route{.path = "/finance", .builder = pagina("finance")},
            Route{.path = "/conversations", .builder = pagina("conversations")},
        }));
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        view = new RouterView(router.get(), window.get());
        layout->addWidget(view);
        window->resize(500, 400);
        window->show();
    }

    ~AzioniRitorno() override
    {
        window.reset();
        router.reset();
    }

    std::unique_ptr<Router> router;
    std::unique_ptr<QWidget> window;
    RouterView* view = nullptr;
};

TEST_F(AzioniRitorno, BackPopsWhenItCanElseGoesToTheFallback)
{
    struct Caso {
        QStringList pushes;
        QString madre;
        QStringList stackAfter;
    };
    const Caso casi[] = {
        {{"/calendar", "/finance"}, QStringLiteral("/"), {"/calendar"}},
        {{"/calendar"}, QStringLiteral("/"), {"/"}},
        {{"/finance"}, QStringLiteral("/conversations"), {"/conversations"}},
    };
    for (const Caso& caso : casi) {
        router->go(caso.pushes.first());
        for (qsizetype i = 1; i < caso.pushes.size(); ++i)
            router->push(caso.pushes.at(i));
        QWidget* page = view->currentPage();
        ASSERT_NE(page, nullptr);
        vl::tornaIndietro(page, caso.madre);
        EXPECT_EQ(router->stack(), caso.stackAfter) << caso.pushes.join(QLatin1Char(',')).toStdString();
    }
}

TEST_F(AzioniRitorno, BackWithoutFallbackGoesToTheOverview)
{
    router->go(QStringLiteral("/finance"));
    vl::tornaIndietro(view->currentPage());
    EXPECT_EQ(router->currentLocation(), QStringLiteral("/"));
}

TEST_F(AzioniRitorno, OutsideARouterNothingMoves)
{
    router->go(QStringLiteral("/calendar"));
    router->push(QStringLiteral("/finance"));
    QLabel stray;
    EXPECT_EQ(vl::routerDi(&stray), nullptr);
    vl::tornaIndietro(&stray);
    vl::vaiChiudendoIPopup(&stray, QStringLiteral("/"));
    EXPECT_EQ(router->stack(), (QStringList{QStringLiteral("/calendar"), QStringLiteral("/finance")}));
    EXPECT_EQ(vl::routerDi(view->currentPage()), router.get());
}

TEST_F(AzioniRitorno, JumpClosesDialogsAndPopupsFirst)
{
    router->go(QStringLiteral("/calendar"));
    OverlayHost* host = OverlayHost::install(window.get());
    std::function<QWidget*(ModalController<int>&)> build = [](ModalController<int>&) {
        return new QLabel(QStringLiteral("dialog"));
    };
    QCoro::Task<std::optional<int>> first = host->showModal<int>(build);
    QCoro::Task<std::optional<int>> second = host->showModal<int>(build);
    ASSERT_EQ(host->modalCount(), 2);
    // A press-anchored pop-up over the top dialog.
    host->showPopup(new QLabel(QStringLiteral("menu")), QRect(10, 10, 20, 20));
    ASSERT_TRUE(host->hasPopup());

    vl::vaiChiudendoIPopup(view->currentPage(), QStringLiteral("/finance"));

    EXPECT_EQ(router->currentLocation(), QStringLiteral("/finance"));
    EXPECT_FALSE(host->hasPopup());
    // Dismissed, not answered.
    EXPECT_EQ(veltest::waitOrThrow(std::move(first)), std::nullopt);
    EXPECT_EQ(veltest::waitOrThrow(std::move(second)), std::nullopt);
    EXPECT_TRUE(veltest::waitUntil([&] { return host->modalCount() == 0; }));
}

} // namespace

} // namespace azioni_ritorno_test
