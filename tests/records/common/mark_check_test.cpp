// The check of a typed mark, shared by the mark-entry grid and the marks statement: what it
// accepts on each scale and the message of each refusal.

#include "records/common/mark_check.h"
#include "shell/core/session.h"
#include "support/qstring_print.h"

#include <gtest/gtest.h>

using namespace ovane;

namespace {

const QString kOutOf20 = QStringLiteral("La note doit être comprise entre 0 et 20 !");
const QString kOutOf10 = QStringLiteral("La note doit être comprise entre 0 et 10 !");
const QString kNotANumber =
    QStringLiteral("La note doit être un nombre, avec un point pour les décimales : 12.5");

struct TypedMarkCase {
    const char* typed;
    bool outOf10;
    bool accepted;
    QString message; // empty: accepted, or refused without a word
};

const TypedMarkCase kCases[] = {
    // Out of 20, both bounds included.
    {"0", false, true, {}},
    {"20", false, true, {}},
    {"12.5", false, true, {}},
    {"20.5", false, false, kOutOf20},
    {"-0.5", false, false, kOutOf20},
    {"1e3", false, false, kOutOf20}, // a number all the same
    // Out of 10.
    {"10", true, true, {}},
    {"9.5", true, true, {}},
    {"0", true, true, {}},
    {"10.5", true, false, kOutOf10},
    {"11", true, false, kOutOf10},
    {"-1", true, false, kOutOf10},
    // An erased mark, on either scale.
    {"", false, false, {}},
    {"", true, false, {}},
    // A comma is no decimal mark of a mark, even for a mark in range.
    {"12,5", false, false, kNotANumber},
    {"5,5", true, false, kNotANumber},
    // Letters and other texts that are no number.
    {"abc", false, false, kNotANumber},
    {"12a", false, false, kNotANumber},
    {"12.5.3", false, false, kNotANumber},
    {"1 2", false, false, kNotANumber},
    {" ", false, false, kNotANumber},
};

} // namespace

TEST(MarkCheck, TypedMarksOnEachScale) {
    for (const TypedMarkCase& c : kCases) {
        SCOPED_TRACE(std::string("\"") + c.typed + (c.outOf10 ? "\" out of 10" : "\" out of 20"));
        resetSession();
        session().NotesSur10 = c.outOf10;
        const MarkCheck check = checkTypedMark(QString::fromUtf8(c.typed));
        EXPECT_EQ(check.accepted, c.accepted);
        EXPECT_EQ(check.message, c.message);
    }
    resetSession();
}
