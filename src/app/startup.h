#pragma once

class QApplication;

namespace app {

// Creates the missing database files in the program folder; 0 on success.
int vytvorDatabaze();
// Starts the program: main window, message loop; returns the exit code.
int spustProgram(QApplication &app);

}  // namespace app
