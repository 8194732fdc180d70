#pragma once

#include <QList>
#include <QPair>
#include <QWidget>

namespace ovane {

// Gives a fixed-size dialog the client area of a window of `largeur` x `hauteur` twips with
// a fixed dialog frame and a title bar (the frame itself is the window manager's).
void fixerTailleFenetre(QWidget* fenetre, float largeur, float hauteur);
// The same for a window without border or title bar: the whole size is client area.
void fixerTailleSansCadre(QWidget* fenetre, float largeur, float hauteur);
// Centres a window on its screen's available area.
void centrerSurEcran(QWidget* fenetre);
// Centres a window on its owner (the active window), or on the screen without one.
void centrerSurProprietaire(QWidget* fenetre);
// Lays out rows of a label and its box: labels from the left margin, every box just after
// the widest label and as wide as the window leaves; rows `pas` twips apart from `haut`.
void placerLignes(QWidget* fenetre, const QList<QPair<QWidget*, QWidget*>>& lignes, float haut,
                  float pas);
// Puts labels in bold.
void mettreEnGras(QWidget* label);

} // namespace ovane
