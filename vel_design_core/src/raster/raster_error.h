#pragma once
// The failure of the software raster layer (bad image formats, memory budget exceeded).

#include <stdexcept>
#include <string>

namespace veldc::raster {

class RasterError : public std::runtime_error {
public:
    explicit RasterError(const std::string& what) : std::runtime_error(what) {}
};

} // namespace veldc::raster
