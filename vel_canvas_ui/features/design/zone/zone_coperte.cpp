#include "vel_canvas_ui/features/design/zone/zone_coperte.h"

#include "vel_canvas_ui/features/design/zone/zona_coperta.h"

#include <algorithm>
#include <vector>

namespace velui {

namespace {

std::vector<ZonaCoperta*>& zoneRegistrate()
{
    static std::vector<ZonaCoperta*> zone;
    return zone;
}

} // namespace

QList<QRect> ZoneCoperte::rettangoli()
{
    QList<QRect> rects;
    for (ZonaCoperta* zona : zoneRegistrate()) {
        // A zone not yet shown has no layout of its own to report.
        if (!zona->isVisible() || zona->size().isEmpty())
            continue;
        rects.append(QRect(zona->mapToGlobal(QPoint(0, 0)), zona->size()));
    }
    return rects;
}

void ZoneCoperte::registra(ZonaCoperta* zona)
{
    auto& zone = zoneRegistrate();
    if (std::find(zone.begin(), zone.end(), zona) == zone.end())
        zone.push_back(zona);
}

void ZoneCoperte::cancella(ZonaCoperta* zona)
{
    auto& zone = zoneRegistrate();
    zone.erase(std::remove(zone.begin(), zone.end(), zona), zone.end());
}

} // namespace velui
