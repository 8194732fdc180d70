#pragma once

#include "platform/forms/controls.h"

namespace ovane {

// The confirmation test of the password dialogs: when the two texts differ (exact,
// case-sensitive), the message, both boxes emptied, the focus in the first; false then.
bool confirmationCorrecte(forms::TextBox* pass1, forms::TextBox* pass2);

// The message shown when a password record cannot be written.
QString messageEcritureMotPasse();

} // namespace ovane
