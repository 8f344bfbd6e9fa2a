#include "platform/routing/router_view.h"

#include "platform/routing/route_error.h"
#include "platform/routing/router.h"

#include <QDebug>
#include <QLabel>
#include <QScopedValueRollback>
#include <QStackedWidget>
#include <QVBoxLayout>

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

} // namespace

// A widget the view has built: a page, or a shell with its own level of items.
struct RouterView::Item {
    const Route* route = nullptr;
    bool shell = false;
    QString location;
    QPointer<QWidget> widget;
    QStackedWidget* area = nullptr;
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

void RouterView::sync()
{
    // A builder may navigate; the outer pass then runs once more with the newer stack.
    if (m_syncing) {
        m_dirty = true;
        return;
    }
    const QScopedValueRollback syncing(m_syncing, true);
    do {
        m_dirty = false;
        if (!m_router)
            return;
        const std::vector<RouterPage> pages = m_router->pages();
        reconcile(m_stack, m_items, groupPages<Slot>(pages, 0, pages.size(), 0));
    } while (m_dirty);
}

void RouterView::reconcile(QStackedWidget* host, std::vector<Item>& items, const std::vector<Slot>& wanted)
{
    size_t keep = 0;
    while (keep < items.size() && keep < wanted.size()) {
        Item& item = items.at(keep);
        const Slot& slot = wanted.at(keep);
        const bool same = item.widget && item.shell == slot.shell && item.route == slot.route
            && (slot.shell || item.location == slot.page->location);
        if (!same)
            break;
        if (item.shell)
            reconcile(item.area, item.children, slot.children);
        ++keep;
    }
    for (size_t i = items.size(); i > keep; --i)
        discard(host, items.at(i - 1).widget);
    items.resize(keep);
    for (size_t i = keep; i < wanted.size(); ++i) {
        Item item = build(wanted.at(i));
        host->addWidget(item.widget);
        items.push_back(std::move(item));
    }
    if (!items.empty())
        host->setCurrentWidget(items.back().widget);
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
