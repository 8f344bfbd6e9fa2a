#include "vel_design_core/src/raster/gaussian_blur.h"

#include <QImage>

#include <algorithm>
#include <cstddef>
#include <cmath>
#include <memory>
#include <vector>

namespace veldc::raster {

namespace {

constexpr double kBoxFromSigma = 3.0; // at and above this sigma, three box passes
constexpr int kStrip = 16;            // columns gathered together for the vertical pass

// One 1-D blur, applied to lines of 4 interleaved channels.
class LineBlur {
public:
    LineBlur(double sigma, BlurEdge edge)
        : m_edge(edge)
    {
        if (sigma < kBoxFromSigma) {
            const int radius = static_cast<int>(std::ceil(3.0 * sigma));
            m_kernel.resize(static_cast<size_t>(2 * radius + 1));
            double sum = 0;
            for (int k = -radius; k <= radius; ++k) {
                const double w = std::exp(-(k * k) / (2.0 * sigma * sigma));
                m_kernel[static_cast<size_t>(k + radius)] = static_cast<float>(w);
                sum += w;
            }
            for (float& w : m_kernel)
                w = static_cast<float>(w / sum);
            m_pad = radius;
        } else {
            // Three boxes of odd widths wl, wl + 2 whose variances (w^2 - 1) / 12 add up to
            // sigma^2, as closely as odd widths allow.
            const double ideal = std::sqrt(4.0 * sigma * sigma + 1.0);
            int wl = static_cast<int>(std::floor(ideal));
            if (wl % 2 == 0)
                --wl;
            const int wu = wl + 2;
            const double mIdeal = (12.0 * sigma * sigma - 3.0 * wl * wl - 12.0 * wl - 9.0) / (-4.0 * wl - 4.0);
            const int m = static_cast<int>(std::lround(mIdeal));
            for (int i = 0; i < 3; ++i)
                m_boxRadii[i] = ((i < m ? wl : wu) - 1) / 2;
            m_pad = m_boxRadii[0] + m_boxRadii[1] + m_boxRadii[2];
        }
    }

    int extent() const { return m_pad; }

    // Where the caller puts the `n` pixels (4 floats each) of the next line.
    float* input(int n)
    {
        const size_t padded = static_cast<size_t>(n + 2 * m_pad) * 4;
        m_a.resize(padded);
        m_b.resize(padded);
        return m_a.data() + static_cast<size_t>(m_pad) * 4;
    }

    // Blurs the line given to input() into `out`.
    void run(float* out, int n)
    {
        float* a = m_a.data();
        const float* first = a + static_cast<size_t>(m_pad) * 4;
        const float* last = a + static_cast<size_t>(m_pad + n - 1) * 4;
        const bool clamp = m_edge == BlurEdge::Clamp;
        for (int i = 0; i < m_pad; ++i) {
            for (int c = 0; c < 4; ++c) {
                a[static_cast<size_t>(i) * 4 + c] = clamp ? first[c] : 0.0f;
                a[static_cast<size_t>(m_pad + n + i) * 4 + c] = clamp ? last[c] : 0.0f;
            }
        }
        if (!m_kernel.empty())
            convolve(out, n);
        else
            boxes(out, n);
    }

private:
    void convolve(float* out, int n) const
    {
        const float* a = m_a.data();
        const int taps = static_cast<int>(m_kernel.size());
        for (int i = 0; i < n; ++i) {
            float acc[4] = {0, 0, 0, 0};
            const float* src = a + static_cast<size_t>(i) * 4;
            for (int k = 0; k < taps; ++k) {
                const float w = m_kernel[static_cast<size_t>(k)];
                acc[0] += w * src[k * 4];
                acc[1] += w * src[k * 4 + 1];
                acc[2] += w * src[k * 4 + 2];
                acc[3] += w * src[k * 4 + 3];
            }
            std::copy(acc, acc + 4, out + static_cast<size_t>(i) * 4);
        }
    }

    // The padded line holds the input; each pass fills a range narrower by its radius on both
    // sides, reading only what the previous pass made valid, so the middle n pixels come out
    // exactly as on an endless line. The last pass writes them straight to `out`.
    void boxes(float* out, int n)
    {
        float* in = m_a.data();
        float* tmp = m_b.data();
        int lo = 0;
        for (int pass = 0; pass < 3; ++pass) {
            const int r = m_boxRadii[pass];
            const int newLo = lo + r;
            const int count = pass == 2 ? n : n + 2 * m_pad - 2 * newLo;
            float* o = pass == 2 ? out : tmp + static_cast<size_t>(newLo) * 4;
            boxPass(in + static_cast<size_t>(newLo) * 4, o, count, r);
            std::swap(in, tmp);
            lo = newLo;
        }
    }

    // out[i] = mean of centre[i - r .. i + r], four channels, for i in 0..count-1.
    static void boxPass(const float* centre, float* out, int count, int r)
    {
        const float inv = 1.0f / static_cast<float>(2 * r + 1);
        // Separate scalars keep the running sums in registers.
        float s0 = 0, s1 = 0, s2 = 0, s3 = 0;
        for (const float* p = centre - static_cast<ptrdiff_t>(r) * 4; p <= centre + static_cast<ptrdiff_t>(r) * 4; p += 4) {
            s0 += p[0];
            s1 += p[1];
            s2 += p[2];
            s3 += p[3];
        }
        const float* add = centre + static_cast<ptrdiff_t>(r + 1) * 4;
        const float* sub = centre - static_cast<ptrdiff_t>(r) * 4;
        for (int i = 0; i < count; ++i, out += 4, add += 4, sub += 4) {
            out[0] = s0 * inv;
            out[1] = s1 * inv;
            out[2] = s2 * inv;
            out[3] = s3 * inv;
            if (i + 1 == count)
                break; // the next sample may lie past the valid range
            s0 += add[0] - sub[0];
            s1 += add[1] - sub[1];
            s2 += add[2] - sub[2];
            s3 += add[3] - sub[3];
        }
    }

    BlurEdge m_edge;
    std::vector<float> m_kernel;
    int m_boxRadii[3] = {0, 0, 0};
    int m_pad = 0;
    std::vector<float> m_a;
    std::vector<float> m_b;
};

bool blurs(double sigma)
{
    return sigma > 0.0 && std::isfinite(sigma);
}

} // namespace

int blurExtent(double sigma)
{
    if (!blurs(sigma))
        return 0;
    return LineBlur(sigma, BlurEdge::Transparent).extent();
}

QImage gaussianBlur(const QImage& source, double sigma, BlurEdge edge)
{
    const QImage image = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (!blurs(sigma) || image.isNull())
        return image;
    const int w = image.width();
    const int h = image.height();
    // Left uninitialised: every value is written by the row pass before it is read.
    const std::unique_ptr<float[]> buffer(new float[static_cast<size_t>(w) * h * 4]);
    float* const pixels = buffer.get();
    LineBlur blur(sigma, edge);

    // Rows: 8-bit premultiplied in, floats out.
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        float* p = blur.input(w);
        for (int x = 0; x < w; ++x, p += 4) {
            p[0] = qRed(row[x]);
            p[1] = qGreen(row[x]);
            p[2] = qBlue(row[x]);
            p[3] = qAlpha(row[x]);
        }
        blur.run(pixels + static_cast<size_t>(y) * w * 4, w);
    }

    // Columns, a strip at a time, gathered into contiguous lines.
    std::vector<float> strip(static_cast<size_t>(kStrip) * h * 4);
    for (int x0 = 0; x0 < w; x0 += kStrip) {
        const int cols = std::min(kStrip, w - x0);
        for (int y = 0; y < h; ++y) {
            const float* src = pixels + (static_cast<size_t>(y) * w + x0) * 4;
            for (int c = 0; c < cols; ++c, src += 4) {
                float* to = strip.data() + (static_cast<size_t>(c) * h + y) * 4;
                to[0] = src[0];
                to[1] = src[1];
                to[2] = src[2];
                to[3] = src[3];
            }
        }
        for (int c = 0; c < cols; ++c) {
            float* column = strip.data() + static_cast<size_t>(c) * h * 4;
            std::copy(column, column + static_cast<size_t>(h) * 4, blur.input(h));
            blur.run(column, h);
        }
        for (int y = 0; y < h; ++y) {
            float* dst = pixels + (static_cast<size_t>(y) * w + x0) * 4;
            for (int c = 0; c < cols; ++c, dst += 4) {
                const float* from = strip.data() + (static_cast<size_t>(c) * h + y) * 4;
                dst[0] = from[0];
                dst[1] = from[1];
                dst[2] = from[2];
                dst[3] = from[3];
            }
        }
    }

    // Rounds half up; truncation equals floor wherever the result survives the clamp.
    const auto toByte = [](float v, int limit) { return std::clamp(static_cast<int>(v + 0.5f), 0, limit); };
    QImage out(w, h, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        const float* p = pixels + static_cast<size_t>(y) * w * 4;
        for (int x = 0; x < w; ++x, p += 4) {
            const int a = toByte(p[3], 255);
            row[x] = qRgba(toByte(p[0], a), toByte(p[1], a), toByte(p[2], a), a);
        }
    }
    return out;
}

} // namespace veldc::raster
