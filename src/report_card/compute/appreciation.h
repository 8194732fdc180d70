#pragma once

#include "platform/forms/richtext.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace ovane {

// The placeholder a subject without marks shows, in blue, in its appreciation box.
inline const QString kPasDeNotes = QStringLiteral("Pas de notes pour ce trimestre.");
// What a box holding only the placeholder is stored as; read back as "no appreciation".
inline const QString kPlaceholderStocke = QStringLiteral("P#b");
// The message callers show when FormaterAppreciation does not return 1.
inline const QString kMsgProblemeFormatage =
    QStringLiteral("Problème de formatage des appréciations");
// Shown by CoderAppreciation for each line that is neither blue nor red.
inline const QString kMsgMemeCouleur =
    QStringLiteral("Vous devez avoir la même couleur pour une phrase complète");

// Encodes a box into its stored form: every line, its CR LF, then "#b" (blue) or "#r" (red).
// A line of another colour shows kMsgMemeCouleur and is left out. Text after the last line
// break is kept as a last line (without CR LF) under the marker of its own colour. A box of
// more than 32767 characters shows kMsgProblemeFormatage and gives "" with *refused set true;
// the caller should then store nothing for it.
QString CoderAppreciation(forms::RichTextBox& box, bool* refused = nullptr);

// One line of a stored text: its text (with its CR LF, when it has one) and its colour.
struct LigneStockee {
    QString texte;
    int32_t couleur;
};

// Reads a stored text by position: a marker is "#b" or "#r" right after a CR LF, or at the
// very end (a last line stored without CR LF, "P#b"). Every other "#" is text, so any line a
// teacher typed comes back whole. Text left without a marker at the end is given red.
std::vector<LigneStockee> LireAppreciation(const QString& stored);

// Colours the lines of `box`, which must already hold exactly `stored`, and removes the
// markers (as LireAppreciation reads them). Returns 1 when done; any other value is a failure
// (the box then keeps its text).
int FormaterAppreciation(forms::RichTextBox& box, const QString& stored);

} // namespace ovane
