/*
 * Translates a fixed set of Qt texts into French from a table of (context, source, disambiguation,
 * French) entries. Lookup scans the table in order and needs an exact match on all three keys; the
 * first matching entry wins. An unknown text gets a null QString, and QCoreApplication then asks
 * the next installed translator. The plural count is ignored, so one French text serves every
 * count.
 */
#include "platform/forms/qt_french_supplement.h"

#include <cstring>

namespace ovane::forms {

namespace {

// One entry of the table. Every field is a literal string, and the table's fields are never null.
struct Text {
    const char* context;
    const char* source;
    const char* disambiguation; // "" when Qt gives none
    const char* french;
};

// Contexts and source texts exactly as Qt 6 asks for them.
constexpr Text kTexts[] = {
    // The "Options" tab of the print dialog.
    {"QPrintSettingsOutput", "Double Sided Printing", "", "Impression recto verso"},
    {"QPrintSettingsOutput", "Off", "", "Non"},
    {"QPrintSettingsOutput", "Long side binding", "", "Reliure côté long"},
    {"QPrintSettingsOutput", "Short side binding", "", "Reliure côté court"},
    {"QPrintSettingsOutput", "Pages", "", "Pages"},
    {"QPrintSettingsOutput",
     "Specify pages or ranges separated by commas. Ranges are specified by two numbers "
     "separated by a hyphen. E.g: 3,5-7,9 prints pages 3, 5, 6, 7 and 9.",
     "",
     "Indiquez des pages ou des intervalles séparés par des virgules. Un intervalle est donné "
     "par deux nombres séparés par un tiret. Par exemple, 3,5-7,9 imprime les pages 3, 5, 6, 7 "
     "et 9."},
    // "Propriétés": the printer's properties and the options of its driver file.
    {"QPrintPropertiesDialog", "Printer Properties", "", "Propriétés de l'imprimante"},
    {"QPrintPropertiesWidget", "Advanced", "", "Avancé"},
    {"QPrintPropertiesWidget", "There are conflicts in some options. Please fix them.", "",
     "Des options sont en conflit. Veuillez les corriger."},
    {"QPrintPropertiesDialog", "Page Setup Conflicts", "", "Conflits de mise en page"},
    {"QPrintPropertiesDialog",
     "There are conflicts in page setup options. Do you want to fix them?", "",
     "Des options de mise en page sont en conflit. Voulez-vous les corriger ?"},
    {"QPrintPropertiesDialog", "Advanced Option Conflicts", "", "Conflits d'options avancées"},
    {"QPrintPropertiesDialog",
     "There are conflicts in some advanced options. Do you want to fix them?", "",
     "Des options avancées sont en conflit. Voulez-vous les corriger ?"},
    // Messages of the print dialog's "Imprimer".
    {"QPrintDialog", "Invalid Pages Definition", "", "Pages mal indiquées"},
    {"QPrintDialog",
     "%1 does not follow the correct syntax. Please use ',' to separate ranges and pages, '-' "
     "to define ranges and make sure ranges do not intersect with each other.",
     "",
     "%1 ne suit pas la syntaxe attendue. Séparez les pages et les intervalles par « , », "
     "indiquez un intervalle par « - » et veillez à ce que les intervalles ne se chevauchent "
     "pas."},
    {"QPrintDialog", "Duplex Settings Conflicts", "", "Conflits du recto verso"},
    {"QPrintDialog", "There are conflicts in duplex settings. Do you want to fix them?", "",
     "Les réglages du recto verso sont en conflit. Voulez-vous les corriger ?"},
    // The kinds of file that the output file's completion names.
    {"QAbstractFileIconProvider", "Folder", "All other platforms", "Dossier"},
    {"QAbstractFileIconProvider", "Drive", "", "Lecteur"},
};

// Treats a null `a` as the empty string, so a null disambiguation from Qt matches the entries
// marked "". An entry with a disambiguation, such as "Folder", matches only when Qt passes exactly
// that same text.
bool same(const char* a, const char* b) {
    return std::strcmp(a ? a : "", b) == 0;
}

} // namespace

// Decodes the matching entry's French with fromUtf8, because the table's literals hold accented
// characters as UTF-8 bytes.
QString QtFrenchSupplement::translate(const char* context, const char* sourceText,
                                      const char* disambiguation, int) const {
    for (const Text& text : kTexts)
        if (same(context, text.context) && same(sourceText, text.source) &&
            same(disambiguation, text.disambiguation))
            return QString::fromUtf8(text.french);
    // A null result means no translation here, and it leaves the text to Qt's own file.
    return QString();
}

} // namespace ovane::forms
