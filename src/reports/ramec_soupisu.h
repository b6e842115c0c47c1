// The page frame of the lists composed per assembly (the workshop lists and the price
// offer): the frame of the priced documents (A4 upright, header and footer on every page,
// blocks kept together) with one block per assembly, opened by its heading bar and its
// schema beside the list's own table.
//
// A list runs:
//     ZahajeniSoupisu(doc, ramec);
//     for each assembly:
//         const pricing::Blok top = ZacatekBlokuSestavy(doc, sestava, kusu, popis, schema);
//         ... the body table, which stands at the right margin beside the schema ...
//         KonecBlokuSestavy(doc, top);
//     ... totals ...
//     DokonceniSoupisu(doc, ramec);
#pragma once

#include "platform/page_document.h"
#include "pricing/ramec_kalkulace.h"

#include <QString>
#include <QStringList>

namespace reports {

// The frame of a workshop list: its header names the order and its note.
pricing::RamecKalkulace RamecSPoznamkou(const QString &titul, const QString &nazev, const QString &zakazka,
                                       const QString &poznamka);
// The frame of the offer: its header names the order and the ticked assemblies.
pricing::RamecKalkulace RamecSeSestavami(const QString &titul, const QString &nazev, const QString &zakazka,
                                        const QStringList &sestavy);

// A new document, page 1 open, the first block at 55 mm (lower by the header's growth).
void ZahajeniSoupisu(pg::Document &doc, const pricing::RamecKalkulace &r);
// Starts an assembly's block (on the next page when fewer than 2500 twips are left above
// the bottom margin): the heading bar, then the schema box at the left. Returns the block's
// top and page; the current y is under the bar, the alignment right, the borders on, so the body
// table follows beside the schema.
pricing::Blok ZacatekBlokuSestavy(pg::Document &doc, const QString &sestava, int pocetSestav, const QString &popis,
                                  qint64 schema);
// After the body table: the next block begins at least 2200 twips below this block's top,
// or 200 twips below its table (always so when the table ran onto a later page).
void KonecBlokuSestavy(pg::Document &doc, const pricing::Blok &zacatek);
// Ends the document and draws the header and the footer on every page.
void DokonceniSoupisu(pg::Document &doc, const pricing::RamecKalkulace &r);

// The schema box: 1500 x 1300 twips.
constexpr double kSirkaSchematu = 1500;

}  // namespace reports
