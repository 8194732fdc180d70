#pragma once

// The stock-phrase picker: a modal dialog listing the phrases of "Appréciations.txt" (the
// file beside the database file) with a choice of blue or red, and a box to add a phrase to
// the file. InsererAppreciation (appreciation_insertion.h) shows it and appends the choice to
// an appreciation box.
//
// The phrase file is UTF-8 with CR LF line ends; a file that is not valid UTF-8 is read as
// Windows-1252, the code page older installations wrote it in. The list is read and sorted
// once per opening, when it first gets the focus; the file is read again and rewritten
// whole (through a temporary file, so that a failed write leaves it as it was) when a
// phrase is added. A file too large for a phrase list, or that is no text, is neither read
// nor rewritten.

#include "platform/forms/controls.h"
#include "platform/forms/form.h"

#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>

class QPlainTextEdit;

namespace ovane {

// The phrase file's full name: "Appréciations.txt" in the folder of session().CheminBase.
// Also kept in session().FichierAppreciations.
QString phraseFilePath();

// Larger than any list of phrases a teacher keeps: a hundred thousand lines of fifty
// letters take half of it. A larger file is taken for some other file.
inline constexpr qint64 kMaxPhraseFileBytes = 8 * 1024 * 1024;

// A phrase file's lines, or why they could not be read.
struct PhraseFile {
    std::optional<QStringList> lines;
    QString error; // a French message naming the file
};

// Every line of a phrase file, empty ones included, in order (CR LF, LF or CR end a line).
// None when the file is missing or cannot be read, is larger than kMaxPhraseFileBytes, or
// is no text: it holds a NUL byte, or it is not UTF-8 and holds a byte that Windows-1252
// leaves unused.
PhraseFile readPhraseFile(const QString& path);

// Replaces the file with `lines`, each followed by CR LF, in UTF-8. When it cannot be
// written, or would be larger than kMaxPhraseFileBytes, the reason (a French message naming
// the file); the file then keeps its previous content.
std::optional<QString> writePhraseFile(const QString& path, const QStringList& lines);

// The picker window "frmAppreciation". Create it, Show(ShowMode::Modal); "OK" hides it and
// the choice can then be read; the close box discards the choice. Its controls are its own,
// placed from one table by name (tests reach them by these names).
class frmAppreciation : public forms::Form {
    Q_OBJECT
public:
    // `owner`: the window the picker is centred on and stays above (may be null).
    explicit frmAppreciation(QWidget* owner = nullptr);

    // The phrase chosen when "OK" was pressed; none when nothing was chosen or the picker
    // was closed by its close box.
    std::optional<QString> chosenPhrase() const;
    // The colour chosen: forms::kColorBlue or forms::kColorRed.
    int32_t chosenColor() const;

    // "Bleu" is selected; size and place (centred on the owner); the list has the focus
    // and is filled as at every focus.
    void Form_Load() override;

    // Handlers, wired in the constructor.
    // At the first focus, fills the list from the phrase file (its non-empty lines, sorted);
    // a file that cannot be read gives a message and an empty list. At a later focus, the
    // phrases added since take their places in the list.
    void text1_GotFocus();
    // Adds the text of Text2 as a last line of the phrase file, then empties Text2. The file
    // is read again first; one that cannot be read is not rewritten, and Text2 keeps the
    // phrase.
    void Command1_Click();
    // "OK": hides the picker, which ends its modal display and keeps the choice.
    void Command2_Click();

private:
    void createPhraseList();
    void createColourChoice();
    void createNewPhraseBox();
    void placeControls();

    forms::Label* Label2;                          // "Selectionnez une appréciation ..."
    forms::ComboBox* text1;                        // the phrases, sorted
    forms::Frame* Frame1;                          // "Couleur du texte"
    std::array<forms::OptionButton*, 2> Option1{}; // "Bleu" (0), "Rouge" (1)
    forms::Label* Label1;                          // "Saisissez une nouvelle appréciation ..."
    QPlainTextEdit* Text2;                         // a new phrase
    forms::CommandButton* Command1;                // adds Text2 to the file (picture, no caption)
    forms::CommandButton* Command2;                // "OK"

    QWidget* owner_;
    bool accepted_ = false;
    bool listRead_ = false; // the file was read into the list at the list's first focus
    QStringList added_;     // lines added to the file since, not yet in the list
};

} // namespace ovane
