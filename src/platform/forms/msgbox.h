#pragma once

#include <QString>
#include <deque>
#include <functional>
#include <vector>

namespace ovane::forms {

enum class MsgButtons { OK, OKCancel, YesNo, YesNoCancel };
enum class MsgIcon { None, Information, Exclamation, Critical, Question };
enum class MsgResult { OK, Cancel, Yes, No };

// A modal message box. The title is the product's, "Ovane", unless one is given.
MsgResult MsgBox(const QString& text, MsgButtons buttons = MsgButtons::OK,
                 MsgIcon icon = MsgIcon::None, const QString& title = QStringLiteral("Ovane"));

// One message as it was shown.
struct ShownMessage {
    QString text;
    MsgButtons buttons;
    MsgIcon icon;
    QString title;
};

// While an instance lives, message boxes are not shown: each is recorded and answered by
// the next scripted answer, or by a default (OK, Yes for Yes/No boxes) when none is left.
// Meant for tests.
class MsgBoxResponder {
public:
    MsgBoxResponder();
    ~MsgBoxResponder();
    MsgBoxResponder(const MsgBoxResponder&) = delete;
    MsgBoxResponder& operator=(const MsgBoxResponder&) = delete;

    // Queues the answer to the next message.
    void answer(MsgResult result) { answers_.push_back(result); }
    // Runs `action` when the next message is shown (after recording it), then answers.
    void onNext(std::function<void(const ShownMessage&)> action) { actions_.push_back(action); }

    const std::vector<ShownMessage>& messages() const { return messages_; }
    QStringList texts() const;
    void clear() { messages_.clear(); }

    MsgResult respond(const ShownMessage& message);

private:
    std::deque<MsgResult> answers_;
    std::deque<std::function<void(const ShownMessage&)>> actions_;
    std::vector<ShownMessage> messages_;
    MsgBoxResponder* previous_ = nullptr;
};

// While an instance lives, message boxes open as real windows even under a scripted
// responder made before it: for a test that answers them with keys
// (tests/support/real_message_box.h). A responder made after it takes over again.
class RealMessageBoxes {
public:
    RealMessageBoxes();
    ~RealMessageBoxes();
    RealMessageBoxes(const RealMessageBoxes&) = delete;
    RealMessageBoxes& operator=(const RealMessageBoxes&) = delete;

private:
    MsgBoxResponder* suspended_ = nullptr;
};

} // namespace ovane::forms
