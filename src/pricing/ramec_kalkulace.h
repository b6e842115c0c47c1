// What the priced documents of an order share: the number texts of amounts, the totals
// table with VAT, and the page frame of the printed lists (A4 upright, a header with the
// title, the order and the ticked assemblies or the order's note and the footer of the
// printed lists on every page, blocks kept together at the foot of a page, the heading and
// schema of an assembly's block).
//
// A calculation document runs:
//     RamecKalkulace r{titul, nazev, zakazka, sestavy, pg::mm(55), 8, {}};
//     ZahajeniKalkulace(doc, r);        // page 1 open, current y at the body's start
//     ... body tables ...
//     TabulkaCelkem(doc, SpoctiCelkem(zaklad, sazba), mena, sazba, vzhled);
//     DokonceniKalkulace(doc, r);       // end, header and footer on every page
#pragma once

#include "platform/page_document.h"
#include "platform/page_table.h"

#include <QLocale>
#include <QString>
#include <QStringList>
#include <optional>

namespace pricing {

// A number as the documents print it: `desetin` decimals, halves away from zero, the
// locale's decimal separator, no group separators ("0.00" → 12,50; "0" → 13).
QString TextCisla(double hodnota, int desetin, const QLocale &locale = QLocale());
// An amount: two decimals, a blank and the currency text ("12,50 Kč"; "12,50 " without one).
QString TextCastky(double castka, const QString &mena, const QLocale &locale = QLocale());

// The three amounts of the totals, adding up in their printed digits: the tax base rounded
// to cents, the total with VAT from that base rounded to cents, and the VAT their difference.
struct Celkem {
    double zaklad = 0, dph = 0, sDph = 0;
};
Celkem SpoctiCelkem(double zaklad, double sazba);
// The VAT label: "DPH ( 19% )", "DPH ( 19,5% )" (the rate in the locale's number form).
QString PopisDph(double sazba, const QLocale &locale = QLocale());

// How a document sets its totals table.
struct VzhledCelkem {
    double mezera = 0;        // twips added to the current y before the table
    double velikostPisma = 12;
    bool tucne = true;
    double sirkaPopisu = 0;   // column widths in twips
    double sirkaCastky = 0;
    bool zvyraznitCelek = false;  // the total with VAT on yellow
};
// "Základ daně", the VAT label and "Celkem včetně DPH" with their amounts, rows 7 mm high,
// flush with the right margin, in the table borders in force, on one page: on the next one
// when the three rows do not fit above the bottom margin. The current y ends below it.
pg::TablePlacement TabulkaCelkem(pg::Document &doc, const Celkem &c, const QString &mena, double sazba, const VzhledCelkem &v);

// The smallest size a text too long for its place is set in: 5 mm rows hold two lines of it.
constexpr double kNejmensiPismo = pg::Table::kSmallestPoints;
// Every text of the table too long for its cell of set height is set smaller, down to
// kNejmensiPismo, so it reads whole; where even that is too long, it is cut short at a whole
// character with "…" rather than clipped by its cell. A figure (a cell of kind Number) is
// never cut: it takes room from its row's label, or its row grows (pg::Table::fitText).
void ZmensiDlouheTexty(pg::Table &t);
// A board's or a sheet material's text (its name and sizes, as jednotky::TextFormatu writes
// it, or "DTD (2800mm x 2070mm)") into a cell: where the cell cuts it short, the name is cut
// and the sizes read whole. A text that does not end in sizes is set as it stands.
void TextDesky(pg::Table &t, int row, int col, const QString &oznaceni);

// The frame of one calculation document.
struct RamecKalkulace {
    QString titul;        // on every page, e.g. "K A L K U L A C E"
    QString nazev;        // the preview's caption, also the name of a print job or PDF
    QString zakazka;
    QStringList sestavy;  // the ticked entries as listed ("S1 (3 ks) ")
    double zacatek = 0;   // where the body starts, in twips, under a header of one list line
    std::optional<double> velikostPisma;  // the body's font size set at the start, if any
    // The header of the workshop lists: "Poznámka:" and the order's note in place of
    // "Sestavy:" and the assembly list.
    std::optional<QString> poznamka;
};

// The header's assembly list: the entries joined by ", " ("A (2 ks) , B (1 ks) ").
QString TextSestav(const QStringList &sestavy);
// How much taller the header grows than with its assembly list or note on one line: the
// text wraps inside the page, and the body of every page starts that much lower. The text
// takes at most a third of the body's height (the page less the margins of 52 and 20 mm), so
// every page keeps room for the body; a longer one ends at the last whole line that fits,
// with "…".
double PresahHlavicky(const pg::Document &doc, const RamecKalkulace &r);

// Page set-up (margins 10, 52, 10 and 20 mm, the top one moved down by the header's
// growth), a new document, borders off, 8 pt or the frame's size, page 1 opened and the
// current y at the body's start.
void ZahajeniKalkulace(pg::Document &doc, const RamecKalkulace &r);

// Where a block begins: its top and the page it stands on.
struct Blok {
    double horni = 0;
    int strana = 1;
};
// A block that would begin in the last `vyska` twips above the bottom margin begins on the
// next page.
Blok ZacatekBloku(pg::Document &doc, double vyska = 2500);
// Every block takes at least 2200 twips from its top; a longer one, and one that ran onto
// a following page, is followed by a gap of 200 twips.
void KonecBloku(pg::Document &doc, const Blok &blok);

// Ends the document and draws the header and the footer on every page.
void DokonceniKalkulace(pg::Document &doc, const RamecKalkulace &r);

// The bar over an assembly's block, across the body at the current y: its name, piece
// count and description on peach, 10 pt (smaller for a description too long for one
// line), all table borders on from here. The current y ends under it.
void NadpisSestavy(pg::Document &doc, const QString &sestava, int kusu, const QString &popis);
// The assembly's schema in a box `sirka` x 1300 twips, 100 twips right of the left margin
// and below the current y: the stored picture in its proportions, an empty white frame
// for an assembly without one (0), nothing for a schema no longer stored. The current y
// stays.
void SchemaSestavy(pg::Document &doc, qint64 schema, double sirka);

}  // namespace pricing
