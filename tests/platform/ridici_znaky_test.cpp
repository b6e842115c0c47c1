/*
 * Checks the two cleaners of pasted text against tables of input and expected output. For a name,
 * `bez` turns each run of TABs, CR, LF, NEL, line and paragraph separators into one blank between
 * words, drops such runs at either end, drops every other control character, and leaves typed
 * blanks alone. Given a caret position by pointer, it also moves that caret to the matching place
 * in the cleaned text. For a note, `bezVPoznamce` keeps line ends and cleans each line by the rule
 * of a name.
 */
#include "platform/ridici_znaky.h"

#include <gtest/gtest.h>

namespace {

// Built from code points because these characters cannot be typed into a string literal; they are
// joined into the inputs with `+`.
const QChar kNul(0), kEsc(0x1b), kDel(0x7f), kNel(0x85), kLs(QChar::LineSeparator), kPs(QChar::ParagraphSeparator);

// Cells copied from a spreadsheet come as words between TABs and line ends: a name keeps
// the words apart, and loses every other control character.
TEST(RidiciZnaky, SeparatorsBetweenWordsBecomeOneBlankInAName) {
    // `co` only labels the case in the failure trace; `text` is the pasted input and `ocekavano`
    // the expected name.
    const struct {
        const char *co;
        QString text, ocekavano;
    } pripady[] = {
        {"cells of a row", QStringLiteral("Dub\tbuk\t12 ks"), QStringLiteral("Dub buk 12 ks")},
        {"controls dropped, the TAB a blank", QStringLiteral("T") + kEsc + QStringLiteral("a") + kNul +
                                                   QStringLiteral("b\tc"),
         QStringLiteral("Tab c")},
        {"CR", QStringLiteral("a\rb"), QStringLiteral("a b")},
        {"LF", QStringLiteral("a\nb"), QStringLiteral("a b")},
        {"CR LF", QStringLiteral("a\r\nb"), QStringLiteral("a b")},
        {"NEL", QStringLiteral("a") + kNel + QStringLiteral("b"), QStringLiteral("a b")},
        {"line separator", QStringLiteral("a") + kLs + QStringLiteral("b"), QStringLiteral("a b")},
        {"paragraph separator", QStringLiteral("a") + kPs + QStringLiteral("b"), QStringLiteral("a b")},
        {"an empty cell between", QStringLiteral("Dub\t\tbuk"), QStringLiteral("Dub buk")},
        {"a run of every kind", QStringLiteral("a\t\r\n") + kEsc + kLs + QStringLiteral("\tb"), QStringLiteral("a b")},
        {"a copied cell ends in a line end", QStringLiteral("Dub\r\n"), QStringLiteral("Dub")},
        {"separators before the first word", QStringLiteral("\t\nDub"), QStringLiteral("Dub")},
        {"beside a blank", QStringLiteral("Dub \tbuk\t mat"), QStringLiteral("Dub buk mat")},
        {"typed blanks stay", QStringLiteral(" Dub  buk "), QStringLiteral(" Dub  buk ")},
        {"other controls join nothing", QStringLiteral("ab") + kEsc + QStringLiteral("c") + kDel + QStringLiteral("d") +
                                            QChar(0x9f) + QStringLiteral("e\vf\fg"),
         QStringLiteral("abcdefg")},
        {"separators only", QStringLiteral("\t\r\n\t"), QString()},
        {"letters beyond ASCII", QStringLiteral("Dvířka\tšuplík"), QStringLiteral("Dvířka šuplík")},
    };
    for (const auto &p : pripady) {
        // Without the trace, a failure would not say which row of the table broke.
        SCOPED_TRACE(p.co);
        EXPECT_EQ(ridici_znaky::bez(p.text), p.ocekavano);
        // Cleaning again changes nothing: the boxes clean at every change.
        EXPECT_EQ(ridici_znaky::bez(p.ocekavano), p.ocekavano);
    }
}

// The caret of a box stays after what was pasted, wherever that was.
TEST(RidiciZnaky, TheCaretStaysWhereItWasInTheCleanedText) {
    // `pozice` is the caret before cleaning and `novaPozice` where it must be after.
    const struct {
        QString text;
        int pozice;
        QString ocekavano;
        int novaPozice;
    } pripady[] = {
        {QStringLiteral("Dub\tbuk"), 7, QStringLiteral("Dub buk"), 7},
        {QStringLiteral("Dub\tbuk"), 4, QStringLiteral("Dub buk"), 4},  // right after the TAB
        {QStringLiteral("Dub\tbuk"), 3, QStringLiteral("Dub buk"), 3},  // right before it
        {QStringLiteral("a\t\t\tb"), 2, QStringLiteral("a b"), 2},
        {QStringLiteral("x\r\nyz"), 3, QStringLiteral("x yz"), 2},
        {QStringLiteral("\tDub"), 1, QStringLiteral("Dub"), 0},
        {QStringLiteral("a") + kNul + kEsc + QStringLiteral("b"), 3, QStringLiteral("ab"), 1},
        {QStringLiteral("Dub\r\n"), 5, QStringLiteral("Dub"), 3},
    };
    for (const auto &p : pripady) {
        SCOPED_TRACE(p.text.toStdString() + " @" + std::to_string(p.pozice));
        // A copy, because the table is const and `bez` writes the new caret through the pointer.
        int pozice = p.pozice;
        EXPECT_EQ(ridici_znaky::bez(p.text, &pozice), p.ocekavano);
        EXPECT_EQ(pozice, p.novaPozice);
    }
}

// A note keeps its lines; within each line the rule of a name holds.
TEST(RidiciZnaky, ANoteKeepsItsLineEnds) {
    const struct {
        QString text, ocekavano;
    } pripady[] = {
        {QStringLiteral("Dub\tbuk\t12 ks"), QStringLiteral("Dub buk 12 ks")},
        {QStringLiteral("řádek 1\r\nřá\tdek") + kNul + QStringLiteral("2") + kEsc,
         QStringLiteral("řádek 1\r\nřá dek2")},
        {QStringLiteral("a\t") + kLs + QStringLiteral("\tb"), QStringLiteral("a") + kLs + QStringLiteral("b")},
        {QStringLiteral("a") + kNel + QStringLiteral("b"), QStringLiteral("a") + kLs + QStringLiteral("b")},
        {QStringLiteral("a\n\nb") + kPs + QStringLiteral("c"), QStringLiteral("a\n\nb") + kPs + QStringLiteral("c")},
    };
    for (const auto &p : pripady) {
        SCOPED_TRACE(p.text.toStdString());
        EXPECT_EQ(ridici_znaky::bezVPoznamce(p.text), p.ocekavano);
    }
}

}  // namespace
