#pragma once
// The back actions screens use: their own back button, and a jump into another section that
// first closes whatever pop-ups are open over the current one.

#include <QString>

class QWidget;

namespace velplat {
class Router;
}

namespace vl {

// The router shown by the nearest RouterView around `context`, or null.
velplat::Router* routerDi(const QWidget* context);

// A screen's back button: pops the router's stack when it can, else goes to `madre`. Outside
// any router it does nothing: there is no other navigator to pop.
void tornaIndietro(const QWidget* context, const QString& madre = QStringLiteral("/"));

// Closes every dialog, sheet and pop-up of the nearest overlay host around `context`, then
// goes to `location`, so nothing stays open over the new section. Outside any router it only
// closes.
void vaiChiudendoIPopup(const QWidget* context, const QString& location);

} // namespace vl
