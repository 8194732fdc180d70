#pragma once

#include "platform/registry/registry.h"

#include <QString>
#include <QStringList>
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

// The messages of the registry procedures.
inline const QString kMsgError011 =
    QStringLiteral("Problème d'initialisation des paramètres d'environnement d'Ovane.Erreur 011");
inline const QString kMsgError012 =
    QStringLiteral("Problème d'initialisation des paramètres d'environnement d'Ovane.Erreur 012");
inline const QString kMsgRegistryNeedsAdministrator =
    QStringLiteral("Problème de mise à jour dans le registre, vous devez installer Ovane avec le "
                   "compte administrateur");
inline const QString kMsgRegistryUpdateFailed =
    QStringLiteral("Problème de mise à jour dans le registre");

// How a write went, as the regional procedures report it.
enum class RegistryWrite {
    Written,
    KeyNotOpened, // kMsgRegistryNeedsAdministrator; the program then ends
    NotWritten,   // kMsgRegistryUpdateFailed; the program goes on
};

// Writes `text` as a text value into the existing key.
RegistryWrite EcrireValeurRegistre(registry::HKEY root, const QString& keyPath,
                                   const QString& valueName, int valueType, const QString& text);

// What saving, forcing or writing back the regional values met: the caller shows the messages
// in order and then, when a value could not be written for want of the key, ends the program
// (reportRegistryOutcome).
struct [[nodiscard]] RegistryOutcome {
    QStringList messages;
    bool mustEnd = false; // nothing was written after the key refused
};

// Saves "sShortDate", "sDate", "sDecimal" of HKCU "Control Panel\International" into
// SavShortDate, SavDate, SavDecimal and forces "dd/MM/yyyy", "/", ".". The key cannot be
// opened: kMsgError011, then the first write meets the same refusal and ends.
RegistryOutcome InitParamEnvironnement();

// Writes the three saved values back. The key cannot be opened: kMsgError012, then the
// first write meets the same refusal and ends.
RegistryOutcome RestaurParamEnvironnement();

// Shows the outcome's messages, then ends the program (endProgram(1)) when it must.
void reportRegistryOutcome(const RegistryOutcome& outcome);

} // namespace ovane
