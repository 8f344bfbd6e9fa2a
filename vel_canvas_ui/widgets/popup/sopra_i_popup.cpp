#include "vel_canvas_ui/widgets/popup/sopra_i_popup.h"

#include "vel_canvas_ui/widgets/popup/dentro_popup_spostabile.h"
#include "vel_canvas_ui/widgets/popup/popup_spostabile.h"
#include "vel_canvas_ui/widgets/popup/popup_trascinabile.h"

#include "platform/ui/modal_layer.h"

#include <QWidget>

namespace velui {

bool inVoceOverlay(const QWidget* context)
{
    if (!context || velplat::ModalLayer::of(context))
        return false;
    for (const QWidget* w = context; w; w = w->parentWidget()) {
        if (qobject_cast<const PopupSpostabile*>(w) || qobject_cast<const PopupTrascinabile*>(w) ||
            qobject_cast<const DentroPopupSpostabile*>(w))
            return true;
    }
    return false;
}

} // namespace velui
