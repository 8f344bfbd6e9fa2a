#pragma once
// The one place where the editor's overlays, the pop-ups over the canvas and the workspace
// register what Back and Escape should close, resolved in a fixed order:
//   1. while an editor route is retained (a canvas dialog is up): close the top layer of the
//      canvas navigator, if any, and report handled;
//   2. else a layer of the canvas navigator is open: ask it to close (a guard may refuse);
//   3. else the most recently registered overlay is removed and closed;
//   4. else the bound workspace's own handler answers.
// The canvas navigator is the overlay host of the bound workspace widget: its modal layers
// are the routes pushed over the canvas.
//
// GUI thread only.

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace velplat {
class OverlayHost;
}

namespace velui {

class CanvasBackController {
public:
    // The workspace's own back step; compared by identity in unbind.
    using Handler = std::shared_ptr<const std::function<bool()>>;
    // Yields the host's exit action (leave the design screen), or an empty function.
    using ExitLookup = std::function<std::function<void()>()>;

    CanvasBackController();
    ~CanvasBackController();
    CanvasBackController(const CanvasBackController&) = delete;
    CanvasBackController& operator=(const CanvasBackController&) = delete;

    void setExitLookup(ExitLookup lookup) { m_exitLookup = std::move(lookup); }

    // Binds the workspace; overlays and the retained count stay as they are.
    void bind(Handler handler, QWidget* element);
    // Only for the bound handler: forgets the binding, every overlay and every retained route,
    // and starts a new generation (so late releases of the old one are ignored).
    void unbind(const Handler& handler);

    // Pushes `close` on the overlay stack; the returned action removes that very entry
    // (wherever it then lies) and may be called after the controller is gone.
    std::function<void()> registerOverlay(std::function<void()> close);

    // One more open editor route; the token is the current generation.
    int retainCanvasRoute();
    // One fewer, only when `generation` is still current and the count is above 0.
    void releaseCanvasRoute(int generation);

    int retainedCount() const { return m_retained; }
    int generation() const { return m_generation; }
    int overlayCount() const;

    // The overlay host of the bound workspace, or null when none is bound or it is gone.
    velplat::OverlayHost* canvasNavigator() const;

    // True while the editor's page is what the user has on top; false without a navigator.
    bool ownsTopRoute() const;
    // True while typing or while the editor is not on top: Escape is then left to others.
    bool escapeShouldYield() const;

    bool handleBack();
    // handleBack, and when nothing handled it, the host's exit (still reported unhandled).
    bool handleBackOrExit();
    bool handleEscape();

    // Whether the keyboard belongs to an editable text field right now.
    static bool tastieraCedutaAllaScrittura();

private:
    struct VoceOverlay {
        std::uint64_t id;
        std::function<void()> close;
    };
    struct OverlayStack {
        std::vector<VoceOverlay> entries;
        std::uint64_t nextId = 1;
    };

    ExitLookup m_exitLookup;
    Handler m_handler;
    QPointer<QWidget> m_element;
    std::shared_ptr<OverlayStack> m_overlays;
    int m_retained = 0;
    int m_generation = 0;
};

} // namespace velui
