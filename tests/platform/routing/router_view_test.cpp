#include "platform/routing/route_error.h"
#include "platform/routing/router.h"
#include "platform/routing/router_view.h"

#include "tests/support/test_support.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace router_view_test {

using namespace velplat;

namespace {

// Counts how often each page and shell is built, so tests can tell a kept widget from a rebuilt one.
struct Builds {
    QMap<QString, int> count;

    PageBuilder page(const QString& name)
    {
        return [this, name](const RouteState& state) -> QWidget* {
            ++count[name];
            auto* label = new QLabel(state.location);
            label->setObjectName(QStringLiteral("page:") + name);
            return label;
        };
    }

    ShellBuilder shell(const QString& name)
    {
        return [this, name](const RouteState&, QWidget* area) -> QWidget* {
            ++count[name];
            auto* shell = new QWidget;
            shell->setObjectName(QStringLiteral("shell:") + name);
            auto* layout = new QVBoxLayout(shell);
            layout->addWidget(new QLabel(name));
            layout->addWidget(area);
            return shell;
        };
    }
};

class RoutingRouterView : public testing::Test {
protected:
    RoutingRouterView()
    {
        router = std::make_unique<Router>(RouteTable({
            Route{.path = "/login", .builder = builds.page("login")},
            Route{.path = "/artist", .builder = builds.page("artist"), .routes = {
                Route{.path = "chat/:id", .builder = builds.page("chat")},
            }},
            Route{.path = "/broken", .builder = [](const RouteState&) -> QWidget* { throw std::runtime_error("cannot build"); }},
            Route{.path = "/null", .builder = [](const RouteState&) -> QWidget* { return nullptr; }},
            ShellRoute{.builder = builds.shell("app"), .routes = {
                Route{.path = "/", .builder = builds.page("overview")},
                Route{.path = "/finance", .builder = builds.page("finance")},
                Route{.path = "/channels", .builder = builds.page("channels")},
                ShellRoute{.builder = builds.shell("studio"), .routes = {
                    Route{.path = "/studio/a", .builder = builds.page("studioA")},
                    Route{.path = "/studio/b", .builder = builds.page("studioB")},
                }},
            }},
        }));
        view = std::make_unique<RouterView>(router.get());
        view->resize(400, 300);
        view->show();
    }

    QWidget* find(const QString& name) const { return view->findChild<QWidget*>(name); }

    static bool deleted(const QPointer<QWidget>& widget)
    {
        return veltest::waitUntil([&] { return widget.isNull(); });
    }

    Builds builds;
    std::unique_ptr<Router> router;
    std::unique_ptr<RouterView> view;
};

TEST_F(RoutingRouterView, ShowsTheTopPageAndDeletesPoppedPages)
{
    EXPECT_EQ(view->currentPage(), nullptr);
    router->go(QStringLiteral("/login"));
    QPointer<QWidget> login = view->currentPage();
    ASSERT_TRUE(login);
    EXPECT_EQ(login->objectName(), QStringLiteral("page:login"));
    EXPECT_TRUE(login->isVisible());

    router->push(QStringLiteral("/artist/chat/9"));
    QPointer<QWidget> chat = view->currentPage();
    ASSERT_TRUE(chat);
    EXPECT_EQ(chat->objectName(), QStringLiteral("page:chat"));
    EXPECT_EQ(static_cast<QLabel*>(chat.data())->text(), QStringLiteral("/artist/chat/9"));
    EXPECT_TRUE(chat->isVisible());
    EXPECT_FALSE(login->isVisible());
    EXPECT_EQ(builds.count.value(QStringLiteral("login")), 1);

    // The page below keeps its instance; the popped one is deleted.
    router->pop();
    EXPECT_EQ(view->currentPage(), login.data());
    EXPECT_TRUE(login->isVisible());
    EXPECT_TRUE(deleted(chat));
    EXPECT_EQ(builds.count.value(QStringLiteral("login")), 1);

    // replace swaps only the top page.
    router->push(QStringLiteral("/finance"));
    QPointer<QWidget> finance = view->currentPage();
    router->replace(QStringLiteral("/channels"));
    EXPECT_EQ(view->currentPage()->objectName(), QStringLiteral("page:channels"));
    EXPECT_TRUE(deleted(finance));
    EXPECT_TRUE(login);

    // go replaces everything.
    router->go(QStringLiteral("/artist/chat/3"));
    EXPECT_EQ(view->currentPage()->objectName(), QStringLiteral("page:chat"));
    EXPECT_TRUE(deleted(login));
    EXPECT_TRUE(find(QStringLiteral("page:artist")));
}

TEST_F(RoutingRouterView, KeepsPagesThatStayAndRebuildsThoseThatChange)
{
    router->go(QStringLiteral("/artist/chat/1"));
    QPointer<QWidget> artist = find(QStringLiteral("page:artist"));
    QPointer<QWidget> first = view->currentPage();

    router->go(QStringLiteral("/artist/chat/2"));
    EXPECT_EQ(find(QStringLiteral("page:artist")), artist.data());
    EXPECT_EQ(builds.count.value(QStringLiteral("artist")), 1);
    EXPECT_TRUE(deleted(first));
    EXPECT_EQ(static_cast<QLabel*>(view->currentPage())->text(), QStringLiteral("/artist/chat/2"));

    // The same location again is not rebuilt.
    router->go(QStringLiteral("/artist/chat/2"));
    EXPECT_EQ(builds.count.value(QStringLiteral("chat")), 2);
}

TEST_F(RoutingRouterView, PagesOfAShellShowInsideOneKeptShell)
{
    router->go(QStringLiteral("/finance"));
    QPointer<QWidget> shell = find(QStringLiteral("shell:app"));
    ASSERT_TRUE(shell);
    QPointer<QWidget> finance = view->currentPage();
    EXPECT_EQ(finance->objectName(), QStringLiteral("page:finance"));
    EXPECT_TRUE(shell->isAncestorOf(finance));
    EXPECT_TRUE(finance->isVisible());

    router->go(QStringLiteral("/channels"));
    ASSERT_TRUE(shell);
    EXPECT_EQ(find(QStringLiteral("shell:app")), shell.data());
    EXPECT_EQ(builds.count.value(QStringLiteral("app")), 1);
    EXPECT_TRUE(shell->isAncestorOf(view->currentPage()));
    EXPECT_TRUE(deleted(finance));

    // A page pushed inside the shell stacks inside it; one outside covers the shell.
    router->push(QStringLiteral("/"));
    EXPECT_TRUE(shell->isAncestorOf(view->currentPage()));
    router->push(QStringLiteral("/login"));
    EXPECT_FALSE(shell->isAncestorOf(view->currentPage()));
    EXPECT_FALSE(shell->isVisible());
    router->pop();
    EXPECT_TRUE(shell->isVisible());
    EXPECT_EQ(view->currentPage()->objectName(), QStringLiteral("page:overview"));
    EXPECT_EQ(builds.count.value(QStringLiteral("app")), 1);

    // Leaving the shell drops it with its pages.
    router->go(QStringLiteral("/login"));
    EXPECT_TRUE(deleted(shell));
}

// A shell that lays its area out again as it likes and hands it back when it goes.
class HandingBackShell : public QWidget {
public:
    explicit HandingBackShell(QWidget* area)
        : m_area(area)
    {
        setObjectName(QStringLiteral("shell:handing"));
        (new QVBoxLayout(this))->addWidget(area);
    }
    ~HandingBackShell() override
    {
        if (m_area)
            m_area->setParent(nullptr);
    }

private:
    QPointer<QWidget> m_area;
};

TEST(RoutingRouterViewShell, PagesOfAShellThatHandsItsAreaBackGoWithTheShell)
{
    Builds builds;
    Router router(RouteTable({
        Route{.path = "/login", .builder = builds.page("login")},
        ShellRoute{.builder = [](const RouteState&, QWidget* area) -> QWidget* { return new HandingBackShell(area); },
                   .routes = {Route{.path = "/", .builder = builds.page("overview")}}},
    }));
    auto view = std::make_unique<RouterView>(&router);
    view->show();

    router.go(QStringLiteral("/"));
    QPointer<QWidget> overview = view->currentPage();
    ASSERT_TRUE(overview);
    router.go(QStringLiteral("/login"));
    EXPECT_TRUE(veltest::waitUntil([&] { return overview.isNull(); })) << "leaving the shell drops its pages";

    router.go(QStringLiteral("/"));
    overview = view->currentPage();
    ASSERT_TRUE(overview);
    view.reset();
    EXPECT_TRUE(overview.isNull()) << "the view takes its shell's pages with it";
}

TEST_F(RoutingRouterView, NestedShellsKeepWhatStays)
{
    router->go(QStringLiteral("/studio/a"));
    QPointer<QWidget> outer = find(QStringLiteral("shell:app"));
    QPointer<QWidget> inner = find(QStringLiteral("shell:studio"));
    ASSERT_TRUE(outer && inner);
    EXPECT_TRUE(outer->isAncestorOf(inner));
    EXPECT_TRUE(inner->isAncestorOf(view->currentPage()));

    router->go(QStringLiteral("/studio/b"));
    ASSERT_TRUE(inner);
    EXPECT_EQ(find(QStringLiteral("shell:studio")), inner.data());
    EXPECT_EQ(view->currentPage()->objectName(), QStringLiteral("page:studioB"));
    EXPECT_TRUE(inner->isAncestorOf(view->currentPage()));

    // Moving to a page of the outer shell only drops the inner one.
    router->go(QStringLiteral("/finance"));
    EXPECT_TRUE(deleted(inner));
    EXPECT_EQ(find(QStringLiteral("shell:app")), outer.data());
    EXPECT_TRUE(outer->isAncestorOf(view->currentPage()));
    EXPECT_EQ(builds.count.value(QStringLiteral("app")), 1);
    EXPECT_EQ(builds.count.value(QStringLiteral("studio")), 1);
}

TEST_F(RoutingRouterView, ErrorsShowThroughTheErrorBuilder)
{
    QList<RouteState> errors;
    router->setErrorBuilder([&errors](const RouteState& state) -> QWidget* {
        errors.append(state);
        auto* label = new QLabel(state.errorMessage());
        label->setObjectName(QStringLiteral("custom_error"));
        return label;
    });
    struct Case {
        const char* location;
        const char* message;
    };
    const Case cases[] = {
        {"/nowhere", "no route for \"/nowhere\""},
        {"/broken", "cannot build"},
        {"/null", "route \"/null\" built no page"},
        {"bad", "a location must start with '/': \"bad\""},
    };
    for (const Case& c : cases) {
        errors.clear();
        router->go(QString::fromUtf8(c.location));
        ASSERT_EQ(errors.size(), 1) << c.location;
        EXPECT_EQ(errors.front().errorMessage(), QString::fromUtf8(c.message));
        QWidget* page = view->currentPage();
        ASSERT_TRUE(page);
        EXPECT_EQ(page->objectName(), QStringLiteral("custom_error"));
        EXPECT_TRUE(page->isVisible());
    }

    router->setRedirect([](const RouteState& state) -> std::optional<QString> {
        return state.path == QStringLiteral("/login") ? std::optional<QString>(QStringLiteral("/finance"))
                                                      : std::optional<QString>(QStringLiteral("/login"));
    });
    router->go(QStringLiteral("/channels"));
    EXPECT_EQ(static_cast<QLabel*>(view->currentPage())->text(),
              QStringLiteral("redirect loop: /channels -> /login -> /finance -> /login"));
}

TEST_F(RoutingRouterView, TheDefaultErrorPageNamesTheProblem)
{
    router->go(QStringLiteral("/nowhere"));
    auto* label = qobject_cast<QLabel*>(view->currentPage());
    ASSERT_TRUE(label);
    EXPECT_EQ(label->objectName(), QStringLiteral("vel_route_error"));
    EXPECT_EQ(label->text(), QStringLiteral("no route for \"/nowhere\""));
}

TEST_F(RoutingRouterView, APageMayNavigateFromItsOwnSignal)
{
    Router local(RouteTable({
        Route{.path = "/a", .builder = [&local](const RouteState&) -> QWidget* {
            auto* button = new QPushButton(QStringLiteral("next"));
            QObject::connect(button, &QPushButton::clicked, &local, [&local] { local.go(QStringLiteral("/b")); });
            return button;
        }},
        Route{.path = "/b", .builder = builds.page("b")},
    }));
    RouterView localView(&local);
    local.go(QStringLiteral("/a"));
    QPointer<QWidget> button = localView.currentPage();
    ASSERT_TRUE(qobject_cast<QPushButton*>(button.data()));
    static_cast<QPushButton*>(button.data())->click();
    EXPECT_EQ(localView.currentPage()->objectName(), QStringLiteral("page:b"));
    EXPECT_TRUE(deleted(button));
}

TEST_F(RoutingRouterView, RootNavigatorIsTheWindowOfTheLiveView)
{
    EXPECT_EQ(rootNavigator(), view->window());
    EXPECT_EQ(router->rootNavigatorHost(), view->window());

    QWidget window;
    auto* inner = new RouterView(router.get(), &window);
    EXPECT_EQ(rootNavigator(), &window);
    EXPECT_EQ(router->rootNavigatorHost(), &window);
    delete inner;
    EXPECT_EQ(rootNavigator(), nullptr);
    EXPECT_EQ(router->rootNavigatorHost(), nullptr);

    Router unseen{RouteTable()};
    EXPECT_EQ(unseen.rootNavigatorHost(), nullptr);
}

} // namespace

} // namespace router_view_test
