/*
 * Builds the frames of the per-assembly lists and opens and closes their blocks through the priced
 * documents' frame functions; the two builders differ only in whether the header carries a note or
 * the ticked assemblies.
 */
#include "reports/ramec_soupisu.h"

namespace reports {

pricing::RamecKalkulace RamecSPoznamkou(const QString &titul, const QString &nazev, const QString &zakazka,
                                       const QString &poznamka) {
    // Both frames put the first block at 55 mm with font size 8.
    return {.titul = titul, .nazev = nazev, .zakazka = zakazka, .sestavy = {}, .zacatek = pg::mm(55),
            .velikostPisma = 8, .poznamka = poznamka};
}

pricing::RamecKalkulace RamecSeSestavami(const QString &titul, const QString &nazev, const QString &zakazka,
                                        const QStringList &sestavy) {
    return {.titul = titul, .nazev = nazev, .zakazka = zakazka, .sestavy = sestavy, .zacatek = pg::mm(55),
            .velikostPisma = 8, .poznamka = {}};
}

void ZahajeniSoupisu(pg::Document &doc, const pricing::RamecKalkulace &r) { pricing::ZahajeniKalkulace(doc, r); }

pricing::Blok ZacatekBlokuSestavy(pg::Document &doc, const QString &sestava, int pocetSestav, const QString &popis,
                                  qint64 schema) {
    // The top is taken before the heading, so KonecBlokuSestavy measures the block from above its
    // bar.
    const pricing::Blok zacatek = pricing::ZacatekBloku(doc);
    pricing::NadpisSestavy(doc, sestava, pocetSestav, popis);
    pricing::SchemaSestavy(doc, schema, kSirkaSchematu);
    // Right alignment lets the body table that follows stand at the right margin beside the
    // schema.
    doc.setTextAlign(pg::Align::RightMiddle);
    return zacatek;
}

void KonecBlokuSestavy(pg::Document &doc, const pricing::Blok &zacatek) { pricing::KonecBloku(doc, zacatek); }

void DokonceniSoupisu(pg::Document &doc, const pricing::RamecKalkulace &r) { pricing::DokonceniKalkulace(doc, r); }

}  // namespace reports
