/*
 * Checks how the main window builds its order tree from the stored orders and assemblies, and what
 * pressing a node does. Each test first writes data with the fixture's zakazka and sestava, then
 * builds the window with okno() and reads the nodes of tvzakazky through klicUzlu, tagUzlu and
 * plnaCesta. Other tests press nodes with stiskni(uzel(...)) and check app::AktualniZakazka and
 * app::AktualniSestava. The fixture counter ceny_ is compared against how many times the prices
 * are recomputed.
 */
#include "orders/strom_zakazek.h"
#include "store/hlavni_okno.h"
#include "window_fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>

namespace {

using testsupport::MainWindowTest;

class TreeTest : public MainWindowTest {};

// Top-level order follows creation time, not name, so B (older) comes before A. S1 is listed
// before S2 although S2 was written first.
TEST_F(TreeTest, OrdersOldestFirstAssembliesByNameWithKeysTextsTags) {
    zakazka("B", "", "2024-03-04 10:00:00");
    zakazka("A", "", "2024-03-05 09:00:00");
    sestava("A", "S2", 3, "");
    sestava("A", "S1", 1, "");
    zakazka("C", "", "2024-03-06 09:00:00");  // header row only: no children
    QTreeWidget *t = okno().tvzakazky;
    ASSERT_EQ(t->topLevelItemCount(), 3);
    struct Node {
        QString text, key, tag;
        int children;
    } expected[] = {{"B", "Ba", "", 0}, {"A", "Aa", "", 2}, {"C", "Ca", "", 0}};
    for (int i = 0; i < 3; ++i) {
        auto *n = t->topLevelItem(i);
        EXPECT_EQ(n->text(0), expected[i].text);
        // An order's key is its name followed by "a"; its tag is empty, while an assembly's tag is
        // the assembly name and its key is the order key followed by that name.
        EXPECT_EQ(orders::klicUzlu(n), expected[i].key);
        EXPECT_EQ(orders::tagUzlu(n), expected[i].tag);
        EXPECT_EQ(n->childCount(), expected[i].children);
    }
    auto *a = t->topLevelItem(1);
    EXPECT_EQ(a->child(0)->text(0), QStringLiteral("S1 ( 1 ks )"));
    EXPECT_EQ(orders::klicUzlu(a->child(0)), QStringLiteral("AaS1"));
    EXPECT_EQ(orders::tagUzlu(a->child(0)), QStringLiteral("S1"));
    EXPECT_EQ(a->child(1)->text(0), QStringLiteral("S2 ( 3 ks )"));
    // The full path joins the order node's text and the assembly node's text with a backslash.
    EXPECT_EQ(orders::plnaCesta(a->child(1)), QStringLiteral("A\\S2 ( 3 ks )"));
}

// Equal creation times must not merge P and Q into one node: each order keeps its own two
// assemblies.
TEST_F(TreeTest, OrdersCreatedInTheSameSecondGetOneNodeEach) {
    zakazka("P", "", "2024-03-04 10:00:00");
    zakazka("Q", "", "2024-03-04 10:00:00");
    sestava("P", "S1", 1, "");
    sestava("Q", "S1", 1, "");
    sestava("P", "S2", 1, "");
    sestava("Q", "S2", 1, "");
    QTreeWidget *t = okno().tvzakazky;
    ASSERT_EQ(t->topLevelItemCount(), 2);
    EXPECT_EQ(t->topLevelItem(0)->childCount(), 2);
    EXPECT_EQ(t->topLevelItem(1)->childCount(), 2);
}

// The order "Xa" and the assembly "a" of "X" share the key "Xaa", and a backslash inside a name
// looks like the path separator, so selection must follow the pressed node itself.
TEST_F(TreeTest, NamesWithBackslashAndCollidingKeysSelectTheRightThing) {
    zakazka("X", "", "2024-01-01 08:00:00");
    sestava("X", "a", 1, "");
    zakazka("Xa", "", "2024-01-02 08:00:00");  // key "Xaa" like the assembly "a" of "X"
    zakazka("Skříň\\Kuchyně", "pozn", "2024-01-03 08:00:00");
    okno();
    stiskni(uzel("Xa"));
    EXPECT_EQ(app::AktualniZakazka, QStringLiteral("Xa"));
    EXPECT_EQ(app::AktualniSestava, QString());
    stiskni(uzel("X", "a"));
    EXPECT_EQ(app::AktualniZakazka, QStringLiteral("X"));
    EXPECT_EQ(app::AktualniSestava, QStringLiteral("a"));
    stiskni(uzel("Skříň\\Kuchyně"));
    EXPECT_EQ(app::AktualniZakazka, QStringLiteral("Skříň\\Kuchyně"));
    EXPECT_EQ(app::AktualniSestava, QString());
    // Panel 1 shows the note passed to zakazka for the pressed order.
    EXPECT_EQ(okno().panel(1)->text(), QStringLiteral("pozn"));
}

TEST_F(TreeTest, MirrorRefreshesOnlyOnARealChange) {
    zakazka("A", "n", "2024-01-01 08:00:00");
    auto &w = okno();
    w.txtzakazka->setText(QStringLiteral("A"));
    // The first change of the order mirror recomputes the prices once; setting the same text again
    // adds nothing.
    EXPECT_EQ(ceny_, 1);
    w.txtzakazka->setText(QStringLiteral("A"));
    EXPECT_EQ(ceny_, 1);
    // Clearing and setting the assembly mirror again refreshes it twice.
    sestava("A", "S", 1, "d");
    w.txtSestava->setText(QStringLiteral("S"));
    w.txtSestava->setText(QString());
    w.txtSestava->setText(QStringLiteral("S"));
    // The three assembly edits add 2 to the 1 already counted from the order mirror.
    EXPECT_EQ(ceny_, 3);
}

// How many times the prices are recomputed for each kind of press.
TEST_F(TreeTest, PriceStepRunsOncePerSelectionChangeAsTheRefreshOrderImplies) {
    zakazka("A", "na", "2024-01-01 08:00:00");
    sestava("A", "S1", 1, "");
    sestava("A", "S2", 1, "");
    zakazka("B", "nb", "2024-01-02 08:00:00");
    sestava("B", "S2", 1, "");
    sestava("B", "S3", 1, "");
    sestava("B", "S1", 1, "");
    zakazka("C", "nc", "2024-01-03 08:00:00");
    sestava("C", "S9", 1, "");
    okno();
    struct Step {
        QString order, assembly;
        int prices;
        const char *what;
    } steps[] = {
        {"A", "", 1, "an order from nothing"},
        {"A", "", 0, "the same order node again"},
        {"A", "S1", 1, "an assembly of the current order"},
        {"A", "S1", 0, "the same assembly node again"},
        {"B", "", 1, "another order while an assembly is current"},
        {"B", "S3", 1, "an assembly of the current order"},
        {"A", "S2", 3, "another order's assembly whose name the old order has too"},
        {"C", "S9", 2, "another order's assembly whose name the old order lacks"},
        {"B", "S1", 2, "another order's assembly whose name the old order lacks"},
        {"A", "S1", 2, "the same assembly name in another order"},
        {"A", "S2", 1, "another assembly of the same order"},
        {"B", "S2", 2, "the same assembly name in another order"},
        {"C", "", 1, "another order while an assembly is current"},
    };
    // The rows run in sequence, and each expected count depends on the selection the row before
    // left, so reordering the table changes the counts; for example, moving from B/S3 to A/S2 must
    // add 3 to ceny_.
    for (const auto &s : steps) {
        const int before = ceny_;
        stiskni(uzel(s.order, s.assembly));
        EXPECT_EQ(ceny_ - before, s.prices) << s.what << " -> " << s.order.toStdString() << "/"
                                            << s.assembly.toStdString();
        EXPECT_EQ(app::AktualniZakazka, s.order);
        EXPECT_EQ(app::AktualniSestava, s.assembly);
    }
}

}  // namespace
