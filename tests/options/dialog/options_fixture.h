#pragma once

#include "options/dialog/frmOptions.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/twips.h"
#include "shell/core/session.h"
#include "support/stand_in_card.h"
#include "support/stored_settings.h"
#include "support/temp_home.h"

#include <QApplication>
#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>
#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

namespace ovane::test {

// Every key the options dialog writes, with the placement keys.
inline const QStringList kOptionsKeys = {"FormatNote",
                                         "MoyenneAcq",
                                         "MinAcq",
                                         "JaugeMax",
                                         "JaugeMoy",
                                         "JaugeMin",
                                         "Zoom",
                                         "MargeL",
                                         "MargeH",
                                         "NbreCarAprecs",
                                         "NbreCarAprecGrale",
                                         "Français",
                                         "Mathématiques",
                                         "Transversal",
                                         "Histoire",
                                         "Géographie",
                                         "Sciences naturelles",
                                         "Education civique",
                                         "E.P.S",
                                         "Education musicale",
                                         "Art plastique",
                                         "Debut_Trim1",
                                         "Debut_Trim2",
                                         "Debut_Trim3",
                                         "Date_fin_trim1",
                                         "Date_fin_trim2",
                                         "Date_fin_trim3",
                                         "Options_Width",
                                         "Options_Height",
                                         "Options_Left",
                                         "Options_Top"};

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

    // The keys of the dialog that are stored, in the order of kOptionsKeys.
    static QStringList storedKeys() {
        QStringList out;
        for (const QString& k : kOptionsKeys)
            if (test::storedSetting(k, QStringLiteral("<absent>")) != QLatin1String("<absent>"))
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
