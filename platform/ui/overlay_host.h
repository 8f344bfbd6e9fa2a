#pragma once
// The in-window overlay host: modal layers (dialogs, sheets), pill notices and pop-ups live
// as child widgets of one root widget, stacked above its content and resized with it.

#include "platform/ui/modal_controller.h"
#include "platform/ui/modal_layer.h"
#include "platform/ui/pill_notice.h"

#include <qcoro/qcorotask.h>

#include <QObject>
#include <QPointer>
#include <QRect>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace velplat {

class PopupLayer;

// GUI thread only. Lives as a child object of its root, named "vel_overlay_host".
//
// Stacking, bottom to top: the root's content, modal layers in opening order, the pop-up,
// the pill. While a modal is open, the content below it (and lower modals) gets no mouse
// input and no keyboard focus; Tab cycles inside the top modal.
class OverlayHost : public QObject {
    Q_OBJECT
public:
    // The host of `root`, created if it has none.
    static OverlayHost* install(QWidget* root);
    // The host of the nearest ancestor of `widget` (itself included) that has one; otherwise
    // a new host on the widget's window.
    static OverlayHost* of(QWidget* widget);

    ~OverlayHost() override;

    QWidget* root() const { return m_root; }

    // Shows a modal layer holding the widget `build` returns and answers what the content
    // passes to controller.close(), or nullopt when dismissed (barrier click or Escape, when
    // options.barrierDismissible; controller.dismiss(); the root hidden or destroyed). The
    // task completes once the close animation ends: with reduced motion, on the next loop
    // turn. Escape closes the top modal only. A `build` that throws fails the task.
    //
    // Pass a named lambda or a std::function: GCC 12 destroys a capturing lambda written
    // inside a co_await expression twice.
    template<typename T>
    QCoro::Task<std::optional<T>> showModal(std::function<QWidget*(ModalController<T>&)> build,
                                            ModalOptions options = {});

    // Modal layers on screen, closing ones included.
    int modalCount() const;

    // Shows a notice, replacing at once any notice already shown.
    void showPill(const QString& text, PillOptions options = {});
    void dismissPill();
    // The notice on screen, if any.
    PillNotice* currentPill() const { return m_pill; }

    // Shows `widget` (the host takes it) in a pop-up anchored to a rectangle in root
    // coordinates, replacing any open pop-up. A press outside it or Escape closes it; the
    // press still reaches its target. Opening a modal closes the pop-up.
    void showPopup(QWidget* widget, const QRect& anchorInRoot);
    void closePopup();
    bool hasPopup() const;

Q_SIGNALS:
    void popupClosed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit OverlayHost(QWidget* root);

    ModalLayer* createModalLayer(ModalOptions options, std::function<void()> onFinished);
    void presentModal(ModalLayer* layer, QWidget* content);
    void onModalClosingStarted(ModalLayer* layer);
    void onModalFinished(ModalLayer* layer);
    ModalLayer* topOpenModal() const;
    void onFocusChanged(QWidget* previous, QWidget* current);
    bool belongsToRoot(const QWidget* widget) const;
    bool isInside(const QWidget* layer, const QWidget* widget) const;
    void relayoutAll();
    void restack();
    void scheduleRestack();
    void dismissAll();

    QPointer<QWidget> m_root;
    std::vector<QPointer<ModalLayer>> m_modals;
    QPointer<PillNotice> m_pill;
    QPointer<PopupLayer> m_popup;
    bool m_restackScheduled = false;
};

template<typename T>
QCoro::Task<std::optional<T>> OverlayHost::showModal(std::function<QWidget*(ModalController<T>&)> build,
                                                      ModalOptions options)
{
    auto state = std::make_shared<detail::ModalState<T>>();
    auto controller = std::make_shared<ModalController<T>>(state);
    auto onFinished = [state]() { state->completion.complete(); };
    ModalLayer* layer = createModalLayer(std::move(options), onFinished);
    controller->m_layer = layer;
    layer->keepAlive(controller);
    QWidget* content = nullptr;
    try {
        if (build)
            content = build(*controller);
    } catch (...) {
        delete layer;
        throw;
    }
    presentModal(layer, content);
    // Nothing of `this` is touched after the wait: the host may be gone by then.
    co_await detail::ModalCompletionAwaiter{&state->completion};
    co_return std::move(state->value);
}

} // namespace velplat
