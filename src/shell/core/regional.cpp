/*
 * Swaps the user's regional date and number settings in the registry for the program's own, then
 * back. InitParamEnvironnement saves the current sShortDate, sDate and sDecimal into the session
 * before writing "dd/MM/yyyy", "/" and "."; RestaurParamEnvironnement writes the saved values
 * back. Both gather messages in a RegistryOutcome, which reportRegistryOutcome shows before it may
 * end the program.
 */
#include "regional.h"

#include "platform/forms/msgbox.h"
#include "program_end.h"
#include "session.h"

#include <QByteArray>

#include <optional>
#include <utility>

namespace ovane {

using namespace registry;

namespace {

const QString kInternational = QStringLiteral("Control Panel\\International");

QByteArray bytes(const QString& s) {
    return s.toUtf8();
}

} // namespace

// Cuts at the first NUL: "ab\0cd" gives "ab"; a text without one is returned whole.
QString EnleverNul(const QString& text) {
    const qsizetype end = text.indexOf(QChar(u'\0'));
    return end < 0 ? text : text.left(end);
}

// A key that is not open or a failed read gives "" for REG_SZ and 0 for REG_DWORD; any other type
// gives a null QVariant.
QVariant LireValeurRegistre(HKEY root, const QString& keyPath, int valueType,
                            const QString& valueName) {
    HKEY key = 0;
    const bool open = RegOpenKeyA(root, bytes(keyPath).constData(), &key) == ERROR_SUCCESS;
    const QByteArray name = bytes(valueName);
    QVariant result;
    if (valueType == REG_SZ) {
        // The size first, with no buffer; then a buffer of that many blanks, read in.
        DWORD size = 0;
        if (open)
            RegQueryValueExA(key, name.constData(), nullptr, nullptr, nullptr, &size);
        QByteArray buffer(static_cast<qsizetype>(size), ' ');
        if (open && size > 0) {
            DWORD type = 0;
            // The second call sets size to the bytes written, which may include a stored NUL that
            // EnleverNul then drops.
            if (RegQueryValueExA(key, name.constData(), nullptr, &type,
                                 reinterpret_cast<std::uint8_t*>(buffer.data()),
                                 &size) != ERROR_SUCCESS)
                buffer.clear();
            else
                buffer.truncate(size);
        }
        result = EnleverNul(QString::fromUtf8(buffer));
    } else if (valueType == REG_DWORD) {
        // Read into a signed 32-bit number, so a stored value above 2147483647 comes back
        // negative.
        std::int32_t number = 0;
        DWORD size = sizeof number;
        if (open &&
            RegQueryValueExA(key, name.constData(), nullptr, nullptr,
                             reinterpret_cast<std::uint8_t*>(&number), &size) != ERROR_SUCCESS)
            number = 0;
        result = static_cast<int>(number);
    }
    if (open)
        RegCloseKey(key);
    return result;
}

// Separates a key that cannot be opened from a write the key refused; writeInternational treats
// the first as needing an administrator.
RegistryWrite EcrireValeurRegistre(HKEY root, const QString& keyPath, const QString& valueName,
                                   int valueType, const QString& text) {
    HKEY key = 0;
    if (RegOpenKeyA(root, bytes(keyPath).constData(), &key) != ERROR_SUCCESS)
        return RegistryWrite::KeyNotOpened;
    // The length counts the text's bytes and its terminating NUL.
    QByteArray data = bytes(text);
    // With the NUL, "dd/MM/yyyy" is written as 11 bytes.
    data.append('\0');
    const LONG rc = RegSetValueExA(
        key, bytes(valueName).constData(), 0, static_cast<DWORD>(valueType),
        reinterpret_cast<const std::uint8_t*>(data.constData()), static_cast<DWORD>(data.size()));
    RegCloseKey(key);
    return rc == ERROR_SUCCESS ? RegistryWrite::Written : RegistryWrite::NotWritten;
}

namespace {

// Opens the regional key, noting `failure` when it cannot be.
std::optional<HKEY> openInternational(RegistryOutcome& outcome, const QString& failure) {
    HKEY key = 0;
    if (RegOpenKeyA(HKEY_CURRENT_USER, bytes(kInternational).constData(), &key) == ERROR_SUCCESS)
        return key;
    outcome.messages << failure;
    return std::nullopt;
}

// Writes the three regional values in order; a key that refuses to open ends the writes.
void writeInternational(RegistryOutcome& outcome, const QString& shortDate, const QString& date,
                        const QString& decimal) {
    const std::pair<const char*, const QString&> values[] = {
        {"sShortDate", shortDate}, {"sDate", date}, {"sDecimal", decimal}};
    for (const auto& [name, text] : values) {
        switch (EcrireValeurRegistre(HKEY_CURRENT_USER, kInternational, QString::fromLatin1(name),
                                     REG_SZ, text)) {
        case RegistryWrite::Written:
            break;
        // A refused write is reported, and the remaining values are still written.
        case RegistryWrite::NotWritten:
            outcome.messages << kMsgRegistryUpdateFailed;
            break;
        // The first key that will not open stops the loop: later values are not tried, and the
        // program must end.
        case RegistryWrite::KeyNotOpened:
            outcome.messages << kMsgRegistryNeedsAdministrator;
            outcome.mustEnd = true;
            return;
        }
    }
}

} // namespace

RegistryOutcome InitParamEnvironnement() {
    RegistryOutcome outcome;
    // This handle only decides whether the open-failure message is added; the reads and writes
    // below open the key again themselves, and it is closed at the end.
    const std::optional<HKEY> key = openInternational(outcome, kMsgError011);
    Session& s = session();
    // Read before the write below, so the session keeps the user's own values for
    // RestaurParamEnvironnement.
    s.SavShortDate =
        LireValeurRegistre(HKEY_CURRENT_USER, kInternational, REG_SZ, QStringLiteral("sShortDate"))
            .toString();
    s.SavDate =
        LireValeurRegistre(HKEY_CURRENT_USER, kInternational, REG_SZ, QStringLiteral("sDate"))
            .toString();
    s.SavDecimal =
        LireValeurRegistre(HKEY_CURRENT_USER, kInternational, REG_SZ, QStringLiteral("sDecimal"))
            .toString();
    writeInternational(outcome, QStringLiteral("dd/MM/yyyy"), QStringLiteral("/"),
                       QStringLiteral("."));
    if (key)
        RegCloseKey(*key);
    return outcome;
}

RegistryOutcome RestaurParamEnvironnement() {
    RegistryOutcome outcome;
    const std::optional<HKEY> key = openInternational(outcome, kMsgError012);
    const Session& s = session();
    writeInternational(outcome, s.SavShortDate, s.SavDate, s.SavDecimal);
    if (key)
        RegCloseKey(*key);
    return outcome;
}

// Every message is shown, in order, before the program is ended with status 1 when mustEnd is set.
void reportRegistryOutcome(const RegistryOutcome& outcome) {
    for (const QString& message : outcome.messages)
        forms::MsgBox(message);
    if (outcome.mustEnd)
        endProgram(1);
}

} // namespace ovane
