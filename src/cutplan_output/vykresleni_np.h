// The cut-plan document of a finished run: one sheet per A4 landscape page with a header
// band, two sheets per A4 portrait page or four per A4 landscape page with a compact
// header and page footers. Composed from the plan tables of the working copy, the order's
// format and edge materials in the main data and the price-list pictures; nothing is
// written to any table.
#pragma once

#include "platform/page_document.h"

#include <QImage>
#include <QString>
#include <functional>

namespace np {

// What the run hands to the composition.
struct PlanNP {
    QString zakazka;           // the current order (header, edge materials, file name)
    qint64 idFormat = 0;       // ZakazkyMaterialy.ID of the chosen sheet format
    double sirkaSamovani = 0;  // trim width, tenths of a millimetre
    // The pattern shown for grained material: the default wood grain until a price-list
    // picture is loaded, which then takes its place.
    QImage vzor = vychoziVzorTabule();
    // The price-list picture vzor holds (0: none) and the pixels it was decoded within.
    qint64 nactenyVzor = 0;
    QSize hraniceVzoru;
    // Asked before each sheet and each page footer; true stops the composition and leaves
    // the document unfinished. Empty: the composition runs to its end.
    std::function<bool()> prerusit;

    static QImage vychoziVzorTabule();
};

// Page margins of the plan window's document before anything is composed (twips); the
// one-sheet document composes within them.
void nastavOkrajeOknaNP(pg::Document &doc);

// One sheet per page. False when the document is left unfinished: a numbered sheet has no
// row in the sheet pool (the user was told that no board can be placed), or
// plan.prerusit stopped it.
bool VykresleniNP1(pg::Document &doc, PlanNP &plan);
// Two sheets per A4 portrait page, four per A4 landscape page. False when plan.prerusit
// stopped it.
bool VykresleniNP2(pg::Document &doc, PlanNP &plan);
bool VykresleniNP4(pg::Document &doc, PlanNP &plan);
// By Setting2/VykresleniTabule: 1, 2 or 4 sheets a page; any other value composes
// nothing. False when the document was left unfinished.
bool VykresleniNP(pg::Document &doc, PlanNP &plan);

// Placement of one sheet drawing on a page of two or four sheets (twips; x, y in tenths of
// a millimetre; t is the text allowance).
struct UmisteniTabule {
    double W = 0, H = 0;   // room for the drawing
    double s = 0;          // scale, twips per tenth of a millimetre
    double DW = 0, DH = 0; // drawn size
    double L = 0, T = 0;   // top-left corner
    double stredRezu = 0;  // centre of the cut-count box
};
UmisteniTabule umisteniTabule(int naStranu, int slot, double PW, double PH, double ML, double MT, double MR,
                              double MB, double t, double x, double y);

}  // namespace np
