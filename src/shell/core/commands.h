#pragma once

#include <functional>

class QWidget;

namespace ovane {

// The main window's commands on a report card are carried out by the report card's own
// subsystem, which fills these in when the program starts. An empty one does nothing.
struct ReportCardCommands {
    std::function<void(QWidget* card)> save;  // "Enre&gistrer" on this card
    std::function<void(QWidget* card)> print; // "&Imprimer" of this card
    std::function<void()> pageSetup;          // "&Mise en page..."
};

ReportCardCommands& reportCardCommands();

} // namespace ovane
