#include "report_card/print/print_commands.h"

#include "platform/forms/msgbox.h"
#include "platform/forms/twips.h"
#include "report_card/print/page_from_card.h"
#include "report_card/print/print_internal.h"
#include "report_card/window/frmDocument.h"
#include "shell/core/calendar.h"
#include "shell/core/session.h"

#include <QMdiSubWindow>
#include <array>
#include <optional>

namespace ovane {

namespace {

frmDocument* cardOf(QWidget* window) {
    if (auto* subWindow = qobject_cast<QMdiSubWindow*>(window))
        window = subWindow->widget();
    return qobject_cast<frmDocument*>(window);
}

// Where the colour lookups of the print leave the carets: each box at the start of its last
// printed line, subjects 1 to 10 then the general appreciation.
std::array<std::optional<int>, 11> caretsAfterPrint(const ReportCardPage& page) {
    std::array<std::optional<int>, 11> carets;
    auto lastLine = [](const ColouredText& a, int width) -> std::optional<int> {
        const auto lines = cutIntoPrintedLines(a.text, width);
        if (lines.empty())
            return std::nullopt;
        return lines.back().start;
    };
    for (size_t i = 0; i < 10; ++i)
        carets[i] = lastLine(page.card.appreciations[i], page.settings.nbreCarAprecs);
    carets[10] = lastLine(page.card.generalAppreciation, page.settings.nbreCarAprecGrale);
    return carets;
}

// The session keeps the settings the print used: the mark scale (NotesSur10), the printer's
// zoom (ZoomImprimante) and the width of the general appreciation's lines (NbCarAprecGrale).
void keepPrintSettingsInSession(const PrintSettings& settings) {
    Session& s = session();
    s.NotesSur10 = settings.notesSur10;
    s.ZoomImprimante = settings.zoom;
    s.NbCarAprecGrale = settings.nbreCarAprecGrale;
}

// The number of copies to print: NbCopies, which is first raised to 1 when below.
int16_t copiesToPrint() {
    Session& s = session();
    if (s.NbCopies < 1)
        s.NbCopies = 1;
    return s.NbCopies;
}

} // namespace

QStringList mnuFilePrint_Click(QWidget* window) {
    frmDocument* cardWindow = cardOf(window);
    if (!cardWindow)
        return {};
    const forms::HourglassCursor hourglass;

    const ReportCardPage page = pageFromCard(cardWindow->reportCard());
    if (!page.customPeriod && page.period == kNoTrimester)
        forms::MsgBox(kMsgPbCalcTrimEnCour);
    cardWindow->showGaugesOnScale(page.settings.notesSur10);
    keepPrintSettingsInSession(page.settings);
    const int16_t copies = copiesToPrint();

    const PrintResult result = printPage(page, copies);
    cardWindow->leaveCaretsAt(caretsAfterPrint(page));

    if (!result.error.isEmpty()) {
        QString message = result.error;
        if (result.copiesPrinted > 0)
            message += QStringLiteral("\nCopies imprimées : %1 sur %2.")
                           .arg(result.copiesPrinted)
                           .arg(copies);
        forms::MsgBox(message);
    }
    return result.pdfFiles;
}

} // namespace ovane
