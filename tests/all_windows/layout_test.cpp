// Every window opened as the teacher opens it, at the size it opens with: each control that
// shows lies inside its window, frame or page, and no two controls side by side overlap unless
// the window's layout lays one over the other on purpose.

#include "program_fixture.h"

#include "platform/forms/controls.h"
#include "platform/forms/layout_pass.h"
#include "report_card/window/frmAppreciation.h"
#include "shell/login/frm1ereUtilisation.h"
#include "shell/login/frmChangePass.h"
#include "shell/login/frmLoginMonoPoste.h"
#include "shell/login/frmPassword.h"
#include "shell/windows/frmAbout.h"
#include "shell/windows/frmSplash.h"

#include <QTabWidget>
#include <functional>

using namespace ovane;
using namespace ovane::test;

namespace {

// The controls shown side by side in `container` (a window, a frame, a tab page), with the
// frames among them looked into in turn.
void checkContainer(const QWidget& container, const QString& where, QStringList& faults) {
    QList<QWidget*> shown;
    for (QWidget* c : forms::controlsOf(container))
        if (c->parentWidget() == &container && c->isVisibleTo(&container) && !c->size().isEmpty())
            shown.append(c);
    const QRect inside = container.rect();
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const QWidget* a = shown[i];
        if (!inside.contains(a->geometry()))
            faults << QStringLiteral("%1: %2 lies outside (%3,%4 %5x%6 in %7x%8)")
                          .arg(where, forms::controlKey(a))
                          .arg(a->x())
                          .arg(a->y())
                          .arg(a->width())
                          .arg(a->height())
                          .arg(inside.width())
                          .arg(inside.height());
        for (qsizetype j = i + 1; j < shown.size(); ++j) {
            const QWidget* b = shown[j];
            if (a->geometry().intersects(b->geometry()) && !forms::overlapAllowed(a, b))
                faults << QStringLiteral("%1: %2 overlaps %3")
                              .arg(where, forms::controlKey(a), forms::controlKey(b));
        }
    }
    for (QWidget* c : shown) {
        if (qobject_cast<forms::Frame*>(c))
            checkContainer(*c, where + QStringLiteral(" / ") + forms::controlKey(c), faults);
    }
}

// The window, then each page of its tab controls brought in front with a click on its tab.
QStringList layoutFaults(forms::Form& form) {
    QStringList faults;
    checkContainer(form, form.name(), faults);
    for (auto* tabs : form.findChildren<forms::TabControl*>()) {
        for (int page = 0; page < tabs->count(); ++page) {
            QTabBar* bar = tabs->tabBar();
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page).center());
            settle();
            checkContainer(*tabs->widget(page),
                           QStringLiteral("%1, page %2").arg(form.name()).arg(page), faults);
        }
    }
    return faults;
}

// How the teacher opens each window: a menu command of the main window, or the window made
// as the program makes it.
struct OpenedWindow {
    const char* name;
    const char* menuItem; // null: made by `make`
    std::function<forms::Form*()> make;
    const char* formName = nullptr; // the window's own name, where it has an accent
};

const OpenedWindow kWindows[] = {
    {"frmDocument", "mnuFileNew", {}},
    {"frmReleveNotes", "mnuRleveNotes", {}},
    {"frmOptionDuree", "mnuPeriode", {}},
    {"frmOptions", "mnuViewOptions", {}},
    {"frmGrilleEleve", "mnuViewDataELEVES2", {}},
    {"frmCLASSES", "mnuViewDataCLASSES2", {}},
    {"FrmGrille", "mnuViewDataEXAMENS2", {}},
    // The single-station edition hides and disables the teachers' menu item.
    {"frmPROFESSEURS", nullptr, [] { return forms::createForm(QStringLiteral("frmPROFESSEURS")); }},
    {"frmELEVES", nullptr, [] { return forms::createForm(QStringLiteral("frmELEVES")); }},
    {"frmEXAMENS", nullptr, [] { return forms::createForm(QStringLiteral("frmEXAMENS")); }},
    {"frmMATIERES", nullptr, [] { return forms::createForm(QStringLiteral("frmMATIERES")); }},
    {"frmGrilleProf", nullptr, [] { return forms::createForm(QStringLiteral("frmGrilleProf")); }},
    {"frmLoginMonoPoste", nullptr, [] { return new frmLoginMonoPoste; }},
    {"frm1ereUtilisation", nullptr, [] { return new frm1ereUtilisation; }, "frm1èreUtilisation"},
    {"frmPassword", nullptr, [] { return new frmPassword; }},
    {"frmChangePass", nullptr, [] { return new frmChangePass; }},
    {"frmAbout", nullptr, [] { return new frmAbout; }},
    {"frmSplash", nullptr, [] { return new frmSplash; }},
    {"frmAppreciation", nullptr, [] { return new frmAppreciation; }},
};

void PrintTo(const OpenedWindow& w, std::ostream* os) {
    *os << w.name;
}

class WindowLayout : public ProgramTest, public ::testing::WithParamInterface<OpenedWindow> {};

} // namespace

TEST_P(WindowLayout, EveryControlShowsInsideItsWindowAndOverNoOther) {
    const OpenedWindow& w = GetParam();
    forms::Form* form = nullptr;
    if (w.menuItem) {
        form = command<forms::Form>(QString::fromLatin1(w.menuItem));
    } else {
        form = w.make();
        if (form)
            form->Show();
    }
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->name(), QString::fromUtf8(w.formName ? w.formName : w.name))
        << "another window was opened";
    settle();
    for (const QString& fault : layoutFaults(*form))
        ADD_FAILURE() << "layout fault: " << fault.toStdString();
    responder.answer(forms::MsgResult::No);
    form->Unload();
    settle();
}

INSTANTIATE_TEST_SUITE_P(AllWindows, WindowLayout, ::testing::ValuesIn(kWindows),
                         [](const auto& testCase) { return std::string(testCase.param.name); });
