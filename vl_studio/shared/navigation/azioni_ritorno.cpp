#include "vl_studio/shared/navigation/azioni_ritorno.h"

#include "platform/routing/router.h"
#include "platform/routing/router_view.h"
#include "platform/ui/modal_layer.h"
#include "platform/ui/overlay_host.h"

#include <QDebug>

namespace vl {

namespace {

// The nearest existing host; OverlayHost::of would create one, and with none there is
// nothing to close.
velplat::OverlayHost* overlayHostDi(const QWidget* context)
{
    for (const QWidget* widget = context; widget; widget = widget->parentWidget()) {
        if (auto* host = widget->findChild<velplat::OverlayHost*>(QStringLiteral("vel_overlay_host"),
                                                                  Qt::FindDirectChildrenOnly))
            return host;
    }
    return nullptr;
}

} // namespace

velplat::Router* routerDi(const QWidget* context)
{
    for (const QWidget* widget = context; widget; widget = widget->parentWidget()) {
        if (auto* view = qobject_cast<const velplat::RouterView*>(widget))
            return view->router();
    }
    return nullptr;
}

void tornaIndietro(const QWidget* context, const QString& madre)
{
    velplat::Router* router = routerDi(context);
    if (!router) {
        qWarning() << "[navigazione] indietro senza router";
        return;
    }
    if (router->canPop())
        router->pop();
    else
        router->go(madre);
}

void vaiChiudendoIPopup(const QWidget* context, const QString& location)
{
    // Looked up first: closing may delete widgets between `context` and the window.
    velplat::Router* router = routerDi(context);
    if (velplat::OverlayHost* host = overlayHostDi(context)) {
        host->closePopup();
        if (QWidget* root = host->root()) {
            const auto layers = root->findChildren<velplat::ModalLayer*>(Qt::FindDirectChildrenOnly);
            for (velplat::ModalLayer* layer : layers) {
                if (!layer->isClosing())
                    layer->requestClose();
            }
        }
    }
    if (router)
        router->go(location);
    else
        qWarning() << "[navigazione] nessun router per" << location;
}

} // namespace vl
