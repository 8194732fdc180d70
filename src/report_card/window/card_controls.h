#pragma once

// The controls of a report card window, by the names the window gives them. The window keeps
// them private; its layout (card_layout.h) places them. Control arrays share one object name
// and carry their index (forms::controlIndex); subject arrays are indexed by the subject id 1
// to 10 (index 0 unused).

#include "platform/forms/controls.h"
#include "platform/forms/rich_text_edit.h"

#include <array>

namespace ovane {

struct CardControls {
    // Header: pupil list, "OK", identity boxes.
    forms::ComboBox* Combo1 = nullptr;        // family names of the class, sorted
    forms::CommandButton* Command1 = nullptr; // "OK": loads the chosen pupil
    forms::TextBox* TextPrenom = nullptr;     // first name (locked)
    forms::TextBox* TextDateNaiss = nullptr;  // birth date "dd/MM/yyyy" (locked)
    forms::TextBox* TextClasse = nullptr;     // the pupil's class (locked)

    // Subject blocks.
    std::array<forms::TextBox*, 11> Mat{};              // "Mat1".."Mat10": subject headings
    std::array<forms::Gauge*, 12> Gauge{};              // "Gauge1".."Gauge10"; Gauge[11] general
    std::array<forms::Label*, 11> lblMoy{};             // "lblMoy"(i): "###0.0" or "N/A"
    std::array<forms::RichTextEdit*, 11> RichTextBox{}; // "RichTextBox"(i): appreciations
    std::array<forms::Label*, 11> Label2{}, Label3{}, Label4{}, Label5{}, Label6{}; // scale
    std::array<forms::Line*, 11> Line0{}, Line5{}, Line10{}, Line15{}, Line20{};    // ticks
    std::array<forms::PictureBox*, 11> Picture1{}; // maximum marker (green)
    std::array<forms::PictureBox*, 11> Picture2{}; // minimum marker (orange)
    std::array<forms::PictureBox*, 11> Picture3{}; // average-capacity marker (blue)

    // General block.
    forms::Gauge* Gauge11 = nullptr;         // same as Gauge[11]
    forms::Label* lblMoyGrale = nullptr;     // general average "###0.0"
    forms::RichTextEdit* AprGrale = nullptr; // general appreciation
    std::array<forms::Label*, 21> Label1{};  // general scale texts at 0, 5, 10, 15, 20
    std::array<forms::Line*, 21> Grad{};     // general scale ticks 0 to 20
    forms::PictureBox* PicMax = nullptr;     // green
    forms::PictureBox* PicMin = nullptr;     // orange
    forms::PictureBox* PicCapaMoy = nullptr; // blue

    // Legend.
    forms::Label* LabelMax = nullptr; // "Maximum de réussite possible pour un enfant de"
    forms::Label* AgeMax = nullptr;
    forms::Label* LabelNiv = nullptr;  // "Niveau atteint par"
    forms::Label* LblEleve = nullptr;  // first name, a blank, family name
    forms::Label* LabelCapa = nullptr; // "Capacité moyenne d'acquisition pour un enfant de"
    forms::Label* AgeMoy = nullptr;
    forms::Label* LabelMin = nullptr; // "Minimum d'acquisition acceptable pour un enfant de"
    forms::Label* AgeMin = nullptr;
};

// The design sizes, in twips, that the layout cuts where the grid brings a neighbour closer.
constexpr float kPupilListWidth = 2400;
constexpr float kOkWidth = 375;
constexpr float kFirstNameWidth = 1700;
constexpr float kBirthDateWidth = 1000;
constexpr float kClassWidth = 975;
constexpr float kHeadingWidth = 2000;
// The height of appreciation box i (1 to 10).
constexpr float appreciationBoxHeight(int i) {
    return i <= 5 ? 555.0f : 560.0f;
}

} // namespace ovane
