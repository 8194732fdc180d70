#pragma once

#include <QDate>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>

namespace ovane::forms {
class Form;
}

// Typed access to the program's settings, in the manner of KConfigGroup's typed entries: an
// entry names its key, its type and its default, and is read and written through the
// functions below. The entries themselves are listed in settings_catalogue.h. Every value is
// stored as text under the application "Ovane", in the teacher's own section unless the
// entry says the common section "Settings"; a key that is missing reads as the entry's
// default.
namespace ovane {

// The teacher's section: NomProfConnecte followed by the decimal digits of IdProfConnecte
// ("DUPONT3").
QString teacherSection();

enum class SettingSection {
    Teacher, // the logged-in teacher's own section
    Common,  // "Settings", shared by every teacher of the installation
};

// How a stored text reads as a truth value.
enum class Truth {
    NonZero, // any number but 0 is true
    One,     // true when the text reads as the 16-bit integer 1; any other integer is false
};

// A truth value, written "1" or "0".
struct BoolSetting {
    QStringView key;
    bool defaultValue;
    Truth truth;
};

// A 16-bit integer: a number rounded to the nearest integer (a half to the even one) that
// fits in 16 bits.
struct Int16Setting {
    QStringView key;
    int16_t defaultValue;
};

// A 32-bit float: a number within the float range.
struct FloatSetting {
    QStringView key;
    float defaultValue;
};

// A text, kept as it stands.
struct TextSetting {
    QStringView key;
    QStringView defaultValue;
    SettingSection section = SettingSection::Teacher;
};

// A date "dd/MM/yyyy". Its default is a session value, given by the reader.
struct DateSetting {
    QStringView key;
};

// Numbers are read with "." or "," as the decimal mark and surrounding blanks ignored
// (formats::parseNumber). A stored text that does not read as the entry's type gives the
// default from readSetting, nothing from tryReadSetting (for the readers that keep their
// previous value then).
bool readSetting(const BoolSetting& setting);
std::optional<bool> tryReadSetting(const BoolSetting& setting);
void writeSetting(const BoolSetting& setting, bool value);

int16_t readSetting(const Int16Setting& setting);
// With the reader's own default in place of the entry's.
int16_t readSetting(const Int16Setting& setting, int16_t defaultValue);
std::optional<int16_t> tryReadSetting(const Int16Setting& setting);

float readSetting(const FloatSetting& setting);

QString readSetting(const TextSetting& setting);
void writeSetting(const TextSetting& setting, const QString& value);

QDate readSetting(const DateSetting& setting, const QDate& defaultValue);
void writeSetting(const DateSetting& setting, const QDate& value);

// A number entry's stored text as it stands, or its default's text: the options dialog shows
// and saves its boxes as the teacher typed them.
QString readSettingText(const Int16Setting& setting);
QString readSettingText(const FloatSetting& setting);
void writeSettingText(const Int16Setting& setting, const QString& text);
void writeSettingText(const FloatSetting& setting, const QString& text);

// ---------------------------------------------------------------------------------------------
// Window placement, in twips: the window's outer frame.

struct Placement {
    float left = 0, top = 0, width = 0, height = 0;
};

// A window that keeps its placement under prefix + "_Width", "_Height", "_Left", "_Top".
// Without a stored value, its width is LargeurMain x widthFraction, its height HauteurMain x
// heightFraction, its left centres that width on LargeurMain, and its top is defaultTop,
// counted from the main window's top edge (HautMain) when topBelowMain is set.
struct PlacementSetting {
    QStringView prefix;
    float widthFraction;
    float heightFraction;
    float defaultTop;
    bool topBelowMain = false;
};

// A window that keeps its placement under four keys of its own, with fixed defaults.
struct FixedPlacementSetting {
    FloatSetting left, top, width, height;
};

// A stored value that no window can take (no number, far beyond any screen, a width or
// height of zero or less) reads as its own default; the placement's other values stand.
// Read in the order width, height, left, top; the default left centres the width read.
Placement readPlacement(const PlacementSetting& setting);
// Written in the order width, height, left, top, each as the text of its float value.
void writePlacement(const PlacementSetting& setting, const Placement& placement);
// Read and written in the order left, top, width, height.
Placement readPlacement(const FixedPlacementSetting& setting);
void writePlacement(const FixedPlacementSetting& setting, const Placement& placement);

// A window's load restores its placement: width, height, left and top set one after the
// other for a prefixed one, in one move for one with keys of its own. Its unload saves the
// placement it has at that moment.
void restorePlacement(forms::Form& form, const PlacementSetting& setting);
void restorePlacement(forms::Form& form, const FixedPlacementSetting& setting);
void savePlacement(const forms::Form& form, const PlacementSetting& setting);
void savePlacement(const forms::Form& form, const FixedPlacementSetting& setting);

} // namespace ovane
