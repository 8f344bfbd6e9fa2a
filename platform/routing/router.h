#pragma once
// The application's navigation: a stack of pages built from location strings.
//
// Every navigation (go, push, replace, refresh) resolves the location the same way:
//  1. parse it (Location) and match it against the route table;
//  2. run the top-level redirect with its state, whether or not a route matched;
//  3. run the redirects of the matched routes, outermost first;
//  4. a redirect that returns another location starts again at 1 with it; returning the
//     location being opened counts as letting it through.
// A location seen twice in one chain, or more redirects in a row than redirectLimit(), ends the
// chain with RedirectLoopError. A location that cannot be parsed, that matches no route, or whose
// redirect throws, becomes the error page: a page built by the error builder, whose state carries
// the exception. Navigation itself never throws, except when called from inside a redirect:
// redirects only compute locations, so that throws RouteError (the outer navigation then ends
// on the error page).
//
// The stack holds one entry per page. go() replaces it with the pages of the matched location:
// one per route of the match that has a builder, outermost first, each parent page at its own
// location ("/artist" below "/artist/chat/7") and without the navigation's extra. push() adds the page of the matched route alone,
// replace() swaps the top page for it, pop() drops the top page.
//
// A RouterView turns the stack into widgets; the Router itself builds none, so it can be
// driven without a window.

#include "platform/routing/location.h"
#include "platform/routing/route_state.h"
#include "platform/routing/route_table.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <any>
#include <vector>

class QWidget;

namespace velplat {

class RouterView;

// One page of the stack, as the view builds it.
struct RouterPage {
    QString location;
    RouteState state;
    // The route whose builder makes the page; null for the error page.
    const Route* route = nullptr;
    // The shell routes around the page, outermost first.
    std::vector<const Route*> shells;
};

class Router : public QObject {
    Q_OBJECT

public:
    static constexpr int kDefaultRedirectLimit = 5;

    explicit Router(RouteTable routes, QObject* parent = nullptr);
    ~Router() override;

    const RouteTable& routes() const { return m_routes; }

    // The guard run before every navigation; none lets everything through.
    void setRedirect(RouteRedirect redirect);
    // Builds the error page; the default one shows the error's message in a label named
    // "vel_route_error".
    void setErrorBuilder(PageBuilder builder);
    const PageBuilder& errorBuilder() const { return m_errorBuilder; }
    // How many redirects may follow one another in one navigation.
    void setRedirectLimit(int limit);
    int redirectLimit() const { return m_redirectLimit; }

    void go(const QString& location, std::any extra = {});
    void push(const QString& location, std::any extra = {});
    // Replaces the top page; with an empty stack it behaves like go().
    void replace(const QString& location, std::any extra = {});
    // Removes the top page; false when it is the only one (or there is none).
    bool pop();
    bool canPop() const { return m_pages.size() > 1; }
    // Runs the guard again on the current location (after a session change). When it ends on
    // the same page nothing changes; otherwise the stack is replaced as by go().
    void refresh();

    // The location of the top page; empty before the first navigation.
    QString currentLocation() const;
    // The state of the top page; a default state before the first navigation.
    RouteState currentState() const;
    // The locations of the stack, bottom first.
    QStringList stack() const;
    const std::vector<RouterPage>& pages() const { return m_pages; }

    // See RouteTable::namedLocation.
    QString namedLocation(const QString& name, const QMap<QString, QString>& pathParameters = {},
                          const QueryItems& query = {}) const;

    // The top-level widget dialogs are shown over: the window of this router's view, or null
    // while no view shows it.
    QWidget* rootNavigatorHost() const;

Q_SIGNALS:
    // The top page's location changed.
    void locationChanged(const QString& location);
    // The stack changed in any way (the view rebuilds from pages()).
    void stackChanged();

private:
    friend class RouterView;

    std::vector<RouterPage> resolve(const QString& location, const std::any& extra);
    RouteState stateFor(const Location& location, const RouteMatch* match, int stepIndex, const std::any& extra) const;
    RouterPage errorPage(const QString& location, std::exception_ptr error, const std::any& extra) const;
    void setPages(std::vector<RouterPage> pages);
    // push (a new top) or replace (the top) with the page of `location`.
    void putOnTop(const QString& location, std::any extra, bool replaceTop);
    void attachView(QWidget* view) { m_view = view; }

    RouteTable m_routes;
    RouteRedirect m_redirect;
    PageBuilder m_errorBuilder;
    int m_redirectLimit = kDefaultRedirectLimit;
    std::vector<RouterPage> m_pages;
    QPointer<QWidget> m_view;
    bool m_resolving = false;
};

} // namespace velplat
