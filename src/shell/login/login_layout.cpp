#include "shell/login/login_layout.h"

#include "platform/forms/twips.h"

#include <QApplication>
#include <algorithm>

namespace ovane {

namespace {
// A fixed dialog frame of three pixels each side and a caption of eighteen, in twips.
constexpr float kCadreLargeur = 90;
constexpr float kCadreHauteur = 360;
} // namespace

void fixerTailleSansCadre(QWidget* fenetre, float largeur, float hauteur) {
    fenetre->setFixedSize(forms::twipsToPixelsX(largeur), forms::twipsToPixelsY(hauteur));
}

void fixerTailleFenetre(QWidget* fenetre, float largeur, float hauteur) {
    fixerTailleSansCadre(fenetre, largeur - kCadreLargeur, hauteur - kCadreHauteur);
}

void centrerSurEcran(QWidget* fenetre) {
    forms::centreOn(fenetre, nullptr);
}

void centrerSurProprietaire(QWidget* fenetre) {
    QWidget* proprietaire = QApplication::activeWindow();
    forms::centreOn(fenetre, proprietaire == fenetre ? nullptr : proprietaire);
}

void placerLignes(QWidget* fenetre, const QList<QPair<QWidget*, QWidget*>>& lignes, float haut,
                  float pas) {
    const int marge = forms::twipsToPixelsX(240);
    int largeurLibelles = 0;
    for (const auto& [libelle, boite] : lignes)
        largeurLibelles = std::max(largeurLibelles, libelle->sizeHint().width());
    const int xBoite = marge + largeurLibelles + forms::twipsToPixelsX(120);
    const int largeurBoite =
        std::max(forms::twipsToPixelsX(1200), fenetre->width() - xBoite - marge);
    const int hauteurBoite = forms::twipsToPixelsY(315);
    for (int i = 0; i < lignes.size(); ++i) {
        const int y = forms::twipsToPixelsY(haut + pas * i);
        lignes[i].second->setGeometry(xBoite, y, largeurBoite, hauteurBoite);
        lignes[i].first->setGeometry(marge, y, largeurLibelles, hauteurBoite);
    }
}

void mettreEnGras(QWidget* label) {
    forms::setFontBold(label, true);
}

} // namespace ovane
