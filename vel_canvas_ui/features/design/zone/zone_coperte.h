#pragma once
// The screen areas that floating cards cover right now, so canvas gestures can ignore presses
// over them. Only the wrappers are remembered; rectangles are measured on each call.
//
//   for (const QRect& covered : velui::ZoneCoperte::rettangoli())
//       if (covered.contains(globalPress)) return;
//
// GUI thread only.

#include <QList>
#include <QRect>

namespace velui {

class ZonaCoperta;

class ZoneCoperte {
public:
    ZoneCoperte() = delete;

    // Global rectangles of the registered zones that are laid out (shown), in registration
    // order. The size is the widget's own, untransformed.
    static QList<QRect> rettangoli();

private:
    friend class ZonaCoperta;
    static void registra(ZonaCoperta* zona);
    static void cancella(ZonaCoperta* zona);
};

} // namespace velui
