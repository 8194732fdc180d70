#pragma once

#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "support/recorded_faults.h"
#include "support/window_events.h"

#include <QStringList>

namespace ovane::test {

// The layout faults of a shown window once a check box its layout does not know is added to
// it ("Check1") and the window is made wider, each fault once: a control added without a
// place is a fault.
inline QStringList faultsOfAnUnplacedControl(forms::Form& form) {
    test::RecordedFaults recorded;
    auto* box = new forms::CheckBox(&form, QStringLiteral("Check1"));
    box->show();
    form.setWidth(form.Width() + 600);
    settle();
    recorded.stop();
    delete box;
    recorded.faults.removeDuplicates();
    return recorded.faults;
}

} // namespace ovane::test
