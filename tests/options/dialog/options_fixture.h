#pragma once

#include "options/dialog/frmOptions.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/twips.h"
#include "platform/settings/settings_store.h"
#include "shell/core/session.h"
#include "shell/core/settings_catalogue.h"
#include "support/stand_in_card.h"
#include "support/stored_settings.h"
#include "support/temp_home.h"
#include "support/window_controls.h"

#include <QApplication>
#include <QSettings>
#include <QStringList>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>

namespace ovane::test {

// Every key the options dialog writes: its entries' keys from the catalogue, then its
// placement's.
inline QStringList optionsKeys() {
    QStringList keys = optionsDialogKeys();
    for (const char* side : {"_Width", "_Height", "_Left", "_Top"})
        keys << kOptionsPlacement.prefix.toString() + QLatin1String(side);
    return keys;
}
inline const QStringList kOptionsKeys = optionsKeys();

// The dialog's controls, by their names.
inline forms::TextBox* box(const frmOptions* f, const QString& name, int index = -1) {
    return control<forms::TextBox>(*f, name, index);
}
inline forms::CheckBox* checkBox(const frmOptions* f, const QString& name) {
    return control<forms::CheckBox>(*f, name);
}
inline forms::Slider* slider(const frmOptions* f, const QString& name) {
    return control<forms::Slider>(*f, name);
}
inline forms::CommandButton* button(const frmOptions* f, const QString& name) {
    return control<forms::CommandButton>(*f, name);
}
inline forms::TabControl* tabs(const frmOptions* f) {
    return control<forms::TabControl>(*f, QStringLiteral("SSTab1"));
}

// Brings a page to the front with a click on its tab.
inline void showPage(frmOptions* f, int page) {
    QTabBar* bar = tabs(f)->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page).center());
    ASSERT_EQ(tabs(f)->currentIndex(), page);
}

// The dialog made the active window, so that the focus moves in it.
inline void activate(frmOptions* f) {
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
}

// "Notes sur 10" as the teacher sets it from the keyboard: reached with Tab from the last
// coefficient, ticked or unticked with the space bar when it shows the other scale, and left
// with Tab, which switches the scale.
inline void setScaleFromTheKeyboard(frmOptions* f, bool outOf10) {
    activate(f);
    showPage(f, frmOptions::CoefficientsTab);
    forms::TextBox* last = box(f, QStringLiteral("ValCoefMat"), 10);
    QTest::mouseClick(last, Qt::LeftButton);
    QTest::keyClick(last, Qt::Key_Tab);
    forms::CheckBox* scale = checkBox(f, QStringLiteral("ChkFormatNote"));
    ASSERT_TRUE(scale->hasFocus());
    if ((scale->Value() == 1) != outOf10)
        QTest::keyClick(scale, Qt::Key_Space);
    ASSERT_EQ(scale->Value(), outOf10 ? 1 : 0);
    QTest::keyClick(scale, Qt::Key_Tab);
    ASSERT_FALSE(scale->hasFocus());
}

// The teacher DUPONT (id 3) logged in, with fresh settings, a main window 12000 x 12000
// twips and every message answered and recorded. Open dialogs are unloaded at the end.
class OptionsTest : public ::testing::Test {
protected:
    OptionsTest() {
        resetSession();
        Session& s = session();
        s.NomProfConnecte = QStringLiteral("DUPONT");
        s.IdProfConnecte = 3;
        s.LargeurMain = 12000;
        s.HauteurMain = 12000;
    }
    ~OptionsTest() override { forms::unloadAllForms(forms::UnloadMode::FromCode); }

    frmOptions* openDialog() {
        auto* f = new frmOptions();
        f->Show();
        return f;
    }

    // The keys stored in the teacher's section: the dialog's in the order of kOptionsKeys,
    // then any other (a key saved that the catalogue does not list as the dialog's).
    static QStringList storedKeys() {
        QSettings file(settings::settingsFile(), QSettings::IniFormat);
        file.beginGroup(QStringLiteral("Ovane/") + teacherSection());
        const QStringList stored = file.childKeys();
        QStringList out;
        for (const QString& k : kOptionsKeys)
            if (stored.contains(k, Qt::CaseInsensitive))
                out << k;
        for (const QString& k : stored)
            if (!kOptionsKeys.contains(k, Qt::CaseInsensitive))
                out << k;
        return out;
    }
    static QString storedTeacherSetting(const QString& key) {
        return test::storedSetting(key, QStringLiteral("<absent>"));
    }

    TempHome home_;
    forms::MsgBoxResponder responder_;
};

} // namespace ovane::test
