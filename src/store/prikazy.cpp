/*
 * Holds the single command table, created on first use, and runs connected commands.
 */
#include "store/prikazy.h"

#include "store/chyby_databaze.h"

namespace prikazy {

Prikazy &prikazy() {
    static Prikazy table;
    return table;
}

void spust(const Prikaz &p) {
    if (p) store::proved(p);
}

}  // namespace prikazy
