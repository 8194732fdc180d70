#pragma once

#include <QString>
#include <QStringList>

class QPrinter;

// Colour on a CUPS queue. The report card's red and blue mean something, so a job asks for
// colour whatever the queue's default: a colour printer may default to grey in its driver
// file (PPD) or in its queue, and a driver honours what the job carries. Only a grey chosen
// in the print dialog for the job prints grey.
namespace ovane::printer {

// The option of a driver file that switches its printer between colour and grey.
struct ColourOption {
    QString keyword;         // "ColorModel", or a maker's own; empty when the file has none
    QStringList greyChoices; // its choices that print grey ("Gray")
    QString colourChoice;    // the one a colour job takes: the file's default when it is colour
    QString defaultChoice;   // the queue's default: the file's, or the queue's own options'
    bool operator==(const ColourOption&) const = default;
};

// The colour option of the driver file `ppdFile`; none for a file without one or that cannot
// be read.
ColourOption colourOptionOfPpd(const QString& ppdFile);

// The colour option of the driver file of the CUPS queue `queue` ("name" or
// "name/instance"), its default as the queue's own options set it (a queue's
// "print-color-mode" default of monochrome is the file's grey choice); none for a queue
// without a driver file (a raw queue) or out of reach.
ColourOption colourOptionOfQueue(const QString& queue);

// What one job asks for, given the job options that the print dialog left (name, value
// pairs, as Qt's print engine keeps them) and the queue's colour option. The dialog opens on
// the queue's default and records a choice of the driver file wherever it differs from the
// file's own default, so only a grey choice other than the queue's default is one the user
// made; anything else asks for colour ("print-color-mode" and the colour option's colour
// choice, unless the dialog chose another colour one). The dialog's other options are kept.
struct JobColour {
    bool grey = false;
    QStringList options;
    bool operator==(const JobColour&) const = default;
};
JobColour jobColour(const QStringList& dialogOptions, const ColourOption& option);

// The job options that `printer` holds for its next job on a CUPS queue (those the print
// dialog left there), and replacing them.
QStringList jobOptions(const QPrinter& printer);
void setJobOptions(QPrinter& printer, const QStringList& options);

} // namespace ovane::printer
