/*
 * Tests the program's registry calls (RegOpenKeyA, RegSetValueExA, RegQueryValueExA, RegCloseKey)
 * and the helpers createKey, keyExists, text and setText. Keys are stored in a JSON file kept in
 * the current home's settings folder. Key paths and value names ignore case, the roots are kept
 * apart, and values keep their type and exact bytes across a close and a fresh open. The faults
 * helpers make chosen opens or writes fail, and checkFile moves a damaged or foreign file aside
 * under a free name. Each test runs inside its own TempHome, so each gets its own registry file.
 */
#include "platform/registry/registry.h"
#include "platform/settings/paths.h"
#include "support/env_var.h"
#include "support/file_helpers.h"
#include "support/temp_home.h"

#include <QFile>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace ovane::registry;

namespace {

// Tests open this path under other spellings of its case to show that case is ignored.
const QString kPath = QStringLiteral("Software\\Ovane\\Test");

class RegistryTest : public ::testing::Test {
protected:
    // Injected failures are cleared after each test, even one that left early through an ASSERT,
    // so none reach the next test.
    void TearDown() override { faults::clearFailures(); }
    ovane::test::TempHome home;
};

// Sends the string's exact length, so embedded NULs, and the lack of a final NUL, are written as
// given.
LONG setBytes(HKEY key, const char* name, DWORD type, const std::string& bytes) {
    return RegSetValueExA(key, name, 0, type, reinterpret_cast<const std::uint8_t*>(bytes.data()),
                          static_cast<DWORD>(bytes.size()));
}

// The value read the way the program reads it: size first, then the bytes.
std::string query(HKEY key, const char* name, DWORD* type = nullptr) {
    // The first call passes no buffer and gets only the size; the second fills a buffer of that
    // size, and the resize keeps what the call reports.
    DWORD size = 0;
    EXPECT_EQ(RegQueryValueExA(key, name, nullptr, type, nullptr, &size), ERROR_SUCCESS);
    std::string buffer(size, ' ');
    EXPECT_EQ(RegQueryValueExA(key, name, nullptr, nullptr,
                               reinterpret_cast<std::uint8_t*>(buffer.data()), &size),
              ERROR_SUCCESS);
    buffer.resize(size);
    return buffer;
}

} // namespace

TEST_F(RegistryTest, MissingKeyDoesNotOpenAndCreatedKeyOpensInAnyCase) {
    // Starting from a nonzero handle shows that a failed open sets the handle to 0.
    HKEY key = 99;
    EXPECT_EQ(RegOpenKeyA(HKEY_CURRENT_USER, "Software\\Ovane\\Test", &key), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(key, 0u);
    ASSERT_TRUE(createKey(HKEY_CURRENT_USER, kPath));
    EXPECT_TRUE(keyExists(HKEY_CURRENT_USER, "software\\ovane")); // parents are made too
    EXPECT_FALSE(keyExists(HKEY_LOCAL_MACHINE, kPath));           // roots are apart
    // Any spelling of the path's case opens the key created above.
    ASSERT_EQ(RegOpenKeyA(HKEY_CURRENT_USER, "SOFTWARE\\ovane\\TEST", &key), ERROR_SUCCESS);
    EXPECT_NE(key, 0u);
    // A key opened under an open key.
    HKEY parent = 0, child = 0;
    ASSERT_EQ(RegOpenKeyA(HKEY_CURRENT_USER, "Software", &parent), ERROR_SUCCESS);
    EXPECT_EQ(RegOpenKeyA(parent, "Ovane\\Test", &child), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(child), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(parent), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    // A closed handle is no longer valid, so a second close fails.
    EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
    // A null out-pointer is a bad parameter; a handle never opened is a bad handle.
    EXPECT_EQ(RegOpenKeyA(HKEY_CURRENT_USER, "x", nullptr), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegOpenKeyA(12345, "x", &key), ERROR_INVALID_HANDLE);
}

TEST_F(RegistryTest, EveryProfileHasItsRegionalKey) {
    HKEY key = 0;
    // This key opens in a fresh home without createKey, but it holds no sDecimal until one is
    // written.
    ASSERT_EQ(RegOpenKeyA(HKEY_CURRENT_USER, "Control Panel\\International", &key), ERROR_SUCCESS);
    DWORD size = 0;
    EXPECT_EQ(RegQueryValueExA(key, "sDecimal", nullptr, nullptr, nullptr, &size),
              ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(setBytes(key, "sDecimal", REG_SZ, std::string(",\0", 2)), ERROR_SUCCESS);
    RegCloseKey(key);
    // text drops the final NUL, so the two bytes ",\0" read back as ",".
    EXPECT_EQ(text(HKEY_CURRENT_USER, "control panel\\international", "sdecimal"), ",");
    EXPECT_FALSE(keyExists(HKEY_LOCAL_MACHINE, "Control Panel\\International"));
}

TEST_F(RegistryTest, TextValuesKeepTheirBytesWithOrWithoutNul) {
    ASSERT_TRUE(createKey(HKEY_CURRENT_USER, kPath));
    HKEY key = 0;
    ASSERT_EQ(RegOpenKeyA(HKEY_CURRENT_USER, kPath.toUtf8().constData(), &key), ERROR_SUCCESS);
    // "avec" is written with its final NUL (11 bytes) and "sans" without one; the empty name
    // writes the key's default value.
    ASSERT_EQ(setBytes(key, "avec", REG_SZ, std::string("dd/MM/yyyy\0", 11)), ERROR_SUCCESS);
    ASSERT_EQ(setBytes(key, "sans", REG_SZ, "/home/élève/"), ERROR_SUCCESS);
    ASSERT_EQ(setBytes(key, "", REG_SZ, std::string("défaut\0", 8)), ERROR_SUCCESS);
    RegCloseKey(key);

    // Read back through a fresh open, from the file.
    ASSERT_EQ(RegOpenKeyA(HKEY_CURRENT_USER, kPath.toUtf8().constData(), &key), ERROR_SUCCESS);
    DWORD type = 0;
    EXPECT_EQ(query(key, "avec", &type), std::string("dd/MM/yyyy\0", 11));
    EXPECT_EQ(type, REG_SZ);
    EXPECT_EQ(query(key, "SANS"), "/home/élève/"); // value names ignore case
    // A null value name reads the default value that was written under "".
    EXPECT_EQ(query(key, nullptr), std::string("défaut\0", 8));
    // query returns all 11 stored bytes, while text strips the final NUL.
    EXPECT_EQ(text(HKEY_CURRENT_USER, kPath, "avec"), "dd/MM/yyyy");

    // A buffer too small is refused with the size needed.
    std::uint8_t small[4];
    DWORD size = sizeof small;
    // The 4-byte buffer is too small for the 11-byte value, so the call refuses and sets size to
    // the 11 needed.
    EXPECT_EQ(RegQueryValueExA(key, "avec", nullptr, nullptr, small, &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 11u);
    // A missing value.
    size = 0;
    EXPECT_EQ(RegQueryValueExA(key, "absent", nullptr, nullptr, nullptr, &size),
              ERROR_FILE_NOT_FOUND);
    // A missing value leaves size at 0.
    EXPECT_EQ(size, 0u);
    RegCloseKey(key);
    EXPECT_TRUE(QFile::exists(registryFile()));
}

TEST_F(RegistryTest, NumbersAndBinaryTextSurviveTheFile) {
    ASSERT_TRUE(createKey(HKEY_LOCAL_MACHINE, kPath));
    HKEY key = 0;
    ASSERT_EQ(RegOpenKeyA(HKEY_LOCAL_MACHINE, kPath.toUtf8().constData(), &key), ERROR_SUCCESS);
    // The DWORD is written as its 4 bytes and must read back as the same number with type
    // REG_DWORD.
    const std::uint32_t n = 0xDEADBEEF;
    ASSERT_EQ(RegSetValueExA(key, "n", 0, REG_DWORD, reinterpret_cast<const std::uint8_t*>(&n), 4),
              ERROR_SUCCESS);
    // A REG_DWORD given 2 bytes instead of 4 is refused.
    EXPECT_EQ(
        RegSetValueExA(key, "bad", 0, REG_DWORD, reinterpret_cast<const std::uint8_t*>(&n), 2),
        ERROR_INVALID_PARAMETER);
    // A NUL and a 0xFF byte inside a REG_SZ must come back unchanged through the file.
    const std::string odd("a\0b\xff", 4);
    ASSERT_EQ(setBytes(key, "odd", REG_SZ, odd), ERROR_SUCCESS);
    RegCloseKey(key);
    ASSERT_EQ(RegOpenKeyA(HKEY_LOCAL_MACHINE, kPath.toUtf8().constData(), &key), ERROR_SUCCESS);
    std::uint32_t back = 0;
    DWORD size = 4, type = 0;
    ASSERT_EQ(
        RegQueryValueExA(key, "n", nullptr, &type, reinterpret_cast<std::uint8_t*>(&back), &size),
        ERROR_SUCCESS);
    EXPECT_EQ(back, n);
    EXPECT_EQ(type, REG_DWORD);
    EXPECT_EQ(query(key, "odd"), odd);
    RegCloseKey(key);
}

TEST_F(RegistryTest, EachHomeHasItsOwnRegistry) {
    ASSERT_TRUE(setText(HKEY_CURRENT_USER, kPath, "v", "un"));
    {
        // The inner TempHome sees no key; once it goes out of scope, the outer home's value is
        // back.
        ovane::test::TempHome other;
        EXPECT_FALSE(keyExists(HKEY_CURRENT_USER, kPath));
    }
    EXPECT_EQ(text(HKEY_CURRENT_USER, kPath, "v"), "un");
}

// The registry file sits in the settings' folder, wherever the environment puts it.
TEST_F(RegistryTest, TheFileLivesInTheSettingsFolder) {
    // With OVANE_HOME cleared, the file goes to XDG_CONFIG_HOME/Ovane/registry.json, which is the
    // same folder configHome reports.
    ovane::test::EnvVar noHome("OVANE_HOME", QByteArray());
    ovane::test::EnvVar xdg("XDG_CONFIG_HOME", home.dataFolder().toUtf8());
    ASSERT_TRUE(setText(HKEY_CURRENT_USER, kPath, "v", "un"));
    EXPECT_EQ(registryFile(), home.dataFolder() + "/Ovane/registry.json");
    EXPECT_EQ(registryFile(), ovane::settings::configHome() + "/registry.json");
    EXPECT_TRUE(QFile::exists(registryFile()));
}

TEST_F(RegistryTest, InjectedFailures) {
    ASSERT_TRUE(setText(HKEY_CURRENT_USER, kPath, "v", "un"));
    // The blocked path is matched whatever its case.
    faults::failOpen(HKEY_CURRENT_USER, "software\\OVANE\\test");
    HKEY key = 0;
    EXPECT_EQ(RegOpenKeyA(HKEY_CURRENT_USER, kPath.toUtf8().constData(), &key),
              ERROR_ACCESS_DENIED);
    faults::clearFailures();
    // The blocked value name "V" also matches "v"; other values in the same key still write, and
    // the refused write leaves "un" in place.
    faults::failWrite(HKEY_CURRENT_USER, kPath, "V");
    ASSERT_EQ(RegOpenKeyA(HKEY_CURRENT_USER, kPath.toUtf8().constData(), &key), ERROR_SUCCESS);
    EXPECT_EQ(setBytes(key, "v", REG_SZ, "deux"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(setBytes(key, "w", REG_SZ, "deux"), ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_EQ(text(HKEY_CURRENT_USER, kPath, "v"), "un");
}

// Checked at the start, a damaged file is set aside under a free name, an earlier damaged
// file kept as it was, and the check tells where.
TEST_F(RegistryTest, ADamagedFileIsSetAsideUnderAFreeName) {
    const QByteArray damaged = "{ \"HKEY_CURRENT_USER\": [ cut short";
    ASSERT_TRUE(ovane::test::writeFileBytes(registryFile(), damaged));
    ASSERT_TRUE(ovane::test::writeFileBytes(registryFile() + ".damaged", "earlier"));
    // checkFile returns the original path and the place it was moved to, or nothing when the file
    // is sound or missing.
    const auto setAside = checkFile();
    ASSERT_TRUE(setAside);
    EXPECT_EQ(setAside->file, registryFile());
    // ".damaged" is already taken, so the next free name, ".damaged-2", is used.
    EXPECT_EQ(setAside->keptAs, registryFile() + ".damaged-2");
    EXPECT_EQ(ovane::test::fileBytes(setAside->keptAs), damaged);
    EXPECT_EQ(ovane::test::fileBytes(registryFile() + ".damaged"), "earlier");
    EXPECT_FALSE(QFile::exists(registryFile()));
    EXPECT_FALSE(checkFile()); // nothing left to set aside
    EXPECT_TRUE(setText(HKEY_CURRENT_USER, kPath, "v", "un"));
    EXPECT_FALSE(checkFile()); // the new file is sound
}

// JSON that is not a registry as this program writes it would lose what it holds at the next
// write: it is set aside as a damaged file is.
TEST_F(RegistryTest, JsonOfAnotherLayoutIsSetAside) {
    // The entries cover other top-level names, roots or keys that are not objects, values missing
    // their type or carrying a wrongly typed or unknown field, a dword that is not a whole 32-bit
    // number, hex that is not hex, and names that differ only in case.
    const char* const files[] = {
        R"({"recettes": ["tarte", "flan"]})",
        R"({"HKEY_CURRENT_USER": {}, "Options": {"theme": "sombre"}})",
        R"({"HKEY_CURRENT_USER": ["Software"]})",
        R"({"HKEY_CURRENT_USER": {"Software\Ovane": "valeur"}})",
        R"({"HKEY_CURRENT_USER": {"Software\Ovane": {"v": "texte"}}})",
        R"({"HKEY_CURRENT_USER": {"Software\Ovane": {"v": {"text": "sans type"}}}})",
        R"({"HKEY_CURRENT_USER": {"Software\Ovane": {"v": {"type": 1, "text": 5}}}})",
        R"({"HKEY_CURRENT_USER": {"Software\Ovane": {"v": {"type": 1, "text": "a", "nul": 1}}}})",
        R"({"HKEY_CURRENT_USER": {"Software\Ovane": {"v": {"type": 4, "dword": 1.5}}}})",
        R"({"HKEY_CURRENT_USER": {"Software\Ovane": {"v": {"type": 4, "dword": 4294967296}}}})",
        R"({"HKEY_CURRENT_USER": {"Software\Ovane": {"v": {"type": 3, "hex": "zz"}}}})",
        R"({"HKEY_CURRENT_USER": {"Software\Ovane": {"v": {"type": 1, "text": "a", "x": 0}}}})",
        R"({"HKEY_CURRENT_USER": {"Software\Ovane": {"v": {"type": 1, "text": "a"},
                                                     "V": {"type": 1, "text": "b"}}}})",
        R"({"HKEY_CURRENT_USER": {"Software\Ovane": {}, "SOFTWARE\ovane": {}}})",
    };
    for (const char* file : files) {
        SCOPED_TRACE(file);
        // The earlier copy is removed each round, so the set-aside name is always the plain
        // ".damaged".
        QFile::remove(registryFile() + ".damaged");
        ASSERT_TRUE(ovane::test::writeFileBytes(registryFile(), file));
        const auto setAside = checkFile();
        ASSERT_TRUE(setAside);
        EXPECT_EQ(setAside->keptAs, registryFile() + ".damaged");
        EXPECT_EQ(ovane::test::fileBytes(setAside->keptAs), QByteArray(file));
        // After the file is set aside, the registry reads as empty.
        EXPECT_FALSE(keyExists(HKEY_CURRENT_USER, "Software\\Ovane"));
    }
}

// Every form in which the registry stores a value reads back as its own layout.
TEST_F(RegistryTest, TheFileItWritesIsNeverSetAside) {
    // setText is called with true and with false for its last argument, the second with an empty
    // text, so both stored forms get written.
    ASSERT_TRUE(setText(HKEY_CURRENT_USER, kPath, "avec", "été", true));
    ASSERT_TRUE(setText(HKEY_LOCAL_MACHINE, kPath, "sans", "", false));
    HKEY key = 0;
    ASSERT_EQ(RegOpenKeyA(HKEY_CURRENT_USER, kPath.toUtf8().constData(), &key), ERROR_SUCCESS);
    // Along with these come a four-byte REG_DWORD, a REG_SZ holding a 0xFF byte, type 3 with no
    // bytes, and a key with no values.
    EXPECT_EQ(setBytes(key, "nombre", REG_DWORD, std::string("\xff\xff\xff\xff", 4)),
              ERROR_SUCCESS);
    EXPECT_EQ(setBytes(key, "octets", REG_SZ, "a\xff\0b"), ERROR_SUCCESS);
    EXPECT_EQ(setBytes(key, "vide", 3, ""), ERROR_SUCCESS);
    RegCloseKey(key);
    ASSERT_TRUE(createKey(HKEY_CURRENT_USER, "Software\\Sans valeur"));
    const QByteArray written = ovane::test::fileBytes(registryFile());
    // checkFile must accept the file as written and leave it byte for byte unchanged.
    EXPECT_FALSE(checkFile()) << written.toStdString();
    EXPECT_EQ(ovane::test::fileBytes(registryFile()), written);
    EXPECT_EQ(text(HKEY_CURRENT_USER, kPath, "avec"), "été");
}

TEST_F(RegistryTest, DamagedFileIsKeptAside) {
    // There is no checkFile call here: the first read finds the damage and sets the file aside
    // itself, and the next write starts a new file.
    ASSERT_TRUE(ovane::test::writeFileBytes(registryFile(), "{ not json"));
    EXPECT_FALSE(keyExists(HKEY_CURRENT_USER, kPath));
    EXPECT_TRUE(QFile::exists(registryFile() + ".damaged"));
    EXPECT_TRUE(setText(HKEY_CURRENT_USER, kPath, "v", "un"));
    EXPECT_EQ(text(HKEY_CURRENT_USER, kPath, "v"), "un");
}
