/*
 * Returns a busy-wait notifier that holds at most one HourglassCursor, made when a wait begins and
 * released when it ends.
 */
#include "platform/forms/database_wait.h"

#include "platform/forms/twips.h"

#include <memory>

namespace ovane::forms {

std::function<void(bool waiting)> hourglassWhileWaiting() {
    // Shared, so every copy of the function holds the same cursor; a second "waiting" call keeps
    // the first rather than stacking another.
    auto hourglass = std::make_shared<std::unique_ptr<HourglassCursor>>();
    return [hourglass](bool waiting) {
        if (waiting && !*hourglass)
            *hourglass = std::make_unique<HourglassCursor>();
        else if (!waiting)
            hourglass->reset();
    };
}

} // namespace ovane::forms
