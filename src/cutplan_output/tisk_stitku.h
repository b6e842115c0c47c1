// The label command of the cut-plan window: the labels of the plan's placed pieces
// composed into the shared preview, from which they are printed or saved as PDF.
#pragma once

#include "cutplan_output/stitky.h"

class QWidget;

namespace np {

struct PlanNP;

// The print label grid of the settings (section Setting, keys ...Tisk). A value that is no
// number, or out of its range (columns or rows below 1, a label length or width of 0 or
// less, a negative gap or origin) reads as its default.
MrizkaStitku mrizkaStitkuZNastaveni();

// Composes the labels and shows the preview "Tisk štítků" modally; returns when it closes.
void TiskStitkuDesek(const PlanNP &plan, const MrizkaStitku &mrizka, QWidget *owner = nullptr);

}  // namespace np
