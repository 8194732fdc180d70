#pragma once

#include "shell/core/settings_access.h"

#include <QStringList>
#include <array>

// Every setting of the program, with its type and default; read and written only through
// these entries (settings_access.h). Keys are matched without regard to case by the store.
// Values stay the texts the program has always written: "1"/"0" for the check boxes and the
// custom period flag, the boxes of the options dialog as typed, dates "dd/MM/yyyy", bounds
// "JJ/MM", placements the texts of 32-bit floats.
namespace ovane {

// ---- Common section "Settings"

// The column separator of a pasted pupil list; nobody writes it.
inline constexpr TextSetting kSeparateur{u"Separateur", u"\t", SettingSection::Common};
// The database path of the client-server edition, which this program is not: nobody reads it.
inline constexpr TextSetting kChemin{u"Chemin", u"aucun", SettingSection::Common};

// ---- Options dialog

// Marks out of 10 instead of 20 (NotesSur10).
inline constexpr BoolSetting kFormatNote{u"FormatNote", false, Truth::NonZero};

// The two reference levels of the gauges (ValMoyenneAcq, ValMinAcq), on the current mark
// scale. Their defaults hold on both scales for every reader but the options dialog, which
// offers the 10-scale defaults below while marks are out of 10.
inline constexpr Int16Setting kMoyenneAcq{u"MoyenneAcq", 10};
inline constexpr Int16Setting kMinAcq{u"MinAcq", 8};
inline constexpr int16_t kMoyenneAcqSur10 = 5;
inline constexpr int16_t kMinAcqSur10 = 4;

// "1" hides a gauge marker and its legend (MasqueJaugeMax, MasqueJaugeMin, MasqueJaugeMoy).
inline constexpr BoolSetting kJaugeMax{u"JaugeMax", false, Truth::One};
inline constexpr BoolSetting kJaugeMin{u"JaugeMin", false, Truth::One};
inline constexpr BoolSetting kJaugeMoy{u"JaugeMoy", false, Truth::One};

// The printer's zoom in percent and the print corrections in millimetres.
inline constexpr FloatSetting kZoom{u"Zoom", 100};
inline constexpr FloatSetting kMargeL{u"MargeL", 0};
inline constexpr FloatSetting kMargeH{u"MargeH", 0};

// Characters per printed line of a subject appreciation and of the general one.
inline constexpr Int16Setting kNbreCarAprecs{u"NbreCarAprecs", 53};
inline constexpr Int16Setting kNbreCarAprecGrale{u"NbreCarAprecGrale", 80};

// The coefficients of subjects 1 to 10 (indexes 0 to 9) in the general average; each key is
// the subject's name.
inline constexpr std::array<Int16Setting, 10> kCoefficients{{
    {u"Français", 1},
    {u"Mathématiques", 1},
    {u"Transversal", 1},
    {u"Histoire", 1},
    {u"Géographie", 1},
    {u"Sciences naturelles", 1},
    {u"Education civique", 1},
    {u"E.P.S", 1},
    {u"Education musicale", 1},
    {u"Art plastique", 1},
}};

// The first and last days of trimesters 1 to 3 (indexes 0 to 2), "JJ/MM".
inline constexpr std::array<TextSetting, 3> kDebutTrim{{
    {u"Debut_Trim1", u"01/09"},
    {u"Debut_Trim2", u"01/01"},
    {u"Debut_Trim3", u"01/04"},
}};
inline constexpr std::array<TextSetting, 3> kDateFinTrim{{
    {u"Date_fin_trim1", u"31/12"},
    {u"Date_fin_trim2", u"31/03"},
    {u"Date_fin_trim3", u"30/06"},
}};

// The keys of the options dialog's entries above, in their order (its placement apart): a new
// option joins them here, and the dialog's tests check that it saves these keys and no other.
inline QStringList optionsDialogKeys() {
    QStringList keys;
    for (QStringView key : {kFormatNote.key, kMoyenneAcq.key, kMinAcq.key, kJaugeMax.key,
                            kJaugeMin.key, kJaugeMoy.key, kZoom.key, kMargeL.key, kMargeH.key,
                            kNbreCarAprecs.key, kNbreCarAprecGrale.key})
        keys << key.toString();
    for (const Int16Setting& coefficient : kCoefficients)
        keys << coefficient.key.toString();
    for (const auto& bounds : {kDebutTrim, kDateFinTrim})
        for (const TextSetting& bound : bounds)
            keys << bound.key.toString();
    return keys;
}

// ---- Exam period dialog

// The custom exam period is on ("1") and its days; their defaults are DebutPeriode and
// DateJour.
inline constexpr BoolSetting kFlagOptionDuree{u"Flag_option_duree", false, Truth::One};
inline constexpr DateSetting kDateDebut{u"date_debut"};
inline constexpr DateSetting kDateFin{u"date_fin"};

// ---- Print

// The establishment's name, written by the first use.
inline constexpr TextSetting kEtablissement{u"Etablissement", u"Lycée Valmorin Paris 19°"};
// The width of a character on the page, in millimetres; nobody writes it.
inline constexpr FloatSetting kFacLgeurCar{u"facLgeurCar", 2.5f};

// ---- Window placements

inline constexpr FixedPlacementSetting kMainPlacement{
    {u"MainLeft", 255}, {u"MainTop", 75}, {u"MainWidth", 14400}, {u"MainHeight", 10900}};
// Shared by every report card.
inline constexpr FixedPlacementSetting kBilanPlacement{
    {u"bilanGche", 30}, {u"bilanHaut", 30}, {u"LargBilan", 12000}, {u"HautBilan", 7000}};

inline constexpr PlacementSetting kSaisieClassPlacement{u"SaisieClass", 0.5f, 0.3f, 1000};
inline constexpr PlacementSetting kSaisieProfPlacement{u"SaisieProf", 0.5f, 0.3f, 1000};
inline constexpr PlacementSetting kSaisieGridProfPlacement{u"SaisieGridProf", 0.6f, 0.5f, 1000};
inline constexpr PlacementSetting kSaisieGridNotePlacement{u"SaisieGridNote", 0.7f, 0.6f, 1000};
inline constexpr PlacementSetting kSaisieElevPlacement{u"SaisieElev", 0.6f, 0.4f, 1000};
inline constexpr PlacementSetting kSaisieExamPlacement{u"SaisieExam", 0.7f, 0.4f, 1000};
inline constexpr PlacementSetting kSaisieGridElevPlacement{u"SaisieGridElev", 0.7f, 0.6f, 1000};
inline constexpr PlacementSetting kReleveNotePlacement{u"ReleveNote", 0.9f, 0.6f, 100};
inline constexpr PlacementSetting kOptionsPlacement{u"Options", 0.7f, 0.6f, 1000};
// 1500 twips below the main window's top edge.
inline constexpr PlacementSetting kOptionDureePlacement{u"OptionDuree", 0.6f, 0.3f, 1500, true};

} // namespace ovane
