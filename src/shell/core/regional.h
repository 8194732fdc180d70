#pragma once

#include "platform/registry/registry.h"

#include <QString>
#include <QVariant>

// The registry procedures and the forcing of the user's regional values.
namespace ovane {

// The text up to, not including, its first NUL character; the whole text when it has none.
QString EnleverNul(const QString& text);

// A value of the key `keyPath` under `root`: a QString for type 1 (REG_SZ; cut at its first
// NUL, the empty text when the key or the value is missing), an int for type 4 (REG_DWORD;
// 0 when missing), an invalid QVariant for any other type.
QVariant LireValeurRegistre(registry::HKEY root, const QString& keyPath, int valueType,
                            const QString& valueName);

// Writes `text` as a text value into the existing key. The key cannot be opened: message
// "Problème de mise à jour dans le registre, vous devez installer Ovane avec le compte
// administrateur" and the program ends (TerminerProgramme(1)). The write fails: message
// "Problème de mise à jour dans le registre" and it goes on. Returns true.
bool EcrireValeurRegistre(registry::HKEY root, const QString& keyPath, const QString& valueName,
                          int valueType, const QString& text);

// Saves "sShortDate", "sDate", "sDecimal" of HKCU "Control Panel\International" into
// SavShortDate, SavDate, SavDecimal and forces "dd/MM/yyyy", "/", ".". The key cannot be
// opened: "...Erreur 011", then the first write's message ends the program.
void InitParamEnvironnement();

// Writes the three saved values back. The key cannot be opened: "...Erreur 012", then the
// first write's message ends the program.
void RestaurParamEnvironnement();

} // namespace ovane
