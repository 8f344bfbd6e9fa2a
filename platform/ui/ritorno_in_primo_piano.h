#pragma once
// Calls `fn` each time the application comes back to the foreground, for as long as `owner`
// lives. The first activation at start-up is not a return and does not count.

#include <QObject>

#include <functional>

namespace velplat {

void onReturnToForeground(QObject* owner, std::function<void()> fn);

} // namespace velplat
