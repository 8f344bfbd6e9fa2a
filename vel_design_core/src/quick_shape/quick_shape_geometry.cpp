#include "vel_design_core/src/quick_shape/quick_shape_geometry.h"

namespace veldc::forma_rapida {

QuickShapeGeometry QuickShapeGeometry::copyWith(std::optional<QuickShapeKind> newKind,
                                                std::optional<std::vector<QPointF>> newControlPoints,
                                                std::optional<bool> newClosed) const
{
    return QuickShapeGeometry{newKind.value_or(kind), newControlPoints ? std::move(*newControlPoints) : controlPoints,
                              strokeWidth, newClosed.value_or(closed)};
}

} // namespace veldc::forma_rapida
