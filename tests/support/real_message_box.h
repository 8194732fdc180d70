#pragma once

// Message boxes as the teacher meets them: while a RealMessageBox lives, MsgBox opens a real
// modal QMessageBox window (even under the fixture's scripted responder), and the test answers
// each box with a key sent to the widget that has the focus in it, as the teacher would press
// it: Enter, Escape, or a button's letter with Alt (Alt+O for "&Oui", Alt+N for "&Non").
//
//     test::RealMessageBox boxes;
//     boxes.answer(Qt::ALT | Qt::Key_N);
//     QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);  // the window asks
//     boxes.waitForFocusBack();
//     EXPECT_EQ(boxes.texts(), QStringList{"Voulez vous enregistrer ?"});
//
// A real box takes the focus from the window while it is open and gives it back when it
// closes, which a scripted answer never does: tests of where the focus goes after a message
// use this one. A box that does not become the active window, a key that does not close it,
// or an answer left unused when the object ends fails the test with a sentence that says so.

#include <QKeyCombination>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace ovane::forms {
class RealMessageBoxes;
}

namespace ovane::test {

// One message box as it was shown.
struct SeenMessageBox {
    QString text;
    QString title;
    QStringList buttons; // the captions, left to right, with their '&'
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString answer;          // the key that answered it, as "Alt+N"
    QPointer<QWidget> owner; // the window it was opened over, if any
};

// Opens every message box as a real window for its life and answers each with a key.
class RealMessageBox : public QObject {
public:
    RealMessageBox();
    ~RealMessageBox() override;
    RealMessageBox(const RealMessageBox&) = delete;
    RealMessageBox& operator=(const RealMessageBox&) = delete;

    // Queues the key that answers the next box; a box with no key left is answered by Enter
    // (its first button: OK or Oui).
    void answer(QKeyCombination key);
    // Runs `action` when the next box is shown and active, after it is recorded and before
    // its key is sent (to look at its place, or at the window under it).
    void onNext(std::function<void(QMessageBox&)> action);

    const std::vector<SeenMessageBox>& boxes() const { return boxes_; }
    QStringList texts() const;
    void clear() { boxes_.clear(); }

    // Lets the events that follow a box's closing come through until the window it was
    // opened over is active again, so that the focus is where the teacher finds it.
    void waitForFocusBack();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void respond(QMessageBox* box);

    std::unique_ptr<forms::RealMessageBoxes> real_;
    std::deque<QKeyCombination> keys_;
    std::deque<std::function<void(QMessageBox&)>> actions_;
    std::vector<SeenMessageBox> boxes_;
    QPointer<QWidget> lastOwner_;
};

} // namespace ovane::test
