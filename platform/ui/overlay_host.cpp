#include "platform/ui/overlay_host.h"

#include "platform/ui/popup_layer.h"

#include <QApplication>
#include <QChildEvent>
#include <QDebug>
#include <QEvent>
#include <QTimer>

namespace velplat {

namespace {

// Takes a layer out of the root at once (so it is no longer found among the root's
// children) and deletes it later: it may be the sender of the signal being handled.
void discard(QWidget* layer)
{
    if (!layer)
        return;
    layer->hide();
    layer->setParent(nullptr);
    layer->deleteLater();
}

} // namespace

OverlayHost* OverlayHost::install(QWidget* root)
{
    Q_ASSERT(root);
    if (!root)
        return nullptr;
    if (auto* existing = root->findChild<OverlayHost*>(QString(), Qt::FindDirectChildrenOnly))
        return existing;
    return new OverlayHost(root);
}

OverlayHost* OverlayHost::of(QWidget* widget)
{
    if (!widget)
        return nullptr;
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (auto* host = w->findChild<OverlayHost*>(QString(), Qt::FindDirectChildrenOnly))
            return host;
    }
    return install(widget->window());
}

OverlayHost::OverlayHost(QWidget* root)
    : QObject(root)
    , m_root(root)
{
    setObjectName(QStringLiteral("vel_overlay_host"));
    root->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, &OverlayHost::onFocusChanged);
}

OverlayHost::~OverlayHost()
{
    // Layers are children of the root and complete their own modals when destroyed with
    // it; a host removed on its own takes them along.
    for (const auto& layer : m_modals)
        delete layer.data();
    delete m_popup.data();
    delete m_pill.data();
}

ModalLayer* OverlayHost::createModalLayer(ModalOptions options, std::function<void()> onFinished)
{
    auto* layer = new ModalLayer(m_root, std::move(options), std::move(onFinished));
    layer->hide();
    return layer;
}

void OverlayHost::presentModal(ModalLayer* layer, QWidget* content)
{
    if (!content)
        qWarning() << "[overlay] modal shown without content";
    closePopup();
    QWidget* focused = QApplication::focusWidget();
    if (belongsToRoot(focused))
        layer->setReturnFocus(focused);
    m_modals.emplace_back(layer);
    connect(layer, &ModalLayer::closingStarted, this, [this, layer]() { onModalClosingStarted(layer); });
    connect(layer, &ModalLayer::finished, this, [this, layer]() { onModalFinished(layer); });
    layer->setGeometry(m_root->rect());
    layer->setContent(content);
    layer->show();
    restack();
    layer->open();
    layer->focusFirst();
}

int OverlayHost::modalCount() const
{
    return int(std::count_if(m_modals.begin(), m_modals.end(), [](const auto& layer) { return !layer.isNull(); }));
}

ModalLayer* OverlayHost::topOpenModal() const
{
    for (auto it = m_modals.rbegin(); it != m_modals.rend(); ++it) {
        if (*it && !(*it)->isClosing())
            return *it;
    }
    return nullptr;
}

void OverlayHost::onModalClosingStarted(ModalLayer* layer)
{
    // The keyboard moves on at once, so a second Escape reaches the next modal down.
    if (layer != QApplication::focusWidget() && !layer->isAncestorOf(QApplication::focusWidget()))
        return;
    ModalLayer* below = topOpenModal();
    QWidget* back = layer->returnFocus();
    if (back && back->isVisible() && (!below || isInside(below, back)))
        back->setFocus(Qt::OtherFocusReason);
    else if (below)
        below->focusFirst();
    else
        layer->clearFocus();
}

void OverlayHost::onModalFinished(ModalLayer* layer)
{
    m_modals.erase(std::remove_if(m_modals.begin(), m_modals.end(),
                                  [layer](const auto& entry) { return entry.isNull() || entry == layer; }),
                   m_modals.end());
}

bool OverlayHost::belongsToRoot(const QWidget* widget) const
{
    return m_root && widget && (widget == m_root || m_root->isAncestorOf(widget));
}

bool OverlayHost::isInside(const QWidget* layer, const QWidget* widget) const
{
    return layer && widget && (layer == widget || layer->isAncestorOf(widget));
}

void OverlayHost::onFocusChanged(QWidget*, QWidget* current)
{
    if (!belongsToRoot(current))
        return;
    ModalLayer* top = topOpenModal();
    if (!top || isInside(top, current) || isInside(m_popup, current) || isInside(m_pill, current))
        return;
    // Focus reached the content below an open modal (a click cannot: the barrier takes it;
    // code or a closing layer can): send it back up.
    top->focusFirst();
}

void OverlayHost::showPill(const QString& text, PillOptions options)
{
    dismissPill();
    auto* pill = new PillNotice(m_root, text, std::move(options));
    m_pill = pill;
    connect(pill, &PillNotice::dismissRequested, this, [this, pill]() {
        if (m_pill == pill)
            m_pill = nullptr;
        discard(pill);
    });
    pill->relayout();
    pill->show();
    restack();
}

void OverlayHost::dismissPill()
{
    discard(m_pill.data());
    m_pill = nullptr;
}

void OverlayHost::showPopup(QWidget* widget, const QRect& anchorInRoot)
{
    closePopup();
    auto* popup = new PopupLayer(m_root, widget, anchorInRoot);
    m_popup = popup;
    connect(popup, &PopupLayer::dismissRequested, this, &OverlayHost::closePopup);
    popup->relayout();
    popup->show();
    restack();
}

void OverlayHost::closePopup()
{
    if (!m_popup)
        return;
    discard(m_popup.data());
    m_popup = nullptr;
    Q_EMIT popupClosed();
}

bool OverlayHost::hasPopup() const
{
    return !m_popup.isNull();
}

void OverlayHost::relayoutAll()
{
    for (const auto& layer : m_modals) {
        if (layer)
            layer->setGeometry(m_root->rect());
    }
    if (m_popup)
        m_popup->relayout();
    if (m_pill)
        m_pill->relayout();
}

void OverlayHost::restack()
{
    m_restackScheduled = false;
    for (const auto& layer : m_modals) {
        if (layer)
            layer->raise();
    }
    if (m_popup)
        m_popup->raise();
    if (m_pill)
        m_pill->raise();
}

void OverlayHost::scheduleRestack()
{
    if (m_restackScheduled)
        return;
    m_restackScheduled = true;
    QTimer::singleShot(0, this, &OverlayHost::restack);
}

void OverlayHost::dismissAll()
{
    for (const auto& layer : m_modals) {
        if (layer)
            layer->closeImmediately();
    }
    closePopup();
    dismissPill();
}

bool OverlayHost::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_root) {
        switch (event->type()) {
        case QEvent::Resize:
            relayoutAll();
            break;
        case QEvent::ChildAdded:
            // A widget added to the root later would cover the layers.
            if (static_cast<QChildEvent*>(event)->child()->isWidgetType())
                scheduleRestack();
            break;
        case QEvent::Hide:
            // Closing the window (not minimising it) ends every layer.
            if (!event->spontaneous())
                dismissAll();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace velplat

#include "moc_overlay_host.cpp"
