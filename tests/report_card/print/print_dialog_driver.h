#pragma once

// The system print dialog driven as the teacher drives it: keys to open it from the main
// window's menu, clicks on its buttons, tabs and drop-down lists. The dialogs are modal, so
// what a test does in a dialog is given before the dialog opens and runs inside its event
// loop.

#include <QString>
#include <QStringList>

#include <functional>

class QComboBox;
class QDialog;
class QWidget;

namespace ovane::test {

// Runs `action` on the modal dialog of class `className` ("QPrintDialog", or Qt's
// "QPrintPropertiesDialog" that "Propriétés" opens) once it is shown, from inside its event
// loop; fails the test, and closes whatever dialog is open, when none shows within seconds.
void whenDialogShows(const char* className, std::function<void(QDialog&)> action);

// Opens "&Mise en page..." in `mainWindow` with Alt+F, then M; returns once the dialog closes.
void pageSetUpByKeys(QWidget* mainWindow);

// Clicks the visible button of `dialog` that reads `text` (without its "&").
void clickButton(QWidget& dialog, const QString& text);
// Picks `text` in `combo`: a click opens its list, the arrow keys and Enter choose it.
void chooseInList(QComboBox* combo, const QString& text);
// The visible drop-down list of `dialog` that offers `text`, or null.
QComboBox* listOffering(QWidget& dialog, const QString& text);
// Clicks the tab that reads `text` in `dialog`.
void clickTab(QWidget& dialog, const QString& text);
// Clicks into the visible text box of `dialog` named `objectName`, selects all and types.
void typeInto(QWidget& dialog, const char* objectName, const QString& text);

// What `dialog` shows, as the teacher reads it (no "&"): its title, and the texts of its
// visible buttons, labels, group boxes, tabs, list entries and tooltips.
QStringList visibleTexts(QWidget& dialog);

} // namespace ovane::test
