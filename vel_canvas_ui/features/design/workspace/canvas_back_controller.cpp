#include "vel_canvas_ui/features/design/workspace/canvas_back_controller.h"

#include "platform/ui/modal_layer.h"
#include "platform/ui/overlay_host.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <algorithm>

namespace velui {

namespace {

// The top layer still open over the canvas, or null.
velplat::ModalLayer* topCanvasRoute(velplat::OverlayHost* navigator)
{
    if (!navigator || !navigator->root())
        return nullptr;
    // Raised layers sit last among the root's children.
    const QObjectList& children = navigator->root()->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* layer = qobject_cast<velplat::ModalLayer*>(*it);
        if (layer && !layer->isClosing())
            return layer;
    }
    return nullptr;
}

} // namespace

CanvasBackController::CanvasBackController()
    : m_overlays(std::make_shared<OverlayStack>())
{
}

CanvasBackController::~CanvasBackController() = default;

void CanvasBackController::bind(Handler handler, QWidget* element)
{
    m_handler = std::move(handler);
    m_element = element;
}

void CanvasBackController::unbind(const Handler& handler)
{
    if (!handler || handler != m_handler)
        return;
    m_handler.reset();
    m_element = nullptr;
    m_overlays->entries.clear();
    m_retained = 0;
    ++m_generation;
}

std::function<void()> CanvasBackController::registerOverlay(std::function<void()> close)
{
    const std::uint64_t id = m_overlays->nextId++;
    m_overlays->entries.push_back({id, std::move(close)});
    return [weak = std::weak_ptr<OverlayStack>(m_overlays), id]() {
        auto stack = weak.lock();
        if (!stack)
            return;
        auto& entries = stack->entries;
        entries.erase(std::remove_if(entries.begin(), entries.end(),
                                     [id](const VoceOverlay& entry) { return entry.id == id; }),
                      entries.end());
    };
}

int CanvasBackController::overlayCount() const
{
    return int(m_overlays->entries.size());
}

int CanvasBackController::retainCanvasRoute()
{
    ++m_retained;
    return m_generation;
}

void CanvasBackController::releaseCanvasRoute(int generation)
{
    if (generation == m_generation && m_retained > 0)
        --m_retained;
}

velplat::OverlayHost* CanvasBackController::canvasNavigator() const
{
    if (!m_element)
        return nullptr;
    return velplat::OverlayHost::of(m_element);
}

bool CanvasBackController::ownsTopRoute() const
{
    // The canvas routes live in the window's own overlay host: there is no further navigator
    // around it whose top could be someone else's.
    return canvasNavigator() != nullptr;
}

bool CanvasBackController::escapeShouldYield() const
{
    return tastieraCedutaAllaScrittura() || !ownsTopRoute();
}

bool CanvasBackController::handleBack()
{
    velplat::OverlayHost* navigator = canvasNavigator();
    if (m_retained >= 1) {
        if (auto* top = topCanvasRoute(navigator))
            top->requestClose();
        return true;
    }
    if (auto* top = topCanvasRoute(navigator)) {
        top->attemptClose();
        return true;
    }
    if (!m_overlays->entries.empty()) {
        VoceOverlay entry = std::move(m_overlays->entries.back());
        m_overlays->entries.pop_back();
        if (entry.close)
            entry.close();
        return true;
    }
    if (m_handler && *m_handler)
        return (*m_handler)();
    return false;
}

bool CanvasBackController::handleBackOrExit()
{
    if (handleBack())
        return true;
    if (m_exitLookup) {
        if (std::function<void()> exit = m_exitLookup())
            exit();
    }
    return false;
}

bool CanvasBackController::handleEscape()
{
    if (escapeShouldYield())
        return false;
    return handleBackOrExit();
}

bool CanvasBackController::tastieraCedutaAllaScrittura()
{
    QWidget* focused = QApplication::focusWidget();
    if (auto* line = qobject_cast<QLineEdit*>(focused))
        return !line->isReadOnly();
    if (auto* text = qobject_cast<QTextEdit*>(focused))
        return !text->isReadOnly();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(focused))
        return !plain->isReadOnly();
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(focused))
        return !spin->isReadOnly();
    return false;
}

} // namespace velui
