#include "platform/async/run_on_worker.h"
#include "tests/support/task_wait.h"

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace run_on_worker_test {

namespace {

struct WorkerFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
    int code = 7;
};

struct ThreadTrace {
    QThread* inside = nullptr;
    QThread* resumedOn = nullptr;
};

QCoro::Task<int> sumOnWorker(std::shared_ptr<ThreadTrace> trace)
{
    auto job = [trace] {
        trace->inside = QThread::currentThread();
        int total = 0;
        for (int i = 1; i <= 100; ++i)
            total += i;
        return total;
    };
    const int sum = co_await velplat::runOnWorker(job);
    trace->resumedOn = QThread::currentThread();
    co_return sum;
}

QCoro::Task<> failOnWorker(std::shared_ptr<ThreadTrace> trace)
{
    auto job = [trace] {
        trace->inside = QThread::currentThread();
        throw WorkerFailure("worker failed");
    };
    co_await velplat::runOnWorker(job);
}

std::unique_ptr<int> box(int value)
{
    return std::make_unique<int>(value);
}

QCoro::Task<int> moveOnlyResult()
{
    auto boxed = co_await velplat::runOnWorker(&box, 5);
    co_return *boxed;
}

QString joinOnWorker(QString left, QString right, std::shared_ptr<ThreadTrace> trace)
{
    trace->inside = QThread::currentThread();
    return left + right;
}

QCoro::Task<QString> callWithArguments(std::shared_ptr<ThreadTrace> trace)
{
    const QString joined = co_await velplat::runOnWorker(&joinOnWorker, QStringLiteral("vel"), QStringLiteral("arion"), trace);
    trace->resumedOn = QThread::currentThread();
    co_return joined;
}

} // namespace

TEST(RunOnWorkerTest, RunsOnAnotherThreadAndResumesOnTheCaller)
{
    auto trace = std::make_shared<ThreadTrace>();
    const auto outcome = QCoro::waitFor(veltest::outcomeOf(sumOnWorker(trace)));
    ASSERT_FALSE(outcome.error);
    EXPECT_EQ(outcome.value, 5050);
    ASSERT_NE(trace->inside, nullptr);
    EXPECT_NE(trace->inside, QCoreApplication::instance()->thread());
    EXPECT_EQ(trace->resumedOn, QCoreApplication::instance()->thread());
}

TEST(RunOnWorkerTest, RethrowsTheWorkersExceptionWithItsType)
{
    auto trace = std::make_shared<ThreadTrace>();
    const auto outcome = QCoro::waitFor(veltest::outcomeOf(failOnWorker(trace)));
    ASSERT_TRUE(outcome.error);
    EXPECT_NE(trace->inside, QCoreApplication::instance()->thread());
    try {
        std::rethrow_exception(outcome.error);
    } catch (const WorkerFailure& e) {
        EXPECT_STREQ(e.what(), "worker failed");
        EXPECT_EQ(e.code, 7);
    } catch (...) {
        ADD_FAILURE() << "the worker's exception type was lost";
    }
}

TEST(RunOnWorkerTest, CarriesMoveOnlyResults)
{
    const auto outcome = QCoro::waitFor(veltest::outcomeOf(moveOnlyResult()));
    ASSERT_FALSE(outcome.error);
    EXPECT_EQ(outcome.value, 5);
}

TEST(RunOnWorkerTest, PassesArgumentsToAPlainFunction)
{
    auto trace = std::make_shared<ThreadTrace>();
    const auto outcome = QCoro::waitFor(veltest::outcomeOf(callWithArguments(trace)));
    ASSERT_FALSE(outcome.error);
    EXPECT_EQ(outcome.value, QStringLiteral("velarion"));
    EXPECT_NE(trace->inside, QCoreApplication::instance()->thread());
    EXPECT_EQ(trace->resumedOn, QCoreApplication::instance()->thread());
}

} // namespace run_on_worker_test
