#pragma once
// What a canvas dialog, sheet or menu takes along from the place that opened it: the theme in
// force there, the provider container, the editor's canvas texts and the back controller.
// Dialogs live in the window's overlay, outside the editor's widgets, so without this they
// would see the application's theme and texts instead of the editor's.

#include "vel_canvas_ui/i18n/canvas_i18n.h"

#include <QPointer>

#include <memory>
#include <optional>

class QWidget;

namespace velplat {
class ProviderContainer;
}

namespace vl {
class VelTheme;
}

namespace velui {

class CanvasBackController;

class CanvasPopupScope {
public:
    // Captures from `context`; a missing container or back controller is simply not taken.
    static std::shared_ptr<CanvasPopupScope> cattura(const QWidget* context);

    // Tells the back controller that an editor route is open (when there is one).
    void trattieni();
    // Undoes trattieni, once; later calls do nothing.
    void rilascia();

    // A new empty widget (with a zero-margin column layout) carrying the captured theme,
    // container and texts: content built inside it sees what the call site saw.
    QWidget* creaAmbito() const;

    velplat::ProviderContainer* container() const { return m_container; }
    const std::shared_ptr<CanvasBackController>& backController() const { return m_backController; }
    const CanvasI18n& testi() const { return m_testi; }

private:
    CanvasPopupScope() = default;

    QPointer<vl::VelTheme> m_theme;
    velplat::ProviderContainer* m_container = nullptr;
    CanvasI18n m_testi;
    std::shared_ptr<CanvasBackController> m_backController;
    std::optional<int> m_hold;
};

} // namespace velui
