// AsyncValue: the states a future provider goes through and how callers read them.
#include "platform/state/async_value.h"

#include <gtest/gtest.h>

#include <QString>

#include <functional>
#include <stdexcept>

namespace async_value_test {

using namespace velplat;

namespace {

enum class ValueOutcome { Value, Error, StillLoading };

struct StateCase {
    const char* name;
    std::function<AsyncValue<int>()> make;
    bool loading;
    bool error;
    std::optional<int> value; // what valueOrNull gives
    ValueOutcome outcome;     // what value() does
    QString branch;           // what when() picks
};

std::exception_ptr offline()
{
    return std::make_exception_ptr(std::runtime_error("offline"));
}

TEST(StateAsyncValueTest, AccessorsFollowTheState)
{
    const StateCase cases[] = {
        {"loading", [] { return AsyncValue<int>::loading(); }, true, false, std::nullopt, ValueOutcome::StillLoading,
         "loading"},
        {"reloading", [] { return AsyncValue<int>::loading(4); }, true, false, 4, ValueOutcome::Value, "data 4"},
        {"data", [] { return AsyncValue<int>::data(7); }, false, false, 7, ValueOutcome::Value, "data 7"},
        {"error", [] { return AsyncValue<int>::failure(offline()); }, false, true, std::nullopt, ValueOutcome::Error,
         "error offline"},
        {"error after data", [] { return AsyncValue<int>::failure(offline(), 4); }, false, true, 4,
         ValueOutcome::Error, "error offline"},
    };
    for (const StateCase& c : cases) {
        SCOPED_TRACE(c.name);
        const AsyncValue<int> state = c.make();
        EXPECT_EQ(state.isLoading(), c.loading);
        EXPECT_EQ(state.hasError(), c.error);
        EXPECT_EQ(static_cast<bool>(state.error()), c.error);
        EXPECT_EQ(state.hasValue(), c.value.has_value());
        EXPECT_EQ(state.valueOrNull(), c.value);
        switch (c.outcome) {
        case ValueOutcome::Value:
            EXPECT_EQ(state.value(), *c.value);
            break;
        case ValueOutcome::Error:
            EXPECT_THROW(state.value(), std::runtime_error);
            break;
        case ValueOutcome::StillLoading:
            EXPECT_THROW(state.value(), AsyncValueLoadingError);
            break;
        }
        const QString branch = state.when(
            [](int value) { return QStringLiteral("data %1").arg(value); },
            [](std::exception_ptr error) {
                try {
                    std::rethrow_exception(error);
                } catch (const std::exception& e) {
                    return QStringLiteral("error ") + QString::fromUtf8(e.what());
                }
            },
            [] { return QStringLiteral("loading"); });
        EXPECT_EQ(branch, c.branch);
    }
}

TEST(StateAsyncValueTest, EqualityComparesStateValueAndErrorIdentity)
{
    const std::exception_ptr error = offline();
    EXPECT_EQ(AsyncValue<int>::data(1), AsyncValue<int>::data(1));
    EXPECT_NE(AsyncValue<int>::data(1), AsyncValue<int>::data(2));
    EXPECT_NE(AsyncValue<int>::loading(1), AsyncValue<int>::data(1)) << "reloading is not loaded";
    EXPECT_EQ(AsyncValue<int>::loading(), AsyncValue<int>::loading());
    EXPECT_EQ(AsyncValue<int>::failure(error, 1), AsyncValue<int>::failure(error, 1));
    EXPECT_NE(AsyncValue<int>::failure(error), AsyncValue<int>::failure(offline())) << "another failure";
}

} // namespace

} // namespace async_value_test
