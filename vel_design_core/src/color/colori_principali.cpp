#include "vel_design_core/src/color/colori_principali.h"

#include <algorithm>
#include <stdexcept>

namespace veldc::colore {

namespace {

constexpr int kMaxBoxes = 6;
constexpr qint64 kSamplesWanted = 40000;

int channel(quint32 rgb, int c)
{
    return static_cast<int>((rgb >> (16 - 8 * c)) & 0xFF);
}

} // namespace

std::vector<QRgb> coloriPrincipali(const QByteArray& rgba, int width, int height)
{
    const qint64 pixels = qint64(std::max(width, 0)) * std::max(height, 0);
    if (width < 0 || height < 0 || qint64(rgba.size()) != pixels * 4)
        throw std::invalid_argument("coloriPrincipali: byte count does not match the image size");
    const qint64 step = std::clamp<qint64>((pixels + kSamplesWanted - 1) / kSamplesWanted, 1, 1048576);
    const auto* bytes = reinterpret_cast<const uchar*>(rgba.constData());
    std::vector<quint32> samples;
    for (qint64 i = 0; i < pixels; i += step) {
        const uchar* p = bytes + i * 4;
        if (p[3] >= 128)
            samples.push_back((quint32(p[0]) << 16) | (quint32(p[1]) << 8) | p[2]);
    }
    if (samples.empty())
        return {};

    std::vector<std::vector<quint32>> boxes{std::move(samples)};
    while (boxes.size() < kMaxBoxes) {
        int bestBox = -1;
        int bestChannel = 0;
        int bestRange = -1;
        for (std::size_t b = 0; b < boxes.size(); ++b) {
            if (boxes[b].size() <= 1)
                continue;
            for (int c = 0; c < 3; ++c) {
                const auto [lo, hi] = std::minmax_element(boxes[b].begin(), boxes[b].end(), [c](quint32 x, quint32 y) {
                    return channel(x, c) < channel(y, c);
                });
                const int range = channel(*hi, c) - channel(*lo, c);
                if (range > bestRange) {
                    bestRange = range;
                    bestBox = static_cast<int>(b);
                    bestChannel = c;
                }
            }
        }
        if (bestBox < 0 || bestRange < 1)
            break;
        std::vector<quint32> box = std::move(boxes[std::size_t(bestBox)]);
        boxes.erase(boxes.begin() + bestBox);
        const int c = bestChannel;
        std::stable_sort(box.begin(), box.end(), [c](quint32 x, quint32 y) { return channel(x, c) < channel(y, c); });
        const double middle = (channel(box.front(), c) + channel(box.back(), c)) / 2.0;
        std::size_t split = 0;
        while (split < box.size() && channel(box[split], c) <= middle)
            ++split;
        if (split < 1)
            split = box.size() / 2;
        boxes.emplace_back(box.begin(), box.begin() + std::ptrdiff_t(split));
        boxes.emplace_back(box.begin() + std::ptrdiff_t(split), box.end());
    }

    struct Mean {
        QRgb rgb;
        double luma;
    };
    std::vector<Mean> means;
    for (const std::vector<quint32>& box : boxes) {
        if (box.empty())
            continue;
        qint64 sum[3] = {0, 0, 0};
        for (const quint32 rgb : box)
            for (int c = 0; c < 3; ++c)
                sum[c] += channel(rgb, c);
        const qint64 n = qint64(box.size());
        const int r = int(sum[0] / n), g = int(sum[1] / n), b = int(sum[2] / n);
        means.push_back({qRgb(r, g, b), 0.299 * r + 0.587 * g + 0.114 * b});
    }
    std::stable_sort(means.begin(), means.end(), [](const Mean& a, const Mean& b) { return a.luma < b.luma; });
    std::vector<QRgb> out;
    for (const Mean& m : means)
        out.push_back(m.rgb);
    return out;
}

} // namespace veldc::colore
