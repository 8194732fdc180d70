#pragma once

// The quarterly report card of one pupil: an MDI child of the main window, any number open.
//
// The teacher picks a pupil of the class by family name in Combo1 and presses "OK"
// (Command1_Click): the card shows the pupil's identity, one gauge and average per subject,
// the general average, the ages of the legend and the appreciations saved for the pupil and
// the trimester. Form_Resize lays the controls out on a grid of the client area. What the
// card shows is also a value, reportCard(), which the save and the print take.
//
// The controls are the window's own (card_controls.h names them); the save and the print
// act on them through the member functions below. Form_Resize and Command1_Click can be
// called by name (forms::callByName).

#include "platform/forms/form.h"
#include "platform/forms/msgbox.h"
#include "report_card/compute/report_card.h"
#include "report_card/window/card_controls.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

namespace ovane {

namespace db {
class Recordset;
}

class frmDocument : public forms::Form {
    Q_OBJECT
public:
    explicit frmDocument(QWidget* parent = nullptr);

    // The save that the Yes of the close question runs, when it can tell a failure: false
    // keeps the card open with its text. While it is empty, reportCardCommands().save runs
    // and the card closes.
    static std::function<bool(QWidget* card)>& checkedSave();

    // What the card shows, with the appreciations as the teacher left them: what the save and
    // the print take.
    ReportCard reportCard() const;

    // The pupil this card loaded last (id_eleve; 0 when none was found). The session's
    // IdEleveCourant names the pupil loaded last by any window; the save uses this one.
    int32_t pupilId() const { return pupilId_; }

    // True when an appreciation was typed, picked or coloured since the card was last loaded
    // from a saved row, emptied or saved.
    bool appreciationsChanged() const { return appreciationsChanged_; }
    // The appreciations as shown are stored (the main window's save tells the card).
    void markSaved() { appreciationsChanged_ = false; }

    // What the save and the print do to the card's boxes and gauges:
    //
    // Puts each appreciation box's caret where encoding its colours leaves it (as a save does).
    void leaveCaretsAsEncoded();
    // Gives the eleven gauges the maximum of the mark scale: 100 out of 10, else 200.
    void showGaugesOnScale(bool outOf10);
    // Focuses the appreciation boxes in turn, subjects 1 to 10 then the general one, each
    // caret at its position (none: left where it is); the focus stays in the general one.
    void leaveCaretsAt(const std::array<std::optional<int>, 11>& positions);

    // Restores the shared placement (bilanGche, bilanHaut, LargBilan, HautBilan), lays out.
    void Form_Load() override;
    // Lays every control out on the grid of the client area and loads the mark scale, the
    // hide flags and the two reference levels into the session.
    void Form_Resize() override;
    // Asks whether to save (Yes / No / Cancel); Yes runs the report card save on this card.
    void Form_QueryUnload(bool& cancel, forms::UnloadMode mode) override;
    // Writes the placement back.
    void Form_Unload(bool& cancel) override;

    // Handlers, wired in the constructor.
    // Loads the pupil chosen in Combo1: identity, averages, gauges, ages, appreciations.
    // Called by name too (RafraichirBilans).
    Q_INVOKABLE void Command1_Click();
    // Refills the pupil list from the class and empties the card. Appreciations changed
    // since the last load or save are first offered for saving, as at the card's close:
    // Annuler keeps the card and gives the focus back to the control that had it.
    void Combo1_GotFocus();
    // A double click on an appreciation box opens the stock-phrase picker for that box.
    void RichTextBox_DblClick(int index);
    void AprGrale_DblClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showPupil(const ReportCard& card);
    void showResults(const ReportCard& card);
    void createControls();
    void createHeader();
    void createSubjectBlock(int i);
    void createGeneralBlock();
    void createLegend();
    void trackAppreciationChanges();
    void clearCard();
    // The steps of Command1_Click; `showError` reports a database failure once per load.
    using ShowError = std::function<void(const QString&)>;
    ReportCard loadChosenPupil(const ShowError& showError);
    void loadResults(ReportCard& card, const ShowError& showError);
    void showPeriodInCaption(const ReportCard& card);
    bool loadAppreciations();
    void showSavedRow(db::Recordset& savedRow);
    forms::MsgResult askToSave();
    // With appreciations changed since the last load or save, asks the card's save question:
    // true when the boxes may be refilled (saved, or the changes given up), false to keep them.
    bool mayReplaceAppreciations();
    bool save();
    void keepCard();
    void rememberInitialCaption();

    CardControls ui_;
    int32_t pupilId_ = 0;
    bool appreciationsChanged_ = false;
    bool filling_ = false;   // the code fills the boxes: no change of the teacher's
    QString initialCaption_; // "Bilan n", before any pupil was loaded
    bool ignoreListClick_ = false;
};

} // namespace ovane
