#pragma once

namespace ovane {

// Exit statuses of a start that cannot go on.
constexpr int kExitLoginRefused = 1;  // the login failed or was cancelled
constexpr int kExitNotInstalled = 2;  // no registered path: ovane-setup has not run
constexpr int kExitDatabaseError = 3; // the database cannot be opened or read

// The program's start: the core steps (formats, database, first use, DateJour, group), then
// the login (a refusal shows "L'ouverture de session a échoué. Application terminée" and ends
// the program), the splash for two seconds while events are processed, and the main window
// (session().FenetrePrincipale), loaded and shown. The ends go through endProgram with
// the statuses above, after writing the user's regional values back. Returns once the main
// window is shown; the caller then runs the event loop, which ends when the main window
// unloads.
void Main();

// How long the splash stays, in milliseconds (2000; tests shorten it).
void setSplashDuration(int milliseconds);

} // namespace ovane
