#include "vel_canvas_ui/api/canvas_api.h"

namespace velui {

std::chrono::milliseconds tempoPerByte(qint64 bytes)
{
    const qint64 blocchi = bytes > 0 ? bytes / 32768 : 0;
    return std::chrono::seconds(60 + blocchi);
}

} // namespace velui
