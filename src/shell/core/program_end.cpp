/*
 * Ends the process through one path: endProgram flushes the settings, calls the handler stored by
 * setProgramEndHandler if there is one, then exits.
 */
#include "program_end.h"

#include "platform/settings/settings_store.h"

#include <cstdlib>

namespace ovane {

namespace {
std::function<void(int)>& handler() {
    static std::function<void(int)> h;
    return h;
}
} // namespace

void endProgram(int status) {
    settings::flushSettings();
    if (handler())
        handler()(status);
    std::exit(status);
}

void setProgramEndHandler(std::function<void(int)> h) {
    handler() = std::move(h);
}

} // namespace ovane
