#pragma once

namespace prikazy {

// Fills the command table with the procedures of every subsystem (called once at start-up,
// before the main window is made).
void propojPrikazy();
// Puts each printed list's document into the report selection's table. Runs before
// propojPrikazy, which gives a list its command only when its document is there.
void propojDokumenty();

}  // namespace prikazy
