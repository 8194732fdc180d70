/*
 * Reads and writes typed settings as texts through the settings store under the application
 * "Ovane", in the teacher's section or the common one. Each reader turns the entry's default into
 * its stored form and passes it as the store's default, so a missing key parses back to that
 * default. A stored text that fails to parse falls back to the default in readSetting, or gives
 * nothing in tryReadSetting. The placement helpers read four float keys with their own bounds and
 * apply them to a form or save them from it.
 */
#include "settings_access.h"

#include "formats.h"
#include "platform/forms/form.h"
#include "platform/settings/settings_store.h"
#include "session.h"

#include <cmath>

namespace ovane {

namespace {

const QString kApp = QStringLiteral("Ovane");

QString sectionName(SettingSection section) {
    return section == SettingSection::Common ? QStringLiteral("Settings") : teacherSection();
}

// The stored text of a key, or `defaultText` when the key is missing.
QString storedText(QStringView key, const QString& defaultText,
                   SettingSection section = SettingSection::Teacher) {
    return settings::GetSetting(kApp, sectionName(section), key.toString(), defaultText);
}

void store(QStringView key, const QString& text, SettingSection section = SettingSection::Teacher) {
    settings::SaveSetting(kApp, sectionName(section), key.toString(), text);
}

// The stored text as a number; a missing key reads as `defaultText`.
std::optional<double> storedNumber(QStringView key, const QString& defaultText = QString()) {
    return formats::parseNumber(storedText(key, defaultText));
}

// A number within the range of a 32-bit float, else the default.
float readSingle(QStringView key, float defaultValue) {
    const std::optional<double> number = storedNumber(key);
    // Magnitudes above 3.4e38, just under the largest float, give the default rather than being
    // cast out of range.
    if (!number || std::abs(*number) > 3.4e38)
        return defaultValue;
    return static_cast<float>(*number);
}

// Far beyond any screen, and within what the window layer applies: it leaves a whole
// placement aside when one of its values is past 1e7 twips.
constexpr float kLargestPlacementTwips = 1.0e6f;

enum class Extent { Position, Size };

// A stored placement value that no window can take gives its own default, and the other
// values of the placement stand: a text that is no number, a value far beyond any screen, or
// a width or height of zero or less. Only an outside hand can store one.
float readPlacementValue(QStringView key, float defaultValue, Extent extent) {
    const float value = readSingle(key, defaultValue);
    // A stored width of "-50" is within 1e6 in magnitude but not positive, so the width default is
    // used; a stored left of "-50" stands.
    if (std::abs(value) > kLargestPlacementTwips || (extent == Extent::Size && !(value > 0)))
        return defaultValue;
    return value;
}

void writeSingle(QStringView key, float value) {
    store(key, formats::formatSingle(value));
}

// The prefix "SaisieClass" with "_Width" gives the key "SaisieClass_Width".
QString withSuffix(QStringView prefix, const char* suffix) {
    return prefix.toString() + QLatin1String(suffix);
}

} // namespace

// Built from the session on every call, so it follows whichever teacher is logged in at that
// moment; before a login it is the empty name followed by "0".
QString teacherSection() {
    return session().NomProfConnecte + QString::number(session().IdProfConnecte);
}

// ---- Truth values

std::optional<bool> tryReadSetting(const BoolSetting& setting) {
    // The default is stored as "1" or "0", so a missing key parses back to it. For NonZero any
    // number but 0 is true, so "0.5" is true. For One the number is first rounded to a 16-bit
    // integer: "1.4" gives 1 and is true, "2" is false, and a number out of range gives nothing.
    const std::optional<double> number =
        storedNumber(setting.key, setting.defaultValue ? QStringLiteral("1") : QStringLiteral("0"));
    if (setting.truth == Truth::NonZero)
        return number ? std::optional<bool>(*number != 0) : std::nullopt;
    const std::optional<int16_t> integer = number ? formats::toInt16(*number) : std::nullopt;
    return integer ? std::optional<bool>(*integer == 1) : std::nullopt;
}

bool readSetting(const BoolSetting& setting) {
    return tryReadSetting(setting).value_or(setting.defaultValue);
}

void writeSetting(const BoolSetting& setting, bool value) {
    store(setting.key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

// ---- 16-bit integers

std::optional<int16_t> tryReadSetting(const Int16Setting& setting) {
    const std::optional<double> number =
        storedNumber(setting.key, QString::number(setting.defaultValue));
    return number ? formats::toInt16(*number) : std::nullopt;
}

int16_t readSetting(const Int16Setting& setting) {
    return tryReadSetting(setting).value_or(setting.defaultValue);
}

int16_t readSetting(const Int16Setting& setting, int16_t defaultValue) {
    // A temporary entry with the same key but the caller's default.
    return readSetting(Int16Setting{setting.key, defaultValue});
}

QString readSettingText(const Int16Setting& setting) {
    // The stored text as it stands, not parsed, so a box shows what was typed even when
    // readSetting would reject it.
    return storedText(setting.key, QString::number(setting.defaultValue));
}

void writeSettingText(const Int16Setting& setting, const QString& text) {
    store(setting.key, text);
}

// ---- 32-bit floats

float readSetting(const FloatSetting& setting) {
    return readSingle(setting.key, setting.defaultValue);
}

QString readSettingText(const FloatSetting& setting) {
    return storedText(setting.key, formats::formatSingle(setting.defaultValue));
}

void writeSettingText(const FloatSetting& setting, const QString& text) {
    store(setting.key, text);
}

// ---- Texts and dates

QString readSetting(const TextSetting& setting) {
    // Only text entries carry their own section; every other type goes to the Teacher section by
    // the helpers' default argument.
    return storedText(setting.key, setting.defaultValue.toString(), setting.section);
}

void writeSetting(const TextSetting& setting, const QString& value) {
    store(setting.key, value, setting.section);
}

QDate readSetting(const DateSetting& setting, const QDate& defaultValue) {
    const auto date =
        formats::parseDate(storedText(setting.key, formats::formatDate(defaultValue)));
    // Both a missing key and a text that is no date give back defaultValue.
    return date ? *date : defaultValue;
}

void writeSetting(const DateSetting& setting, const QDate& value) {
    store(setting.key, formats::formatDate(value));
}

// ---- Placements

Placement readPlacement(const PlacementSetting& setting) {
    const Session& s = session();
    Placement p;
    // Width and height come first because the default left centres the width just read:
    // LargeurMain 14400 with fraction 0.5 gives a width of 7200 and a default left of (14400 -
    // 7200) / 2 = 3600.
    p.width = readPlacementValue(withSuffix(setting.prefix, "_Width"),
                                 s.LargeurMain * setting.widthFraction, Extent::Size);
    p.height = readPlacementValue(withSuffix(setting.prefix, "_Height"),
                                  s.HauteurMain * setting.heightFraction, Extent::Size);
    p.left = readPlacementValue(withSuffix(setting.prefix, "_Left"), (s.LargeurMain - p.width) / 2,
                                Extent::Position);
    // With topBelowMain set, HautMain 500 and a defaultTop of 1500 give 2000; otherwise the
    // default is defaultTop alone.
    p.top = readPlacementValue(withSuffix(setting.prefix, "_Top"),
                               (setting.topBelowMain ? s.HautMain : 0.f) + setting.defaultTop,
                               Extent::Position);
    return p;
}

void writePlacement(const PlacementSetting& setting, const Placement& p) {
    writeSingle(withSuffix(setting.prefix, "_Width"), p.width);
    writeSingle(withSuffix(setting.prefix, "_Height"), p.height);
    writeSingle(withSuffix(setting.prefix, "_Left"), p.left);
    writeSingle(withSuffix(setting.prefix, "_Top"), p.top);
}

Placement readPlacement(const FixedPlacementSetting& setting) {
    Placement p;
    p.left = readPlacementValue(setting.left.key, setting.left.defaultValue, Extent::Position);
    p.top = readPlacementValue(setting.top.key, setting.top.defaultValue, Extent::Position);
    p.width = readPlacementValue(setting.width.key, setting.width.defaultValue, Extent::Size);
    p.height = readPlacementValue(setting.height.key, setting.height.defaultValue, Extent::Size);
    return p;
}

void writePlacement(const FixedPlacementSetting& setting, const Placement& p) {
    writeSingle(setting.left.key, p.left);
    writeSingle(setting.top.key, p.top);
    writeSingle(setting.width.key, p.width);
    writeSingle(setting.height.key, p.height);
}

void restorePlacement(forms::Form& form, const PlacementSetting& setting) {
    const Placement p = readPlacement(setting);
    form.setWidth(p.width);
    form.setHeight(p.height);
    form.setLeft(p.left);
    form.setTop(p.top);
}

void restorePlacement(forms::Form& form, const FixedPlacementSetting& setting) {
    const Placement p = readPlacement(setting);
    form.Move(p.left, p.top, p.width, p.height);
}

void savePlacement(const forms::Form& form, const PlacementSetting& setting) {
    // The brace order left, top, width, height follows Placement's fields, whatever order
    // writePlacement then stores them in.
    writePlacement(setting, {form.Left(), form.Top(), form.Width(), form.Height()});
}

void savePlacement(const forms::Form& form, const FixedPlacementSetting& setting) {
    writePlacement(setting, {form.Left(), form.Top(), form.Width(), form.Height()});
}

} // namespace ovane
