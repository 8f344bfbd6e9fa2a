#include "vl_studio/core/router/app_routes.h"

#include "vl_studio/core/diagnostics/diagnostics_context.h"
#include "vl_studio/core/router/bordi_del_ritorno.h"
#include "vl_studio/core/router/marketing_location.h"

#include <QLabel>
#include <QVBoxLayout>

#include <optional>

namespace vl {

namespace {

using velplat::Route;
using velplat::RouteState;
using velplat::ShellRoute;

std::optional<QString> queryValue(const RouteState& state, const QString& key)
{
    const auto it = state.queryParameters.constFind(key);
    if (it == state.queryParameters.constEnd())
        return std::nullopt;
    return *it;
}

// A fixed redirect for an old location.
velplat::RouteRedirect verso(const QString& location)
{
    return [location](const RouteState&) -> std::optional<QString> { return location; };
}

} // namespace

QWidget* paginaSegnaposto(const QString& name, const RouteState& state)
{
    Q_UNUSED(state);
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("vl_pagina_") + name);
    auto* label = new QLabel(name, page);
    label->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(label);
    return page;
}

QWidget* guscioSegnaposto(const RouteState& state, QWidget* childArea)
{
    Q_UNUSED(state);
    auto* frame = new QWidget;
    frame->setObjectName(QStringLiteral("vl_guscio"));
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(childArea);
    return frame;
}

QMap<QString, QString> argomentiPagina(const RouteState& state)
{
    QMap<QString, QString> arguments = state.pathParameters;
    arguments.insert(state.queryParameters);
    return arguments;
}

namespace {

QMap<QString, PageFactory>& pagineRegistrate()
{
    static QMap<QString, PageFactory> pagine;
    return pagine;
}

QWidget* paginaRegistrataOSegnaposto(const QString& name, const RouteState& state)
{
    const PageFactory registrata = pagineRegistrate().value(name);
    return registrata ? registrata(name, state) : paginaSegnaposto(name, state);
}

} // namespace

void registraPagina(const QString& name, PageFactory factory)
{
    pagineRegistrate().insert(name, std::move(factory));
}

velplat::RouteTable tabellaDelleRotte(const AppRouteSeams& seams)
{
    const PageFactory factory = seams.pagina ? seams.pagina : PageFactory(paginaRegistrataOSegnaposto);
    const velplat::ShellBuilder shell = seams.guscio ? seams.guscio : velplat::ShellBuilder(guscioSegnaposto);
    const auto page = [factory](const QString& name) -> velplat::PageBuilder {
        // Every routed screen takes the edge swipe back.
        return [factory, name](const RouteState& state) { return paginaConRitorno(factory(name, state)); };
    };
    const auto route = [&page](const QString& path, const QString& name) {
        return Route{.path = path, .name = name, .builder = page(name)};
    };
    const auto redirect = [](const QString& path, velplat::RouteRedirect to) {
        return Route{.path = path, .redirect = std::move(to)};
    };

    std::vector<Route> routes{
        route(QStringLiteral("/login"), QStringLiteral("login")),
        route(QStringLiteral("/negozio"), QStringLiteral("negozio")),
        route(QStringLiteral("/onboarding"), QStringLiteral("onboarding")),
        route(QStringLiteral("/benvenuto"), QStringLiteral("benvenuto")),
        route(QStringLiteral("/benvenuto/notifiche"), QStringLiteral("benvenutoNotifiche")),
        route(QStringLiteral("/legal-accept"), QStringLiteral("legalAccept")),
        Route{.path = QStringLiteral("/artist"),
              .name = QStringLiteral("artist"),
              .builder = page(QStringLiteral("artist")),
              .routes = {
                  route(QStringLiteral("chat/:waUserId"), QStringLiteral("artistChat")),
                  route(QStringLiteral("studio/:artistId"), QStringLiteral("artistStudioChat")),
                  route(QStringLiteral("design"), QStringLiteral("artistDesign")),
              }},
    };

    // Order matters: "/conversations/studio/:artistId" must be tried before
    // "/conversations/:waUserId", which would otherwise take "studio" as a user id.
    std::vector<Route> sections{
        route(QStringLiteral("/"), QStringLiteral("overview")),
        route(QStringLiteral("/conversations"), QStringLiteral("conversations")),
        route(QStringLiteral("/conversations/studio/:artistId"), QStringLiteral("conversationsStudio")),
        route(QStringLiteral("/conversations/:waUserId"), QStringLiteral("conversation")),
        route(QStringLiteral("/calendar"), QStringLiteral("calendar")),
        route(QStringLiteral("/appointments"), QStringLiteral("appointments")),
        redirect(QStringLiteral("/profile"), verso(QStringLiteral("/agent/functions?open=faq_studio"))),
        route(QStringLiteral("/artists"), QStringLiteral("artists")),
        redirect(QStringLiteral("/pricing"), verso(QStringLiteral("/agent/functions?open=estimates"))),
        route(QStringLiteral("/finance"), QStringLiteral("finance")),
        route(QStringLiteral("/marketing"), QStringLiteral("marketing")),
        redirect(QStringLiteral("/advertising"),
                 [](const RouteState& state) -> std::optional<QString> {
                     return stradaMarketing(std::nullopt, queryValue(state, QStringLiteral("voce")),
                                            std::nullopt);
                 }),
        redirect(QStringLiteral("/instagram"),
                 [](const RouteState& state) -> std::optional<QString> {
                     return stradaMarketing(QStringLiteral("instagram"), std::nullopt,
                                            queryValue(state, QStringLiteral("vista")));
                 }),
        route(QStringLiteral("/inventory"), QStringLiteral("inventory")),
        redirect(QStringLiteral("/tools"), verso(QStringLiteral("/agent/status"))),
        route(QStringLiteral("/agent/:section"), QStringLiteral("agent")),
        route(QStringLiteral("/design"), QStringLiteral("design")),
        route(QStringLiteral("/channels"), QStringLiteral("channels")),
        redirect(QStringLiteral("/promos"), verso(QStringLiteral("/marketing?scheda=marketing&voce=promozioni"))),
        route(QStringLiteral("/consent"), QStringLiteral("consent")),
        route(QStringLiteral("/collaborations"), QStringLiteral("collaborations")),
        route(QStringLiteral("/collaborations/:hostStudioId"), QStringLiteral("collaboration")),
        // The backup tab moved to the cloud channel; every other tab stays on the settings page.
        Route{.path = QStringLiteral("/settings"),
              .name = QStringLiteral("settings"),
              .builder = page(QStringLiteral("settings")),
              .redirect = [](const RouteState& state) -> std::optional<QString> {
                  if (queryValue(state, QStringLiteral("tab")) == QStringLiteral("backup"))
                      return QStringLiteral("/channels?canale=cloud");
                  return std::nullopt;
              }},
        route(QStringLiteral("/support"), QStringLiteral("support")),
        redirect(QStringLiteral("/legal-center"), verso(QStringLiteral("/settings?tab=privacy"))),
    };
    routes.push_back(ShellRoute{.builder = shell, .routes = std::move(sections)});
    return velplat::RouteTable(std::move(routes));
}

std::unique_ptr<velplat::Router> creaRouter(AppRouteSeams seams, QObject* parent)
{
    auto router = std::make_unique<velplat::Router>(tabellaDelleRotte(seams), parent);
    router->setRedirect([guardia = std::move(seams.guardia)](const RouteState& state) -> std::optional<QString> {
        DiagnosticsArea::remember(state.path);
        if (!guardia)
            return std::nullopt;
        return guardia(state);
    });
    router->go(QStringLiteral("/"));
    return router;
}

} // namespace vl
