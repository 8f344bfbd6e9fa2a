#pragma once
// One modal layer: a barrier over the whole root that swallows input, with content on top.

#include "platform/ui/overlay_tokens.h"

#include <QColor>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QVariantAnimation;

namespace velplat {

struct ModalPlacement {
    enum class Kind { Center, BottomSheet, Anchored };

    Kind kind = Kind::Center;
    QRect anchor; // root coordinates, for Anchored

    static ModalPlacement center() { return {}; }
    static ModalPlacement bottomSheet() { return {Kind::BottomSheet, {}}; }
    static ModalPlacement anchored(const QRect& anchorInRoot) { return {Kind::Anchored, anchorInRoot}; }
};

struct ModalOptions {
    // A click on the barrier or Escape closes the modal with no value; when false both do nothing.
    bool barrierDismissible = true;
    QColor barrierColor = overlay_tokens::defaultBarrierColor();
    ModalPlacement placement;
    // Nominal durations; reduced motion makes both zero.
    std::chrono::milliseconds openDuration = overlay_tokens::kModalOpenDuration;
    std::chrono::milliseconds closeDuration = overlay_tokens::kModalCloseDuration;
    // Centred and anchored content: px kept free from the root's edges.
    int margin = overlay_tokens::kLayerMargin;
    // Share of the root's height the content may take; when unset, a bottom sheet takes
    // kBottomSheetMaxHeightRatio and centred content the height inside the margins.
    std::optional<double> maxHeightRatio;
};

// Created and stacked by OverlayHost. Named "vel_overlay_barrier"; the content keeps its name.
class ModalLayer : public QWidget {
    Q_OBJECT
public:
    // `onFinished` runs exactly once: after the close animation (on a later loop turn), or,
    // if the layer is destroyed first, on the loop turn after its destruction.
    ModalLayer(QWidget* root, ModalOptions options, std::function<void()> onFinished);
    ~ModalLayer() override;

    // The layer holding `widget` (itself included), or nullptr.
    static ModalLayer* of(const QWidget* widget);

    void setContent(QWidget* content);
    QWidget* content() const { return m_content; }

    // Keeps an object (the controller the content talks to) alive as long as the content.
    void keepAlive(std::shared_ptr<void> owner) { m_keepAlive = std::move(owner); }

    void setReturnFocus(QWidget* widget) { m_returnFocus = widget; }
    QWidget* returnFocus() const { return m_returnFocus; }

    void open();
    // Starts the close animation; later calls do nothing. Unguarded: this is how content
    // closes itself (with its answer, after a save).
    void requestClose();

    // Asked before every close that the user starts (barrier click, Escape, attemptClose);
    // returning false refuses it and leaves the layer open. The guard may start its own
    // follow-up (a question) and close later with requestClose.
    void setCloseGuard(std::function<bool()> guard) { m_closeGuard = std::move(guard); }
    // A close the user asked for: goes through the guard. Returns whether closing started.
    bool attemptClose();
    const ModalOptions& options() const { return m_options; }
    // Closes without animation (the window is going away).
    void closeImmediately();
    bool isClosing() const { return m_closing; }

    // Moves keyboard focus to the first focusable widget of the content, or the layer itself.
    void focusFirst();

Q_SIGNALS:
    void closingStarted();
    void finished();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QRect restingContentRect() const;
    void positionContent();
    void setProgress(double progress);
    QList<QWidget*> focusCandidates() const;
    void scheduleFinish();
    void finish();

    ModalOptions m_options;
    std::function<void()> m_onFinished;
    std::function<bool()> m_closeGuard;
    std::shared_ptr<void> m_keepAlive;
    QPointer<QWidget> m_content;
    QPointer<QWidget> m_returnFocus;
    QVariantAnimation* m_animation;
    double m_progress = 0.0;
    bool m_pressOnBarrier = false;
    bool m_closing = false;
    bool m_finished = false;
};

} // namespace velplat
