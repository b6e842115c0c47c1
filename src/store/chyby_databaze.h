// The one way to tell the user that a database operation failed. Every command that
// reads or writes a database does:
//
//     try {
//         ...                                   // the whole change in one db::Transaction
//     } catch (const db::Error &e) {
//         store::HlaseniChybyDatabaze(e);       // message box; the program goes on
//         return;                               // the data are as they were; keep the screen
//     }
//
// A failure while only reading (filling a grid, a list, a document) passes
// store::Operace::Cteni. The message follows the error's number: 3356 another program
// holds the file, 3051 the disk or file is write-protected, 3799 the disk is full; any
// other number gets the general text with the engine's own text. Every message ends with
// the error's number.
#pragma once

#include "platform/db.h"

#include <QString>
#include <functional>

namespace store {

enum class Operace { Zapis, Cteni };

void HlaseniChybyDatabaze(const db::Error &e, Operace operace = Operace::Zapis);

// The same as one step: runs `krok`; a db::Error is reported as `operace` and gives false,
// so the command can end there and keep what is on the screen.
//
//     if (!store::proved([&] { ... })) return;   // the dialog stays open with its fields
bool proved(const std::function<void()> &krok, Operace operace = Operace::Zapis);

// The Czech text of a failure known by its number (3356, 3051, 3799); "" for any other.
// For places that must show it with a title or second line of their own (backup, PDF).
QString textChybyPodleCisla(int cislo);

}  // namespace store
