// Which remainders of a plan become stock offcuts: the size test, and only sound offcuts
// (inside their sheet, clear of the pieces and of each other), on hand-made lists and on
// the optimiser's own plans.
#include "cutplan/engine.h"
#include "materials/sklad_zauctovani.h"

#include <gtest/gtest.h>

#include <random>

using sklad::Misto;
using sklad::TabulePlanu;
using sklad::ZbytekPlanu;

namespace {

// Rectangles are half-open, so touching edges don't overlap: a piece spanning 0 to 6000 and a
// remainder from 6000 share only the edge, and 6000 < 6000 fails.
bool prekryva(const Misto &a, const Misto &b) {
    return a.x < b.x + b.dx && b.x < a.x + a.dx && a.y < b.y + b.dy && b.y < a.y + a.dy;
}

// Walks the input once, matching each output row to the next input row with the same sheet and
// place, so it returns the taken rows' input indexes only if the output holds the input's rows in
// their order; identical rows match the earliest unmatched one.
std::vector<int> vzate(const std::vector<ZbytekPlanu> &vstup, const std::vector<ZbytekPlanu> &vystup) {
    std::vector<int> out;
    std::size_t j = 0;
    for (std::size_t i = 0; i < vstup.size() && j < vystup.size(); ++i) {
        const ZbytekPlanu &a = vstup[i], &b = vystup[j];
        if (a.tabule == b.tabule && a.misto.x == b.misto.x && a.misto.y == b.misto.y && a.misto.dx == b.misto.dx &&
            a.misto.dy == b.misto.dy) {
            out.push_back(int(i));
            ++j;
        }
    }
    EXPECT_EQ(j, vystup.size()) << "the result keeps the list's order and holds only its rows";
    return out;
}

}  // namespace

// Sizes are in tenths of a millimetre: sheet 1 is 28000 x 20700 with a 6000 x 4000 piece at the
// origin.
TEST(ZbytkyKZauctovani, SizeTestAndSoundOffcutsOnly) {
    // Sheet 1 is a full sheet with one piece in its corner; sheet 2 a stock offcut.
    const std::vector<TabulePlanu> tabule = {
        {1, 28000, 20700, {{0, 0, 6000, 4000}}},
        {2, 6000, 4000, {{0, 0, 2000, 2000}}},
    };
    // In the case over a remainder taken before it, row 0 is taken, row 1 overlaps it and is
    // dropped, and row 2 only touches row 0 at x 15000 and is taken though it overlaps row 1,
    // since only taken rows block; at the sheet's edges 6000 + 22000 = 28000 still fits.
    const struct {
        const char *pripad;
        qint64 minX, minY;
        std::vector<ZbytekPlanu> zbytky;
        std::vector<int> ocekavane;
    } pripady[] = {
        {"the minimum size is inclusive", 1000, 1000, {{1, {10000, 10000, 1000, 1000}}}, {0}},
        {"one side short of the minimum", 1000, 1000, {{1, {10000, 10000, 999, 5000}}}, {}},
        {"never turned: 150 x 250 mm against 200 x 100 mm",
         2000,
         1000,
         {{1, {10000, 10000, 1500, 2500}}, {1, {10000, 14000, 2500, 1500}}},
         {1}},
        {"a tenth carried", 1000, 1000, {{1, {10000, 10000, 2345, 1000}}}, {0}},
        {"no length or width, whatever the minimum", 0, 0, {{1, {10000, 10000, 0, 500}}, {1, {10000, 10000, 500, 0}}},
         {}},
        {"reaching the sheet's edges", 1000, 1000, {{1, {6000, 4000, 22000, 16700}}, {2, {2000, 0, 4000, 4000}}}, {0, 1}},
        {"outside its sheet", 1000, 1000,
         {{1, {20000, 10000, 8001, 1000}}, {1, {10000, 20000, 1000, 701}}, {1, {-1, 10000, 1000, 1000}},
          {2, {2000, 0, 4000, 4001}}},
         {}},
        {"on a sheet the plan does not have", 1000, 1000, {{3, {0, 0, 1000, 1000}}}, {}},
        {"over a placed piece, also by one tenth", 1000, 1000,
         {{1, {5000, 3000, 2000, 2000}}, {1, {5999, 0, 2000, 2000}}, {2, {0, 1999, 3000, 2001}}},
         {}},
        {"touching a piece is clear of it", 1000, 1000, {{1, {6000, 0, 2000, 2000}}, {2, {0, 2000, 3000, 2000}}},
         {0, 1}},
        {"over a remainder taken before it", 1000, 1000,
         {{1, {10000, 10000, 5000, 5000}}, {1, {14000, 14000, 5000, 5000}}, {1, {15000, 10000, 5000, 5000}}},
         {0, 2}},
        {"the same place on another sheet", 1000, 1000, {{2, {2000, 0, 4000, 4000}}, {1, {2000, 0, 4000, 4000}}},
         {0}},
        {"over a remainder too small to be taken", 1000, 1000,
         {{1, {10000, 10000, 500, 5000}}, {1, {10000, 10000, 5000, 5000}}},
         {1}},
    };
    for (const auto &p : pripady) {
        SCOPED_TRACE(p.pripad);
        // vzate turns the result back into indexes of the case's list, so each case names which of
        // its rows are taken.
        EXPECT_EQ(vzate(p.zbytky, sklad::ZbytkyKZauctovani(tabule, p.zbytky, p.minX, p.minY)), p.ocekavane);
    }
}

// Plans of the optimiser, their remainder lists mixed with rows a damaged list could hold
// (anywhere, any size, over pieces and over each other): only sound offcuts are booked, and
// no sound one is left out.
TEST(ZbytkyKZauctovani, OptimiserPlansGiveSoundOffcuts) {
    using namespace cutplan;
    // A fixed seed gives the same 600 plans on every run.
    std::mt19937 g(18052026);
    auto cislo = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(g); };
    int zauctovano = 0;
    for (int i = 0; i < 600; ++i) {
        const Len sx = cislo(40, 280) * 100, sy = cislo(30, 207) * 100;
        std::vector<Tabule> pool;
        int ct = 1;
        // Up to three smaller sheets come first, then 60 of the format size, numbered from 1 as
        // their CT.
        for (int k = cislo(0, 3); k > 0; --k) pool.push_back({ct++, Len(cislo(5, 40) * 100), Len(cislo(3, 20) * 100)});
        for (int k = 0; k < 60; ++k) pool.push_back({ct++, sx, sy});
        std::vector<Deska> kusy;
        for (int k = cislo(1, 30); k > 0; --k) {
            Deska d;
            d.x = cislo(10, 1200) * 10;
            d.y = cislo(10, 800) * 10;
            d.CDesky = k;
            kusy.push_back(d);
        }
        Nastaveni nas;
        nas.sirkaRezu = std::array<Len, 3>{0, 30, 40}[std::size_t(cislo(0, 2))];
        nas.zarovnaniFormatu = cislo(0, 1) == 1;
        const Rezim rezim = std::array{Rezim::Podelne, Rezim::Pricne, Rezim::Kombinovane}[std::size_t(cislo(0, 2))];
        Optimalizator o(pool, kusy, nas);
        o.spust(rezim);

        std::vector<TabulePlanu> tabule;
        // Only sheets with a nonzero ID form the plan; a turned piece (OTOC) takes its size
        // swapped, so the checks use the area it covers.
        for (const Tabule &t : o.tabule())
            if (t.ID) tabule.push_back({t.CT, t.x, t.y, {}});
        for (const Deska &d : o.desky())
            if (d.ID)
                for (TabulePlanu &t : tabule)
                    if (t.cislo == d.tabule) t.desky.push_back({d.XD, d.YD, d.OTOC ? d.y : d.x, d.OTOC ? d.x : d.y});
        std::vector<ZbytekPlanu> zbytky;
        for (const Zbytek &z : o.zbytky())
            if (!z.smazan) zbytky.push_back({z.CT, {z.at[0], z.at[1], z.sz[0], z.sz[1]}});
        // Up to six extra rows at random places in the list: positions from -500 to the sheet's
        // size, sizes from 0 up to 8000 x 6000, and one in ten on a sheet number 1000 higher than
        // the plan's.
        for (int k = cislo(0, 6); k > 0; --k) {
            const TabulePlanu &t = tabule[std::size_t(cislo(0, int(tabule.size()) - 1))];
            const qint64 x = cislo(-5, int(t.x / 100)) * 100, y = cislo(-5, int(t.y / 100)) * 100;
            const auto kam = zbytky.begin() + cislo(0, int(zbytky.size()));
            zbytky.insert(kam, {t.cislo + (cislo(0, 9) == 0 ? 1000 : 0), {x, y, cislo(0, 80) * 100, cislo(0, 60) * 100}});
        }
        // A zero minimum is allowed; the checks count a remainder as large enough only from 1, as
        // in the inclusive-size cases.
        const qint64 minX = cislo(0, 20) * 100, minY = cislo(0, 20) * 100;

        const std::vector<ZbytekPlanu> odrezky = sklad::ZbytkyKZauctovani(tabule, zbytky, minX, minY);
        zauctovano += int(odrezky.size());
        for (std::size_t a = 0; a < odrezky.size(); ++a) {
            const ZbytekPlanu &z = odrezky[a];
            SCOPED_TRACE(testing::Message() << "plan " << i << ", offcut on sheet " << z.tabule << " at " << z.misto.x
                                            << "," << z.misto.y << " size " << z.misto.dx << "x" << z.misto.dy);
            // Each booked offcut is at least the minimum and never empty, inside its sheet, clear
            // of the pieces and of the later offcuts on the same sheet.
            EXPECT_GE(z.misto.dx, std::max<qint64>(minX, 1));
            EXPECT_GE(z.misto.dy, std::max<qint64>(minY, 1));
            const TabulePlanu *t = nullptr;
            for (const TabulePlanu &u : tabule)
                if (u.cislo == z.tabule) t = &u;
            ASSERT_NE(t, nullptr);
            EXPECT_TRUE(z.misto.x >= 0 && z.misto.y >= 0 && z.misto.x + z.misto.dx <= t->x &&
                        z.misto.y + z.misto.dy <= t->y);
            for (const Misto &d : t->desky) EXPECT_FALSE(prekryva(z.misto, d));
            for (std::size_t b = a + 1; b < odrezky.size(); ++b)
                EXPECT_FALSE(odrezky[b].tabule == z.tabule && prekryva(z.misto, odrezky[b].misto));
        }
        // Nothing sound is left out: a remainder of the size that was not taken lies outside
        // its sheet, over a piece, or over an offcut taken before it.
        for (const ZbytekPlanu &z : zbytky) {
            if (z.misto.dx < std::max<qint64>(minX, 1) || z.misto.dy < std::max<qint64>(minY, 1)) continue;
            bool vzat = false, zakryt = false;
            for (const ZbytekPlanu &v : odrezky) {
                // An identical booked row means it was taken; any other booked row overlapping it
                // on the same sheet means it was covered.
                if (v.tabule == z.tabule && v.misto.x == z.misto.x &&
                    v.misto.y == z.misto.y && v.misto.dx == z.misto.dx && v.misto.dy == z.misto.dy)
                    vzat = true;
                else if (v.tabule == z.tabule && prekryva(v.misto, z.misto))
                    zakryt = true;
            }
            if (vzat) continue;
            const TabulePlanu *t = nullptr;
            for (const TabulePlanu &u : tabule)
                if (u.cislo == z.tabule) t = &u;
            bool mimo = !t || z.misto.x < 0 || z.misto.y < 0 || z.misto.x + z.misto.dx > t->x ||
                        z.misto.y + z.misto.dy > t->y;
            for (std::size_t k = 0; t && k < t->desky.size(); ++k) mimo = mimo || prekryva(z.misto, t->desky[k]);
            EXPECT_TRUE(zakryt || mimo) << "plan " << i << ": a sound remainder was left out";
        }
        // Stops at the first plan with a failure, so one fault is not reported 600 times.
        if (HasFailure()) return;
    }
    // At least one offcut must be booked over all plans, or the checks above prove nothing.
    EXPECT_GT(zauctovano, 0);
}
