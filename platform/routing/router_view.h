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
//
// A push or a pop that changes the top of one level slides (see PageTransition): the pushed
// page comes in from the right while the page under it moves a third of a width toward the
// left, and a pop runs the same slide backwards, kTransitionDuration each way (at once
// under reduced motion). Any other change of the stack, or a change while a slide runs, shows
// its result at once.
//
// The back gesture: an edge swipe drives the pop of the top page by hand. startBackGesture()
// puts both pages on screen at a progress (1 = the top page fully shown) and the view reports
// a user gesture in progress; updateBackGesture() moves them with the finger; commit pops the
// top page, which finishes sliding out, and cancel slides it back. The view reports the user
// gesture until the slide that follows has ended or userGestureStopped() is called.

#include <QPointer>
#include <QWidget>

#include <chrono>
#include <vector>

class QStackedWidget;

namespace velplat {

class PageTransition;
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

    static constexpr std::chrono::milliseconds kTransitionDuration{350};

    // The widget of the top page, or null while the stack is empty.
    QWidget* currentPage() const;

    // Whether a slide (of a push, a pop or a back gesture) is on screen.
    bool transitionRunning() const;
    // Whether the top page may be dragged away now: the router can pop, no slide runs and no
    // user gesture is in progress.
    bool popGestureEnabled() const;
    bool userGestureInProgress() const { return m_userGesture; }

    // Starts the back gesture at `progress`; `mirrored` when it began at the right edge, so
    // the pages slide the other way. False (and nothing happens) unless popGestureEnabled().
    bool startBackGesture(double progress, bool mirrored);
    // Each does nothing when no back gesture runs.
    void updateBackGesture(double progress);
    void commitBackGesture();
    void cancelBackGesture();
    // The gesture's owner is done with it: a back gesture still open ends where it is, without
    // popping, and the view no longer reports a user gesture.
    void userGestureStopped();

private:
    struct Item;
    struct Slot;
    struct Level;

    void sync();
    void reconcile(QStackedWidget* host, std::vector<Item>& items, const std::vector<Slot>& slots);
    // The level a pop of the top page would change, with the page leaving and the one beneath.
    bool popLevel(Level& level) const;
    bool canSlide(QStackedWidget* host) const;
    void startTransition(QStackedWidget* host, QPixmap upper, QPixmap under, double from);
    void finishBackGesture(double target);
    void endTransition();
    void setUserGesture(bool inProgress, bool mirrored = false);
    Item build(const Slot& slot);
    static void discardAreas(const Item& item);
    static void deleteItems(std::vector<Item>& items);
    QWidget* buildPage(const RouterPage& page);
    QWidget* buildError(const RouterPage& page, std::exception_ptr error);

    QPointer<Router> m_router;
    QStackedWidget* m_stack = nullptr;
    std::vector<Item> m_items;
    bool m_syncing = false;
    bool m_dirty = false;
    // Set by reconcile when a level gained or lost a widget.
    bool m_changed = false;
    QPointer<PageTransition> m_transition;
    // The running back gesture owns m_transition; a commit keeps it across its own pop.
    bool m_backGesture = false;
    bool m_keepTransition = false;
    // m_transition is the slide after a committed or cancelled gesture.
    bool m_finishingGesture = false;
    bool m_userGesture = false;
    bool m_mirrored = false;
};

// The top-level widget dialogs are shown over: the window of the most recently created
// RouterView that is still alive, or null.
QWidget* rootNavigator();

} // namespace velplat
