#pragma once

#include <QString>

namespace ovane::forms {

// Makes Qt's own texts French (the context menus of text boxes, the print dialog, the
// buttons of standard dialogs) with the translation "qtbase_fr" from `folder`, by default
// the translations folder of the Qt installed, and in front of it the program's own French
// for the print dialog's texts that file lacks (QtFrenchSupplement). Call once the
// application exists. Returns false when Qt's file is missing or cannot be read: Qt's other
// texts then stay English and the program runs on.
bool installQtTranslations(const QString& folder = QString());

} // namespace ovane::forms
