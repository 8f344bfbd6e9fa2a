#pragma once
// Tip images of needle groupings: square, white, alpha-only pictures of the dots one firing
// of the bundle leaves. The pixel work is pure and runs on a worker; the UI thread only
// awaits it and wraps the bytes in an image.

#include "vel_design_core/src/tattoo_needle_preset.h"

#include <QByteArray>
#include <QImage>

#include <qcoro/qcorotask.h>

namespace veldc {

// Side of a tip image for a requested size: twice the size, within 256..512.
int needleClusterTipRasterPx(int requestedSize);

// N x N RGBA8888 bytes of the cluster drawing of `preset` (white, alpha is the shape).
QByteArray needleClusterTipPixels(int n, TattooNeedlePreset preset);

// Writes elliptic needle dots into an N x N RGBA8888 buffer that the caller keeps alive and
// unshared; overlapping dots keep the larger alpha.
class NeedleDotWriter {
public:
    NeedleDotWriter(uchar* pixels, int n) : m_pixels(pixels), m_n(n) {}

    void writeDot(double x0, double y0, double majorRadius, double minorRadius, double angle, double strength,
                  double sharpness = 2.2);

private:
    uchar* m_pixels;
    int m_n;
};

// The pixels of the GPU engine's needle footprint model, N x N RGBA8888. The engine's
// renderer installs its model at start-up; until then the cluster drawing stands in.
using NeedleFootprintPixelFunction = QByteArray (*)(int n, TattooNeedlePreset preset);
void setNeedleGpuFootprintPixelFunction(NeedleFootprintPixelFunction function);

// Tip images of N x N (N from needleClusterTipRasterPx), computed on a worker.
QCoro::Task<QImage> makeNeedleClusterTipImage(int requestedSize, TattooNeedlePreset preset);
QCoro::Task<QImage> makeNeedleGpuFootprintTipImage(int requestedSize, TattooNeedlePreset preset);

// Wraps N x N RGBA8888 bytes (straight alpha) in an image of its own.
QImage imageFromRgbaPixels(const QByteArray& pixels, int n);

} // namespace veldc
