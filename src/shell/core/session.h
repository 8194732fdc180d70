#pragma once

#include <QDate>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

class QWidget;

namespace ovane {

// The program-wide values every window shares. Each starts as zero, an empty text, a null
// date or false, and is set by the window or step that owns it. Truth values are bool; the
// settings they come from convert them to and from their stored texts (settings_catalogue.h).
struct Session {
    // Start-up
    QString CheminBase;                  // full path of the database file
    bool FlagMonoposte = false;          // single-station edition: true from the first step of Main
    QString RepAppli;                    // client-server edition only; stays empty here
    QPointer<QWidget> FenetrePrincipale; // the single frmMain
    QDate DateJour;                      // the start-up day
    QString GroupeCourant;               // pupils' group, "a"

    // Login
    QString NomProfConnecte;
    int16_t IdProfConnecte = 0;
    QString ClasseCourante;
    QDate DebutPeriode;
    QString TrimestreChoisi;
    bool FlagOptionDuree = false; // the custom exam period is on

    // Custom exam period
    QDate DateDebutPerso;
    QDate DateFinPerso;

    // Trimester bounds, "JJ/MM", refreshed by every CalcTrimEnCour
    QString DebutTrim1, DebutTrim2, DebutTrim3;
    QString FinTrim1, FinTrim2, FinTrim3;

    // Report card and marks statement
    int16_t IdEleveCourant = 0;
    int16_t IdMatCourante = 0;
    bool NotesSur10 = false;               // marks out of 10 instead of 20
    std::array<int16_t, 10> CoefMatiere{}; // subjects 1 to 10 at indexes 0 to 9
    int16_t ValMinAcq = 0;
    int16_t ValMoyenneAcq = 0;
    bool MasqueJaugeMax = false; // the gauges' markers and legends hidden
    bool MasqueJaugeMin = false;
    bool MasqueJaugeMoy = false;
    float ZoomImprimante = 0;
    int16_t NbCarAprecGrale = 0;
    int16_t NbCarAprecs = 0;
    int16_t NbCopies = 0;

    // Bases of the other windows' default geometry, in twips
    float LargeurMain = 0;
    float HauteurMain = 0;
    float HautMain = 0;

    // The open password file
    int16_t NbEnrPass = 0;
    int16_t NumEnrPass = 0;
    int16_t NumFichierPass = 0;
    int32_t LongEnrPass = 0;
    QString LongCheminBase;
    QString FichierPass;

    // First use
    QString NomSaisi;
    QString PrenomSaisi;

    // Columns of a pasted pupil list; slots 1 to 3 are used
    std::array<QStringList, 4> Colonnes;

    QString FichierAppreciations;

    // The user's regional values saved at start
    QString SavShortDate;
    QString SavDate;
    QString SavDecimal;
};

// The one session of the program.
Session& session();

// Puts every value back to its start value (tests start each case from a fresh session).
void resetSession();

} // namespace ovane
