// How the price-list windows report a failed database operation.
#pragma once

namespace db {
class Error;
}

namespace cenik {

// A Czech message by the error's number (in use, write-protected, disk full, otherwise
// general, with the engine's text); the window stays open and nothing is half-written.
void hlasChybuDatabaze(const db::Error &e);

}  // namespace cenik
