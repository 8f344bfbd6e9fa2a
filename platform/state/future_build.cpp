#include "platform/state/future_build.h"

#include "platform/state/async_value.h"

#include "platform/async/exception_text.h"

#include <QCoreApplication>
#include <QDebug>

namespace velplat {

AsyncValueLoadingError::AsyncValueLoadingError()
    : std::logic_error("value read while still loading")
{
}

ProviderDisposedError::ProviderDisposedError(const QString& provider)
    : std::runtime_error(provider.toStdString() + " was disposed before its value was ready")
{
}

FutureBuildDroppedError::FutureBuildDroppedError(const QString& provider)
    : std::runtime_error("a replaced build of " + provider.toStdString() + " stopped waiting")
{
}

namespace detail {

FutureBuildBase::FutureBuildBase(QString provider)
    : m_provider(std::move(provider))
{
}

FutureBuildBase::~FutureBuildBase() = default;

void FutureBuildBase::drop()
{
    if (m_state != State::Pending)
        return;
    m_state = State::Dropped;
    if (m_waiters.empty())
        return;
    QCoreApplication* application = QCoreApplication::instance();
    if (!application) {
        qWarning().noquote() << "[state]" << m_provider << "dropped with waiters and no event loop to wake them";
        return;
    }
    QMetaObject::invokeMethod(application, [self = shared_from_this()] { self->wakeWaiters(); }, Qt::QueuedConnection);
}

void FutureBuildBase::markDone(std::exception_ptr error)
{
    m_state = State::Done;
    m_error = std::move(error);
    if (m_error)
        qWarning().noquote() << "[state]" << m_provider << "failed to load:" << exceptionText(m_error);
}

void FutureBuildBase::wakeWaiters()
{
    // A resumed waiter runs arbitrary code until its next suspension; work on a taken list.
    const std::vector<std::coroutine_handle<>> waiters = std::exchange(m_waiters, {});
    for (const std::coroutine_handle<> waiter : waiters)
        waiter.resume();
}

} // namespace detail

} // namespace velplat
