#include "vel_canvas_ui/widgets/popup/mostra_popup_spostabile.h"

#include "vel_canvas_ui/widgets/popup/manico_popup_spostabile.h"
#include "vel_canvas_ui/widgets/popup/popup_spostabile.h"
#include "vel_canvas_ui/widgets/popup/un_popup_alla_volta.h"

#include "platform/ui/overlay_host.h"

namespace velui {

std::shared_ptr<ManicoPopupSpostabile> mostraPopupSpostabile(QWidget* context,
                                                             const std::function<QWidget*(QWidget*)>& contenuto,
                                                             const QString& key, const QString& icon,
                                                             const QString& title, int width,
                                                             MostraPopupOpzioni opzioni)
{
    if (auto open = ManicoPopupSpostabile::apertoPer(key))
        return open;
    UnPopupAllaVolta::chiudiTutti();

    velplat::OverlayHost* host = velplat::OverlayHost::of(context);
    QWidget* overlay = host ? host->root() : context->window();

    // The handle is made first so the pop-up's actions can reach it; it learns its entry below.
    auto weakHandle = std::make_shared<std::weak_ptr<ManicoPopupSpostabile>>();

    PopupSpostabileDati dati;
    dati.key = key;
    dati.title = title;
    dati.icon = icon;
    dati.contenuto = contenuto;
    dati.ancora = opzioni.ancora;
    dati.width = width;
    dati.altezzaMassima = opzioni.altezzaMassima;
    dati.onClose = [weakHandle, onChiudi = opzioni.onChiudi]() {
        if (auto handle = weakHandle->lock())
            handle->chiudi();
        if (onChiudi)
            onChiudi();
    };
    dati.onDispose = [weakHandle]() {
        if (auto handle = weakHandle->lock())
            handle->dimentica();
    };
    auto* popup = new PopupSpostabile(overlay, context, std::move(dati));
    auto handle = std::make_shared<ManicoPopupSpostabile>(key, popup);
    *weakHandle = handle;
    ManicoPopupSpostabile::registra(handle);
    return handle;
}

} // namespace velui
