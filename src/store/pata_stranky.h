// The footer of the printed lists, drawn into the overlay of a finished page: one line
// below the bottom margin the date and time at the left, "Strana  p / n" in the centre and
// the company and product names at the right, the comment line under them at the right.
// Italic 6-point type in black, bold as the caller's font is; each text in a box of its size.
#pragma once

#include "platform/page_document.h"

namespace store {

// Inside beginOverlay(strana) .. endOverlay() of a finished document.
void PataStranky(pg::Document &doc, int strana);

}  // namespace store
