/*
 * Tests the price-list data functions against a store that the fixture fills before each test:
 * listing a group's names in a stored sort order, name and code lookups, a contains filter, and
 * rewriting and deleting an item. Each case checks a whole returned list or a yes/no answer, so
 * order and case rules are pinned exactly.
 */
#include "cenik_fixture.h"

#include "materials/cenik_data.h"
#include "store/database_store.h"

using namespace testsupport;

namespace {

class CenikData : public CenikTest {
protected:
    // The base SetUp runs first so that pridejPet adds its items to the store it prepared.
    void SetUp() override {
        CenikTest::SetUp();
        pridejPet();
    }
};

TEST_F(CenikData, ListsTheGroupInTheStoredOrder) {
    struct Pripad {
        const char *skupina, *razeni;
        QStringList nazvy;
    };
    // Each case is a group, a sort column and the exact expected names; group "X" matches nothing
    // and gives an empty list, and "kod" sorting like "Kod" shows that the column name is matched
    // without regard to case.
    const Pripad pripady[] = {
        // Czech order: c, č, d, h, ch; letter case aside.
        {"VSE", "nazev", {"cedr", "Čalounění", "dub 18 mm", "Hrana buk", "chrom úchytka"}},
        {"VSE", "Kod", {"Čalounění", "Hrana buk", "dub 18 mm", "chrom úchytka", "cedr"}},
        // Equal prices keep the order in which the items were added.
        {"VSE", "Cena", {"Hrana buk", "chrom úchytka", "Čalounění", "dub 18 mm", "cedr"}},
        {"VSE", "Jednotka", {"Čalounění", "Hrana buk", "chrom úchytka", "dub 18 mm", "cedr"}},
        {"P", "nazev", {"Čalounění", "chrom úchytka"}},
        {"PM", "Cena", {"dub 18 mm", "cedr"}},
        {"H", "nazev", {"Hrana buk"}},
        {"X", "nazev", {}},
        // A sort column edited by hand into the settings is never put into the query.
        {"VSE", "nazev; DELETE FROM Cenik", {"cedr", "Čalounění", "dub 18 mm", "Hrana buk", "chrom úchytka"}},
        {"VSE", "kod", {"Čalounění", "Hrana buk", "dub 18 mm", "chrom úchytka", "cedr"}},
    };
    for (const Pripad &p : pripady) {
        EXPECT_EQ(cenik::nazvyPolozek(QString::fromUtf8(p.skupina), QString::fromUtf8(p.razeni)), p.nazvy)
            << p.skupina << " " << p.razeni;
    }
}

TEST_F(CenikData, NamesAreTakenWithoutRegardToCaseCzechLettersToo) {
    pridej(polozka(50, QStringLiteral("Čalouník"), 1));
    pridej(polozka(51, QStringLiteral("O'Brien lišta"), 1));
    struct Pripad {
        const char *nazev;
        bool obsazen;
    };
    // "Calounik" and the trailing-space form are not taken, so names are neither stripped of
    // accents nor trimmed; the apostrophe is matched as it stands.
    const Pripad pripady[] = {
        {"Čalouník", true},      {"čalouník", true},  {"ČALOUNÍK", true}, {"Calounik", false},
        {"čalouník ", false},    {"o'brien LIŠTA", true}, {"cedr", true},  {"CEDR", true},
    };
    for (const Pripad &p : pripady) EXPECT_EQ(cenik::nazevObsazen(QString::fromUtf8(p.nazev)), p.obsazen) << p.nazev;
    EXPECT_TRUE(cenik::kodObsazen(50));
    EXPECT_FALSE(cenik::kodObsazen(52));
}

TEST_F(CenikData, ContainsFilterIgnoresCaseAndKeepsTheOrderOfAdding) {
    EXPECT_EQ(cenik::nazvyObsahujici(QStringLiteral("RA")), (QStringList{QStringLiteral("Hrana buk")}));
    EXPECT_EQ(cenik::nazvyObsahujici(QStringLiteral("č")), (QStringList{QStringLiteral("Čalounění")}));
    // "dub 18 mm" comes before "cedr" because matches keep the order of adding, not alphabetical
    // order.
    EXPECT_EQ(cenik::nazvyObsahujici(QStringLiteral("d")),
              (QStringList{QStringLiteral("dub 18 mm"), QStringLiteral("cedr")}));
    EXPECT_TRUE(cenik::nazvyObsahujici(QStringLiteral("xyz")).isEmpty());
}

TEST_F(CenikData, AnItemIsRewrittenUnderItsStoredNameAndDeletedByName) {
    cenik::Polozka p = polozka(77, QStringLiteral("Dub"), 99.5, QStringLiteral("H"), QStringLiteral("bm"), 3, 4);
    // The item is found by its old name and takes the new code, name and group, so the old name is
    // free afterwards.
    cenik::upravPolozku(QStringLiteral("dub 18 mm"), p);
    const auto nacteno = cenik::polozkaPodleKodu(77);
    ASSERT_TRUE(nacteno);
    EXPECT_EQ(nacteno->nazev, QStringLiteral("Dub"));
    EXPECT_EQ(nacteno->skupina, QStringLiteral("H"));
    EXPECT_EQ(nacteno->obr2, 4);
    EXPECT_FALSE(cenik::polozkaPodleNazvu(QStringLiteral("dub 18 mm")));
    cenik::smazPolozku(QStringLiteral("Dub"));
    EXPECT_FALSE(cenik::polozkaPodleKodu(77));
    // Four names remain of the five listed under "VSE" above.
    EXPECT_EQ(cenik::nazvyPolozek(QStringLiteral("VSE"), QStringLiteral("nazev")).size(), 4);
}

}  // namespace
