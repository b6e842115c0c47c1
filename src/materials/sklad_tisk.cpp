/*
 * Lays out the stock list as a paged document and shows it in the print preview. TiskSkladuOdrezku
 * reads the rows that the window's filter calls for. SlozVypisSkladu then fills the document in
 * two passes: first the table flows over as many pages as it needs. After endDoc, when the page
 * count is known, each page gets its title and footer as an overlay.
 */
#include "materials/sklad_tisk.h"

#include "materials/frmSklad.h"
#include "platform/list_grid.h"
#include "platform/page_document.h"
#include "platform/page_table.h"
#include "store/chyby_databaze.h"
#include "store/database_store.h"
#include "store/frmVSP.h"
#include "store/pata_stranky.h"
#include "store/units.h"

namespace sklad {

void SlozVypisSkladu(pg::Document &doc, const std::vector<Odrezek> &radky) {
    doc.setMargins("10mm", "30mm", "10mm", "20mm");
    doc.setOrientation(pg::Orientation::Portrait);
    doc.startDoc();
    doc.setBold(false);
    doc.setItalic(false);
    doc.setFontSize(10);
    doc.setTableBorders(pg::TableBorders::All);
    doc.setTextAlign(pg::Align::LeftTop);
    doc.setCurrentX(doc.marginLeft());
    doc.setCurrentY(doc.marginTop());

    // The table has one heading row plus one row per offcut; its rows and columns are counted from
    // 1.
    const int k = int(radky.size());
    pg::Table t = doc.startTable({"125mm", "40mm", "25mm"}, k + 1);
    t.setHeaderRows(1);  // the heading comes again on every page the table runs onto
    const QString hlavicka[] = {QStringLiteral("Materiál odřezku"), QStringLiteral("Rozměry"), QStringLiteral("Počet")};
    const pg::Align zarovnaniHlavicky[] = {pg::Align::LeftMiddle, pg::Align::CenterMiddle, pg::Align::CenterMiddle};
    const pg::Align zarovnaniRadku[] = {pg::Align::LeftMiddle, pg::Align::RightMiddle, pg::Align::CenterMiddle};
    // The sizes and the count are figures; the headings over them are texts.
    t.setColumnKind(2, pg::CellKind::Number);
    t.setColumnKind(3, pg::CellKind::Number);
    // Row 1 is the heading. Its cells are texts with their own alignment, while the column
    // alignment applies to the data rows below it.
    for (int c = 1; c <= 3; ++c) {
        t.setText(1, c, hlavicka[c - 1]);
        t.setCellKind(1, c, pg::CellKind::Text);
        t.setCellAlign(1, c, zarovnaniHlavicky[c - 1]);
        t.setBackground(1, c, QColor(255, 255, 0));
        t.setColumnAlign(c, zarovnaniRadku[c - 1]);
    }
    for (int r = 0; r < k; ++r) {
        const Odrezek &o = radky[std::size_t(r)];
        // Offcut r goes to table row r + 2, below the heading.
        t.setText(r + 2, 1, o.material);
        t.setText(r + 2, 2, jednotky::FormatujDelku(o.x) + QStringLiteral(" x ") + jednotky::FormatujDelku(o.y));
        t.setText(r + 2, 3, jednotky::TextPoctu(double(o.pocet)));
    }
    // Every row, the heading included, is sized to fit its texts.
    for (int r = 1; r <= k + 1; ++r) t.setRowHeightToTexts(r, 120);
    doc.table(t);
    doc.endDoc();

    const QString titulek = QStringLiteral("VÝPIS ZE SKLADU ODŘEZKŮ");
    // The overlays come after endDoc, because only then is pageCount final.
    for (int p = 1; p <= doc.pageCount(); ++p) {
        doc.beginOverlay(p);
        doc.setItalic(false);
        doc.setBold(true);
        doc.setFontSize(14);
        doc.setTextAlign(pg::Align::CenterTop);
        const double w = doc.textWidth(titulek), h = doc.textHeight(titulek);
        // Centres the title: its left edge is half the page width minus half the text width.
        doc.textBox(titulek, doc.pageWidth() / 2 - w / 2, "20mm", w + 20, h + 20);
        store::PataStranky(doc, p);
        doc.endOverlay();
    }
}

void TiskSkladuOdrezku(frmSklad &okno) {
    okno.GSklad->setCol(0);
    // What the window lists, not the text of a current row: the list is printed also while
    // no row is chosen.
    if (okno.radky().empty()) return;
    const std::optional<QString> material = okno.filtr();
    okno.setCursor(Qt::WaitCursor);
    std::vector<Odrezek> radky;
    try {
        // A narrowed list holds one material, so it is ordered by length, then width; the whole
        // stock is ordered by material first.
        radky = NactiOdrezky(store::HlavniDatabaze, material ? Razeni::DelkaSirka : Razeni::MaterialDelkaSirka,
                             material);
    } catch (const db::Error &e) {
        // The cursor is restored before the error message, and no preview is shown.
        okno.unsetCursor();
        store::HlaseniChybyDatabaze(e, store::Operace::Cteni);
        return;
    }
    app::frmVSP nahled(&okno);
    SlozVypisSkladu(nahled.dokument(), radky);
    nahled.ObnovStrankovani();
    nahled.setWindowTitle(QStringLiteral("Výpis materiálů ze skladu odřezků"));
    nahled.zobraz();
    okno.unsetCursor();
}

}  // namespace sklad
