#pragma once
// The ten basic photo adjustments, each neutral at 0, kept inside the photo tools' larger
// records and in project files. The record stores what it is given; the processor clamps.

#include "vel_design_core/src/record_json.h"

#include <cstddef>
#include <optional>

namespace veldc {

class PhotoEditParams {
public:
    struct Values {
        double brightness = 0; // -1..1
        double contrast = 0; // -1..1
        double saturation = 0; // -1..1, -1 gives grey
        double exposure = 0; // -1..1
        double warmth = 0; // -1..1
        double sharpness = 0; // 0..1
        double highlights = 0; // -1..1
        double shadows = 0; // -1..1
        double vignette = 0; // 0..1
        double blackPoint = 0; // 0..0.9
    };

    PhotoEditParams() = default;
    explicit PhotoEditParams(const Values& values) : m_v(values) {}

    double brightness() const { return m_v.brightness; }
    double contrast() const { return m_v.contrast; }
    double saturation() const { return m_v.saturation; }
    double exposure() const { return m_v.exposure; }
    double warmth() const { return m_v.warmth; }
    double sharpness() const { return m_v.sharpness; }
    double highlights() const { return m_v.highlights; }
    double shadows() const { return m_v.shadows; }
    double vignette() const { return m_v.vignette; }
    double blackPoint() const { return m_v.blackPoint; }
    const Values& values() const { return m_v; }

    // Every value exactly 0.
    bool isNeutral() const;

    // The values ready for the pixel pass: each within the range the processor uses.
    Values clamped() const;

    struct Changes {
        std::optional<double> brightness{};
        std::optional<double> contrast{};
        std::optional<double> saturation{};
        std::optional<double> exposure{};
        std::optional<double> warmth{};
        std::optional<double> sharpness{};
        std::optional<double> highlights{};
        std::optional<double> shadows{};
        std::optional<double> vignette{};
    };
    // The black point is only set when a record is built, so it is always kept.
    PhotoEditParams copyWith() const { return *this; }
    PhotoEditParams copyWith(const Changes& changes) const;

    // Keys "br", "co", "sa", "ex", "wa", "sh", "hi", "sd", "vi", "bp" in that order, only for
    // values that are not 0.
    Json toJson() const;
    // Each key read as a finite number and kept within its processing range; a missing key
    // or another type gives 0, unknown keys are ignored, a value that is not an object gives
    // the neutral record.
    static PhotoEditParams fromJson(const Json& value);

    // All ten equal as numbers (a NaN never is).
    bool operator==(const PhotoEditParams& other) const;
    std::size_t hash() const;

private:
    Values m_v;
};

} // namespace veldc
