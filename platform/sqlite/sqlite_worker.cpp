#include "platform/sqlite/sqlite_worker.h"

namespace velplat {

SqliteWorker::SqliteWorker()
    : m_pool(std::make_unique<QThreadPool>())
{
    // One thread that never expires: jobs run in order, always on the same thread.
    m_pool->setMaxThreadCount(1);
    m_pool->setExpiryTimeout(-1);
}

SqliteWorker::~SqliteWorker()
{
    m_pool->waitForDone();
}

} // namespace velplat
