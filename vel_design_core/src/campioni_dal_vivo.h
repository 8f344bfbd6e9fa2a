#pragma once
// The engine samples of a stroke drawn live on the GPU engine, kept with the stroke so that a
// redraw of a stroke that was only moved replays them. Immutable once attached to a stroke.

#include "vel_design_core/src/record_json.h"

#include <QPointF>

#include <array>
#include <optional>
#include <vector>

namespace veldc {

class CampioniDalVivo {
public:
    static constexpr int kValuesPerSample = 6; // x, y, pressure, tilt, azimuth, time (s)

    CampioniDalVivo(std::vector<double> colpi, std::array<QPointF, 3> riferimento);

    const std::vector<double>& colpi() const { return m_colpi; }
    std::size_t sampleCount() const { return m_colpi.size() / kValuesPerSample; }
    // First, middle (index count / 2) and last point of the stroke, native canvas pixels.
    const std::array<QPointF, 3>& riferimento() const { return m_riferimento; }

    // {"v": 1, "c": Base64 of little-endian float32 samples, "r": [x0, y0, x1, y1, x2, y2]}.
    Json toJson() const;
    // None unless "v" is 1, "c" is Base64 of a whole number of samples within the size cap
    // and "r" holds exactly six numbers.
    static std::optional<CampioniDalVivo> fromJson(const Json& value);

private:
    std::vector<double> m_colpi;
    std::array<QPointF, 3> m_riferimento;
};

// Little-endian float32 records in standard Base64. Decoding refuses (none) a text whose
// decoded length would exceed `maxBytes` before decoding it, a text that is not valid Base64
// and a decoded length that is not a multiple of `recordBytes`.
QByteArray encodeFloat32Base64(const std::vector<double>& values);
std::optional<std::vector<double>> decodeFloat32Base64(const QByteArray& base64, std::size_t recordBytes,
                                                       std::size_t maxBytes);

} // namespace veldc
