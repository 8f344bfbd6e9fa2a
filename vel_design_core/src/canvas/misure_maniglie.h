#pragma once
// Sizes of the selection handles for a view scale, shared by the chrome that draws them and
// the hit tests that grab them. All values in canvas units.

namespace veldc::canvas {

class MisureManiglie {
public:
    // A scale that is not above 0 (or NaN) counts as 1.
    explicit MisureManiglie(double scale = 1)
        : m_scale(scale > 0 ? scale : 1)
    {
    }

    double scale() const { return m_scale; }
    // Radius of a corner handle.
    double angolo() const { return 11 / m_scale; }
    // Radius of an edge (middle) handle.
    double bordo() const { return 8 / m_scale; }
    // Radius of the rotation handle.
    double ruota() const { return 13 / m_scale; }
    // Distance of the rotation handle above the top edge.
    double distanzaRuota() const { return 40 / m_scale; }
    // Grab radius of the hit tests.
    double presa() const { return 22 / m_scale; }
    // A screen length in canvas units.
    double linea(double screenLength) const { return screenLength / m_scale; }

private:
    double m_scale;
};

} // namespace veldc::canvas
