#pragma once

namespace prikazy {

// Fills the command table with the procedures of every subsystem (called once at start-up,
// before the main window is made).
void propojPrikazy();

}  // namespace prikazy
