/*
 * Holds one ReportCardCommands, built on first use and shared by every caller.
 */
#include "shell/core/commands.h"

namespace ovane {

ReportCardCommands& reportCardCommands() {
    static ReportCardCommands commands;
    return commands;
}

} // namespace ovane
