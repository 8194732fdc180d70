#pragma once

// The hourglass while the database waits for a lock held by another program.

#include <functional>

namespace ovane::forms {

// A notifier for db::Database::setBusyWaitNotifier: it shows the hourglass when a wait
// begins and puts back the pointer it found when the wait is over.
std::function<void(bool waiting)> hourglassWhileWaiting();

} // namespace ovane::forms
