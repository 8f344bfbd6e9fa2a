#pragma once
// The layer filters and the gradient map as background jobs: the editor hands over the
// rasterised layer with its parameters and receives PNG bytes, which it decodes and makes the
// layer's content. Only the encoded result crosses back to the calling thread.

#include "vel_design_core/src/filters/filtri_livello.h"

#include <qcoro/qcorotask.h>

#include <QByteArray>

#include <vector>

namespace veldc::filtri {

// A raster: straight RGBA bytes of w × h pixels.
struct RichiestaFiltro {
    int w = 0;
    int h = 0;
    QByteArray rgba;
    SceltaFiltro scelta;
};

struct RichiestaMappa {
    int w = 0;
    int h = 0;
    QByteArray rgba;
    std::vector<quint32> colori; // ARGB stops, at least two
};

// Straight RGBA bytes as a PNG. Throws FiltroError for a byte count that does not match.
QByteArray rgbaInPng(const QByteArray& rgba, int w, int h);

// The filtered raster as PNG, computed on a worker. A bad request fails with the
// filter's error.
QCoro::Task<QByteArray> filtraInPng(RichiestaFiltro richiesta);
// The gradient-mapped raster as PNG, computed on a worker.
QCoro::Task<QByteArray> mappaInPng(RichiestaMappa richiesta);

} // namespace veldc::filtri
