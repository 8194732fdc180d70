#pragma once

#include <QLabel>
#include <gtest/gtest.h>

namespace ovane::test {

// `label` shows its text as it stands, tags and all: plain text, as wide as a plain label of
// the same text, font and frame.
inline ::testing::AssertionResult showsLiterally(const QLabel* label) {
    QLabel reference;
    reference.setTextFormat(Qt::PlainText);
    reference.setFont(label->font());
    reference.setWordWrap(label->wordWrap());
    reference.setFrameStyle(label->frameStyle());
    reference.setContentsMargins(label->contentsMargins());
    reference.setMargin(label->margin());
    reference.setIndent(label->indent());
    reference.setText(label->text());
    if (label->sizeHint().width() != reference.sizeHint().width())
        return ::testing::AssertionFailure()
               << label->objectName().toStdString() << " is " << label->sizeHint().width()
               << " wide, the literal text " << reference.sizeHint().width();
    if (label->textFormat() != Qt::PlainText)
        return ::testing::AssertionFailure()
               << label->objectName().toStdString() << " may read its text as rich text";
    return ::testing::AssertionSuccess();
}

} // namespace ovane::test
