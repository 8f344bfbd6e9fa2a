#pragma once
// The layer filters: halftone dots, blur, motion blur and grain. Each is a pure function from
// the straight (not premultiplied) RGBA bytes of a raster, row by row, 4 bytes a pixel in the
// order red, green, blue, alpha, to new bytes of the same size; the input is never changed.
// Blurs work on premultiplied floats so transparent pixels do not bleed black. Pure and
// stateless, so they run on a worker (lavoro_filtri.h).

#include <QByteArray>

#include <stdexcept>
#include <string>
#include <vector>

namespace veldc::filtri {

// A raster handed to a filter does not hold width × height pixels.
class FiltroError : public std::runtime_error {
public:
    explicit FiltroError(const std::string& what) : std::runtime_error(what) {}
};

enum class FiltroLivello { puntini, sfoca, mosso, grana };

// One filter with its parameters, in the raster's pixels.
struct SceltaFiltro {
    FiltroLivello filtro = FiltroLivello::puntini;
    double grandezza = 0; // dot cell (puntini), blur radius (sfoca), length (mosso)
    double angolo = 0;    // screen angle (puntini) or direction (mosso), degrees
    double quanto = 0;    // grain amount, 0..1

    bool operator==(const SceltaFiltro&) const = default;
};

// Runs the filter `scelta` names. Throws FiltroError for a byte count that does not match.
QByteArray applicaFiltro(const QByteArray& rgba, int w, int h, const SceltaFiltro& scelta);

// Halftone dots on a screen of cell `grandezza` (2..200) turned by `angolo` degrees: dark,
// opaque areas make large dots, light areas small ones, transparent areas none.
QByteArray puntini(const QByteArray& rgba, int w, int h, double grandezza, double angolo);
// Blur of radius `raggio` (three box passes each way); below 1 a copy. Content fades towards
// the raster's edges.
QByteArray sfoca(const QByteArray& rgba, int w, int h, int raggio);
// Motion blur over `lunghezza` pixels (at most 400) along `angolo` degrees; below 1.5 a copy.
QByteArray mosso(const QByteArray& rgba, int w, int h, double lunghezza, double angolo);
// Grain of amount `quanto` (0..1): the same raster always gets the same grain.
QByteArray grana(const QByteArray& rgba, int w, int h, double quanto);

// The box radius a blur of `raggio` uses: clamp(ceil(raggio / 1.7), 1, 400).
int raggioScatola(int raggio);

// The premultiplied working form: r·a/255, g·a/255, b·a/255 and a (0..255) per pixel.
std::vector<float> premoltiplica(const QByteArray& rgba);
// Back to straight bytes: pixels whose alpha is below 0.5 become 0, 0, 0, 0.
QByteArray dividi(const std::vector<float>& working);
// One box pass of radius `b` along rows (`lungoLeRighe`) or columns; outside the raster counts
// as transparent and the divisor is always the full window.
std::vector<float> scatola(const std::vector<float>& working, int w, int h, int b, bool lungoLeRighe);

} // namespace veldc::filtri
