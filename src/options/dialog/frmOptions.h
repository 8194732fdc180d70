#pragma once

#include "platform/forms/controls_fwd.h"
#include "platform/forms/form.h"

#include <QRectF>
#include <array>
#include <cstdint>

namespace ovane {

struct Int16Setting;

// The options dialog "Options": the teacher's mark scale, coefficients, reference levels,
// gauge markers, print settings, appreciation line lengths and trimester bounds, on four
// tabs. A window of its own that exists once (the main window shows its single instance).
// "Appliquer" saves the tab in front, "OK" every tab; each save copies the values into the
// session and refreshes the open report cards and marks statements. Typed values are
// checked first: a refused box gets a message, is emptied and focused, and nothing is saved.
class frmOptions : public forms::Form {
    Q_OBJECT
public:
    // The tabs of SSTab1, in their order.
    enum Tab { LevelsTab = 0, MiscTab = 1, CoefficientsTab = 2, TrimestersTab = 3 };

    frmOptions();
    ~frmOptions() override;

    void Form_Load() override;
    // Lays out the tab control, the buttons and the page in front (public: the tab
    // control's click calls it).
    void Form_Resize() override;
    void Form_QueryUnload(bool& cancel, forms::UnloadMode mode) override;
    void Form_Unload(bool& cancel) override;

    // Handlers, wired in the constructor.
    void SSTab1_Click();
    void Slider1_Scroll();
    void Slider2_Scroll();
    void cmdApply_Click();
    void CmdOk_Click();
    void CmdCancel_Click();
    // Each time "Notes sur 10" loses the focus: the session's mark scale follows the box at
    // once and the sliders are set again from the stored levels.
    void ChkFormatNote_LostFocus();

    // A control's rectangle in twips relative to the tab control's top-left corner (the
    // page controls' own coordinates).
    QRectF rectInTabControl(const QWidget* control) const;

private:
    // The controls, reached by tests through their names (test::control).
    forms::TabControl* SSTab1 = nullptr;
    std::array<QWidget*, 4> pages{};

    // Tab 0, "Balises d'acquisition"
    forms::Slider* Slider1 = nullptr;
    forms::Slider* Slider2 = nullptr;
    forms::TextBox* TxtMoy = nullptr;
    forms::TextBox* TxtMin = nullptr;
    forms::Label* Label1 = nullptr;
    forms::Label* Label2 = nullptr;

    // Tab 1, "Divers"
    forms::CheckBox* ChkMax = nullptr;
    forms::CheckBox* ChkMoy = nullptr;
    forms::CheckBox* ChkMin = nullptr;
    forms::Label* LblMax = nullptr;
    forms::Label* LblMoy = nullptr;
    forms::Label* LblMin = nullptr;
    forms::TextBox* TxtNbCar = nullptr;
    forms::TextBox* TxtNbCarG = nullptr;
    forms::Label* LblNbCar = nullptr;
    forms::Label* LblNbCarG = nullptr;
    forms::TextBox* TxtH = nullptr;
    forms::Label* LblH = nullptr;
    forms::TextBox* TxtV = nullptr;
    forms::Label* LblV = nullptr;
    forms::TextBox* TxtZoom = nullptr;
    forms::Label* Label3 = nullptr;
    forms::Line* Line1 = nullptr;

    // Tab 2, "Coefficients": subjects 1 to 10 at indexes 1 to 10 (index 0 unused)
    std::array<forms::Label*, 11> CoefMat{};
    std::array<forms::TextBox*, 11> ValCoefMat{};
    forms::CheckBox* ChkFormatNote = nullptr;

    // Tab 3, "Trimestres": trimesters 1 to 3 at indexes 1 to 3 (index 0 unused)
    std::array<forms::Label*, 4> LblTrim{};
    std::array<forms::Label*, 4> LblDebut{};
    std::array<forms::Label*, 4> LblFin{};
    std::array<forms::TextBox*, 4> TxtDebut{};
    std::array<forms::TextBox*, 4> TxtFin{};
    forms::Label* LblEx1 = nullptr;
    forms::Label* LblEx2 = nullptr;

    forms::CommandButton* cmdOK = nullptr;
    forms::CommandButton* cmdCancel = nullptr;
    forms::CommandButton* cmdApply = nullptr;

    void createLevelsPage(QWidget* page);
    void createMiscPage(QWidget* page);
    void createCoefficientsPage(QWidget* page);
    void createTrimestersPage(QWidget* page);
    void createButtons();

    void setSliders();
    // A level slider from its stored level; `defaultOutOf10` is its default on the 10 scale.
    void setSlider(forms::Slider* slider, const Int16Setting& level, int16_t defaultOutOf10);
    void showLevel(forms::Slider* slider, forms::TextBox* box);

    // Checks the boxes of a tab; on a refusal: message, box emptied and focused (its tab
    // brought to the front), false.
    bool checkTrimesters();
    bool checkMisc();
    bool checkCoefficients();
    bool refuse(forms::TextBox* box, int tab, const QString& message);

    void saveTab(int tab);
    void saveLevels();
    void saveMisc();
    void saveCoefficients();
    void saveTrimesters();
    // OK without closing: checks every tab, saves them all, refreshes; false on a refusal.
    bool saveAll();
    // NotesSur10 back from the stored "FormatNote".
    void restoreScale();

    bool closing_ = false;
};

} // namespace ovane
