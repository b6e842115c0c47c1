/*
 * Lays out and composes part labels. rozmisteniStitku turns the millimetre grid into twips and
 * gives each label a page and a corner. deskyProStitky reads the placed pieces from the working
 * database in sheet order. SlozeniStitku starts the document, adds pages as the positions require,
 * and draws each piece's sketch in its label box. The positions are computed once for the whole
 * list, and the document's page breaks follow them.
 */
#include "cutplan_output/stitky.h"

#include "cutplan_output/nacrt_desky.h"
#include "platform/db.h"
#include "platform/ridici_znaky.h"

#include <cmath>

namespace np {

namespace {

struct MrizkaTwipy {
    double L, W, X0, Y0, GX, GY;
    int C, R;
};

MrizkaTwipy naTwipy(const MrizkaStitku &m) {
    const double k = kTwipuNaMmStitku;
    return {m.delka * k, m.sirka * k, m.zleva * k, m.shora * k, m.mezeraX * k, m.mezeraY * k, m.sloupcu, m.radku};
}

}  // namespace

std::vector<PoziceStitku> rozmisteniStitku(const MrizkaStitku &mrizka, int pocet) {
    const MrizkaTwipy m = naTwipy(mrizka);
    std::vector<PoziceStitku> out;
    out.reserve(std::size_t(std::max(0, pocet)));
    double x = m.X0, y = m.Y0;
    int strana = 1;
    // The left edge of the last column is floored, and x is floored the same way when compared
    // with it, so fractional twip sums cannot add or drop a column; once x passes it, the label
    // wraps to the next row.
    const double posledniSloupec = std::floor(m.X0 + (m.L + m.GX) * (m.C - 1));
    for (int i = 1; i <= pocet; ++i) {
        if (std::floor(x) > posledniSloupec) {
            x = m.X0;
            y += m.GY + m.W;
        }
        // Page p holds labels up to C·R·p; for example, with 3 columns and 8 rows, label 25 opens
        // page 2. The row wrap above runs first, and this reset of y to Y0 overrides it.
        if (double(i) > double(m.C) * m.R * strana) {
            ++strana;
            y = m.Y0;
        }
        out.push_back({strana, QPointF(x, y)});
        x += m.GX + m.L;
    }
    return out;
}

std::vector<DeskaStitku> deskyProStitky(db::Database &pracovni) {
    // Sorting by sheet, then YD, XD and rowid gives a stable label order, with rowid breaking
    // ties.
    db::Recordset rs = pracovni.query(
        QStringLiteral("SELECT x, y, OTOC, OV, Oznaceni, Sestava, IDHX1, IDHX2, IDHY1, IDHY2 FROM SoupisDesek "
                       "WHERE ID <> 0 ORDER BY tabule, YD, XD, rowid"));
    std::vector<DeskaStitku> out;
    for (; !rs.eof(); rs.moveNext()) {
        DeskaStitku d;
        d.x = rs.number(QStringLiteral("x"));
        d.y = rs.number(QStringLiteral("y"));
        d.otoc = rs.flag(QStringLiteral("OTOC"));
        d.OV = rs.flag(QStringLiteral("OV"));
        // Data stored before may hold control characters; a label prints none.
        d.oznaceni = ridici_znaky::bez(rs.text(QStringLiteral("Oznaceni")));
        d.sestava = ridici_znaky::bez(rs.text(QStringLiteral("Sestava")));
        d.hrany = hranyZRadku(rs);
        out.push_back(d);
    }
    return out;
}

void SlozeniStitku(KontextKresleni &k, const MrizkaStitku &m, const std::vector<DeskaStitku> &desky,
                   const PismoPopisu &pismo, bool zobrazitHrany) {
    pg::Document &d = k.doc;
    d.setOrientation(pg::Orientation::Portrait);
    d.setPaper(pg::Paper::A4);
    d.setMargins(0, 0, 0, 0);
    d.startDoc();
    const MrizkaTwipy t = naTwipy(m);
    const std::vector<PoziceStitku> pozice = rozmisteniStitku(m, int(desky.size()));
    int strana = 1;
    for (std::size_t i = 0; i < desky.size(); ++i) {
        const DeskaStitku &s = desky[i];
        // Adds one page per step until the document reaches the page the label's position asks
        // for.
        while (strana < pozice[i].strana) {
            d.newPage();
            ++strana;
        }
        // The sketch shows the piece as it lies on the sheet.
        const double A = s.otoc ? s.y : s.x, B = s.otoc ? s.x : s.y;
        // S is 1, so the frame's right and bottom sides are drawn at their normal scale.
        VykresleniDeskyNaStitek(k, pismo, t.L, t.W, pozice[i].roh.x(), pozice[i].roh.y(), A, B, 1, s.oznaceni,
                                priznakyDesky(zobrazitHrany, s.otoc), s.sestava, s.OV, s.hrany);
    }
    d.endDoc();
}

}  // namespace np
