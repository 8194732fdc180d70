#pragma once

#include <QString>

// The program's settings: application "Ovane", the common section "Settings" and the
// teacher's own section; window placement in twips.
namespace ovane {

// The teacher's section: NomProfConnecte followed by the decimal digits of IdProfConnecte
// ("DUPONT3").
QString sectionProf();

// A key of the teacher's section, with its default.
QString LireReglage(const QString& key, const QString& defaultValue);
void EcrireReglage(const QString& key, const QString& value);

// A key of the teacher's section read as a number; `defaultValue` when the key is missing or
// its text is not a number.
double LireReglageNombre(const QString& key, double defaultValue);

// A key of the common section "Settings". Without a default, the key's own: one TAB for
// "Separateur", "aucun" for "Chemin", else the empty text.
QString LireReglageCommun(const QString& key, const QString& defaultValue = QString());

// The column separator of a pasted pupil list: "Separateur" of "Settings", one TAB by default.
QString Separateur();

// A window's placement in twips.
struct Placement {
    float left = 0, top = 0, width = 0, height = 0;
};

// Reads a window's placement under `prefix` + "_Width", "_Height", "_Left", "_Top", in this
// order: width defaults to LargeurMain x widthFraction, height to HauteurMain x
// heightFraction, left to (LargeurMain - width) / 2, top to `defaultTop`. A stored text that
// is not a number takes the default.
Placement lirePlacement(const QString& prefix, float widthFraction, float heightFraction,
                        float defaultTop);

// Writes Width, Height, Left, Top in this order, each as the text of its float value.
void ecrirePlacement(const QString& prefix, const Placement& placement);

// The main window's placement: "MainLeft", "MainTop", "MainWidth", "MainHeight" (defaults 255,
// 75, 14400, 10900), read and written in this order.
Placement lirePlacementMain();
void ecrirePlacementMain(const Placement& placement);

// The report card's placement, shared by all report cards: "bilanGche", "bilanHaut",
// "LargBilan", "HautBilan" (defaults 30, 30, 12000, 7000), read and written in this order.
Placement lirePlacementBilan();
void ecrirePlacementBilan(const Placement& placement);

} // namespace ovane
