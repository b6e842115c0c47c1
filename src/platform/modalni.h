// Modal windows of the program are shown through here, so tests can drive a window
// instead of entering its event loop (like msgbox and filedialog).
#pragma once

#include <functional>

class QDialog;

namespace modalni {

// Shows the dialog modally and returns its result when it has been closed.
int exec(QDialog &dialog);

// Replaces the modal loop (tests): the handler gets the shown dialog and drives it; when it
// returns, a dialog still open is closed as rejected. An empty handler restores exec().
using Handler = std::function<void(QDialog &)>;
void setHandler(Handler handler);

}  // namespace modalni
