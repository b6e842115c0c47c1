/*
 * Tests for the jednotky module, which turns millimetres, counts and prices into display texts in
 * the unit chosen by the Jednotky setting and turns typed text back into millimetres. Each
 * UnitsTest case first stores a unit code through the settings store, and the functions read the
 * code when they are called; most take the QLocale whose decimal symbol they use. Text that is no
 * number, in functions that parse it, throws ChybaPrevodu rather than giving 0. runKeyCases drives
 * the two key filters for numeric QLineEdit boxes from one KeyCase table, checking whether the key
 * passes, what it becomes and what the box holds afterwards.
 */
#include "store/units.h"

#include "store/settings.h"
#include "support/fixture.h"

#include <QLineEdit>

using namespace jednotky;

namespace {

// The two decimal symbols of the cases: Czech with a comma, US English with a point.
const QLocale kCarka(QLocale::Czech, QLocale::CzechRepublic);
const QLocale kTecka(QLocale::English, QLocale::UnitedStates);
const int kChybi = -100;  // the Jednotky setting left empty

class UnitsTest : public testsupport::ProgramFolder {
protected:
    // kChybi stores an empty text, so the key exists but holds no number. Any other code is stored
    // as decimal text, unknown codes included.
    static void jednotky(int kod) {
        nastaveni::ZapisNastaveni("Setting", "Jednotky", kod == kChybi ? QString() : QString::number(kod));
    }
};

// The leading number is rounded, not cut: "2.6" gives 3. Empty text or a word gives 0, and an
// unknown code such as 7 is kept.
TEST_F(UnitsTest, UnitCodeReadsTheLeadingNumber) {
    const std::pair<const char *, int> cases[] = {{"", 0}, {"3", 3}, {"4", 4}, {"2.6", 3}, {"abc", 0}, {"7", 7}};
    for (const auto &[text, kod] : cases) {
        nastaveni::ZapisNastaveni("Setting", "Jednotky", text);
        EXPECT_EQ(KodJednotek(), kod) << text;
    }
}

// Codes 1 to 4 divide by 10, 100, 1000 and 25.4. Code 4 shows three decimals: 1234.5 / 25.4 =
// 48.6023… gives "48,602 \"". An empty setting shows millimetres, an unknown code the bare number
// without a unit, and no group separator is used even for 1234567.5. PrevedDelku gives the same
// number without text.
TEST_F(UnitsTest, LengthsToTheDisplayUnit) {
    struct Case { int kod; double mm; const QLocale *loc; const char *text; double value; };
    const Case cases[] = {
        {0, 1234.5, &kCarka, "1234,5 mm", 1234.5},
        {1, 1234.5, &kCarka, "123,45 cm", 123.45},
        {2, 1234.5, &kCarka, "12,345 dm", 12.345},
        {3, 2070, &kCarka, "2,07 m", 2.07},
        {4, 1234.5, &kCarka, "48,602 \"", 48.602},
        {4, 25.4, &kCarka, "1 \"", 1},
        {0, 0, &kCarka, "0 mm", 0},
        {kChybi, 18, &kCarka, "18 mm", 18},
        {7, 1234.5, &kCarka, "1234,5", 1234.5},
        {-1, 2800, &kCarka, "2800", 2800},
        {1, 1234.5, &kTecka, "123.45 cm", 123.45},
        {0, 1234567.5, &kTecka, "1234567.5 mm", 1234567.5},  // no group separator
        {0, 1234567, &kCarka, "1234567 mm", 1234567},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kod);
        jednotky(c.kod);
        EXPECT_EQ(FormatujDelku(c.mm, *c.loc), QString::fromUtf8(c.text));
        EXPECT_DOUBLE_EQ(PrevedDelku(c.mm), c.value);
    }
    jednotky(1);
    // The name comes first, then both sizes in brackets in the current unit: 2800 mm under
    // centimetres is 280 cm.
    EXPECT_EQ(TextFormatu(QStringLiteral("DTD Buk"), 2800, 2070, kCarka), QStringLiteral("DTD Buk (280 cm x 207 cm)"));
    jednotky(0);
    EXPECT_EQ(TextFormatu(QStringLiteral("DTD"), 2800, 2070.5, kTecka), QStringLiteral("DTD (2800 mm x 2070.5 mm)"));
}

// A format's or board's text parts again into the name and the sizes it was written from,
// whatever brackets the name holds and in every unit; a text of no sizes is all name.
TEST_F(UnitsTest, AFormatTextPartsIntoItsNameAndSizes) {
    const struct {
        int kod;
        const char *jmeno;
    } slozene[] = {{0, "Bok"}, {0, "Police (horní)"}, {0, "x (y) ("}, {0, ""}, {1, "Dvířka (2 x)"}, {4, "Bok"}};
    for (const auto &c : slozene) {
        SCOPED_TRACE(c.jmeno);
        const QString jmeno = QString::fromUtf8(c.jmeno);
        // This overload takes the code directly. Splitting the result must give back exactly the
        // name, even one holding brackets or an empty one, and the rest of the text as the sizes.
        const QString text = TextFormatu(jmeno, 600, 400.5, c.kod, kCarka);
        EXPECT_EQ(CastiTextuFormatu(text), std::pair(jmeno, text.mid(jmeno.size())));
    }
    // A bare size bracket comes back as all name, while the text built from an empty name above
    // splits into an empty name and sizes, so the two texts differ. Sizes followed by more words
    // do not count as sizes.
    for (const char *t : {"Pant", "Bok (levý)", "(600 mm x 400 mm)", "Bok (600 mm x 400 mm) navíc"}) {
        EXPECT_EQ(CastiTextuFormatu(QString::fromUtf8(t)), std::pair(QString::fromUtf8(t), QString())) << t;
    }
}

// The typed number is multiplied back by the unit and rounded to a tenth, halves to the even
// tenth. An empty text gives 0. A unit after the number is allowed, and an unknown or empty code
// counts as millimetres, so "9 xx" gives 9.
TEST_F(UnitsTest, TypedLengthsBackToMillimetres) {
    struct Case { int kod; const char *text; const QLocale *loc; double mm; };
    const Case cases[] = {
        {0, "", &kCarka, 0},
        {3, "", &kCarka, 0},
        {0, "125", &kCarka, 125},
        {1, "12,5 cm", &kCarka, 125},
        {3, "0,25", &kCarka, 250},
        {2, "1,5 dm", &kCarka, 150},
        {4, "48,602 \"", &kCarka, 1234.5},  // 1234.4908 rounded to a tenth
        {4, "1,25", &kCarka, 31.8},         // 31.75: half to the even tenth
        {4, "1,5", &kCarka, 38.1},
        {1, "12.5", &kTecka, 125},
        {9, "9 xx", &kCarka, 9},
        {kChybi, "12,5", &kCarka, 12.5},
    };
    for (const Case &c : cases) {
        jednotky(c.kod);
        EXPECT_DOUBLE_EQ(PrevodNaMm(QString::fromUtf8(c.text), *c.loc), c.mm) << c.text;
    }
    // Texts that are no number are reported, never turned into 0.
    const std::pair<const char *, const QLocale *> failures[] = {
        {"12.5", &kCarka}, {"12,5", &kTecka}, {" 12", &kCarka}, {"abc", &kCarka},
        {"1,234", &kTecka}, {"1\u00a0234", &kCarka}, {"x12", &kCarka},
    };
    // Refused: the foreign decimal symbol, a leading blank, group separators in either locale and
    // a letter before the digits.
    jednotky(0);
    for (const auto &[text, loc] : failures) {
        // Each refused text must both throw and carry "není platné číslo" in the error text.
        try {
            PrevodNaMm(QString::fromUtf8(text), *loc);
            ADD_FAILURE() << "accepted " << text;
        } catch (const ChybaPrevodu &e) {
            EXPECT_TRUE(e.text().contains(QStringLiteral("není platné číslo"))) << text;
        }
    }
}

// Halves go to the even digit at the given decimals, on the value as written: 31.85 gives 31.8 and
// 0.0135 gives 0.014. Other values go to the nearest: 2.6 gives 3, and 48.6023622 gives 48.602.
TEST_F(UnitsTest, HalvesRoundToTheEvenDigit) {
    struct Case { double value; int decimals; double rounded; };
    const Case cases[] = {
        {2.5, 0, 2}, {3.5, 0, 4}, {-2.5, 0, -2}, {2.6, 0, 3}, {31.75, 1, 31.8}, {31.85, 1, 31.8},
        {48.6023622, 3, 48.602}, {0.0125, 3, 0.012}, {0.0135, 3, 0.014}, {1234.4908, 1, 1234.5},
    };
    for (const Case &c : cases) EXPECT_DOUBLE_EQ(ZaokrouhliNaSudou(c.value, c.decimals), c.rounded) << c.value;
}

// A figure of a message stays on one line: its groups of thousands are joined by a no-break
// space, whatever the locale groups with; the decimal symbol is the locale's.
TEST_F(UnitsTest, FiguresOfMessagesKeepTheirGroupsTogether) {
    // The C locale keeps the point for 0.1 where Czech gives "0,1". Its groups are still joined by
    // the no-break space, and 999 has no group at all.
    const QLocale c = QLocale::c();
    const struct {
        double value;
        const QLocale *loc;
        QString text;
    } cases[] = {
        {100000, &kCarka, QStringLiteral("100\u00a0000")},
        {100000, &c, QStringLiteral("100\u00a0000")},
        {32767, &kTecka, QStringLiteral("32\u00a0767")},
        {999, &kCarka, QStringLiteral("999")},
        {1000, &kCarka, QStringLiteral("1\u00a0000")},
        {0.1, &kCarka, QStringLiteral("0,1")},
        {0.1, &c, QStringLiteral("0.1")},
        {-1234567.5, &kCarka, QStringLiteral("-1\u00a0234\u00a0567,5")},
    };
    for (const auto &k : cases) EXPECT_EQ(TextCislaVeZprave(k.value, *k.loc), k.text) << k.value;
}

// Counts end in "ks" under codes 0 and 3 and "pcs" under code 4, with nothing after an unknown
// code and no grouping. CisloZPole takes the leading number text of a box: "350,00 Kč/m2" gives
// "350,00", and a leading blank gives an empty text.
TEST_F(UnitsTest, CountsAndStrippedBoxTexts) {
    struct Case { int kod; double count; const QLocale *loc; const char *text; };
    const Case cases[] = {
        {0, 3, &kCarka, "3 ks"}, {0, 2.5, &kCarka, "2,5 ks"}, {3, 2.5, &kTecka, "2.5 ks"},
        {4, 2.5, &kCarka, "2,5 pcs"}, {8, 3, &kCarka, "3"}, {0, 1000000, &kCarka, "1000000 ks"},
    };
    for (const Case &c : cases) {
        jednotky(c.kod);
        EXPECT_EQ(TextPoctu(c.count, *c.loc), QString::fromUtf8(c.text));
    }
    const std::pair<const char *, const char *> strips[] = {
        {"350,00 Kč/m2", "350,00"}, {"12", "12"}, {"", ""}, {" 5", ""}, {"48,602 \"", "48,602"},
    };
    for (const auto &[text, stripped] : strips) {
        QLineEdit box(QString::fromUtf8(text));
        EXPECT_EQ(CisloZPole(&box), QString::fromUtf8(stripped));
        EXPECT_EQ(box.text(), QString::fromUtf8(text));  // the box is not changed
    }
}

// Two decimals, the currency from Setting2/Mena, and metres whatever metric code is shown:
// millimetres and metres both give "/m2" and "/m". Code 4 gives feet, an unknown code a bare "/".
// Halves round up: 1,005 gives 1,01. Zero, negative or empty prices give an empty text.
TEST_F(UnitsTest, PricesWithCurrencyAndLabel) {
    struct Case { int kod; const char *price; const QLocale *loc; const char *area; const char *length; };
    const Case cases[] = {
        {0, "350", &kCarka, "350,00 Kč/m2", "350,00 Kč/m"},
        {0, "12,5", &kCarka, "12,50 Kč/m2", "12,50 Kč/m"},
        {3, "12,5", &kCarka, "12,50 Kč/m2", "12,50 Kč/m"},
        {4, "12,5", &kCarka, "12,50 Kč/ft2", "12,50 Kč/ft"},
        {9, "12,5", &kCarka, "12,50 Kč/", "12,50 Kč/"},
        {0, "12.5", &kTecka, "12.50 Kč/m2", "12.50 Kč/m"},
        {0, "1234567", &kCarka, "1234567,00 Kč/m2", "1234567,00 Kč/m"},
        {0, "0,004", &kCarka, "0,00 Kč/m2", "0,00 Kč/m"},
        {0, "1,005", &kCarka, "1,01 Kč/m2", "1,01 Kč/m"},
        {0, "0", &kCarka, "", ""},
        {0, "-5", &kCarka, "", ""},
        {0, "", &kCarka, "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.price);
        jednotky(c.kod);
        EXPECT_EQ(FormatujCenuZaPlochu(QString::fromUtf8(c.price), *c.loc), QString::fromUtf8(c.area));
        EXPECT_EQ(FormatujCenuZaDelku(QString::fromUtf8(c.price), *c.loc), QString::fromUtf8(c.length));
    }
    jednotky(0);
    EXPECT_THROW(FormatujCenuZaPlochu(QStringLiteral("12.5"), kCarka), ChybaPrevodu);
    EXPECT_THROW(FormatujCenuZaDelku(QStringLiteral("abc"), kCarka), ChybaPrevodu);
    // The currency is read when the price is formatted, so the new Mena shows at once.
    nastaveni::ZapisNastaveni("Setting2", "Mena", "EUR");
    EXPECT_EQ(FormatujCenuZaPlochu(QStringLiteral("7"), kCarka), QStringLiteral("7,00 EUR/m2"));
}

// The price times (1 + DPH/100), rounded to two decimals with halves away from zero: 10,5 × 1.19 =
// 12.495 gives 12,50, and 2,5 × 1.19 = 2.975 gives 2,98. An empty DPH adds nothing. A zero price
// gives "0,00" here, where the plain price gives an empty text.
TEST_F(UnitsTest, PriceWithVat) {
    struct Case { int kod; const char *dph; const char *price; const char *text; };
    const Case cases[] = {
        {0, "19", "100", "119,00 Kč/m2"}, {0, "19", "0", "0,00 Kč/m2"}, {0, "21", "10,5", "12,71 Kč/m2"},
        {4, "19", "100", "119,00 Kč/ft2"}, {0, "", "100", "100,00 Kč/m2"},
        // halves away from zero, wherever the binary product lies
        {0, "19", "10,5", "12,50 Kč/m2"}, {0, "19", "2,5", "2,98 Kč/m2"},
    };
    for (const Case &c : cases) {
        jednotky(c.kod);
        nastaveni::ZapisNastaveni("Setting2", "DPH", c.dph);
        EXPECT_EQ(FormatujCenuZaPlochuSDph(QString::fromUtf8(c.price), kCarka), QString::fromUtf8(c.text)) << c.price;
    }
    EXPECT_THROW(FormatujCenuZaPlochuSDph(QString(), kCarka), ChybaPrevodu);
    EXPECT_THROW(FormatujCenuZaPlochuSDph(QStringLiteral("x"), kCarka), ChybaPrevodu);
}

// The unit is added after a blank to the text as typed, which is not reformatted. Zero, negative
// or empty input gives an empty text, and an unknown code returns the number alone.
TEST_F(UnitsTest, UnitAppendedToTypedLengths) {
    struct Case { int kod; const char *text; const char *result; };
    const Case cases[] = {
        {0, "", ""}, {0, "0", ""}, {0, "-3", ""}, {0, "18", "18 mm"}, {1, "12,5", "12,5 cm"},
        {3, "0,25", "0,25 m"}, {4, "2", "2 \""}, {9, "18", "18"},
    };
    for (const Case &c : cases) {
        jednotky(c.kod);
        EXPECT_EQ(PridejJednotku(QString::fromUtf8(c.text), kCarka), QString::fromUtf8(c.result)) << c.text;
    }
    EXPECT_THROW(PridejJednotku(QStringLiteral("1.5"), kCarka), ChybaPrevodu);
    // Decimals per code: 1 for mm, 2 for cm, 3 for dm, 4 for m, 3 for inches and 0 for codes 5 and
    // -1. An empty setting counts as millimetres and gives 1.
    const std::pair<int, int> decimals[] = {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 3}, {5, 0}, {-1, 0}, {kChybi, 1}};
    for (const auto &[kod, n] : decimals) {
        jednotky(kod);
        EXPECT_EQ(PocetDesetinnychMist(), n) << kod;
    }
}

// One typed key against a box state: text, selection, key, allowed decimals or length.
struct KeyCase {
    const char *text;
    int selStart, selLength;  // selStart is also the caret when nothing is selected
    int key;
    // Allowed decimals for FiltrCisla, or the most digits for FiltrCelehoCisla.
    int limit;
    // Left null in the whole-number cases, because FiltrCelehoCisla takes no locale.
    const QLocale *loc;
    // Whether the key is still nonzero once the filter ran; a refused key is set to 0.
    bool accepted;
    const char *textAfter;  // the box's text once the filter ran (before the key goes in)
    int keyAfter = 0;       // the character the key goes in as, when not itself
};

// The key goes to the filter by reference, so the filter can refuse it (set it to 0) or replace
// it, and it may also empty the box. whole picks the whole-number filter, which ignores loc.
void runKeyCases(const std::vector<KeyCase> &cases, bool whole) {
    for (const KeyCase &c : cases) {
        QLineEdit box(QString::fromUtf8(c.text));
        // The selection or caret must be set before the filter runs, since the filter decides by
        // where the key would go.
        if (c.selLength > 0) box.setSelection(c.selStart, c.selLength);
        else box.setCursorPosition(c.selStart);
        int key = c.key;
        if (whole) FiltrCelehoCisla(&box, key, c.limit);
        else FiltrCisla(&box, key, c.limit, *c.loc);
        SCOPED_TRACE(testing::Message() << "text '" << c.text << "' key " << c.key << " sel " << c.selStart << "+"
                                        << c.selLength);
        EXPECT_EQ(key != 0, c.accepted);
        if (c.accepted) {
            // An accepted key is unchanged unless keyAfter says otherwise, as '.' becoming ','
            // under the Czech locale.
            EXPECT_EQ(key, c.keyAfter ? c.keyAfter : c.key);
        }
        EXPECT_EQ(box.text(), QString::fromUtf8(c.textAfter));
    }
}

// A digit is refused once the decimals are full, wherever the caret stands, yet Backspace (8)
// always passes. A key over a selection of the whole text empties the box first, even if the key
// is then refused. Backspace over the whole text leaves the box as it is, and a selection of only
// part of the text empties nothing.
TEST_F(UnitsTest, DecimalKeyFilter) {
    const std::vector<KeyCase> cases = {
        // Decimals used up: no digit anywhere, Backspace still works.
        {"12,5", 4, 0, '7', 1, &kCarka, false, "12,5"},
        {"12,5", 0, 0, '7', 1, &kCarka, false, "12,5"},
        {"12,5", 2, 0, '7', 1, &kCarka, false, "12,5"},
        {"12,5", 4, 0, 8, 1, &kCarka, true, "12,5"},
        {"12", 2, 0, ',', 1, &kCarka, true, "12"},
        {"12,", 3, 0, '5', 1, &kCarka, true, "12,"},
        {"1,2", 3, 0, '3', 2, &kCarka, true, "1,2"},
        {"1,23", 4, 0, '4', 2, &kCarka, false, "1,23"},
        {"123", 3, 0, '4', 1, &kCarka, true, "123"},
        // With no decimals the separator still goes in once, but no digit after it.
        {"12", 2, 0, ',', 0, &kCarka, true, "12"},
        {"12,", 3, 0, '5', 0, &kCarka, false, "12,"},
        // A lone zero continues only with the separator.
        {"0", 1, 0, '7', 1, &kCarka, false, "0"},
        {"0", 0, 0, '5', 1, &kCarka, false, "0"},
        {"0", 1, 0, ',', 1, &kCarka, true, "0"},
        {"0", 1, 0, 'a', 1, &kCarka, false, "0"},
        {"0,", 2, 0, '0', 1, &kCarka, true, "0,"},
        // The separator never first and never twice.
        {"", 0, 0, ',', 1, &kCarka, false, ""},
        {"1,5", 1, 0, ',', 3, &kCarka, false, "1,5"},
        // Signs, blanks and letters are refused.
        {"12", 2, 0, '-', 1, &kCarka, false, "12"},
        {"12", 0, 0, '+', 1, &kCarka, false, "12"},
        {"12", 2, 0, ' ', 1, &kCarka, false, "12"},
        {"12", 2, 0, 'e', 1, &kCarka, false, "12"},
        {"12", 2, 0, '.', 1, &kTecka, true, "12"},
        {"1.5", 3, 0, '5', 1, &kTecka, false, "1.5"},
        // The other decimal symbol is the separator, with the separator's rules.
        {"12", 2, 0, '.', 1, &kCarka, true, "12", ','},
        {"12", 2, 0, ',', 1, &kTecka, true, "12", '.'},
        {"1,5", 3, 0, '.', 3, &kCarka, false, "1,5"},
        {"", 0, 0, '.', 1, &kCarka, false, ""},
        {"0", 1, 0, '.', 1, &kCarka, true, "0", ','},
        // A key over the whole text empties the box first, accepted or not.
        {"123", 0, 3, 'a', 1, &kCarka, false, ""},
        {"123", 0, 3, '5', 1, &kCarka, true, ""},
        {"123", 0, 3, ',', 1, &kCarka, false, ""},
        {"12,5", 0, 4, '7', 1, &kCarka, true, ""},
        {"123", 0, 3, 8, 1, &kCarka, true, "123"},
        {"123", 1, 2, '5', 1, &kCarka, true, "123"},  // part of the text: nothing emptied
        {"", 0, 0, '5', 1, &kCarka, true, ""},
    };
    runKeyCases(cases, false);
}

// limit is the most digits the box may hold. A digit is refused at any caret once it is reached,
// and also when a pasted text is already longer. Over a whole-text selection the box is emptied
// and a digit passes, while commas, signs and letters are always refused.
TEST_F(UnitsTest, WholeNumberKeyFilter) {
    const std::vector<KeyCase> cases = {
        {"19", 2, 0, '5', 2, nullptr, false, "19"},
        {"19", 0, 0, '5', 2, nullptr, false, "19"},
        {"19", 2, 0, 8, 2, nullptr, true, "19"},
        {"19", 0, 2, '2', 2, nullptr, true, ""},
        {"19", 0, 2, 'x', 2, nullptr, false, ""},
        {"1", 1, 0, '5', 2, nullptr, true, "1"},
        {"1", 1, 0, 'a', 2, nullptr, false, "1"},
        {"1", 1, 0, ',', 2, nullptr, false, "1"},
        {"1", 1, 0, '-', 2, nullptr, false, "1"},
        {"", 0, 0, '3', 2, nullptr, true, ""},
        {"123", 3, 0, '4', 2, nullptr, false, "123"},  // longer than allowed (pasted)
    };
    runKeyCases(cases, true);
}

}  // namespace
