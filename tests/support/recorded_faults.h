#pragma once

// The wiring and layout faults a test provokes on purpose, recorded instead of failing it:
//
//     test::RecordedFaults recorded;
//     form->setWidth(form->Width() + 600);
//     recorded.stop();
//     EXPECT_EQ(recorded.faults, QStringList{"frmX: the layout gives no place to Check1"});
//
// The handler it replaced (the tests' failure) is back once it stops or ends.

#include "platform/forms/form.h"

#include <QStringList>
#include <utility>

namespace ovane::test {

class RecordedFaults {
public:
    RecordedFaults()
        : previous_(forms::setFaultHandler(
              [this](forms::FaultKind, const QString& fault) { faults << fault; })) {}
    ~RecordedFaults() { stop(); }
    RecordedFaults(const RecordedFaults&) = delete;
    RecordedFaults& operator=(const RecordedFaults&) = delete;

    // Gives the replaced handler back: what follows fails the test again.
    void stop() {
        if (recording_) {
            forms::setFaultHandler(std::move(previous_));
            recording_ = false;
        }
    }

    QStringList faults; // each sentence, in the order reported

private:
    forms::FaultHandler previous_;
    bool recording_ = true;
};

} // namespace ovane::test
