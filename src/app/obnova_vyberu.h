#pragma once

namespace app {

// After the main data were replaced by a backup: forgets the current order and
// assembly, so nothing shown belongs to the replaced data, and rebuilds the order tree
// (empty, after a report, when the new data cannot be read).
void PoObnoveZalohy();

}  // namespace app
