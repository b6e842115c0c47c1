// The optimiser on small orders whose outcome is worked out by hand.
#include "cutplan/engine.h"

#include <gtest/gtest.h>

#include <vector>

using namespace cutplan;

namespace {

Deska deska(Len x, Len y, bool ov = false, int cDesky = 1) {
    Deska d;
    d.x = x;
    d.y = y;
    d.OV = ov;
    d.CDesky = cDesky;
    return d;
}

std::vector<Tabule> plneTabule(Len x, Len y, int pocet = 1000) {
    std::vector<Tabule> t(pocet);
    for (int i = 0; i < pocet; ++i) t[i] = Tabule{i + 1, x, y, false};
    return t;
}

Nastaveni nastaveni(Len rez, bool zarovnani, bool ov = false) {
    Nastaveni n;
    n.sirkaRezu = rez;
    n.zarovnaniFormatu = zarovnani;
    n.formatOV = ov;
    return n;
}

struct Ocekavany {
    Druh druh;
    int Rada, cislo;
    Len xzp, yzp, xdp, ydp;
    bool id;
};

std::vector<Ocekavany> zbytky(const Optimalizator &o) {
    std::vector<Ocekavany> v;
    for (const Zbytek &z : o.zbytky())
        if (!z.smazan) v.push_back({z.druh, z.Rada, z.cislo, z.sz[0], z.sz[1], z.at[0], z.at[1], z.ID});
    return v;
}

void porovnej(const std::vector<Ocekavany> &a, const std::vector<Ocekavany> &b) {
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(a[i].druh, b[i].druh);
        EXPECT_EQ(a[i].Rada, b[i].Rada);
        EXPECT_EQ(a[i].cislo, b[i].cislo);
        EXPECT_EQ(a[i].xzp, b[i].xzp);
        EXPECT_EQ(a[i].yzp, b[i].yzp);
        EXPECT_EQ(a[i].xdp, b[i].xdp);
        EXPECT_EQ(a[i].ydp, b[i].ydp);
        EXPECT_EQ(a[i].id, b[i].id);
    }
}

}  // namespace

// Two pieces on a trimmed 2800 x 2070 mm sheet, kerf 4 mm: the lookahead chooses the
// 1000 x 600 piece upright; the smaller one follows in the strip, leaving a "ZŘ" below
// it that becomes a "KZ" when its fill takes nothing.
TEST(RadovyRezim, DveDeskyNaTabuli) {
    Optimalizator o(plneTabule(28000, 20700), {deska(10000, 6000), deska(8000, 4000)},
                    nastaveni(40, true));
    o.spust(Rezim::Podelne);
    const auto &d = o.desky();
    ASSERT_TRUE(d[0].ID && d[1].ID);
    EXPECT_EQ(d[0].tabule, 1);
    EXPECT_EQ(d[0].XD, 40);
    EXPECT_EQ(d[0].YD, 40);
    EXPECT_FALSE(d[0].OTOC);
    EXPECT_EQ(d[1].tabule, 1);
    EXPECT_EQ(d[1].XD, 10080);
    EXPECT_EQ(d[1].YD, 40);
    EXPECT_FALSE(d[1].OTOC);
    porovnej(zbytky(o), {
                            {Druh::ZT, 0, 0, 27960, 14620, 40, 6080, true},
                            {Druh::KZ, 1, 2, 17920, 1960, 10080, 4080, true},
                            {Druh::KZ, 1, 1, 9880, 4000, 18120, 40, true},
                        });
    EXPECT_EQ(o.pocetRezu().at(1), 6);
    EXPECT_TRUE(o.tabule()[0].ID);
    EXPECT_FALSE(o.tabule()[1].ID);
    EXPECT_FALSE(o.zbylyDesky());
}

// The scores of the lookahead pass that chose that start.
TEST(RadovyRezim, HodnoceniZkousek) {
    Optimalizator o(plneTabule(28000, 20700), {deska(10000, 6000), deska(8000, 4000)},
                    nastaveni(40, true));
    o.zkouskaStartu(Rezim::Podelne, 40, 40, 27960, 20660);
    const auto &d = o.desky();
    EXPECT_DOUBLE_EQ(d[0].plocha[0], 74643200.0 / 6000);
    EXPECT_DOUBLE_EQ(d[0].suma[0], 483418400.0);
    EXPECT_DOUBLE_EQ(d[0].plochaBOV[0], 186003200.0 / 10000);
    EXPECT_DOUBLE_EQ(d[0].sumaBOV[0], 482938400.0);
    EXPECT_DOUBLE_EQ(d[1].plocha[0], 19920.0);
    EXPECT_DOUBLE_EQ(d[1].suma[0], 544375200.0);
    EXPECT_DOUBLE_EQ(d[1].plochaBOV[0], 130163200.0 / 8000);
    EXPECT_DOUBLE_EQ(d[1].sumaBOV[0], 483018400.0);
    for (const Deska &x : d) {
        EXPECT_FALSE(x.PVT);  // no grain: no marks
        EXPECT_FALSE(x.PD);
        EXPECT_FALSE(x.ID);
    }
}

// A piece that fits upright but not turned keeps the turned mark of its set-up until the
// next trial's wipe: the next candidate's upright trial cannot use it upright.
TEST(RadovyRezim, OtocenaZnackaZustavaDoDalsiZkousky) {
    Optimalizator o(plneTabule(28000, 20700), {deska(25000, 3000), deska(2000, 3000)},
                    nastaveni(40, true));
    o.zkouskaStartu(Rezim::Podelne, 40, 40, 27960, 20660);
    const auto &d = o.desky();
    // Without the mark the long piece would fill the strip and leave 880 x 3000.
    EXPECT_DOUBLE_EQ(d[1].plocha[0], 25920.0);
    EXPECT_DOUBLE_EQ(d[1].suma[0], 25920.0 * 3000 + 27960.0 * 17620);
    // The long piece's own upright trial: the short one follows it in the strip.
    EXPECT_DOUBLE_EQ(d[0].plocha[0], 880.0);
    EXPECT_EQ(d[0].plochaBOV[0], 0.0);  // turned it does not fit: no trial
}

// Grained material: a turned trial that ends the sheet marks PVT and zeroes the upright
// score; a trial that places every candidate marks PD.
TEST(RadovyRezim, ZnackyNaZrnitemMaterialu) {
    Optimalizator o(plneTabule(20000, 7000), {deska(3000, 2000, false), deska(10000, 4500, true)},
                    nastaveni(0, false, true));
    o.zkouskaStartu(Rezim::Podelne, 0, 0, 20000, 7000);
    const auto &d = o.desky();
    // B upright: A follows turned beside it; nothing left, so PVT and PD.
    EXPECT_TRUE(d[1].PVT);
    EXPECT_TRUE(d[1].PD);
    EXPECT_DOUBLE_EQ(d[1].plocha[0], 39000000.0 / 4500);
    EXPECT_DOUBLE_EQ(d[1].suma[0], 89000000.0);
    EXPECT_EQ(d[1].plochaBOV[0], 0.0);  // grained: no turned trial
    // A upright leaves a rest 20000 x 5000 that takes B; A turned (3000 high) leaves
    // 20000 x 4000, which does not.
    EXPECT_TRUE(d[0].PVT);
    EXPECT_FALSE(d[0].PD);
    EXPECT_EQ(d[0].plocha[0], 0.0);
    EXPECT_DOUBLE_EQ(d[0].suma[0], 134000000.0);
    EXPECT_DOUBLE_EQ(d[0].plochaBOV[0], 18000.0);
    EXPECT_DOUBLE_EQ(d[0].sumaBOV[0], 134000000.0);
}

// The lost piece: a piece that fills the trimmed sheet but for one kerf scores 0 in its
// trial; it must still be cut from sheet 1.
TEST(RadovyRezim, DeskaTemerVelikostiTabule) {
    for (Rezim r : {Rezim::Podelne, Rezim::Pricne, Rezim::Kombinovane}) {
        Optimalizator o(plneTabule(28000, 20700), {deska(27940, 20640)}, nastaveni(40, true));
        o.spust(r);
        const auto &d = o.desky();
        ASSERT_TRUE(d[0].ID);
        EXPECT_EQ(d[0].tabule, 1);
        EXPECT_EQ(d[0].XD, 40);
        EXPECT_EQ(d[0].YD, 40);
        EXPECT_FALSE(o.zbylyDesky());
    }
}

// A strip whose last piece fills the rest of the strip exactly ends with a 0 x 0 "KZ";
// a whole-length first piece followed by an exact fit below it removes the sheet's "ZT".
TEST(ZbytkyTabule, KoncoveZbytkyAZT) {
    {
        Optimalizator o(plneTabule(10000, 5000), {deska(6000, 3000), deska(3960, 3000)},
                        nastaveni(40, false));
        o.spust(Rezim::Podelne);
        const auto &d = o.desky();
        EXPECT_EQ(d[0].XD, 0);
        EXPECT_EQ(d[1].XD, 6040);
        EXPECT_EQ(d[1].YD, 0);
        porovnej(zbytky(o), {
                                {Druh::ZT, 0, 0, 10000, 1960, 0, 3040, true},
                                {Druh::KZ, 1, 1, 0, 0, 6040, 0, true},
                            });
        EXPECT_EQ(o.pocetRezu().at(1), 2);
    }
    {
        Optimalizator o(plneTabule(10000, 5000), {deska(10000, 2000), deska(10000, 2960)},
                        nastaveni(40, false));
        o.spust(Rezim::Podelne);
        const auto &d = o.desky();
        EXPECT_EQ(d[1].YD, 0);  // the taller whole-length piece first
        EXPECT_EQ(d[0].YD, 3000);
        EXPECT_TRUE(zbytky(o).empty());
        EXPECT_EQ(o.pocetRezu().at(1), 2);
    }
}

TEST(Ridic, PresnaDeskaNaZacatkuTabule) {
    Optimalizator o(plneTabule(10000, 5000), {deska(10000, 5000)}, nastaveni(40, false));
    o.spust(Rezim::Podelne);
    EXPECT_TRUE(o.desky()[0].ID);
    EXPECT_EQ(o.desky()[0].XD, 0);
    EXPECT_TRUE(zbytky(o).empty());
    EXPECT_EQ(o.pocetRezu().at(1), 0);
}

TEST(Ridic, DeskaVetsiNezTabuleNavstiviVsechnyTabule) {
    int tabuli = 0, zprav = 0;
    Hooks h;
    h.yield = [&] {
        ++tabuli;
        return false;
    };
    h.deskyVetsiNezTabule = [&] { ++zprav; };
    Optimalizator o(plneTabule(10000, 5000, 30), {deska(3000, 2000), deska(12000, 6000)},
                    nastaveni(40, true), h);
    o.spust(Rezim::Podelne);
    EXPECT_TRUE(o.desky()[0].ID);
    EXPECT_FALSE(o.desky()[1].ID);
    EXPECT_TRUE(o.zbylyDesky());
    EXPECT_EQ(zprav, 1);
    EXPECT_GE(tabuli, 30);
    EXPECT_EQ(o.pocetRezu().at(30), 2);  // every visited sheet got its start value
}

// The pieces left when the pool runs out are told apart: those no sheet of the pool takes
// (upright, turned when they may turn, on what the trimmed edges leave) from those that
// fit a sheet and found no room on the sheets the pool has.
TEST(Ridic, ZbyleDeskyVetsiNezTabuleABezMista) {
    const std::vector<Deska> triTabule(3, deska(10000, 5000));
    const struct {
        const char *co;
        std::vector<Tabule> tabule;
        std::vector<Deska> desky;
        bool zarovnani;
        long vetsi, bezMista;
    } pripady[] = {
        {"a piece as large as the sheet", plneTabule(10000, 5000, 2), triTabule, false, 0, 1},
        {"the same with the edges trimmed", plneTabule(10000, 5000, 2), triTabule, true, 3, 0},
        {"fits turned", plneTabule(10000, 5000, 2), std::vector<Deska>(3, deska(5000, 10000)), false, 0, 1},
        {"grain keeps it upright", plneTabule(10000, 5000, 2), std::vector<Deska>(3, deska(5000, 10000, true)),
         false, 3, 0},
        {"both", plneTabule(10000, 5000, 2), {deska(10000, 5000), deska(12000, 100), deska(10000, 5000),
                                             deska(10000, 5000)}, false, 1, 1},
        {"a piece only a stock offcut takes",
         {{1, 12000, 1000, false}, {2, 10000, 5000, false}, {3, 10000, 5000, false}},
         {deska(12000, 600), deska(12000, 600), deska(13000, 600)}, false, 1, 1},
    };
    for (const auto &c : pripady) {
        SCOPED_TRACE(c.co);
        Optimalizator o(c.tabule, c.desky, nastaveni(40, c.zarovnani));
        ASSERT_TRUE(o.spust(Rezim::Podelne));
        EXPECT_TRUE(o.zbylyDesky());
        EXPECT_EQ(o.zbyle().vetsiNezTabule, c.vetsi);
        EXPECT_EQ(o.zbyle().bezMista, c.bezMista);
        long neumistenych = 0;
        for (const Deska &d : o.desky()) neumistenych += d.ID ? 0 : 1;
        EXPECT_EQ(neumistenych, c.vetsi + c.bezMista);
    }
}

TEST(Ridic, PreruseniZastaviBehBezZpravy) {
    int volani = 0, zprav = 0;
    Hooks h;
    h.yield = [&] { return ++volani >= 3; };
    h.deskyVetsiNezTabule = [&] { ++zprav; };
    std::vector<Deska> desky;
    for (int i = 0; i < 20; ++i) desky.push_back(deska(3000 + 100 * i, 2000));
    Optimalizator o(plneTabule(10000, 5000), desky, nastaveni(40, true), h);
    o.spust(Rezim::Podelne);
    EXPECT_TRUE(o.preruseno());
    EXPECT_EQ(volani, 3);  // no yield after the cancel
    EXPECT_EQ(zprav, 0);
}

// A large order takes a while to prepare before the first sheet: the user interface gets
// its turns meanwhile too, and a stop given at any of them ends the run there. The piece
// as large as the sheet is placed at once on the first sheet, before any lookahead, so
// every yield before it belongs to the preparation or to the first sheet's start.
TEST(Ridic, PripravaVelkeZakazkyVyzyvaAPrerusi) {
    std::vector<Deska> desky{deska(28000, 20700)};
    for (int i = 0; i < 10000; ++i) desky.push_back(deska(1000 + 10 * (i % 100), 1000 + 10 * (i / 100)));
    Nastaveni n = nastaveni(40, false);
    n.vzdyVyzvat = true;
    for (Rezim rezim : {Rezim::Podelne, Rezim::Pricne, Rezim::Kombinovane}) {
        SCOPED_TRACE(static_cast<int>(rezim));
        int vyzev = 0, predPrvniDeskou = -1;
        Hooks h;
        h.yield = [&] {
            ++vyzev;
            return predPrvniDeskou >= 0;  // enough once the first sheet is under way
        };
        h.deskaUlozena = [&](int, int) {
            if (predPrvniDeskou < 0) predPrvniDeskou = vyzev;
        };
        Optimalizator o(plneTabule(28000, 20700, 3), desky, n, h);
        o.spust(rezim);
        ASSERT_TRUE(o.desky()[0].ID);
        // the first sheet's own yield and at least one of the preparation
        ASSERT_GE(predPrvniDeskou, 2);

        for (int stop = 1; stop <= predPrvniDeskou; ++stop) {
            SCOPED_TRACE(stop);
            int volani = 0, ulozenych = 0;
            Hooks p;
            p.yield = [&] { return ++volani == stop; };
            p.deskaUlozena = [&](int, int) { ++ulozenych; };
            Optimalizator q(plneTabule(28000, 20700, 3), desky, n, p);
            q.spust(rezim);
            EXPECT_TRUE(q.preruseno());
            EXPECT_EQ(volani, stop);  // no yield after the stop
            EXPECT_EQ(ulozenych, 0);
            EXPECT_FALSE(q.tabule()[0].ID);
        }
    }
}

// The slider's choice restricts the first lookahead pass to one board row; a choice
// that names no row leaves the first sheet empty and is consumed.
TEST(Ridic, VolbaSkladby) {
    Nastaveni n = nastaveni(40, true);
    n.pouzitVolbuSkladby = true;
    n.volbaSkladby = 5;
    Optimalizator o(plneTabule(28000, 20700), {deska(10000, 6000, false, 1), deska(8000, 4000, false, 2)}, n);
    o.spust(Rezim::Podelne);
    EXPECT_TRUE(o.volbaSkladbyPouzita());
    EXPECT_FALSE(o.tabule()[0].ID);
    EXPECT_EQ(o.desky()[0].tabule, 2);
    EXPECT_EQ(o.desky()[1].tabule, 2);

    n.volbaSkladby = 1;  // the second board row first
    Optimalizator o2(plneTabule(28000, 20700), {deska(10000, 6000, false, 1), deska(8000, 4000, false, 2)}, n);
    o2.spust(Rezim::Podelne);
    EXPECT_EQ(o2.desky()[1].XD, 40);
    EXPECT_EQ(o2.desky()[1].YD, 40);
}

// Combined mode: the first pass of a call has no orientation yet, so the column searches
// apply: a piece as wide as the sheet is a full-length column piece before any lookahead.
TEST(KombinovanyRezim, PrvniDeskaJakoSloupecPredZkouskou) {
    int vyzvy = 0;
    Hooks h;
    h.yield = [&] {
        ++vyzvy;
        return false;
    };
    Optimalizator o(plneTabule(28000, 20000), {deska(5000, 20000), deska(3000, 2000)},
                    nastaveni(40, false), h);
    o.spust(Rezim::Kombinovane);
    const auto &d = o.desky();
    EXPECT_EQ(d[0].XD, 0);
    EXPECT_EQ(d[0].YD, 0);
    EXPECT_FALSE(d[0].OTOC);
    EXPECT_EQ(d[1].tabule, 1);
    EXPECT_GE(d[1].XD, 5040);  // in the rest of the sheet to the right of the column
    const auto z = zbytky(o);
    ASSERT_FALSE(z.empty());
    EXPECT_EQ(z[0].druh, Druh::ZT);
    EXPECT_EQ(z[0].ydp, 0);
    EXPECT_GE(z[0].xdp, 5040);
    // the column piece counts 2, the second piece (chosen by the lookahead) 2 more
    EXPECT_EQ(o.pocetRezu().at(1), 4);
}

// One combined pass scores the row starts as the row lookahead does and the column
// starts as the column lookahead does (no grain, so no marks link the two).
TEST(KombinovanyRezim, ZkouskaHodnotiRadyISloupce) {
    const std::vector<Deska> desky{deska(10000, 6000), deska(8000, 4000), deska(3000, 2500)};
    Optimalizator komb(plneTabule(28000, 20700), desky, nastaveni(40, true));
    Optimalizator rady(plneTabule(28000, 20700), desky, nastaveni(40, true));
    Optimalizator sloupce(plneTabule(28000, 20700), desky, nastaveni(40, true));
    komb.zkouskaStartu(Rezim::Kombinovane, 40, 40, 27960, 20660);
    rady.zkouskaStartu(Rezim::Podelne, 40, 40, 27960, 20660);
    sloupce.zkouskaStartu(Rezim::Pricne, 40, 40, 27960, 20660);
    for (size_t i = 0; i < desky.size(); ++i) {
        SCOPED_TRACE(i);
        const Deska &k = komb.desky()[i], &r = rady.desky()[i], &s = sloupce.desky()[i];
        EXPECT_EQ(k.plocha[0], r.plocha[0]);
        EXPECT_EQ(k.suma[0], r.suma[0]);
        EXPECT_EQ(k.plochaBOV[0], r.plochaBOV[0]);
        EXPECT_EQ(k.sumaBOV[0], r.sumaBOV[0]);
        EXPECT_EQ(k.plocha[1], s.plocha[1]);
        EXPECT_EQ(k.suma[1], s.suma[1]);
        EXPECT_EQ(k.plochaBOV[1], s.plochaBOV[1]);
        EXPECT_EQ(k.sumaBOV[1], s.sumaBOV[1]);
        EXPECT_NE(k.plocha[1], 0.0);
    }
}

// Stacked strip ends: an upper "KZ" one kerf above the lower one, starting at or left
// of it and ending at its right edge, makes a stack; any other gap or edge does not,
// nor a row of another sheet.
TEST(Slouceni, VyskyStohu) {
    struct Pripad {
        const char *nazev;
        Len mezera, xdp, xzp;
        bool drivejsiTabule;
        bool stoh;
    };
    const Pripad pripady[] = {
        {"mezera jeden rez", 40, 4000, 8000, false, true},
        {"stejny zacatek", 40, 6000, 6000, false, true},
        {"mezera 39", 39, 4000, 8000, false, false},
        {"mezera 41", 41, 4000, 8000, false, false},
        {"zacina vpravo od zakladu", 40, 7000, 5000, false, false},
        {"konci jinde", 40, 4000, 7000, false, false},
        {"jina tabule", 40, 4000, 8000, true, false},
    };
    for (const auto &p : pripady) {
        SCOPED_TRACE(p.nazev);
        std::vector<Zbytek> rows;
        auto kz = [](Len x, Len y, Len w, Len h) {
            Zbytek z;
            z.druh = Druh::KZ;
            z.Rada = 1;
            z.ID = true;
            z.at[0] = x, z.at[1] = y, z.sz[0] = w, z.sz[1] = h;
            return z;
        };
        if (p.drivejsiTabule) rows.push_back(kz(p.xdp, 3000 + p.mezera, p.xzp, 1000));
        const size_t od = rows.size();
        rows.push_back(kz(6000, 0, 6000, 3000));  // base: 6000..12000 x 0..3000
        if (!p.drivejsiTabule) rows.push_back(kz(p.xdp, 3000 + p.mezera, p.xzp, 1000));
        vyskyStohu(rows, od, 1, 40);
        const Zbytek &b = rows[od];
        if (p.stoh) {
            EXPECT_EQ(b.celkemY, 3000 + 40 + 1000);
            EXPECT_DOUBLE_EQ(b.plocha, 4040.0 * 6000);
        } else {
            EXPECT_EQ(b.celkemY, 0);
            EXPECT_EQ(b.plocha, 0.0);
        }
    }
}

// A fill that places a piece at the left edge of the "ZŘ" it fills rewrites that row as
// the area below the piece and reopens it; its next fill finds nothing and turns it into
// the strip's next "KZ".
TEST(ZbytkyTabule, ZapisZbytkuNaStejnemMisteHoPrepise) {
    Optimalizator o(plneTabule(10000, 5000),
                    {deska(4000, 5000), deska(4500, 1000, true), deska(2000, 1000, true)},
                    nastaveni(0, false));
    o.spust(Rezim::Podelne);
    const auto &d = o.desky();
    EXPECT_EQ(d[0].XD, 0);
    EXPECT_EQ(d[1].XD, 4000);
    EXPECT_EQ(d[1].YD, 0);
    EXPECT_EQ(d[2].XD, 4000);
    EXPECT_EQ(d[2].YD, 1000);
    porovnej(zbytky(o), {
                            {Druh::KZ, 1, 3, 6000, 3000, 4000, 2000, true},
                            {Druh::KZ, 1, 1, 1500, 1000, 8500, 0, true},
                            {Druh::KZ, 1, 2, 4000, 1000, 6000, 1000, true},
                        });
    EXPECT_EQ(o.pocetRezu().at(1), 6);
}

// The column mode on the two-piece order, mirrored: the same plan with x and y exchanged.
TEST(SloupcovyRezim, DveDeskyNaTabuli) {
    Optimalizator o(plneTabule(20700, 28000), {deska(6000, 10000), deska(4000, 8000)},
                    nastaveni(40, true));
    o.spust(Rezim::Pricne);
    const auto &d = o.desky();
    EXPECT_EQ(d[0].XD, 40);
    EXPECT_EQ(d[0].YD, 40);
    EXPECT_EQ(d[1].XD, 40);
    EXPECT_EQ(d[1].YD, 10080);
    porovnej(zbytky(o), {
                            {Druh::ZT, 0, 0, 14620, 27960, 6080, 40, true},
                            {Druh::KZ, 1, 2, 1960, 17920, 4080, 10080, true},
                            {Druh::KZ, 1, 1, 4000, 9880, 40, 18120, true},
                        });
    EXPECT_EQ(o.pocetRezu().at(1), 6);
    EXPECT_DOUBLE_EQ(d[0].plocha[1], 74643200.0 / 6000);  // divided by the column width x
}

// Twins of one size, grained and not, that fit the sheet only turned: the grained ones
// can never be cut, the others are cut turned from the first sheet whatever their order
// in the list and whatever the mode.
TEST(Zkouska, NezrnityDvojcePredZrnitym) {
    const Deska g = deska(6000, 25000, true), u = deska(6000, 25000, false);
    const std::vector<std::vector<Deska>> poradi = {{g, u}, {g, u, g}, {u, g}, {g, g, u, u}};
    for (Rezim r : {Rezim::Podelne, Rezim::Pricne, Rezim::Kombinovane}) {
        for (const auto &desky : poradi) {
            SCOPED_TRACE(testing::Message() << "mode " << int(r) << ", " << desky.size() << " pieces");
            Optimalizator o(plneTabule(28000, 20700, 3), desky, nastaveni(40, true, true));
            o.spust(r);
            for (size_t i = 0; i < desky.size(); ++i) {
                const Deska &d = o.desky()[i];
                EXPECT_EQ(d.ID, !desky[i].OV) << i;
                if (desky[i].OV) continue;
                EXPECT_EQ(d.tabule, 1) << i;
                EXPECT_TRUE(d.OTOC) << i;
            }
            EXPECT_TRUE(o.zbylyDesky());
        }
    }
}

// Sizes out of range never reach the packers: the run is refused, names what is out of
// range and places nothing. The largest length there is still runs.
TEST(Ridic, RozmeryMimoRozsahOdmitnuty) {
    struct Pripad {
        const char *nazev;
        Len dx, dy, tx, ty, rez;
        std::optional<Odmitnuti::Co> co;
        int index;
    };
    const Len M = kNejvetsiDelka;
    const Pripad pripady[] = {
        {"v rozsahu", 3000, 2000, 10000, 5000, 40, std::nullopt, -1},
        {"nejvetsi delka", M, 3000, M, 5000, 0, std::nullopt, -1},
        {"delka 0", 0, 2000, 10000, 5000, 40, Odmitnuti::Co::Deska, 1},
        {"zaporna sirka", 3000, -20, 10000, 5000, 40, Odmitnuti::Co::Deska, 1},
        {"delsi nez nejvetsi", M + 1, 2000, 10000, 5000, 40, Odmitnuti::Co::Deska, 1},
        {"preteceni", INT64_MAX, 2000, 10000, 5000, 40, Odmitnuti::Co::Deska, 1},
        {"preteceni do zaporu", INT64_MIN, 2000, 10000, 5000, 40, Odmitnuti::Co::Deska, 1},
        {"tabule 0", 3000, 2000, 10000, 0, 40, Odmitnuti::Co::Tabule, 0},
        {"tabule prilis velka", 3000, 2000, M + 1, 5000, 40, Odmitnuti::Co::Tabule, 0},
        {"zaporny rez", 3000, 2000, 10000, 5000, -40, Odmitnuti::Co::Rez, -1},
    };
    for (const Pripad &p : pripady) {
        SCOPED_TRACE(p.nazev);
        const std::vector<Deska> desky{deska(1000, 1000), deska(p.dx, p.dy)};
        for (Rezim r : {Rezim::Podelne, Rezim::Pricne, Rezim::Kombinovane}) {
            Optimalizator o(plneTabule(p.tx, p.ty, 3), desky, nastaveni(p.rez, true));
            const bool probehl = o.spust(r);
            EXPECT_EQ(probehl, !p.co);
            ASSERT_EQ(o.odmitnuti().has_value(), p.co.has_value());
            if (p.co) {
                EXPECT_EQ(o.odmitnuti()->co, *p.co);
                EXPECT_EQ(o.odmitnuti()->index, p.index);
                EXPECT_FALSE(o.desky()[0].ID);
                EXPECT_TRUE(o.zbytky().empty());
                EXPECT_FALSE(o.tabule()[0].ID);
            } else {
                EXPECT_TRUE(o.desky()[0].ID && o.desky()[1].ID);
            }
        }
    }
}
