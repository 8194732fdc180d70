#include "report_card/print/print_commands.h"

#include "platform/forms/msgbox.h"
#include "report_card/print/page_from_card.h"
#include "report_card/print/print_internal.h"
#include "report_card/window/frmDocument.h"
#include "shell/core/calendar.h"
#include "shell/core/session.h"

#include <QMdiSubWindow>

namespace ovane {

namespace {

// The hourglass pointer on a window while the print runs.
class WaitCursor {
public:
    explicit WaitCursor(QWidget* window) : window_(window) { window_->setCursor(Qt::WaitCursor); }
    ~WaitCursor() { window_->unsetCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    QWidget* window_;
};

frmDocument* cardOf(QWidget* window) {
    if (auto* subWindow = qobject_cast<QMdiSubWindow*>(window))
        window = subWindow->widget();
    return qobject_cast<frmDocument*>(window);
}

// Leaves the focus and the carets where the colour lookups of the print left them: each box
// at the start of its last printed line, the focus last in the general appreciation.
void placeCarets(frmDocument& cardWindow, const ReportCardPage& page) {
    auto placeCaret = [](forms::RichTextEdit* box, const ColouredText& a, int width) {
        box->setFocus();
        const auto lines = cutIntoPrintedLines(a.text, width);
        if (!lines.empty())
            box->setSelStart(lines.back().start);
    };
    for (size_t i = 0; i < 10; ++i)
        placeCaret(cardWindow.RichTextBox[i + 1], page.card.appreciations[i],
                   page.settings.nbreCarAprecs);
    placeCaret(cardWindow.AprGrale, page.card.generalAppreciation, page.settings.nbreCarAprecGrale);
}

} // namespace

QStringList mnuFilePrint_Click(QWidget* window) {
    frmDocument* cardWindow = cardOf(window);
    if (!cardWindow)
        return {};
    Session& s = session();
    const WaitCursor hourglass(cardWindow);

    const ReportCardPage page = pageFromCard(cardWindow->reportCard());
    if (!page.customPeriod && page.period == kNoTrimester)
        forms::MsgBox(kMsgPbCalcTrimEnCour);
    s.NotesSur10 = page.settings.notesSur10;
    const int maximum = page.settings.notesSur10 ? 100 : 200;
    for (size_t i = 1; i <= 11; ++i) {
        if (cardWindow->Gauge[i])
            cardWindow->Gauge[i]->setMax(maximum);
    }
    s.ZoomImprimante = page.settings.zoom;
    s.NbCarAprecGrale = page.settings.nbreCarAprecGrale;
    if (s.NbCopies < 1)
        s.NbCopies = 1;

    const PrintResult result = printPage(page, s.NbCopies);
    placeCarets(*cardWindow, page);

    if (!result.error.isEmpty()) {
        QString message = result.error;
        if (result.copiesPrinted > 0)
            message += QStringLiteral("\nCopies imprimées : %1 sur %2.")
                           .arg(result.copiesPrinted)
                           .arg(s.NbCopies);
        forms::MsgBox(message);
    }
    return result.pdfFiles;
}

} // namespace ovane
