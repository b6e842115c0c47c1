#include "store/prikazy.h"

namespace prikazy {

Prikazy &prikazy() {
    static Prikazy table;
    return table;
}

}  // namespace prikazy
