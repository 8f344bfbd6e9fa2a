#include "platform/routing/router_view.h"

#include "platform/routing/page_transition.h"
#include "platform/routing/route_error.h"
#include "platform/routing/router.h"
#include "platform/ui/motion.h"

#include <QDebug>
#include <QLabel>
#include <QScopedValueRollback>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <utility>

namespace velplat {

namespace {

QPointer<RouterView> g_rootView;

void discard(QStackedWidget* host, QWidget* widget)
{
    if (!widget)
        return;
    // Out of the tree at once, so lookups by name see only live pages; deleted later because
    // the page may be the sender of the signal that navigated away from it.
    host->removeWidget(widget);
    widget->hide();
    widget->setParent(nullptr);
    widget->deleteLater();
}

// What a page looks like at the size of its level, even when it is hidden there.
QPixmap snapshot(QStackedWidget* host, QWidget* page)
{
    if (!page)
        return {};
    page->setGeometry(host->contentsRect());
    return page->grab();
}

} // namespace

// A widget the view has built: a page, or a shell with its own level of items.
struct RouterView::Item {
    const Route* route = nullptr;
    bool shell = false;
    QString location;
    QPointer<QWidget> widget;
    // A shell's level. Its pages belong to this view, not to the shell: a shell may hand the
    // area back when it goes (to lay it out again elsewhere), so the view deletes it itself.
    QPointer<QStackedWidget> area;
    std::vector<Item> children;
};

// What a level should hold after a navigation.
struct RouterView::Slot {
    const Route* route = nullptr;
    bool shell = false;
    // The page itself, or for a shell the first page inside it.
    const RouterPage* page = nullptr;
    std::vector<Slot> children;
};

struct RouterView::Level {
    QStackedWidget* host = nullptr;
    QWidget* upper = nullptr;
    QWidget* under = nullptr;
};

namespace {

template <typename SlotT>
std::vector<SlotT> groupPages(const std::vector<RouterPage>& pages, size_t begin, size_t end, size_t depth)
{
    std::vector<SlotT> wanted;
    size_t i = begin;
    while (i < end) {
        const RouterPage& page = pages.at(i);
        if (page.shells.size() <= depth) {
            wanted.push_back(SlotT{page.route, false, &page, {}});
            ++i;
            continue;
        }
        const Route* shell = page.shells.at(depth);
        size_t j = i + 1;
        while (j < end && pages.at(j).shells.size() > depth && pages.at(j).shells.at(depth) == shell)
            ++j;
        wanted.push_back(SlotT{shell, true, &page, groupPages<SlotT>(pages, i, j, depth + 1)});
        i = j;
    }
    return wanted;
}

template <typename ItemT, typename SlotT>
bool sameWidget(const ItemT& item, const SlotT& slot)
{
    return item.widget && item.shell == slot.shell && item.route == slot.route
        && (slot.shell || item.location == slot.page->location);
}

} // namespace

RouterView::RouterView(Router* router, QWidget* parent)
    : QWidget(parent)
    , m_router(router)
    , m_stack(new QStackedWidget(this))
{
    m_stack->setObjectName(QStringLiteral("vel_router_stack"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_stack);
    g_rootView = this;
    if (m_router) {
        m_router->attachView(this);
        connect(m_router, &Router::stackChanged, this, &RouterView::sync);
    }
    sync();
}

RouterView::~RouterView()
{
    if (g_rootView == this)
        g_rootView = nullptr;
    deleteItems(m_items);
}

// A dropped shell's areas, inner ones first, go after the shell itself (deleted in posting
// order), whether or not the shell let them go.
void RouterView::discardAreas(const Item& item)
{
    for (const Item& child : item.children)
        discardAreas(child);
    if (item.area)
        item.area->deleteLater();
}

// Inner levels first, then each shell, then its area if the shell let it go.
void RouterView::deleteItems(std::vector<Item>& items)
{
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        deleteItems(it->children);
        const QPointer<QStackedWidget> area = it->area;
        delete it->widget.data();
        delete area.data();
    }
    items.clear();
}

QWidget* RouterView::currentPage() const
{
    const std::vector<Item>* items = &m_items;
    while (!items->empty()) {
        const Item& top = items->back();
        if (!top.shell || top.children.empty())
            return top.widget;
        items = &top.children;
    }
    return nullptr;
}

bool RouterView::transitionRunning() const
{
    return !m_transition.isNull();
}

bool RouterView::popGestureEnabled() const
{
    return m_router && m_router->canPop() && !transitionRunning() && !m_userGesture;
}

void RouterView::sync()
{
    // A builder may navigate; the outer pass then runs once more with the newer stack.
    if (m_syncing) {
        m_dirty = true;
        return;
    }
    const QScopedValueRollback syncing(m_syncing, true);
    m_changed = false;
    const QPointer<PageTransition> before = m_transition;
    do {
        m_dirty = false;
        if (!m_router)
            break;
        const std::vector<RouterPage> pages = m_router->pages();
        reconcile(m_stack, m_items, groupPages<Slot>(pages, 0, pages.size(), 0));
    } while (m_dirty);
    // A slide that was on screen shows stale pages once the stack changed under it, unless it
    // is the committed back gesture finishing its own pop.
    if (before && m_changed && !m_keepTransition)
        endTransition();
    if (m_transition)
        m_transition->raise();
}

void RouterView::reconcile(QStackedWidget* host, std::vector<Item>& items, const std::vector<Slot>& wanted)
{
    size_t keep = 0;
    while (keep < items.size() && keep < wanted.size()) {
        Item& item = items.at(keep);
        const Slot& slot = wanted.at(keep);
        if (!sameWidget(item, slot))
            break;
        if (item.shell)
            reconcile(item.area, item.children, slot.children);
        ++keep;
    }
    if (keep == items.size() && keep == wanted.size())
        return;
    m_changed = true;

    // Only a push onto this level or a pop off it slides; the old top is still on screen here.
    const bool push = !items.empty() && keep == items.size();
    const bool pop = keep > 0 && keep == wanted.size();
    const bool slide = (push || pop) && canSlide(host);
    const QPixmap leaving = slide ? snapshot(host, items.back().widget) : QPixmap();

    for (size_t i = items.size(); i > keep; --i) {
        discard(host, items.at(i - 1).widget);
        discardAreas(items.at(i - 1));
    }
    items.resize(keep);
    for (size_t i = keep; i < wanted.size(); ++i) {
        Item item = build(wanted.at(i));
        host->addWidget(item.widget);
        items.push_back(std::move(item));
    }
    if (!items.empty())
        host->setCurrentWidget(items.back().widget);

    if (slide) {
        const QPixmap arriving = snapshot(host, items.back().widget);
        if (push)
            startTransition(host, arriving, leaving, 0.0);
        else
            startTransition(host, leaving, arriving, 1.0);
        const QPointer<RouterView> self(this);
        const QPointer<PageTransition> transition = m_transition;
        m_transition->animateTo(push ? 1.0 : 0.0, Motion::duration(kTransitionDuration), [self, transition] {
            if (self && self->m_transition == transition)
                self->endTransition();
        });
    }
}

bool RouterView::canSlide(QStackedWidget* host) const
{
    return !m_transition && host->isVisible() && !host->size().isEmpty()
        && Motion::duration(kTransitionDuration).count() > 0;
}

void RouterView::startTransition(QStackedWidget* host, QPixmap upper, QPixmap under, double from)
{
    m_transition = new PageTransition(host, std::move(upper), std::move(under), from);
    m_transition->setLinear(m_userGesture);
    m_transition->setMirrored(m_userGesture && m_mirrored);
}

void RouterView::endTransition()
{
    m_backGesture = false;
    // The slide that ends a committed or cancelled gesture ends the gesture with it.
    if (std::exchange(m_finishingGesture, false))
        setUserGesture(false);
    if (PageTransition* transition = m_transition.data()) {
        m_transition = nullptr;
        transition->hide();
        // It may be the sender of the signal that ended it.
        transition->deleteLater();
    }
}

bool RouterView::popLevel(Level& level) const
{
    if (!m_router || !m_router->canPop())
        return false;
    std::vector<RouterPage> pages = m_router->pages();
    pages.pop_back();
    const std::vector<Slot> afterPop = groupPages<Slot>(pages, 0, pages.size(), 0);

    QStackedWidget* host = m_stack;
    const std::vector<Item>* items = &m_items;
    const std::vector<Slot>* wanted = &afterPop;
    while (true) {
        size_t keep = 0;
        while (keep < items->size() && keep < wanted->size() && sameWidget(items->at(keep), wanted->at(keep)))
            ++keep;
        if (keep < items->size()) {
            if (keep == 0 || keep != wanted->size() || keep + 1 != items->size())
                return false;
            level = Level{host, items->back().widget, items->at(keep - 1).widget};
            return level.upper && level.under;
        }
        if (items->empty() || !items->back().shell || wanted->empty())
            return false;
        host = items->back().area;
        wanted = &wanted->back().children;
        items = &items->back().children;
    }
}

bool RouterView::startBackGesture(double progress, bool mirrored)
{
    if (!popGestureEnabled())
        return false;
    Level level;
    if (!popLevel(level))
        return false;
    setUserGesture(true, mirrored);
    m_backGesture = true;
    if (level.host->isVisible()) {
        const QPixmap under = snapshot(level.host, level.under);
        startTransition(level.host, level.upper->grab(), under, progress);
    }
    return true;
}

void RouterView::updateBackGesture(double progress)
{
    if (m_backGesture && m_transition)
        m_transition->setValue(progress);
}

void RouterView::commitBackGesture()
{
    if (!m_backGesture)
        return;
    m_backGesture = false;
    m_finishingGesture = true;
    if (m_router) {
        const QScopedValueRollback keep(m_keepTransition, true);
        m_router->pop();
    }
    finishBackGesture(0.0);
}

void RouterView::cancelBackGesture()
{
    if (!m_backGesture)
        return;
    m_backGesture = false;
    m_finishingGesture = true;
    finishBackGesture(1.0);
}

void RouterView::finishBackGesture(double target)
{
    if (!m_transition) {
        endTransition();
        return;
    }
    const QPointer<RouterView> self(this);
    const QPointer<PageTransition> transition = m_transition;
    m_transition->animateTo(target, Motion::duration(kTransitionDuration), [self, transition] {
        if (self && self->m_transition == transition)
            self->endTransition();
    });
}

void RouterView::userGestureStopped()
{
    if (m_backGesture || m_finishingGesture)
        endTransition();
    setUserGesture(false);
}

void RouterView::setUserGesture(bool inProgress, bool mirrored)
{
    m_userGesture = inProgress;
    if (inProgress)
        m_mirrored = mirrored;
    if (m_transition) {
        m_transition->setLinear(m_userGesture);
        m_transition->setMirrored(m_userGesture && m_mirrored);
    }
}

RouterView::Item RouterView::build(const Slot& slot)
{
    Item item;
    item.route = slot.route;
    item.shell = slot.shell;
    item.location = slot.page->location;
    if (!slot.shell) {
        item.widget = buildPage(*slot.page);
        return item;
    }

    auto* area = new QStackedWidget;
    area->setObjectName(QStringLiteral("vel_shell_area"));
    QWidget* shell = nullptr;
    std::exception_ptr error;
    try {
        shell = slot.route->shellBuilder(slot.page->state, area);
        if (!shell)
            throw RouteError(QStringLiteral("the shell of \"%1\" built no widget").arg(slot.page->state.matchedPattern));
    } catch (...) {
        error = std::current_exception();
    }
    if (error) {
        qWarning().noquote() << "[routing] a shell builder failed at" << slot.page->state.path;
        shell = buildError(*slot.page, error);
        area->setParent(shell);
        area->hide();
    } else if (!area->parent()) {
        // The shell never placed the area: keep it owned so it is not a stray window.
        qWarning().noquote() << "[routing] a shell did not place its child area";
        area->setParent(shell);
    }
    item.widget = shell;
    item.area = area;
    reconcile(area, item.children, slot.children);
    return item;
}

QWidget* RouterView::buildPage(const RouterPage& page)
{
    if (!page.route)
        return buildError(page, page.state.error);
    try {
        if (QWidget* widget = page.route->builder(page.state))
            return widget;
        throw RouteError(QStringLiteral("route \"%1\" built no page").arg(page.state.matchedPattern));
    } catch (...) {
        qWarning().noquote() << "[routing] a page builder failed at" << page.state.path;
        return buildError(page, std::current_exception());
    }
}

QWidget* RouterView::buildError(const RouterPage& page, std::exception_ptr error)
{
    RouteState state = page.state;
    state.error = error;
    try {
        if (m_router) {
            if (QWidget* widget = m_router->errorBuilder()(state))
                return widget;
        }
    } catch (...) {
        qWarning() << "[routing] the error builder failed";
    }
    auto* label = new QLabel(state.errorMessage());
    label->setObjectName(QStringLiteral("vel_route_error"));
    return label;
}

QWidget* rootNavigator()
{
    return g_rootView ? g_rootView->window() : nullptr;
}

} // namespace velplat

#include "moc_router_view.cpp"
