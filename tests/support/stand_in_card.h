#pragma once

#include "platform/forms/form.h"

#include <QStringList>

namespace ovane::test {

// A window named "frmDocument" standing in for the report card: records, in order, the two
// operations that the refresh of open views calls on it by name.
class StandInCard : public forms::Form {
    Q_OBJECT
public:
    explicit StandInCard(forms::FormKind kind = forms::FormKind::Window)
        : forms::Form(QStringLiteral("frmDocument"), kind) {}

    void Form_Resize() override { calls << QStringLiteral("Form_Resize"); }
    int resizes() const { return static_cast<int>(calls.count(QStringLiteral("Form_Resize"))); }
    int reloads() const { return static_cast<int>(calls.count(QStringLiteral("Command1_Click"))); }

    QStringList calls;

    // Called by name by the refresh.
    Q_INVOKABLE void Command1_Click() { calls << QStringLiteral("Command1_Click"); }
};

} // namespace ovane::test
