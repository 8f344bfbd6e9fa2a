#pragma once
// What lies under the pointer: the handle of a selected image, the topmost unlocked image,
// the topmost stroke, the symmetry's handles. Pure geometry on the design records; layers
// are searched top first, and within a layer the element drawn last first.

#include "vel_design_core/src/canvas/misure_maniglie.h"
#include "vel_design_core/src/drawing_models.h"

#include <QPointF>
#include <QSet>
#include <QString>

#include <optional>
#include <vector>

namespace veldc::canvas {

enum class HandleType {
    topLeft, topRight, bottomLeft, bottomRight, topCenter, bottomCenter, middleLeft, middleRight, rotate, body
};

enum class SymmetryHandleType { center, rotate };

// "SymmetryHandleType.center", "SymmetryHandleType.rotate".
QString symmetryHandleTypeText(SymmetryHandleType type);

struct StrokeHit {
    int layerIndex = -1;
    DrawStrokePtr stroke;
    int strokeIndex = -1;
};

std::optional<HandleType> hitTestHandle(const ImageElement& image, const QPointF& point, const MisureManiglie& sizes);

// The first hit image, or null. With `onlyLayerIds`, only those layers are searched.
ImageElementPtr hitTestImage(const std::vector<DesignLayerPtr>& layers, const QPointF& point,
                             const std::optional<QSet<QString>>& onlyLayerIds = std::nullopt);

std::optional<StrokeHit> hitTestStroke(const std::vector<DesignLayerPtr>& layers, const QPointF& point);

std::optional<SymmetryHandleType> hitTestSymmetryHandle(const QPointF& center, const QPointF& point, double angle,
                                                        double viewScale);

// Where the symmetry's rotation handle stands: 84 screen pixels from the centre along the angle.
QPointF symmetryRotateHandlePosition(const QPointF& center, double angle, double viewScale);

} // namespace veldc::canvas
