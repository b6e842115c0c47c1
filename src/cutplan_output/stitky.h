// Part labels: one label for every piece the cut plan placed, on the label grid of the
// print label settings, each holding the sketch of its piece. The document is an A4
// portrait page without margins, so every label stands at its absolute place on the label
// paper.
#pragma once

#include "cutplan_output/kresleni_np.h"

#include <QPointF>
#include <QString>
#include <vector>

namespace db {
class Database;
}

namespace np {

// The label settings turn millimetres into twips by this factor.
constexpr double kTwipuNaMmStitku = 56.685;

// The print label grid: lengths in millimetres, counts whole.
struct MrizkaStitku {
    double delka = 55;    // L, a label's horizontal extent
    double sirka = 22;    // W, its vertical extent
    double zleva = 13;    // X0, left edge of the first column
    double shora = 13;    // Y0, top edge of the first row
    double mezeraX = 10;  // GX, between two labels of a row
    double mezeraY = 13;  // GY, between two rows
    int sloupcu = 3;      // C, labels per row
    int radku = 8;        // R, rows per page
};

// Where the labels 1..pocet stand: page (1-based) and top-left corner in twips.
struct PoziceStitku {
    int strana = 1;
    QPointF roh;
};
std::vector<PoziceStitku> rozmisteniStitku(const MrizkaStitku &m, int pocet);

// One placed piece as its label shows it.
struct DeskaStitku {
    double x = 0, y = 0;  // as entered, tenths of a millimetre
    bool otoc = false;    // lies turned on its sheet
    bool OV = false;      // grained
    QString oznaceni, sestava;
    HranyDesky hrany;
};
// The placed pieces of the plan in the working copy: by sheet, then YD, then XD; names
// without control characters.
std::vector<DeskaStitku> deskyProStitky(db::Database &pracovni);

// Composes the labels into the document (which is started anew) and ends it. The sketches
// take the edge colours from the context's order and draw edge lines when zobrazitHrany.
void SlozeniStitku(KontextKresleni &k, const MrizkaStitku &m, const std::vector<DeskaStitku> &desky,
                   const PismoPopisu &pismo, bool zobrazitHrany);

}  // namespace np
