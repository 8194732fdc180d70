#pragma once

#include "platform/settings/set_aside.h"

#include <QString>
#include <cstdint>
#include <optional>

// A small file-backed registry standing in for the platform's: two roots (HKLM and HKCU),
// keys addressed by backslash-separated paths matched without regard to case, text (REG_SZ)
// and 32-bit number (REG_DWORD) values, and the four calls the program makes, with the error
// codes of the real ones. As on the original platform, HKCU "Control Panel\International"
// always exists (its values may not). The registry lives in "registry.json" in
// settings::configHome(); every open re-reads the file and every write saves it at once.
namespace ovane::registry {

using HKEY = std::uint32_t;
using LONG = std::int32_t;
using DWORD = std::uint32_t;

inline constexpr HKEY HKEY_CURRENT_USER = 0x80000001u;
inline constexpr HKEY HKEY_LOCAL_MACHINE = 0x80000002u;

inline constexpr DWORD REG_SZ = 1;
inline constexpr DWORD REG_DWORD = 4;

inline constexpr LONG ERROR_SUCCESS = 0;
inline constexpr LONG ERROR_FILE_NOT_FOUND = 2;
inline constexpr LONG ERROR_ACCESS_DENIED = 5;
inline constexpr LONG ERROR_INVALID_HANDLE = 6;
inline constexpr LONG ERROR_INVALID_PARAMETER = 87;
inline constexpr LONG ERROR_MORE_DATA = 234;

// Opens an existing key under `root` (or an open key); `subKey` may be empty or null, which
// opens `root` itself. A missing key gives ERROR_FILE_NOT_FOUND and *result = 0.
LONG RegOpenKeyA(HKEY root, const char* subKey, HKEY* result);

// Reads the value `valueName` (null or "" = the key's default value). With `data` null, only
// *dataSize (bytes, a text's NUL included when stored) and *type are filled in. With a buffer
// too small, ERROR_MORE_DATA and the needed size. A missing value: ERROR_FILE_NOT_FOUND.
LONG RegQueryValueExA(HKEY key, const char* valueName, DWORD* reserved, DWORD* type,
                      std::uint8_t* data, DWORD* dataSize);

// Creates or replaces the value `valueName` with `dataSize` bytes of `data`, stored as given
// (a REG_SZ text may or may not carry its NUL).
LONG RegSetValueExA(HKEY key, const char* valueName, DWORD reserved, DWORD type,
                    const std::uint8_t* data, DWORD dataSize);

// Closes a key opened by RegOpenKeyA. Closing a root is a no-op.
LONG RegCloseKey(HKEY key);

// Helpers for the installer and for tests (not calls of the original platform).

// Creates the key and every missing parent; true on success.
bool createKey(HKEY root, const QString& path);
// True when the key exists.
bool keyExists(HKEY root, const QString& path);
// Writes a text value, creating the key, with or without its terminating NUL.
bool setText(HKEY root, const QString& path, const QString& valueName, const QString& text,
             bool withNul = true);
// True when the value exists.
bool valueExists(HKEY root, const QString& path, const QString& valueName);
// The text of a REG_SZ value, cut at its first NUL; empty when missing.
QString text(HKEY root, const QString& path, const QString& valueName);
// The full path of the registry file in use.
QString registryFile();
// Reads the registry file now. A file that does not read as a registry (damaged, or JSON
// that is not laid out as this program writes its registry) is never
// written over: every read that meets one sets it aside (settings::setAside) and finds the
// registry empty. This one tells where the file was put; nothing when it was sound or absent.
std::optional<settings::SetAsideFile> checkFile();

// Failures injected by tests, so that the program's failure paths can be exercised.
namespace faults {
// RegOpenKeyA on this key fails with ERROR_ACCESS_DENIED.
void failOpen(HKEY root, const QString& path);
// RegSetValueExA of this value (in this key) fails with ERROR_ACCESS_DENIED.
void failWrite(HKEY root, const QString& path, const QString& valueName);
// Removes every injected failure.
void clearFailures();
} // namespace faults

} // namespace ovane::registry
