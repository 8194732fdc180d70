/*
 * A single function-local Session; resetSession assigns it a fresh default.
 */
#include "shell/core/session.h"

namespace ovane {

Session& session() {
    static Session s;
    return s;
}

void resetSession() {
    session() = Session{};
}

} // namespace ovane
