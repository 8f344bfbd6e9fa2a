#include "platform/async/delay.h"

#include <qcoro/qcorotimer.h>

#include <QTimer>

namespace velplat {

QCoro::Task<> delay(std::chrono::milliseconds duration)
{
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(std::max(duration, std::chrono::milliseconds(0)));
    co_await timer;
}

} // namespace velplat
