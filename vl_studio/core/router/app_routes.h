#pragma once
// The studio application's route table and the router built on it.
//
// Top-level routes (outside the shell), by route name:
//   login "/login", negozio "/negozio", onboarding "/onboarding", benvenuto "/benvenuto",
//   benvenutoNotifiche "/benvenuto/notifiche", legalAccept "/legal-accept",
//   artist "/artist" with artistChat "chat/:waUserId", artistStudioChat "studio/:artistId",
//   artistDesign "design".
// Shell routes (pages shown inside the application shell):
//   overview "/", conversations "/conversations",
//   conversationsStudio "/conversations/studio/:artistId", conversation "/conversations/:waUserId",
//   calendar, appointments, artists, finance, marketing, inventory, agent "/agent/:section",
//   design, channels, consent, collaborations, collaboration "/collaborations/:hostStudioId",
//   settings, support.
// Old locations that redirect: "/profile", "/pricing", "/advertising", "/instagram", "/tools",
// "/promos", "/legal-center", and "/settings?tab=backup".
//
// Screens are not built here: every page comes from the page factory, given the route name and
// the route state, so each screen reads its own path and query parameters (see
// argomentiPagina). A location no route matches shows the routing layer's own error page.

#include "platform/routing/route_state.h"
#include "platform/routing/route_table.h"
#include "platform/routing/router.h"

#include <QMap>
#include <QString>

#include <functional>
#include <memory>

class QObject;
class QWidget;

namespace vl {

// Builds the screen of the route called `name`. The router's view owns the widget.
using PageFactory = std::function<QWidget*(const QString& name, const velplat::RouteState& state)>;

struct AppRouteSeams {
    // Screens; the placeholder pages when empty.
    PageFactory pagina;
    // The application shell around the section pages; must place `childArea` in its layout.
    // A plain frame when empty.
    velplat::ShellBuilder guscio;
    // The route guard: a location to open instead, or none. Lets everything through when empty.
    velplat::RouteRedirect guardia;
};

// Screens registered by the feature libraries, by route name: the default page factory builds
// them in place of the placeholder. Register at start-up, before the router is made.
void registraPagina(const QString& name, PageFactory factory);

// A plain page with the route name as its text, named "vl_pagina_" + name.
QWidget* paginaSegnaposto(const QString& name, const velplat::RouteState& state);
// A plain frame holding `childArea`, named "vl_guscio".
QWidget* guscioSegnaposto(const velplat::RouteState& state, QWidget* childArea);

// The arguments of a page: its path parameters merged with its query parameters, a query
// parameter overriding a path parameter of the same name.
QMap<QString, QString> argomentiPagina(const velplat::RouteState& state);

// The route list in match order: the top-level routes, then the shell with its children.
velplat::RouteTable tabellaDelleRotte(const AppRouteSeams& seams);

// The application's one router over tabellaDelleRotte, already at "/". Its top-level redirect
// records the diagnostics area of each location, then asks the guard. Call refresh() on it
// whenever the session or the collaboration state changes.
std::unique_ptr<velplat::Router> creaRouter(AppRouteSeams seams, QObject* parent = nullptr);

} // namespace vl
