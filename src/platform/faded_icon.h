// An icon whose disabled form is plainly faint: grey and mostly transparent. The style's own
// disabled form only takes the colour away, so a grey picture looks the same either way.
#pragma once

#include <QIcon>

namespace platform {

QIcon withFadedDisabled(const QIcon &icon);

}  // namespace platform
