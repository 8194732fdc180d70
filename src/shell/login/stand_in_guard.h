#pragma once

#include <QObject>

class QLineEdit;

namespace ovane {

// Keeps a remembered password's stand-in whole in the password box. While it is armed, the
// box selects its whole text whenever it is entered (Tab, a click, a shortcut, the login's
// own focus move), clicked or sent a key, so that what the teacher types replaces the
// stand-in instead of being added to it. The first edit disarms it; the box then behaves as
// any text box.
class StandInGuard : public QObject {
public:
    explicit StandInGuard(QLineEdit* box);

    void arm();
    void disarm() { armed_ = false; }
    bool isArmed() const { return armed_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* box_;
    bool armed_ = false;
};

} // namespace ovane
