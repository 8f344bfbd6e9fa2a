#pragma once
// Shows a Router's page stack as widgets.
//
// Each stack level is a QStackedWidget whose top widget is visible: the view's own level holds
// the pages outside any shell and one widget per shell; a shell's child area holds the pages
// (and inner shells) of its child routes. After each navigation the view compares the new stack
// with the widgets it has, level by level from the bottom: widgets for the same page (same
// route and location) or the same shell are kept as they are, the rest are deleted (later, so
// a page may navigate from its own signal handler) and the new ones built. So moving between
// two children of one shell keeps the shell instance and swaps only the child page.
//
// A builder that throws or returns null shows the error page in its place.

#include <QPointer>
#include <QWidget>

#include <vector>

class QStackedWidget;

namespace velplat {

class Router;
struct Route;
struct RouterPage;

class RouterView : public QWidget {
    Q_OBJECT

public:
    // Becomes the root navigator (see rootNavigator()) until it dies or another view is made.
    explicit RouterView(Router* router, QWidget* parent = nullptr);
    ~RouterView() override;

    Router* router() const { return m_router; }

    // The widget of the top page, or null while the stack is empty.
    QWidget* currentPage() const;

private:
    struct Item;
    struct Slot;

    void sync();
    void reconcile(QStackedWidget* host, std::vector<Item>& items, const std::vector<Slot>& slots);
    Item build(const Slot& slot);
    QWidget* buildPage(const RouterPage& page);
    QWidget* buildError(const RouterPage& page, std::exception_ptr error);

    QPointer<Router> m_router;
    QStackedWidget* m_stack = nullptr;
    std::vector<Item> m_items;
    bool m_syncing = false;
    bool m_dirty = false;
};

// The top-level widget dialogs are shown over: the window of the most recently created
// RouterView that is still alive, or null.
QWidget* rootNavigator();

} // namespace velplat
