// Arbitrary bytes through the file decoding and the import: nothing may crash, a stop
// must leave both tables as they were, every row written must be a whole board, and a
// cut plan runs on what was imported.
#include "cutplan/cutplan_command.h"
#include "cutplan/cutplan_state.h"
#include "orders/data_model.h"
#include "orders/import.h"
#include "store/settings.h"
#include "support/fixture.h"

#include <QLocale>
#include <random>

namespace {

class ImportFuzzTest : public testsupport::ProgramFolder {
protected:
    void SetUp() override {
        ProgramFolder::SetUp();
        // Many small commits: no waiting for the disk in this test.
        store::HlavniDatabaze.exec(QStringLiteral("PRAGMA synchronous = OFF"));
        cutplan::nastavVyzvu([] {});
    }
    void TearDown() override {
        cutplan::nastavVyzvu({});
        ProgramFolder::TearDown();
    }

    void pripravZakazku(bool sFormatem) {
        auto &d = store::HlavniDatabaze;
        db::Transaction t(d);
        orders::model::SmazZakazku(QStringLiteral("Z"), d);
        orders::model::NovaZakazka(QStringLiteral("Z"), QString(), d);
        orders::model::NovaSestava(QStringLiteral("Z"), {QStringLiteral("S"), QString(), 1, 0});
        if (sFormatem) {
            orders::model::Material f;
            f.material = QStringLiteral("DTD");
            f.pouziti = QStringLiteral("format");
            f.rozmerX = 2800;
            f.rozmerY = 2070;
            formatId_ = orders::model::PridejMaterial(QStringLiteral("Z"), f);
        }
        t.commit();
    }

    QStringList obsah() {
        QStringList v;
        for (const char *tabulka : {"Zakazky", "ZakazkyMaterialy"}) {
            db::Recordset rs = store::HlavniDatabaze.query(
                QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(QLatin1String(tabulka)));
            for (; !rs.eof(); rs.moveNext()) {
                QStringList r;
                for (int c = 0; c < rs.columns().size(); ++c) r << rs.value(c).toString();
                v << r.join(QLatin1Char('|'));
            }
        }
        return v;
    }

    // Every row of the assembly is its header row (alone) or a whole imported board.
    void overRadky(int ocekavanychDesek) {
        auto &d = store::HlavniDatabaze;
        db::Recordset rs = d.query(QStringLiteral("SELECT * FROM Zakazky WHERE Zakazka = 'Z'"));
        if (ocekavanychDesek == 0) {
            ASSERT_EQ(rs.count(), 1);
            EXPECT_EQ(rs.text(QStringLiteral("Oznaceni")), QString());
            EXPECT_EQ(rs.integer(QStringLiteral("IDFormat")), 0);
            return;
        }
        ASSERT_EQ(rs.count(), ocekavanychDesek);
        const qint64 format =
            d.scalar(QStringLiteral("SELECT ID FROM ZakazkyMaterialy WHERE pouziti = 'format'")).toLongLong();
        for (; !rs.eof(); rs.moveNext()) {
            EXPECT_FALSE(rs.text(QStringLiteral("Oznaceni")).isEmpty());
            // Bytes spliced in as NUL or ESC are no part of a stored name.
            for (const QChar c : rs.text(QStringLiteral("Oznaceni")))
                EXPECT_FALSE(c.unicode() < 0x20 || (c.unicode() >= 0x7f && c.unicode() <= 0x9f)) << int(c.unicode());
            EXPECT_EQ(rs.text(QStringLiteral("Sestava")), QStringLiteral("S"));
            EXPECT_EQ(rs.integer(QStringLiteral("IDFormat")), format);
            EXPECT_TRUE(rs.flag(QStringLiteral("OV")));
            EXPECT_GT(rs.number(QStringLiteral("x")), 0);
            EXPECT_GT(rs.number(QStringLiteral("y")), 0);
            EXPECT_TRUE(std::isfinite(rs.number(QStringLiteral("x"))) && std::isfinite(rs.number(QStringLiteral("y"))));
            EXPECT_LE(rs.number(QStringLiteral("x")), 100000);
            EXPECT_LE(rs.number(QStringLiteral("y")), 100000);
            const double pocet = rs.number(QStringLiteral("Pocet"));
            EXPECT_TRUE(pocet >= 1 && pocet <= 32767 && pocet == std::floor(pocet)) << pocet;
            EXPECT_GT(rs.number(QStringLiteral("cas")), 0);
            for (const char *h : {"IDHX1", "IDHX2", "IDHY1", "IDHY2"}) {
                const qint64 id = rs.integer(QLatin1String(h));
                if (id == 0) continue;
                EXPECT_TRUE(d.scalar(QStringLiteral("SELECT 1 FROM ZakazkyMaterialy WHERE Zakazka = 'Z' AND ID = ? "
                                                    "AND pouziti = 'hrana'"),
                                     {id})
                                .isValid());
            }
        }
        // Names stay unique within the assembly, as the database compares them.
        EXPECT_EQ(d.scalar(QStringLiteral("SELECT count(*) FROM (SELECT DISTINCT Oznaceni COLLATE CZ FROM Zakazky "
                                          "WHERE Zakazka = 'Z' COLLATE CZ)"))
                      .toInt(),
                  ocekavanychDesek);
    }

    // The run takes every imported board: a plan is shown and no row is refused.
    void narezovyPlan() {
        messages_.clear();
        cutplan::PrerusitOptimalizaci = 0;
        bool zobrazeno = false;
        cutplan::ZobrazeniNarezovehoPlanu = [&](const QString &, const cutplan::ZadaniNP &) { zobrazeno = true; };
        cutplan::ZpracovaniNarezovehoPlanu({QStringLiteral("Z"), formatId_, cutplan::Rezim::Podelne});
        cutplan::ZobrazeniNarezovehoPlanu = nullptr;
        EXPECT_TRUE(zobrazeno) << messages_.texts().join(QLatin1Char('\n')).toStdString();
        for (const QString &zprava : messages_.texts())
            EXPECT_FALSE(zprava.contains(QStringLiteral("mimo rozsah"))) << zprava.toStdString();
        store::PracovniDatabaze.close();
    }
    qint64 formatId_ = 0;
};

// Lines of fields that reach the parser's corners, with raw bytes spliced in.
QByteArray nahodnyText(std::mt19937 &rng) {
    static const char *const pole[] = {
        "", " ", "0", "1", "2", "3", "-1", "01", "12", "1200", "450", "2,5", "0,5", ".5", "32767", "32768", "-32769",
        "99999999999", "12345678901234567890", "1e3", "1e300", "1e400", "inf", "nan", "1200 mm", " 12", "bok",
        "deska 1", "x", "hrana", "b\xc4\x9bh", "\xe1\x9e", "\xef\xbb\xbf" "a", "'", "\"", "%", "\\", "_"};
    static const char *const konce[] = {"\r\n", "\n", "\r", ""};
    auto cislo = [&rng](int od, int po) { return std::uniform_int_distribution<int>(od, po)(rng); };
    QByteArray text;
    const int radku = cislo(0, 4);
    for (int r = 0; r < radku; ++r) {
        const int poli = cislo(0, 3) ? cislo(4, 8) : cislo(0, 10);
        for (int k = 0; k < poli; ++k) {
            if (k > 0) text += cislo(0, 3) ? ";" : "\t";
            // Sizes, counts and edges are mostly small numbers, so that many lines pass.
            text += (k >= 1 && k <= 7 && cislo(0, 9)) ? pole[cislo(2, 11)] : pole[cislo(0, int(std::size(pole)) - 1)];
        }
        text += konce[cislo(0, r + 1 == radku ? 3 : 2)];
    }
    for (int i = cislo(0, 3) == 0 ? cislo(1, 4) : 0; i > 0; --i)
        text.insert(cislo(0, int(text.size())), char(cislo(0, 255)));
    return text;
}

TEST_F(ImportFuzzTest, ArbitraryBytesNeverCrashAndNeverLeaveAPartialRow) {
    std::mt19937 rng(20240611);
    int zastaveno = 0, sDeskami = 0;
    for (int kolo = 0; kolo < 600; ++kolo) {
        const bool sFormatem = kolo % 5 != 0;
        pripravZakazku(sFormatem);
        nastaveni::ZapisNastaveni(QStringLiteral("Setting"), QStringLiteral("Jednotky"), QString::number(kolo % 5));
        const QByteArray bajty = nahodnyText(rng);
        SCOPED_TRACE(bajty.toPercentEncoding().toStdString());

        const QString nahrany = orders::import::TextSouboru(bajty);
        EXPECT_TRUE(nahrany.isEmpty() || nahrany.endsWith(QLatin1Char('\n')));
        const QString text = kolo % 2 ? nahrany : orders::import::DekodujSoubor(bajty);

        const QStringList pred = obsah();
        const auto v = orders::import::ImportujDesky(text, QStringLiteral("Z"), QStringLiteral("S"),
                                                     store::HlavniDatabaze,
                                                     kolo % 3 ? QLocale(QLocale::Czech) : QLocale::c());
        if (!v.dokonceno) {
            ++zastaveno;
            EXPECT_EQ(obsah(), pred);
            continue;
        }
        if (v.desek > 0) ++sDeskami;
        overRadky(v.desek);
        // A plan for a sample of the imports: the engine takes a while on thousands of pieces.
        if (v.desek > 0 && sDeskami % 10 == 1) narezovyPlan();
        EXPECT_EQ(store::HlavniDatabaze
                      .scalar(QStringLiteral("SELECT count(*) FROM ZakazkyMaterialy WHERE pouziti = 'hrana'"))
                      .toInt(),
                  v.novychHran);
        if (HasFailure()) break;
    }
    // The generator reaches both ways out of the import.
    EXPECT_GT(zastaveno, 50) << sDeskami;
    EXPECT_GT(sDeskami, 50) << zastaveno;
}

}  // namespace
