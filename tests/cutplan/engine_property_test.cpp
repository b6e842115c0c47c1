// The optimiser on many random orders: what every plan must satisfy, whatever the
// choices made on the way.
#include "cutplan/engine.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>

using namespace cutplan;

namespace {

struct Zadani {
    std::vector<Tabule> tabule;
    std::vector<Deska> desky;
    Nastaveni nas;
    std::string popis;
};

Zadani nahodneZadani(std::mt19937 &g, bool dovolZrnitost = true) {
    auto cislo = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(g); };
    Zadani z;
    const Len sx = cislo(40, 280) * 100, sy = cislo(30, 207) * 100;
    const Len rezy[] = {0, 30, 40, 45};
    z.nas.sirkaRezu = rezy[cislo(0, 3)];
    z.nas.zarovnaniFormatu = cislo(0, 1) == 1;
    z.nas.formatOV = dovolZrnitost && cislo(0, 2) == 0;
    // stock offcuts first (narrowest first), then full sheets
    const int odrezku = cislo(0, 2) == 0 ? cislo(1, 4) : 0;
    std::vector<std::pair<Len, Len>> odr;
    for (int i = 0; i < odrezku; ++i) odr.push_back({cislo(5, 40) * 100, cislo(3, 20) * 100});
    std::stable_sort(odr.begin(), odr.end(), [](auto a, auto b) {
        return a.second != b.second ? a.second < b.second : a.first < b.first;
    });
    int ct = 1;
    for (auto [x, y] : odr) z.tabule.push_back({ct++, x, y, false});
    for (int i = 0; i < 80; ++i) z.tabule.push_back({ct++, sx, sy, false});
    // a few sizes, repeated, so equal pieces and ties are common
    const int druhu = cislo(1, 8);
    std::vector<Deska> vzory;
    for (int i = 0; i < druhu; ++i) {
        Deska d;
        const int tvar = cislo(0, 9);
        if (tvar == 0) {  // as long or as wide as the sheet
            d.x = sx - (z.nas.zarovnaniFormatu ? z.nas.sirkaRezu : 0);
            d.y = cislo(1, 40) * 50;
        } else if (tvar == 1) {
            d.x = cislo(1, 60) * 50;
            d.y = sy - (z.nas.zarovnaniFormatu ? z.nas.sirkaRezu : 0);
        } else if (tvar == 2) {  // may not fit at all
            d.x = cislo(1, 320) * 100;
            d.y = cislo(1, 240) * 100;
        } else {
            d.x = cislo(10, 1200) * 10;
            d.y = cislo(10, 800) * 10;
        }
        d.OV = z.nas.formatOV && cislo(0, 1) == 1;
        d.CDesky = i + 1;
        vzory.push_back(d);
    }
    // on grained material a size may come both grained and not
    if (z.nas.formatOV && cislo(0, 1) == 1) {
        Deska dvojce = vzory[cislo(0, druhu - 1)];
        dvojce.OV = !dvojce.OV;
        vzory.push_back(dvojce);
    }
    const int kusu = cislo(1, 40);
    for (int i = 0; i < kusu; ++i) z.desky.push_back(vzory[cislo(0, static_cast<int>(vzory.size()) - 1)]);
    std::ostringstream s;
    s << "sheet " << sx << "x" << sy << " kerf " << z.nas.sirkaRezu << " trim "
      << z.nas.zarovnaniFormatu << " grain " << z.nas.formatOV << " offcuts " << odrezku
      << " pieces";
    for (const Deska &d : z.desky) s << " " << d.x << "x" << d.y << (d.OV ? "g" : "");
    z.popis = s.str();
    return z;
}

struct Obdelnik {
    Len x0, y0, x1, y1;  // half-open
};
bool prekryv(const Obdelnik &a, const Obdelnik &b) {
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

Obdelnik obdelnik(const Deska &d) {
    const Len w = d.OTOC ? d.y : d.x, h = d.OTOC ? d.x : d.y;
    return {d.XD, d.YD, d.XD + w, d.YD + h};
}

// Checks one finished plan; returns the offending "ZŘ" rows count (kept apart).
void zkontroluj(const Zadani &z, const Optimalizator &o) {
    SCOPED_TRACE(z.popis);
    const auto &tab = o.tabule();
    const auto &des = o.desky();
    const Len k = z.nas.sirkaRezu;
    const Len okraj = z.nas.zarovnaniFormatu ? k : 0;
    int umistenych = 0, neumistenych = 0;
    for (size_t i = 0; i < des.size(); ++i) {
        const Deska &d = des[i];
        if (!d.ID) {
            ++neumistenych;
            // a piece that fits a full sheet in an allowed orientation is always placed
            const Tabule &t = tab.back();
            const Len ux = t.x - okraj, uy = t.y - okraj;
            const bool vejde = (d.x <= ux && d.y <= uy) || (!d.OV && d.y <= ux && d.x <= uy);
            EXPECT_FALSE(vejde) << "piece " << i << " fits but was not placed";
            continue;
        }
        ++umistenych;
        ASSERT_GE(d.tabule, 1);
        ASSERT_LE(d.tabule, static_cast<int>(tab.size()));
        const Tabule &t = tab[d.tabule - 1];
        EXPECT_TRUE(t.ID);
        if (d.OV) {
            EXPECT_FALSE(d.OTOC) << "grained piece turned";
        }
        const Obdelnik r = obdelnik(d);
        EXPECT_GE(r.x0, okraj) << "piece " << i;
        EXPECT_GE(r.y0, okraj) << "piece " << i;
        EXPECT_LE(r.x1, t.x) << "piece " << i;
        EXPECT_LE(r.y1, t.y) << "piece " << i;
        for (size_t j = i + 1; j < des.size(); ++j) {
            const Deska &e = des[j];
            if (!e.ID || e.tabule != d.tabule) continue;
            Obdelnik a = r, b = obdelnik(e);
            // kerf between any two pieces
            Obdelnik ak{a.x0, a.y0, a.x1 + k, a.y1 + k}, bk{b.x0, b.y0, b.x1 + k, b.y1 + k};
            EXPECT_FALSE(prekryv(ak, b) || prekryv(bk, a)) << "pieces " << i << " and " << j;
        }
    }
    EXPECT_EQ(umistenych + neumistenych, static_cast<int>(z.desky.size()));
    // a sheet is used exactly when it holds a piece
    for (const Tabule &t : tab) {
        bool ma = false;
        for (const Deska &d : des) ma = ma || (d.ID && d.tabule == t.CT);
        EXPECT_EQ(t.ID, ma) << "sheet " << t.CT;
    }
    // Every remainder of positive size may be drawn, exported or booked as an offcut:
    // inside the sheet and free of pieces.
    for (const Zbytek &zb : o.zbytky()) {
        if (zb.smazan || zb.sz[0] <= 0 || zb.sz[1] <= 0) continue;
        const Tabule &t = tab[zb.CT - 1];
        const Obdelnik r{zb.at[0], zb.at[1], zb.at[0] + zb.sz[0], zb.at[1] + zb.sz[1]};
        EXPECT_GE(r.x0, 0);
        EXPECT_GE(r.y0, 0);
        EXPECT_LE(r.x1, t.x);
        EXPECT_LE(r.y1, t.y);
        for (const Deska &d : des)
            if (d.ID && d.tabule == zb.CT) {
                EXPECT_FALSE(prekryv(r, obdelnik(d)))
                    << oznaceniZbytku(zb.druh) << " " << zb.Rada << "/" << zb.cislo << " at "
                    << zb.at[0] << "," << zb.at[1] << " size " << zb.sz[0] << "x" << zb.sz[1];
            }
    }
    // cut counts: every used sheet has its start value at least
    for (const Tabule &t : tab)
        if (t.ID) {
            EXPECT_GE(o.pocetRezu().at(t.CT), z.nas.zarovnaniFormatu ? 2 : 0);
        }
}

}  // namespace

TEST(VlastnostiPlanu, NahodneZakazky) {
    std::mt19937 g(20261214);
    for (int i = 0; i < 2000; ++i) {
        Zadani z = nahodneZadani(g);
        for (Rezim r : {Rezim::Podelne, Rezim::Pricne, Rezim::Kombinovane}) {
            Optimalizator o(z.tabule, z.desky, z.nas);
            o.spust(r);
            zkontroluj(z, o);
            if (HasFailure()) return;
        }
    }
}

// Reusing equal trials within a lookahead pass changes nothing.
TEST(VlastnostiPlanu, ZnovupouzitiZkousekNemeniVysledek) {
    std::mt19937 g(77);
    for (int i = 0; i < 300; ++i) {
        Zadani z = nahodneZadani(g);
        for (Rezim r : {Rezim::Podelne, Rezim::Pricne, Rezim::Kombinovane}) {
            Nastaveni bez = z.nas;
            bez.pamet = false;
            Optimalizator a(z.tabule, z.desky, z.nas), b(z.tabule, z.desky, bez);
            a.spust(r);
            b.spust(r);
            SCOPED_TRACE(z.popis);
            ASSERT_EQ(a.desky().size(), b.desky().size());
            for (size_t j = 0; j < a.desky().size(); ++j) {
                const Deska &p = a.desky()[j], &q = b.desky()[j];
                ASSERT_EQ(p.ID, q.ID) << j;
                ASSERT_EQ(p.tabule, q.tabule) << j;
                ASSERT_EQ(p.XD, q.XD) << j;
                ASSERT_EQ(p.YD, q.YD) << j;
                ASSERT_EQ(p.OTOC, q.OTOC) << j;
            }
            ASSERT_EQ(a.zbytky().size(), b.zbytky().size());
            ASSERT_EQ(a.pocetRezu(), b.pocetRezu());
        }
    }
}

// Without grain marks the column mode is the row mode mirrored in the main diagonal.
TEST(VlastnostiPlanu, SloupcovyRezimJeZrcadlemRadoveho) {
    std::mt19937 g(4242);
    for (int i = 0; i < 300; ++i) {
        Zadani z = nahodneZadani(g, false);
        // grained pieces on a plain format still keep their orientation in both modes
        for (Deska &d : z.desky) d.OV = (d.x + d.y) % 3 == 0;
        Zadani m = z;
        for (Tabule &t : m.tabule) std::swap(t.x, t.y);
        for (Deska &d : m.desky) std::swap(d.x, d.y);
        Optimalizator sloupce(z.tabule, z.desky, z.nas), rady(m.tabule, m.desky, m.nas);
        sloupce.spust(Rezim::Pricne);
        rady.spust(Rezim::Podelne);
        SCOPED_TRACE(z.popis);
        for (size_t j = 0; j < z.desky.size(); ++j) {
            const Deska &p = sloupce.desky()[j], &q = rady.desky()[j];
            ASSERT_EQ(p.ID, q.ID) << j;
            ASSERT_EQ(p.tabule, q.tabule) << j;
            ASSERT_EQ(p.XD, q.YD) << j;
            ASSERT_EQ(p.YD, q.XD) << j;
            ASSERT_EQ(p.OTOC, q.OTOC) << j;
        }
        ASSERT_EQ(sloupce.zbytky().size(), rady.zbytky().size());
        for (size_t j = 0; j < sloupce.zbytky().size(); ++j) {
            const Zbytek &p = sloupce.zbytky()[j], &q = rady.zbytky()[j];
            ASSERT_EQ(p.druh, q.druh);
            ASSERT_EQ(p.CT, q.CT);
            ASSERT_EQ(p.Rada, q.Rada);
            ASSERT_EQ(p.cislo, q.cislo);
            ASSERT_EQ(p.ID, q.ID);
            ASSERT_EQ(p.smazan, q.smazan);
            ASSERT_EQ(p.sz[0], q.sz[1]);
            ASSERT_EQ(p.sz[1], q.sz[0]);
            ASSERT_EQ(p.at[0], q.at[1]);
            ASSERT_EQ(p.at[1], q.at[0]);
        }
        ASSERT_EQ(sloupce.pocetRezu(), rady.pocetRezu());
    }
}

// The trials of a lookahead pass run on several threads when there are many: the plans
// are the same on any number of threads, and with or without the reuse of trials.
TEST(VlastnostiPlanu, VlaknaNemeniVysledek) {
    std::mt19937 g(5150);
    for (int i = 0; i < 5; ++i) {
        Zadani z = nahodneZadani(g);
        // many different sizes, so that the passes are large enough to be shared out
        z.desky.clear();
        for (int j = 0; j < 250; ++j) {
            Deska d;
            d.x = std::uniform_int_distribution<int>(300, 12000)(g);
            d.y = std::uniform_int_distribution<int>(300, 8000)(g);
            d.OV = z.nas.formatOV && j % 3 == 0;
            d.CDesky = 1 + j % 4;
            z.desky.push_back(d);
            if (j % 25 == 0) {  // and a twin of opposite grain
                d.OV = z.nas.formatOV && !d.OV;
                z.desky.push_back(d);
            }
        }
        SCOPED_TRACE(z.popis);
        for (Rezim r : {Rezim::Podelne, Rezim::Pricne, Rezim::Kombinovane}) {
            Nastaveni jedno = z.nas, vic = z.nas, bezPameti = z.nas;
            jedno.vlakna = 1;
            vic.vlakna = 3;
            bezPameti.vlakna = 4;
            bezPameti.pamet = false;
            vic.vzdySdilet = bezPameti.vzdySdilet = true;
            Optimalizator a(z.tabule, z.desky, jedno), b(z.tabule, z.desky, vic), c(z.tabule, z.desky, bezPameti);
            for (Optimalizator *o : {&a, &b, &c}) o->spust(r);
            for (const Optimalizator *o : {&b, &c}) {
                ASSERT_EQ(a.pocetRezu(), o->pocetRezu());
                for (size_t j = 0; j < z.desky.size(); ++j) {
                    const Deska &p = a.desky()[j], &q = o->desky()[j];
                    ASSERT_EQ(p.ID, q.ID) << j;
                    ASSERT_EQ(p.tabule, q.tabule) << j;
                    ASSERT_EQ(p.XD, q.XD) << j;
                    ASSERT_EQ(p.YD, q.YD) << j;
                    ASSERT_EQ(p.OTOC, q.OTOC) << j;
                    for (int m = 0; m < 2; ++m) {
                        ASSERT_EQ(p.plocha[m], q.plocha[m]) << j;
                        ASSERT_EQ(p.plochaBOV[m], q.plochaBOV[m]) << j;
                        ASSERT_EQ(p.suma[m], q.suma[m]) << j;
                        ASSERT_EQ(p.sumaBOV[m], q.sumaBOV[m]) << j;
                    }
                    ASSERT_EQ(p.PVT, q.PVT) << j;
                    ASSERT_EQ(p.PD, q.PD) << j;
                }
                ASSERT_EQ(a.zbytky().size(), o->zbytky().size());
                for (size_t j = 0; j < a.zbytky().size(); ++j) {
                    const Zbytek &p = a.zbytky()[j], &q = o->zbytky()[j];
                    ASSERT_TRUE(p.druh == q.druh && p.CT == q.CT && p.Rada == q.Rada && p.cislo == q.cislo &&
                                p.ID == q.ID && p.smazan == q.smazan && p.sz[0] == q.sz[0] && p.sz[1] == q.sz[1] &&
                                p.at[0] == q.at[0] && p.at[1] == q.at[1])
                        << j;
                }
            }
        }
    }
}
