#pragma once

// Helpers for tests that drive windows through real events.

#include <QCoreApplication>
#include <QTest>
#include <QWidget>

#include <functional>
#include <vector>

namespace ovane::test {

// Lets the events that follow a real change come through: focus, activation, window state.
inline void settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QTest::qWait(20);
    }
}

// A run of window state changes, as the title bar's buttons make them, on a window's frame
// (a top-level window or an MDI child's frame).
struct StateChanges {
    const char* name;
    std::vector<std::function<void(QWidget*)>> steps;

    void applyTo(QWidget* frame) const {
        for (const auto& step : steps) {
            step(frame);
            settle();
        }
    }
};

inline const std::vector<StateChanges>& stateChangeRuns() {
    static const std::function<void(QWidget*)> maximise = [](QWidget* w) { w->showMaximized(); };
    static const std::function<void(QWidget*)> minimise = [](QWidget* w) { w->showMinimized(); };
    static const std::function<void(QWidget*)> restore = [](QWidget* w) { w->showNormal(); };
    static const std::vector<StateChanges> runs = {
        {"maximised", {maximise}},
        {"maximised, restored", {maximise, restore}},
        {"minimised, restored", {minimise, restore}},
        {"maximised, minimised, restored", {maximise, minimise, restore}},
    };
    return runs;
}

} // namespace ovane::test
