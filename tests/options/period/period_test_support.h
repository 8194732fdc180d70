#pragma once

#include "platform/forms/form.h"

namespace ovane::test {

// A report card standing in for the real one: counts the refresh calls it receives.
class CarteTemoin : public forms::Form {
    Q_OBJECT
public:
    CarteTemoin() : forms::Form(QStringLiteral("frmDocument"), forms::FormKind::MdiChild) {}
    void Form_Resize() override { ++resizes; }
    int resizes = 0;
    int reloads = 0;

public slots:
    void Command1_Click() { ++reloads; }
};

} // namespace ovane::test
