#pragma once

#include <functional>

namespace ovane {

// Thrown by the handler tests install, in place of ending the process.
struct ProgramEnded {
    int status;
};

// Ends the program at once with `status`: no window's close handling runs. The settings are
// flushed first. With a handler installed (tests), the handler is called instead; if it
// returns, the process ends anyway.
[[noreturn]] void endProgram(int status);

// Installs the handler endProgram calls (an empty function removes it). Tests install
// one that throws ProgramEnded{status}.
void setProgramEndHandler(std::function<void(int)> handler);

} // namespace ovane
