#pragma once

#include "platform/settings/settings_store.h"
#include "shell/core/settings_access.h"

#include <QString>

// The logged-in teacher's settings as they stand in the store, addressed by their keys'
// texts: what a test puts there before a window reads it, and what it finds after a window
// wrote. The keys are spelled out, so that a key the program misspells fails a test.
namespace ovane::test {

inline QString storedSetting(const QString& key, const QString& defaultValue = QString()) {
    return settings::GetSetting(QStringLiteral("Ovane"), teacherSection(), key, defaultValue);
}

inline void storeSetting(const QString& key, const QString& text) {
    settings::SaveSetting(QStringLiteral("Ovane"), teacherSection(), key, text);
}

} // namespace ovane::test
