// A window hidden just before the program works on without its event loop (builds the next
// window, computes) is to leave the screen at once, not when the event loop runs again.
#pragma once

#include <chrono>

class QWidget;

namespace hidden_window {

// Call right after hiding a top-level window: returns once the window below it (its
// parent's window) has repainted the area the hidden one covered. On X without a
// compositing manager that area keeps the hidden window's pixels, its buttons included,
// until the window below repaints, which it does in the event loop; and a window manager
// takes the frame away only a moment after the hide. So this waits for the window below to
// be exposed, at most `limit`, handling no user input meanwhile (it stays queued).
// Elsewhere, or where the hidden window covered nothing of the window below, it returns at
// once.
void waitUntilOffScreen(const QWidget &hidden, std::chrono::milliseconds limit = std::chrono::milliseconds(500));

}  // namespace hidden_window
