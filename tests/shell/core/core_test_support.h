#pragma once

#include "platform/forms/msgbox.h"
#include "platform/registry/registry.h"
#include "shell/core/program_end.h"
#include "shell/core/session.h"
#include "support/temp_home.h"

#include <gtest/gtest.h>

namespace ovane::test {

inline const QString kInternational = QStringLiteral("Control Panel\\International");

// A fresh session over temporary settings and registry files; message boxes answered and
// recorded; the program's end turned into a ProgramEnded exception.
class CoreTest : public ::testing::Test {
protected:
    CoreTest() {
        resetSession();
        setProgramEndHandler([](int status) { throw ProgramEnded{status}; });
    }
    ~CoreTest() override {
        setProgramEndHandler({});
        registry::faults::clearFailures();
        resetSession();
    }

    // The user's regional key with these values.
    static void seedInternational(const QString& shortDate, const QString& sep,
                                  const QString& decimal) {
        using namespace registry;
        ASSERT_TRUE(setText(HKEY_CURRENT_USER, kInternational, "sShortDate", shortDate));
        ASSERT_TRUE(setText(HKEY_CURRENT_USER, kInternational, "sDate", sep));
        ASSERT_TRUE(setText(HKEY_CURRENT_USER, kInternational, "sDecimal", decimal));
    }

    TempHome home;
    forms::MsgBoxResponder responder;
};

// The same, with the teacher DUPONT (id 3) logged in: the settings are hers.
class TeacherCoreTest : public CoreTest {
protected:
    TeacherCoreTest() {
        session().NomProfConnecte = "DUPONT";
        session().IdProfConnecte = 3;
    }
};

} // namespace ovane::test
