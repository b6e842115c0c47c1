// The order prices in the status bar, refreshed by a click in the tree.
#include "orders/data_model.h"
#include "pricing/ceny_zakazky.h"
#include "store/paths.h"
#include "store/settings.h"
#include "window_fixture.h"

#include <QCryptographicHash>
#include <QFile>
#include <QLabel>

namespace {

using testsupport::MainWindowTest;

// A row of the data: an assembly of an order with at most one item (none when pocet is 0).
struct Radek {
    // Names the order; rows that share it are written as one order, and the first row that names
    // it sets its place in the tree.
    const char *zakazka;
    const char *sestava;
    // Written as the assembly's piece count only by the first row of an order and assembly pair,
    // because later rows with the same pair skip sestava().
    int kusu = 1;
    double cena = 0;  // accessory's unit price
    double pocet = 0;
    qint64 idFormat = 1;  // above 1: a board of that format, 600 x 400 mm
};

// One parameter case: the rows to write, the VAT and currency settings to store, the node to
// press, and the texts panels 2 and 3 must then show.
struct Pripad {
    const char *nazev;
    std::vector<Radek> data;
    const char *dph;  // Setting2/DPH
    const char *mena;  // Setting2/Mena
    const char *zakazka;
    const char *sestava;  // "": the order node
    const char *panel2;
    const char *panel3;
};

// gtest finds this overload by argument lookup, so a failing case prints its name rather than the
// struct's bytes.
void PrintTo(const Pripad &p, std::ostream *os) { *os << p.nazev; }

// Worked examples: 1000 at 19 % gives 1190 on both panels; 100.25 at 20 % gives 120.3, shown as
// "120,3"; 3 pieces of 100 give 300 for the order but 100 for one piece on panel 3; in
// TwoOrdersWithAnAssemblyOfOneName order B totals 50 + 7 = 57 and its S1 shows 50, not A's 10.
const Pripad kPripady[] = {
    {"Vat19OnAThousand", {{"A", "S1", 1, 1000, 1}}, "19", "Kč", "A", "S1", "1190 Kč", "1190 Kč"},
    {"DecimalCommaWithoutTrailingZeroAndOrderNodeLeavesPanel3Empty", {{"A", "S1", 1, 100.25, 1}}, "20", "Kč", "A",
     "", "120,3 Kč", ""},
    {"OrderCountsEveryPiecePanel3OnePiece", {{"A", "S1", 3, 100, 1}}, "0", "Kč", "A", "S1", "300 Kč", "100 Kč"},
    {"AssemblyWithoutItems", {{"A", "S1", 1, 100, 1}, {"A", "S2", 2}}, "0", "Kč", "A", "S2", "100 Kč", "0 Kč"},
    {"OrderWithoutPricedLines", {{"A", "S1", 1}}, "19", "Kč", "A", "", "0 Kč", ""},
    {"VatMissing", {{"A", "S1", 1, 100, 1}}, "", "Kč", "A", "S1", "100 Kč", "100 Kč"},
    {"VatNotANumber", {{"A", "S1", 1, 100, 1}}, "abc", "Kč", "A", "S1", "100 Kč", "100 Kč"},
    {"CurrencyMissing", {{"A", "S1", 1, 100, 1}}, "0", "", "A", "S1", "100 ", "100 "},
    {"TwoOrdersWithAnAssemblyOfOneName", {{"A", "S1", 1, 10, 1}, {"B", "S1", 1, 50, 1}, {"B", "S2", 1, 7, 1}}, "0",
     "Kč", "B", "S1", "57 Kč", "50 Kč"},
    {"BoardWithoutItsFormatShowsNoPrice", {{"A", "S1", 1, 100, 1}, {"A", "S2", 1, 0, 1, 999}}, "19", "Kč", "A",
     "S1", "", ""},
};

class StatusPrices : public MainWindowTest, public ::testing::WithParamInterface<Pripad> {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // The Czech locale makes the expected texts use a decimal comma; puvodni_ was built from
        // the default locale before this line, and TearDown puts it back.
        QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
    }
    void TearDown() override {
        QLocale::setDefault(puvodni_);
        MainWindowTest::TearDown();
    }
    // Each order gets a creation time one step later than the one before, in the order it first
    // appears, and each order and assembly is written once.
    void zapis(const std::vector<Radek> &data) {
        QStringList zakazky, sestavy;
        for (const Radek &r : data) {
            const QString z = QString::fromUtf8(r.zakazka), s = QString::fromUtf8(r.sestava);
            if (!zakazky.contains(z)) {
                zakazka(z, {}, QStringLiteral("2024-01-0%1 08:00:00").arg(zakazky.size() + 1));
                zakazky << z;
            }
            // The key joins order and assembly, so the same assembly name in two orders is written
            // for each of them.
            if (!sestavy.contains(z + '/' + s)) {
                sestava(z, s, r.kusu, {});
                sestavy << z + '/' + s;
            }
            // A row with pocet 0 only makes sure its order and assembly exist, giving an assembly
            // without items.
            if (r.pocet == 0) continue;
            orders::model::Polozka p;
            p.oznaceni = QStringLiteral("P");
            p.idFormat = r.idFormat;
            // Every item is a 600 x 400 mm piece; only idFormat decides whether it counts as a
            // board of a format.
            p.x = 600;
            p.y = 400;
            p.pocet = r.pocet;
            p.cena = r.cena;
            p.jednotka = QStringLiteral("ks");
            // ASSERT_GT inside a helper returns only from zapis; the failure is still recorded,
            // but the test body goes on.
            ASSERT_GT(orders::model::NovaPolozka(z, s, p), 0);
        }
    }
    // A SHA-256 of the main data file, taken before and after the press, shows whether the press
    // wrote to it.
    QByteArray otiskHlavniDatabaze() {
        QFile f(path(store::kHlavni));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    }
    QLocale puvodni_;
};

TEST_P(StatusPrices, PanelsShowThePricesOfTheSelection) {
    const Pripad &p = GetParam();
    zapis(p.data);
    // VatMissing and VatNotANumber store "" and "abc" as they are; their cases expect the price
    // without VAT.
    nastaveni::ZapisNastaveni(QStringLiteral("Setting2"), QStringLiteral("DPH"), QString::fromUtf8(p.dph));
    nastaveni::ZapisNastaveni(QStringLiteral("Setting2"), QStringLiteral("Mena"), QString::fromUtf8(p.mena));
    auto &w = okno();
    // Points the window's price step at the real pricing code, so the press fills the panels
    // through ZobrazCenyZakazky.
    w.zobrazCeny = [] { pricing::ZobrazCenyZakazky(); };
    // Taken after every setup write, so only the press itself can change the fingerprint.
    const QByteArray pred = otiskHlavniDatabaze();
    stiskni(uzel(QString::fromUtf8(p.zakazka), QString::fromUtf8(p.sestava)));
    EXPECT_EQ(w.panel(2)->text(), QString::fromUtf8(p.panel2));
    EXPECT_EQ(w.panel(3)->text(), QString::fromUtf8(p.panel3));
    // Showing the prices must raise no message, create no working copy and leave the main data
    // byte for byte as it was.
    EXPECT_TRUE(messages_.messages().empty());
    EXPECT_FALSE(QFile::exists(path(store::kPracovni))) << "no working copy";
    EXPECT_EQ(otiskHlavniDatabaze(), pred);
}

// gtest uses this callback's return value as each case's name, so nazev must be unique and contain
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Pripady, StatusPrices, ::testing::ValuesIn(kPripady),
                         [](const auto &info) { return std::string(info.param.nazev); });

// Selecting the order node after an assembly empties panel 3 and keeps the order's price.
TEST_F(MainWindowTest, OrderNodeAfterAnAssemblyEmptiesPanel3) {
    zakazka("A", {}, "2024-01-01 08:00:00");
    // Two pieces of an assembly whose one item costs 100 at 0 % VAT: panel 3 shows 100 for one
    // piece, and the order's panel 2 shows 200.
    sestava("A", "S1", 2, {});
    orders::model::Polozka p;
    p.oznaceni = QStringLiteral("Pant");
    p.cena = 100;
    p.pocet = 1;
    ASSERT_GT(orders::model::NovaPolozka("A", "S1", p), 0);
    nastaveni::ZapisNastaveni(QStringLiteral("Setting2"), QStringLiteral("DPH"), QStringLiteral("0"));
    auto &w = okno();
    w.zobrazCeny = [] { pricing::ZobrazCenyZakazky(); };
    stiskni(uzel("A", "S1"));
    EXPECT_EQ(w.panel(3)->text(), QStringLiteral("100 Kč"));
    stiskni(uzel("A"));
    EXPECT_EQ(w.panel(2)->text(), QStringLiteral("200 Kč"));
    EXPECT_EQ(w.panel(3)->text(), QString());
}

// The cases expect at most two decimals, rounded (2.675 to "2,68", 0.004 to "0"), with no trailing
// zeros, no digit grouping and a minus sign kept.
TEST(TextCenyVRadku, ShortestNumberAndTheCurrency) {
    const struct {
        double cena;
        const char *text;
    } pripady[] = {{1190, "1190 Kč"}, {1234.5, "1234,5 Kč"}, {120.30, "120,3 Kč"}, {0, "0 Kč"},
                   {0.004, "0 Kč"},   {2.675, "2,68 Kč"},   {-5.5, "-5,5 Kč"},   {1234567.891, "1234567,89 Kč"}};
    for (const auto &p : pripady)
        EXPECT_EQ(pricing::TextCenyVRadku(p.cena, QStringLiteral("Kč"), QLocale(QLocale::Czech)), QString::fromUtf8(p.text)) << p.cena;
}

}  // namespace
