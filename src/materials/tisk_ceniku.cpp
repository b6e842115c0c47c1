/*
 * Builds the price-list printout in a paged document and shows it in the shared preview.
 * TiskCeniku reads the items through polozkyVypisu, which uses the stored settings.
 * SestavVypisCeniku then writes the title and the table. After endDoc, once the page count is
 * final, it adds a footer to every page as an overlay.
 */
#include "materials/tisk_ceniku.h"

#include "materials/cenik_data.h"
#include "materials/frmCenik.h"
#include "platform/page_document.h"
#include "platform/page_table.h"
#include "store/castky.h"
#include "store/frmVSP.h"
#include "store/pata_stranky.h"
#include "store/settings.h"

#include <QApplication>

namespace cenik {

// Both settings are read on every call, so each printout follows the group and order stored at
// that moment.
QList<Polozka> polozkyVypisu() {
    return polozky(nastaveni::CteniNastaveni(QStringLiteral("Setting2"), QStringLiteral("Vyber")),
                   nastaveni::CteniNastaveni(QStringLiteral("Setting2"), QStringLiteral("Razeni")));
}

void SestavVypisCeniku(pg::Document &doc, const QList<Polozka> &polozky) {
    // The VAT rate is read once and used for the second price of every row.
    const double sazba = castky::SazbaDph();

    doc.setMargins(QStringLiteral("10mm"), QStringLiteral("20mm"), QStringLiteral("10mm"), QStringLiteral("20mm"));
    doc.setOrientation(pg::Orientation::Portrait);
    doc.startDoc();
    doc.setCurrentX(doc.marginLeft());
    doc.setCurrentY(doc.marginTop());
    doc.setBold(true);
    doc.setTextAlign(pg::Align::CenterTop);
    doc.paragraph(QStringLiteral("V Ý P I S   Z   C E N Í K U\r\n\r\n"));
    doc.setBold(false);

    QString pismo = nastaveni::CteniNastaveni(QStringLiteral("Setting"), QStringLiteral("PismoDesky"));
    // An empty font setting falls back to Arial.
    if (pismo.isEmpty()) pismo = QStringLiteral("Arial");
    doc.setFontName(pismo);
    doc.setFontSize(8);
    // The row height is measured at size 8, before the table font is set to 7; every row, the
    // heading included, gets this fixed height of 1.3 times the sample text.
    const double vyskaRadku = 1.3 * doc.textHeight(QStringLiteral("Test"));
    doc.setTableBorders(pg::TableBorders::All);
    // The table has one heading row plus one row per item.
    pg::Table t = doc.startTable({800, 5500, 900, 900, 700, 1000}, int(polozky.size()) + 1);
    t.font().size = 7;
    t.setHeaderRows(1);
    const QStringList hlavicka{QStringLiteral("Kód"),   QStringLiteral("Materiál"), QStringLiteral("bez DPH"),
                               QStringLiteral("s DPH"), QStringLiteral("Jedn."),    QStringLiteral("Zařazení")};
    const pg::Align zarovnani[] = {pg::Align::CenterMiddle, pg::Align::LeftMiddle, pg::Align::RightMiddle,
                                   pg::Align::RightMiddle,  pg::Align::LeftMiddle, pg::Align::CenterMiddle};
    // The code and both prices are figures; the headings over them are texts.
    for (int c : {1, 3, 4}) t.setColumnKind(c, pg::CellKind::Number);
    // The heading cells are texts centred on yellow, while the column alignment applies to the
    // item rows.
    for (int c = 1; c <= 6; ++c) {
        t.setText(1, c, hlavicka[c - 1]);
        t.setBackground(1, c, QColor(255, 255, 0));
        t.setCellAlign(1, c, pg::Align::CenterMiddle);
        t.setCellKind(1, c, pg::CellKind::Text);
        t.setColumnAlign(c, zarovnani[c - 1]);
    }
    for (int r = 1; r <= t.rows(); ++r) t.setRowHeight(r, vyskaRadku);
    // Items start at row 2, below the heading.
    int r = 2;
    for (const Polozka &p : polozky) {
        t.setText(r, 1, QString::number(p.kod));
        t.setText(r, 2, p.nazev);
        t.setText(r, 3, textCeny(p.cena));
        t.setText(r, 4, textCenySDph(p.cena, sazba));
        t.setText(r, 5, p.jednotka);
        t.setText(r, 6, p.skupina);
        ++r;
    }
    doc.setTextAlign(pg::Align::LeftTop);
    doc.table(t);
    doc.endDoc();

    // Footers, once the page count is known.
    doc.setBold(false);
    for (int j = 1; j <= doc.pageCount(); ++j) {
        doc.beginOverlay(j);
        store::PataStranky(doc, j);
        doc.endOverlay();
    }
}

void TiskCeniku(frmCenik &okno) {
    okno.setCursor(Qt::WaitCursor);
    // Lets the wait cursor appear before the settings and the items are read.
    QCoreApplication::processEvents();
    QList<Polozka> polozky;
    try {
        polozky = polozkyVypisu();
    } catch (...) {
        okno.unsetCursor();
        throw;  // reported by the window's command
    }
    app::frmVSP nahled(&okno);
    SestavVypisCeniku(nahled.dokument(), polozky);
    nahled.ObnovStrankovani();
    nahled.setWindowTitle(QStringLiteral("Výpis z ceníku vardekových materiálů"));
    // The cursor is restored before the modal preview opens, not after it closes.
    okno.unsetCursor();
    nahled.zobraz();
}

}  // namespace cenik
