#pragma once
// Opening a route above the editor's floating pop-ups. The pop-ups are children of the
// window's overlay root outside every modal layer; the overlay host stacks every modal layer
// above its root's other children, so a dialog opened from inside a pop-up already lies above
// all of them and goes away with its own layer. The opener learns whether the context sits in
// such a floating entry (it then needs no route of its own to be shown above it).

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QWidget;

namespace velui {

// True when `context` lies in a floating editor pop-up (movable, draggable or behind a veil)
// rather than in a page or a modal layer.
bool inVoceOverlay(const QWidget* context);

template<typename T>
using CanvasOpener = std::function<QCoro::Task<std::optional<T>>(QWidget* context, bool propriaRotta)>;

template<typename T>
QCoro::Task<std::optional<T>> sopraIPopup(QWidget* context, const CanvasOpener<T>& opener)
{
    return opener(context, inVoceOverlay(context));
}

} // namespace velui
