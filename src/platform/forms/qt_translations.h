#pragma once

#include <QString>

namespace ovane::forms {

// Makes Qt's own texts French (the context menus of text boxes, the print dialog, the
// buttons of standard dialogs) with the translation "qtbase_fr" from `folder`, by default
// the translations folder of the Qt installed. Call once the application exists. Returns
// false, and changes nothing, when the file is missing or cannot be read: Qt then speaks
// English and the program runs on.
bool installQtTranslations(const QString& folder = QString());

} // namespace ovane::forms
