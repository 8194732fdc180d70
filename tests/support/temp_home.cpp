/*
 * Points OVANE_HOME at a temporary directory while the object lives, then restores the earlier
 * value or unsets it.
 */
#include "temp_home.h"

namespace ovane::test {

TempHome::TempHome() : previousHome_(qgetenv("OVANE_HOME")) {
    qputenv("OVANE_HOME", home_.path().toUtf8());
}

TempHome::~TempHome() {
    if (previousHome_.isEmpty())
        qunsetenv("OVANE_HOME");
    else
        qputenv("OVANE_HOME", previousHome_);
}

} // namespace ovane::test
