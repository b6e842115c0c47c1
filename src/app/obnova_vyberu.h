#pragma once

namespace app {

// After the main data were replaced by a backup: forgets the current order and
// assembly, so nothing shown belongs to the replaced data, and rebuilds the order tree.
void PoObnoveZalohy();

}  // namespace app
