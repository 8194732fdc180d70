#pragma once

#include "platform/forms/controls.h"

namespace ovane {

// The confirmation test of the password dialogs: when the two texts differ (exact,
// case-sensitive), the message, both boxes emptied, the focus in the first; false then.
bool confirmationCorrecte(forms::TextBox* pass1, forms::TextBox* pass2);

// Writes `motPasse` as the logged-in teacher's password record (record NumEnrPass, the
// remember flag cleared). When the record cannot be written, says so; false then.
bool enregistrerNouveauMotPasse(const QString& motPasse);

} // namespace ovane
