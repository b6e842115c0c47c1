// The work of numbering the used sheets and of composing the plan grows with the sheets of
// the plan, not with their square: counted as the engine's work (its virtual-machine
// steps on every database the steps read), not timed.
#include "cutplan/soupisy.h"
#include "cutplan_output/vykresleni_np.h"

#include "plan_fixture.h"
#include "support/prace_databaze.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

using namespace plantest;

namespace {

class RustPlanu : public PlanFixture {
protected:
    void SetUp() override {
        PlanFixture::SetUp();
        format(kFormat, QStringLiteral("DTD 18 dub"), 2800, 2070);
        hrana(11, QStringLiteral("ABS bílá"), 0x0000FF);
        hrana(12, QStringLiteral("ABS buk"), 0x00FF00);
    }

    // A finished run in a fresh working copy: a pool of 1000 sheets of which every other
    // one, up to `tabuli`, got four pieces and left three remainders.
    void behSTabulemi(int tabuli) {
        kopie();
        db::Transaction t(store::PracovniDatabaze);
        for (int ct = 1; ct <= 1000; ++ct) {
            const bool pouzita = ct % 2 == 0 && ct / 2 <= tabuli;
            store::PracovniDatabaze.exec("INSERT INTO SoupisTabuli (CT, Material, x, y, ID) VALUES (?, 'DTD', 28000, "
                                         "20700, ?)",
                                         {ct, pouzita ? 1 : 0});
            if (!pouzita) continue;
            for (int i = 0; i < 4; ++i)
                deska({.tabule = ct, .XD = 0, .YD = 5040 * i, .x = 10000, .y = 5000,
                       .oznaceni = QStringLiteral("Bok %1").arg(i), .hx1 = i % 2 ? 11 : 0, .hy2 = 12});
            zbytek(ct, QStringLiteral("ZT"), 17960, 20700, 10040, 0);
            zbytek(ct, QStringLiteral("ZŘ"), 5000, 1000, 5000, 0);
            zbytek(ct, QStringLiteral("KZ"), 10000, 500, 0, 20160);
        }
        t.commit();
    }

    // Steps on the working copy, the main data and the price list while `krok` runs.
    static qint64 prace(const std::function<void()> &krok) {
        testsupport::PraceDatabaze p(store::PracovniDatabaze), h(store::HlavniDatabaze), c(store::DatabazeCeniku);
        krok();
        return p.kroku() + h.kroku() + c.kroku();
    }
};

TEST_F(RustPlanu, NumberingAndComposingCostTheSameForEverySheetFromFiftyToFiveHundred) {
    for (const char *naStranu : {"1", "2", "4"}) {
        SCOPED_TRACE(naStranu);
        nastav("Setting2", "VykresleniTabule", QLatin1String(naStranu));
        struct Prace {
            double cislovani, slozeni;
        };
        auto naTabuli = [&](int tabuli) {
            behSTabulemi(tabuli);
            Prace p;
            p.cislovani = double(prace([] { cutplan::PrecislovaniTabuli(); })) / tabuli;
            pg::Document doc;
            np::PlanNP plan;
            plan.zakazka = kZakazka;
            plan.idFormat = kFormat;
            p.slozeni = double(prace([&] { EXPECT_TRUE(np::VykresleniNP(doc, plan)); })) / tabuli;
            EXPECT_EQ(doc.pageCount(), (tabuli + std::atoi(naStranu) - 1) / std::atoi(naStranu));
            return p;
        };
        const Prace padesat = naTabuli(50), petSet = naTabuli(500);
        // Ten times the sheets, ten times the work; a look at every piece or remainder of the
        // plan for each sheet would make each sheet ten times dearer.
        EXPECT_LT(petSet.cislovani, 1.5 * padesat.cislovani) << padesat.cislovani << " steps a sheet at 50 sheets";
        EXPECT_LT(petSet.slozeni, 1.5 * padesat.slozeni) << padesat.slozeni << " steps a sheet at 50 sheets";
    }
}

}  // namespace
