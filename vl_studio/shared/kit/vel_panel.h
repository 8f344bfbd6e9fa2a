#pragma once
// The one way the studio opens a modal panel over the current page: a centred floating panel
// on a window at least 640 wide, a bottom sheet below that. The requested width snaps to a
// few sizes; user-started closes ask before losing typed text (VelChiudiConDomanda); a sheet
// may be dragged down to close. The answer arrives once the panel has left the screen.
//
//   std::function<QWidget*(velplat::ModalController<QString>&)> build = [](auto& panel) {
//       auto* body = new MyBody;
//       QObject::connect(body, &MyBody::chosen, body, [&panel](QString id) { panel.close(id); });
//       return body;
//   };
//   std::optional<QString> id = co_await showVelPanel<QString>(this, build, {.maxWidth = 420});

#include "platform/ui/overlay_host.h"
#include "vel_kit/theme/vel_theme_data.h"

#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace vl {

class VelThemeLink;

struct VelPanelOptions {
    // A click outside, Escape and (on a sheet) a downward drag may close the panel.
    bool barrierDismissible = true;
    // Requested width of the floating panel, snapped by velPanelWidth.
    int maxWidth = 560;
    // Always show the panel in the new look.
    bool sempreNuovo = false;
    // Draw VelSheetHandle at the top of the sheet.
    bool showDragHandle = true;
    // Kept for callers; a desktop window has no unsafe areas to avoid.
    bool useSafeArea = true;
};

inline constexpr int kVelPanelFloatingFrom = 640; // window width from which the panel floats
inline constexpr double kVelPanelMaxHeight = 0.88; // share of the window's height
inline constexpr int kVelPanelMargin = 24;
inline constexpr int kVelPanelRadius = 10;

// 1000 or more stays; above 640 gives 720; above 490 gives 560; else 420.
int velPanelWidth(int requested);
// Whether a window this wide shows the floating panel (else the bottom sheet).
bool velPanelFloating(int windowWidth);

template<typename T>
using VelPanelBuilder = std::function<QWidget*(velplat::ModalController<T>&)>;

namespace detail {
velplat::ModalOptions velPanelModalOptions(const VelPanelOptions& options, bool floating);
QWidget* velPanelFrame(QWidget* content, velplat::ModalLayer* layer, const VelPanelOptions& options, bool floating,
                       bool nuovo);
bool velPanelNuovo(const QWidget* context, const VelPanelOptions& options);
} // namespace detail

// Opens the panel in the overlay host around `context`; answers what the content passes to
// the controller's close(), or nothing when it was dismissed, after the close animation.
template<typename T>
QCoro::Task<std::optional<T>> showVelPanel(QWidget* context, VelPanelBuilder<T> builder, VelPanelOptions options = {})
{
    velplat::OverlayHost* host = velplat::OverlayHost::of(context);
    const bool floating = velPanelFloating(host->root()->width());
    const bool nuovo = detail::velPanelNuovo(context, options);
    std::function<QWidget*(velplat::ModalController<T>&)> build =
        [builder = std::move(builder), options, floating, nuovo](velplat::ModalController<T>& controller) {
            QWidget* content = builder ? builder(controller) : nullptr;
            return detail::velPanelFrame(content, controller.layer(), options, floating, nuovo);
        };
    const velplat::ModalOptions modal = detail::velPanelModalOptions(options, floating);
    std::optional<T> answer = co_await host->showModal<T>(build, modal);
    co_return answer;
}

// The grip bar at the top of bottom sheets: 40 x 4, radius 2, the border colour at 80 %,
// centred, 12 px above and 6 below.
class VelSheetHandle : public QWidget {
    Q_OBJECT
public:
    explicit VelSheetHandle(QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    VelThemeLink* m_theme;
};

// The floating panel's surface ("vel_popup"): the card colour, radius 10, a soft shadow drawn
// in a transparent margin around it, exactly the snapped width wide.
class VelPanelSurface : public QWidget {
    Q_OBJECT
public:
    static constexpr int kShadow = 12;

    VelPanelSurface(QWidget* content, int width, QWidget* parent = nullptr);

    // The width of the visible panel, shadow excluded.
    int panelWidth() const { return m_width; }
    QRect panelRect() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_width;
    VelThemeLink* m_theme;
};

// The bottom sheet's body ("vel_popup_telefono"): the card colour with the top corners
// rounded, the handle (optional) above the content.
class VelSheetBody : public QWidget {
    Q_OBJECT
public:
    VelSheetBody(QWidget* content, bool handle, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    VelThemeLink* m_theme;
};

} // namespace vl
