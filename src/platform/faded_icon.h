// Toolbar pictures. An icon whose disabled form is plainly faint: grey and mostly transparent.
// The style's own disabled form only takes the colour away, so a grey picture looks the same
// either way.
#pragma once

#include <QIcon>

namespace platform {

QIcon withFadedDisabled(const QIcon &icon);

// The picture of a command that makes something new, marked so: a green plus over its lower
// right corner. A pale picture (a blank sheet) reads as enabled with it, where alone it looks
// like a disabled key.
QIcon withNewMark(const QIcon &icon);

}  // namespace platform
