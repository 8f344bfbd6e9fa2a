#include "vl_studio/features/auth/ascolto_link_app.h"

#include "vl_studio/core/auth/google_oauth.h"

#include "platform/quadro/event_channel.h"

#include <QDebug>
#include <QUrl>

#include <memory>

namespace vl::auth {

namespace {

const QString kCanaleLink = QStringLiteral("vl_studio/app_links");
const QString kCanaleEventiLink = QStringLiteral("vl_studio/app_links/events");

std::unique_ptr<quadro::EventSubscription>& ascoltoLink()
{
    static std::unique_ptr<quadro::EventSubscription> ascolto;
    return ascolto;
}

void consegnaLink(const quadro::EncodableValue& valore)
{
    const auto* testo = valore.getIf<QString>();
    if (!testo || testo->isEmpty())
        return;
    GoogleOAuthLinkHandler::instance().ricevi(QUrl(*testo));
}

} // namespace

void ascoltaLinkApp(quadro::BinaryMessenger* messenger)
{
    if (!messenger)
        return;
    quadro::MethodChannel canale(messenger, kCanaleLink);
    canale.invokeMethod(QStringLiteral("getInitialLink"), {}, &consegnaLink,
                        [](const quadro::PlatformException& failure) {
                            qInfo().noquote() << "GoogleOAuthLinkHandler initial: " + QString::fromUtf8(failure.what());
                        });
    quadro::EventCallbacks callbacks;
    callbacks.onEvent = &consegnaLink;
    callbacks.onError = [](const quadro::PlatformException& failure) {
        qInfo().noquote() << "GoogleOAuthLinkHandler stream: " + QString::fromUtf8(failure.what());
    };
    ascoltoLink() = quadro::EventChannel(messenger, kCanaleEventiLink).listen({}, std::move(callbacks));
}

void smettiDiAscoltareLinkApp()
{
    ascoltoLink().reset();
}

} // namespace vl::auth
