/*
 * Draws the options dialog's label layout preview from the raw texts of its boxes. Lengths are
 * parsed to millimetres and scaled by the preview's own factor, and counts are cut to whole
 * numbers from 1 to 99 or made 0. Paper labels are drawn first in green, then the print areas over
 * them in the highlight colour, and last the printable part of the page as a red outline, so each
 * later set covers the earlier ones. The number of paper rows is not read from a box but comes
 * from how many rows fit the page height.
 */
#include "cutplan_output/nahled_stitku.h"

#include "platform/page_document.h"
#include "store/units.h"

#include <algorithm>
#include <cmath>

namespace cutplan_output {

namespace {

// A length that fails to convert becomes 0 twips, so its rectangles collapse instead of the
// preview failing.
double twipy(const QString &text) {
    try {
        return jednotky::PrevodNaMm(text) * kTwipuNaMmNahledu;
    } catch (const jednotky::ChybaPrevodu &) {
        return 0;
    }
}

// A count box holds at most two digits; a pasted text is read the same way.
int pocet(const QString &text) {
    const std::optional<double> v = jednotky::CisloZTextu(text);
    if (!v || !std::isfinite(*v) || *v < 1) return 0;
    // For example, "3.7" gives 3, "250" gives 99, and "0", "-2" or an unreadable text gives 0,
    // which draws nothing.
    return int(std::min(99.0, std::floor(*v)));
}

struct Mrizka {
    double delka, sirka, zleva, shora, mezeraX, mezeraY;
};

// prvni picks a block of six texts, 0 for paper and 7 for print, read in the order length, width,
// left, top, gap X, gap Y.
Mrizka mrizka(const TextyStitku &b, int prvni) {
    return {twipy(b.txtS[prvni]),     twipy(b.txtS[prvni + 1]), twipy(b.txtS[prvni + 2]),
            twipy(b.txtS[prvni + 3]), twipy(b.txtS[prvni + 4]), twipy(b.txtS[prvni + 5])};
}

void kresliMrizku(pg::Document &d, const Mrizka &m, int rady, int sloupce) {
    for (int r = 1; r <= rady; ++r)
        for (int c = 1; c <= sloupce; ++c) {
            // Rows and columns count from 1, so the first label sits exactly at zleva and shora;
            // for example, with delka 3000 and mezeraX 200, column 3 starts at zleva + 6400.
            const double x = m.zleva + (m.delka + m.mezeraX) * (c - 1);
            const double y = m.shora + (m.sirka + m.mezeraY) * (r - 1);
            d.rectangle(x, y, x + m.delka, y + m.sirka);
        }
}

}  // namespace

int PocetRadPapiru(double shora, double sirka, double mezeraY) {
    double spodek = 0;
    for (int i = 1; i <= kNejvicRadPapiru; ++i) {
        // spodek is the bottom of the rows accepted so far, and a row fits while its gap plus
        // width still ends on the page. For example, with shora 500, sirka 3000 and gap 200 the
        // bottoms run 3500, 6700, 9900, 13100, 16300, and the sixth row would pass 16839.9, so 5
        // is returned.
        if (spodek + mezeraY + sirka > kVyskaStrankyNahledu) return i - 1;
        spodek = i == 1 ? shora + sirka : spodek + mezeraY + sirka;
    }
    return kNejvicRadPapiru;
}

void NahledRozvrzeniStitku(const TextyStitku &b, pg::Document &vsp) {
    const Mrizka papir = mrizka(b, 0);
    const Mrizka tisk = mrizka(b, 7);
    const double shora = twipy(b.txtS[13]), zdola = twipy(b.txtS[14]);
    const double zleva = twipy(b.txtS[15]), zprava = twipy(b.txtS[16]);
    const int radyPapiru = PocetRadPapiru(papir.shora, papir.sirka, papir.mezeraY);

    vsp.setOrientation(pg::Orientation::Portrait);
    vsp.setPaper(pg::Paper::A4);
    vsp.startDoc();
    vsp.setPenColor(Qt::black);
    vsp.setPenStyle(pg::PenStyle::Solid);
    vsp.setBrushStyle(pg::BrushStyle::Solid);
    vsp.setBrushColor(QColor(0, 255, 0));
    kresliMrizku(vsp, papir, radyPapiru, pocet(b.txtPS[0]));

    // Drawn after the paper labels so that each print area covers the paper it lies on.
    vsp.setBrushColor(pg::vbColor(0x80000000LL + 13));  // the system highlight colour
    kresliMrizku(vsp, tisk, pocet(b.txtPS[2]), pocet(b.txtPS[1]));

    vsp.setPenColor(QColor(255, 0, 0));
    vsp.setBrushStyle(pg::BrushStyle::Transparent);
    // With a transparent brush only the red outline shows: the page minus the four printer
    // margins.
    vsp.rectangle(zleva, shora, kSirkaStrankyNahledu - zprava, kVyskaStrankyNahledu - zdola);
    vsp.endDoc();
}

}  // namespace cutplan_output
