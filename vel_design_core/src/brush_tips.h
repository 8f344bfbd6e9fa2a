#pragma once
// Tip images of the built-in stamp brushes, drawn from fixed recipes (radial gradients and
// seeded marks), so they come out the same on every run. White everywhere; alpha is the shape.

#include <QImage>

namespace veldc {

struct BrushTips {
    static QImage solidCircle();                        // 64 x 64
    static QImage softCircle(int size, double softness); // size x size
    static QImage grain(int size, double density);       // size x size
    static QImage charcoal();                           // 82 x 82
};

} // namespace veldc
