#include "platform/async/zone_handler.h"

#include "platform/async/exception_text.h"

#include <QDebug>

#include <mutex>

namespace velplat {

namespace {

std::mutex& handlerMutex()
{
    static std::mutex mutex;
    return mutex;
}

ZoneHandler& currentHandler()
{
    static ZoneHandler handler;
    return handler;
}


void defaultHandler(std::exception_ptr error)
{
    qWarning().noquote() << "[zona]" << exceptionText(error);
}

} // namespace

void setZoneHandler(ZoneHandler handler)
{
    std::lock_guard lock(handlerMutex());
    currentHandler() = std::move(handler);
}

void reportToZone(std::exception_ptr error) noexcept
{
    if (!error)
        return;
    ZoneHandler handler;
    {
        // Copied out so a handler may replace itself without deadlocking.
        std::lock_guard lock(handlerMutex());
        handler = currentHandler();
    }
    try {
        if (handler)
            handler(error);
        else
            defaultHandler(error);
    } catch (...) {
        qWarning().noquote() << "[zona] the handler threw:" << exceptionText(std::current_exception())
                             << "while handling:" << exceptionText(error);
    }
}

} // namespace velplat
