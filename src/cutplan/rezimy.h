// The three cutting modes and what is named after them: the text a choice is recorded as,
// the entry of the choice list (which also ends the captions of the progress dialog and
// of the plan window) and the suffix of the plan's PDF name. Rows in the order of the
// choice list.
#pragma once

#include "cutplan/engine.h"

#include <QString>

namespace cutplan {

struct PopisRezimu {
    Rezim rezim;
    const char *tag;      // "Kombinovane", "PodelneRezy", "PricneRezy"
    const char *nazev;    // "kombinovaně", "podélné řezy", "příčné řezy"
    const char *pripona;  // of the PDF name: "-kombinovaně", "-podélně", "-příčně"
};

inline constexpr PopisRezimu kRezimy[] = {
    {Rezim::Kombinovane, "Kombinovane", "kombinovaně", "-kombinovaně"},
    {Rezim::Podelne, "PodelneRezy", "podélné řezy", "-podélně"},
    {Rezim::Pricne, "PricneRezy", "příčné řezy", "-příčně"},
};

const PopisRezimu &popisRezimu(Rezim rezim);
// nullptr for a text that names no mode ("Storno", "").
const PopisRezimu *popisRezimu(const QString &tag);

// "Optimalizace nářezového plánu - …" and "Nářezový plán - …".
QString titulekOptimalizace(Rezim rezim);
QString titulekPlanu(Rezim rezim);

}  // namespace cutplan
