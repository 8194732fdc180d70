#pragma once

#include "platform/printer/printer.h"
#include "report_card/compute/report_card.h"
#include "shell/core/settings_catalogue.h"

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

namespace ovane {

// The print settings of the teacher's section, converted, with their defaults. A text that
// does not convert takes its default; the two line widths are at least 2 characters.
struct PrintSettings {
    bool notesSur10 = kFormatNote.defaultValue;
    float zoom = kZoom.defaultValue;               // a zoom below 1 is taken as the default
    float margeL = kMargeL.defaultValue;           // the across step is 23 - MargeL mm
    float margeH = kMargeH.defaultValue;           // the down step is 19 - MargeH mm
    float facLgeurCar = kFacLgeurCar.defaultValue; // mm of header box per character
    QString etablissement = kEtablissement.defaultValue.toString();
    int nbreCarAprecs = kNbreCarAprecs.defaultValue;
    int16_t nbreCarAprecGrale = kNbreCarAprecGrale.defaultValue;
};

// Reads the print settings from the teacher's section, at every print.
PrintSettings readPrintSettings();

// Everything the print of a report card reads: the card, the period and reference levels of
// the session, and the print settings.
struct ReportCardPage {
    ReportCard card;
    QString period;            // "Du dd/MM/yyyy au dd/MM/yyyy", or the trimester label
    bool customPeriod = false; // FlagOptionDuree
    double generalAverage = 0; // CalcMoyenneGenerale of the card's captions

    int16_t valMinAcq = 0;       // ValMinAcq
    int16_t valMoyenneAcq = 0;   // ValMoyenneAcq
    bool masqueJaugeMax = false; // hides the maximum markers and their legend
    bool masqueJaugeMin = false;
    bool masqueJaugeMoy = false;

    PrintSettings settings;
};

// The part of `piece` (the first W - 1 characters still to print) that goes on this line,
// given the character that follows it: the piece whole when `next` is a blank or the
// piece holds no blank, else the piece up to and including its last blank.
QString CouperAuMot(const QString& piece, const QString& next);

// One printed line of an appreciation and the position of its first character in the text.
struct PrintedLine {
    QString text;
    int start = 0;
};

// Cuts an appreciation into printed lines of fewer than `width` characters (at least 2):
// each CR LF-ended line whole when it is short enough, else cut by CouperAuMot. A last
// line without CR LF is printed too.
std::vector<PrintedLine> cutIntoPrintedLines(const QString& text, int width);

// Sets up the printer for a report card: millimetres, high quality, landscape, the zoom
// rounded half to even.
void setUpPrinter(printer::Printer& printer, const PrintSettings& settings);

// Draws one report card page on `printer`: frames, markers, bars, ticks, scale texts,
// header, legend, signatures, establishment and appreciations, in the program's order. Does
// not end the document.
void printReportCard(const ReportCardPage& page, printer::Printer& printer);

// Sets up the printer and prints `copies` copies (at least one), each its own job. Stops at
// the first printer failure. Returns the number of copies printed.
int printCopies(const ReportCardPage& page, printer::Printer& printer, int copies);

} // namespace ovane
