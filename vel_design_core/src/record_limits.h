#pragma once
// Upper bounds applied when design records are read from files or messages. They are far
// above anything the editor makes itself and only stop a damaged or hostile file from making
// the program allocate or loop without end. Longer lists are cut at the cap.

#include <cstddef>

namespace veldc::limits {

inline constexpr std::size_t kMaxPointsPerStroke = 200'000;
inline constexpr std::size_t kMaxStrokesPerList = 100'000;
inline constexpr std::size_t kMaxMachineStrokesPerLayer = 50'000;
inline constexpr std::size_t kMaxDotsPerMachineStroke = 500'000;
inline constexpr std::size_t kMaxTextsPerLayer = 5'000;
inline constexpr std::size_t kMaxImagesPerLayer = 1'000;
inline constexpr std::size_t kMaxLinePoints = 20'000;
inline constexpr std::size_t kMaxZonePieces = 4096;
inline constexpr std::size_t kMaxZonePiecePoints = 100'000;
inline constexpr std::size_t kMaxLayersPerList = 1'000;

// Text lengths, in UTF-16 units.
inline constexpr int kMaxIdLength = 256;
inline constexpr int kMaxNameLength = 1'024;
inline constexpr int kMaxTextLength = 100'000;
inline constexpr int kMaxUrlLength = 8'192;

// Live samples: six 32-bit floats a sample.
inline constexpr std::size_t kLiveSampleBytes = 24;
inline constexpr std::size_t kMaxLiveSamples = 500'000;

// Geometry: canvas coordinates and lengths are kept within these magnitudes.
inline constexpr double kMaxCoordinate = 1.0e7;
inline constexpr double kMaxLength = 1.0e5;
inline constexpr double kMinFontSize = 0.5;
inline constexpr double kMinImageSide = 0.01;
inline constexpr int kMaxNeedles = 1'000;

} // namespace veldc::limits
