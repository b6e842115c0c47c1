#include "app/prikazy.h"

namespace prikazy {

Prikazy &prikazy() {
    static Prikazy table;
    return table;
}

void propojPrikazy() {
    // Each subsystem adds the line that connects its procedure, e.g.
    //   p.OtevriNovouSestavu = &OtevriNovouSestavu;
    [[maybe_unused]] Prikazy &p = prikazy();
}

}  // namespace prikazy
