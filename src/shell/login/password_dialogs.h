#pragma once

#include "platform/forms/controls.h"

namespace ovane {

// The confirmation test of the password dialogs: when the two texts differ (exact,
// case-sensitive), the message, both boxes emptied, the focus in the first; false then.
bool confirmationMatches(forms::TextBox* pass1, forms::TextBox* pass2);

// Writes `password` as the logged-in teacher's password record (record NumEnrPass, the
// remember flag cleared). When the record cannot be written, says so; false then.
bool saveNewPassword(const QString& password);

} // namespace ovane
