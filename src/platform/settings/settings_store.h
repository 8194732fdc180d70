#pragma once

#include "platform/settings/set_aside.h"

#include <QString>
#include <optional>

namespace ovane::settings {

// The per-user application settings store: values addressed by application, section and
// key, every value a text, kept in one INI file ("settings.ini" in configHome(), UTF-8).
// Sections and keys are matched without regard to case, as the platform's store did; a key
// keeps the spelling of its first write. Nothing is ever deleted.
// Reads come from memory: the file is read when the store opens it and again when a write
// (or flushSettings) finds it changed by another program. This store is the only writer of
// the file within the program.

// The stored text, or `defaultValue` when the key (or its section) does not exist.
QString GetSetting(const QString& app, const QString& section, const QString& key,
                   const QString& defaultValue = QString());

// Creates the section and the key when missing, replaces the value otherwise; the file is
// written at once.
void SaveSetting(const QString& app, const QString& section, const QString& key,
                 const QString& value);

// The full path of the INI file in use.
QString settingsFile();

// Opens the settings file now; it is otherwise opened at the first read or write. A file that
// does not read as settings (a section name cut short, zero or other bytes that no settings
// file holds: a damaged file) is never written over: its opening sets it aside (setAside) and
// the store starts empty. Tells where the file was put; nothing when the file was sound,
// absent, or open already.
std::optional<SetAsideFile> openSettingsFile();

// Writes anything pending to disk (SaveSetting already does; kept for the program's end).
void flushSettings();

} // namespace ovane::settings
