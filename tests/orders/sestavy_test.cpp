// Assemblies saved, edited and deleted through the assembly panel and the tree.
#include "editor_fixture.h"

#include "orders/sestavy.h"
#include "support/fotky.h"

#include <QBuffer>
#include <QImage>

namespace {

using testsupport::EditorTest;

class SestavyTest : public EditorTest {
protected:
    // Types a new assembly into the panel and saves it; the board dialog that follows
    // just closes.
    void novaSestava(const QString &nazev, const QString &popis = {}, const QString &kusy = QStringLiteral("1"),
                     std::function<void(frmNovy &)> deska = {}) {
        // The panel handler is captured by value ([=]), because it runs after novaSestava has
        // returned and its arguments would no longer exist.
        potom([=](frmNovy &d) {
            fraTyp &p = *d.panelTyp();
            napis(p.txtNT, nazev);
            napis(p.txtPocetElementuVSestave, kusy);
            p.txtP->setPlainText(popis);
            QTest::mouseClick(p.cmdUlozitP, Qt::LeftButton);
        });
        // Handlers are queued in order, one per dialog opened. A second one is queued only when
        // the caller wants to inspect the board dialog that follows the save.
        if (deska) potom(deska);
        sestavy::OtevriNovouSestavu();
    }
};

// The order starts with a note and a single row.
TEST_F(SestavyTest, FirstAssemblyTakesOverTheOrderRowAndTheNextAddsOneWithTheOrderValues) {
    zakazka(QStringLiteral("Z"), QStringLiteral("poznámka"));
    vyber(QStringLiteral("Z"));
    QString dalsiDialog;
    novaSestava(QStringLiteral("Skříň"), QStringLiteral("dub"), QStringLiteral("3"));
    // The first assembly fills the order's existing row instead of adding one, so there is still
    // one row. It holds the name, description, piece count 3 and schema 0.
    EXPECT_EQ(pocet(QStringLiteral("SELECT COUNT(*) FROM Zakazky")), 1);
    db::Recordset r = radky(QStringLiteral("SELECT * FROM Zakazky"));
    EXPECT_EQ(r.text(QStringLiteral("Sestava")), QStringLiteral("Skříň"));
    EXPECT_EQ(r.text(QStringLiteral("popis")), QStringLiteral("dub"));
    EXPECT_EQ(r.integer(QStringLiteral("pocetelementuVsestave")), 3);
    EXPECT_EQ(r.integer(QStringLiteral("schema")), 0);
    EXPECT_EQ(okno().txtSestava->text(), QStringLiteral("Skříň"));

    // The second save opens a dialog with Tag "NovyPM", recorded here to check which dialog
    // follows.
    novaSestava(QStringLiteral("Police"), {}, QStringLiteral("1"), [&](frmNovy &d) { dalsiDialog = d.Tag; });
    EXPECT_EQ(dalsiDialog, QStringLiteral("NovyPM"));
    // Both rows carry the order's note and date, so the new row copied them from the order.
    EXPECT_EQ(pocet(QStringLiteral("SELECT COUNT(*) FROM Zakazky WHERE Poznamka = 'poznámka' AND "
                                   "datum = '2024-01-01 10:00:00'")),
              2);
    // The tree selects the new assembly's node, and the assembly box shows its name.
    QTreeWidgetItem *uzel = okno().tvzakazky->currentItem();
    ASSERT_NE(uzel, nullptr);
    EXPECT_EQ(orders::klicUzlu(uzel), QStringLiteral("ZaPolice"));
    EXPECT_EQ(okno().txtSestava->text(), QStringLiteral("Police"));
}

// Keyboard only: Tab goes from the count straight to the description (the arrows beside the
// count are for the mouse), so blanks typed there stay in the description; Up and Down step
// the count within 1 to 32767; Enter starts a new line of the description and Tab leaves it
// without typing a tab.
TEST_F(SestavyTest, TheKeyboardGoesFromTheCountToTheDescriptionAndOut) {
    zakazka(QStringLiteral("Z"));
    vyber(QStringLiteral("Z"));
    potom([&](frmNovy &d) {
        fraTyp &p = *d.panelTyp();
        QLineEdit *kusy = p.txtPocetElementuVSestave;
        p.txtNT->setFocus();
        QTest::keyClicks(p.txtNT, "Skrin");
        QTest::keyClick(p.txtNT, Qt::Key_Tab);
        ASSERT_TRUE(kusy->hasFocus());
        struct Krok {
            Qt::Key klavesa;
            const char *pocet;
        };
        // Up steps the count from 1 to 2 and then 3, and Down steps it back to 1. A further Down
        // at 1 leaves it at 1, the lower bound.
        for (const Krok &k : {Krok{Qt::Key_Up, "2"}, Krok{Qt::Key_Up, "3"}, Krok{Qt::Key_Down, "2"},
                              Krok{Qt::Key_Down, "1"}, Krok{Qt::Key_Down, "1"}}) {
            QTest::keyClick(kusy, k.klavesa);
            EXPECT_EQ(kusy->text(), QString::fromLatin1(k.pocet));
        }
        // 32767 is the upper bound, so Up there leaves the value unchanged.
        kusy->setText(QStringLiteral("32767"));
        QTest::keyClick(kusy, Qt::Key_Up);
        EXPECT_EQ(kusy->text(), QStringLiteral("32767"));
        // Typing over the selected text replaces the count with "2", which is what gets saved.
        kusy->selectAll();
        QTest::keyClicks(kusy, "2");
        QTest::keyClick(kusy, Qt::Key_Tab);
        ASSERT_TRUE(p.txtP->hasFocus());
        QTest::keyClicks(p.txtP, "dve police a dno");
        QTest::keyClick(p.txtP, Qt::Key_Return);
        QTest::keyClicks(p.txtP, "buk");
        QTest::keyClick(p.txtP, Qt::Key_Tab);
        EXPECT_TRUE(p.cmdStorno->hasFocus());
        // Backtab retraces the same order: from Storno back to the description, then straight to
        // the count.
        QTest::keyClick(p.cmdStorno, Qt::Key_Backtab);
        EXPECT_TRUE(p.txtP->hasFocus());
        QTest::keyClick(p.txtP, Qt::Key_Backtab);
        EXPECT_TRUE(kusy->hasFocus());
        EXPECT_EQ(kusy->text(), QStringLiteral("2"));
        EXPECT_EQ(p.txtP->toPlainText(), QStringLiteral("dve police a dno\nbuk"));
        QTest::mouseClick(p.cmdUlozitP, Qt::LeftButton);
    });
    // The board dialog that follows the save is inspected by nothing and just returns.
    potom([](frmNovy &) {});  // the new board that follows
    sestavy::OtevriNovouSestavu();
    db::Recordset r = radky(QStringLiteral("SELECT * FROM Zakazky"));
    ASSERT_FALSE(r.eof());
    EXPECT_EQ(r.integer(QStringLiteral("pocetelementuVsestave")), 2);
    EXPECT_EQ(r.text(QStringLiteral("popis")), QStringLiteral("dve police a dno\nbuk"));
}

TEST_F(SestavyTest, ANameTakenInTheOrderIsRefusedButNotOneOfAnotherOrder) {
    zakazka(QStringLiteral("Z"));
    // Each order has one assembly. "s1" clashes, regardless of case, with S1 in the same order;
    // "S2" exists only in order Y.
    sestava(QStringLiteral("Z"), QStringLiteral("S1"));
    zakazka(QStringLiteral("Y"));
    sestava(QStringLiteral("Y"), QStringLiteral("S2"));
    vyber(QStringLiteral("Z"));
    potom([&](frmNovy &d) {
        fraTyp &p = *d.panelTyp();
        napis(p.txtNT, QStringLiteral("s1"));
        QTest::mouseClick(p.cmdUlozitP, Qt::LeftButton);
        // A refused name keeps the dialog open, turns Save off and puts focus back on the name,
        // with one critical message box.
        EXPECT_TRUE(d.isVisible());
        EXPECT_FALSE(p.cmdUlozitP->isEnabled());
        EXPECT_TRUE(p.txtNT->hasFocus());
        ASSERT_EQ(messages_.messages().size(), 1u);
        EXPECT_EQ(messages_.last(), QStringLiteral("Sestava pod tímhle názvem již existuje, zadejte jiný nazev !!!"));
        EXPECT_EQ(messages_.messages()[0].icon, msgbox::Icon::Critical);
        napis(p.txtNT, QStringLiteral("S2"));
        // Typing a new name turns Save back on.
        EXPECT_TRUE(p.cmdUlozitP->isEnabled());
        QTest::mouseClick(p.cmdUlozitP, Qt::LeftButton);
    });
    sestavy::OtevriNovouSestavu();
    // Z now holds S1 and the new S2. Y's S2 did not block the name.
    EXPECT_EQ(pocet(QStringLiteral("SELECT COUNT(*) FROM Zakazky WHERE Zakazka = 'Z'")), 2);
}

TEST_F(SestavyTest, EditRewritesEveryRowOfTheAssembly) {
    hlavickaVedlePolozek_ = true;
    zakazka(QStringLiteral("Z"));
    // With the fixture flag on, S1's header row plus its two boards make the three rows every
    // round expects to share the same values.
    sestava(QStringLiteral("Z"), QStringLiteral("S1"), 2);
    const qint64 f = format(QStringLiteral("Z"), QStringLiteral("Buk"), 2800, 2070, 350);
    deska(QStringLiteral("Z"), QStringLiteral("S1"), QStringLiteral("bok"), f);
    deska(QStringLiteral("Z"), QStringLiteral("S1"), QStringLiteral("police"), f);
    sestava(QStringLiteral("Z"), QStringLiteral("S2"));
    // Sets S1's description to "starý", piece count 2 and schema 7 on all its rows, so the panel
    // has known values to show.
    orders::model::UpravSestavu(QStringLiteral("Z"), QStringLiteral("S1"),
                                {QStringLiteral("S1"), QStringLiteral("starý"), 2, 7});
    vyber(QStringLiteral("Z"), QStringLiteral("S1"));

    struct C {
        const char *nazev;
        bool prijato;
    };
    // A change of letter case alone renames the assembly; another assembly's name is refused.
    QString popis = QStringLiteral("starý");
    // "s2" is the other assembly and is refused. "s1" only changes the case of S1's own name, and
    // "Skříň" is a free name; both are accepted.
    for (const C &c : {C{"s2", false}, C{"s1", true}, C{"Skříň", true}}) {
        messages_.clear();
        const QString stary = okno().txtSestava->text();
        const QString popisPredtim = popis;
        if (c.prijato) popis = QStringLiteral("nový");
        potom([&](frmNovy &d) {
            fraTyp &p = *d.panelTyp();
            EXPECT_EQ(p.txtNT->text(), stary);
            EXPECT_EQ(p.txtPocetElementuVSestave->text(), QStringLiteral("2"));
            EXPECT_EQ(p.txtP->toPlainText(), popisPredtim);
            EXPECT_EQ(p.schema(), QStringLiteral("7"));  // kept, though no picture has that id
            EXPECT_TRUE(p.cmdUlozitP->isEnabled());
            p.txtP->setPlainText(QStringLiteral("nový"));
            napis(p.txtNT, QString::fromUtf8(c.nazev));
            QTest::mouseClick(p.cmdUlozitP, Qt::LeftButton);
            EXPECT_EQ(d.isVisible(), !c.prijato) << c.nazev;
            // A refused save leaves the dialog open, so the handler closes it to let the edit call
            // return.
            if (d.isVisible()) d.zavri();
        });
        sestavy::OtevriUpravuSestavy();
        EXPECT_EQ(messages_.texts().size(), c.prijato ? 0 : 1) << c.nazev;
        const QString ocekavany = c.prijato ? QString::fromUtf8(c.nazev) : stary;
        EXPECT_EQ(okno().txtSestava->text(), ocekavany);
        // COLLATE BINARY makes the name match case-sensitive, so the count also proves that the
        // rename to "s1" changed the stored case. All three rows must carry the new name and
        // description and keep schema 7 and count 2.
        EXPECT_EQ(pocet(QStringLiteral("SELECT COUNT(*) FROM Zakazky WHERE Sestava = ? COLLATE BINARY AND popis = ? "
                                       "AND schema = 7 AND pocetelementuVsestave = 2"),
                        {ocekavany, popis}),
                  3)
            << c.nazev;
    }
    // After the last rename, the tree's current node has the key for "Skříň".
    EXPECT_EQ(orders::klicUzlu(okno().tvzakazky->currentItem()), QStringLiteral("ZaSkříň"));
}

TEST_F(SestavyTest, DeletingOneOfTwoLeavesTheOtherAndTheLastLeavesTheOrderHeaderRow) {
    hlavickaVedlePolozek_ = true;
    zakazka(QStringLiteral("Z"), QStringLiteral("n"));
    sestava(QStringLiteral("Z"), QStringLiteral("A"));
    const qint64 f = format(QStringLiteral("Z"), QStringLiteral("Buk"), 2800, 2070, 350);
    // A's header row plus three boards make four rows, and B has one, for five in all.
    for (const char *n : {"d1", "d2", "d3"}) deska(QStringLiteral("Z"), QStringLiteral("A"), QString::fromLatin1(n), f);
    sestava(QStringLiteral("Z"), QStringLiteral("B"));
    vyber(QStringLiteral("Z"), QStringLiteral("B"));

    // Answered No: the message names the assembly, and all five rows remain.
    messages_.answerNext(msgbox::Answer::No);
    sestavy::SmazSestavu();
    EXPECT_EQ(messages_.last(), QStringLiteral("Chcete smazat sestavu - B - ?"));
    EXPECT_EQ(messages_.messages().back().title, QStringLiteral("Odstranění sestavy"));
    EXPECT_EQ(pocet(QStringLiteral("SELECT COUNT(*) FROM Zakazky")), 5);

    // With no answer queued the delete goes ahead. Only B's row goes, and the order and assembly
    // boxes move to A.
    sestavy::SmazSestavu();
    EXPECT_EQ(pocet(QStringLiteral("SELECT COUNT(*) FROM Zakazky WHERE Sestava = 'B'")), 0);
    EXPECT_EQ(pocet(QStringLiteral("SELECT COUNT(*) FROM Zakazky WHERE Sestava = 'A'")), 4);
    // The tree moved to the neighbouring assembly, which is now current.
    EXPECT_EQ(okno().txtzakazka->text(), QStringLiteral("Z"));
    EXPECT_EQ(okno().txtSestava->text(), QStringLiteral("A"));

    // Deleting the last assembly keeps one row for the order. Its assembly, item, format and count
    // are cleared, its note "n" stays, and the order's tree node has no children left.
    sestavy::SmazSestavu();
    db::Recordset r = radky(QStringLiteral("SELECT * FROM Zakazky"));
    ASSERT_EQ(r.count(), 1);
    EXPECT_EQ(r.text(QStringLiteral("Sestava")), QString());
    EXPECT_EQ(r.text(QStringLiteral("Oznaceni")), QString());
    EXPECT_EQ(r.integer(QStringLiteral("IDFormat")), 0);
    EXPECT_EQ(r.integer(QStringLiteral("pocetelementuVsestave")), 0);
    EXPECT_EQ(r.text(QStringLiteral("Poznamka")), QStringLiteral("n"));
    EXPECT_EQ(okno().txtSestava->text(), QString());
    EXPECT_EQ(okno().txtzakazka->text(), QStringLiteral("Z"));
    EXPECT_EQ(orders::uzelZakazky(okno().tvzakazky, QStringLiteral("Z"))->childCount(), 0);
}

// Encodes a solid w by h image as PNG bytes in memory, for storing as a schema picture.
QByteArray png(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::darkGreen);
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return b;
}

TEST_F(SestavyTest, SchemaPictureInThePanelAndUnderTheTree) {
    // Schema 5 has a 60 by 30 picture, and A points at it. B points at 9, which has no row in
    // Schemata.
    store::DatabazeCeniku.exec(QStringLiteral("INSERT INTO Schemata (IDE, nazev, OBR) VALUES (5, 'skříň', ?)"),
                               {png(60, 30)});
    zakazka(QStringLiteral("Z"));
    sestava(QStringLiteral("Z"), QStringLiteral("A"));
    sestava(QStringLiteral("Z"), QStringLiteral("B"));
    orders::model::UpravSestavu(QStringLiteral("Z"), QStringLiteral("A"), {QStringLiteral("A"), QString(), 1, 5});
    orders::model::UpravSestavu(QStringLiteral("Z"), QStringLiteral("B"), {QStringLiteral("B"), QString(), 1, 9});

    vyber(QStringLiteral("Z"), QStringLiteral("A"));
    EXPECT_TRUE(okno().img1->isVisible());
    EXPECT_FALSE(okno().img1->pixmap().isNull());
    const QColor obrazek = okno().pct1->palette().color(QPalette::Window);
    // Setting the assembly box's text alone updates the area under the tree. With no picture, the
    // image is hidden and the background colour changes.
    okno().txtSestava->setText(QStringLiteral("B"));  // a schema id without a picture
    EXPECT_FALSE(okno().img1->isVisible());
    const QColor bezObrazku = okno().pct1->palette().color(QPalette::Window);
    EXPECT_NE(obrazek, bezObrazku);

    vyber(QStringLiteral("Z"), QStringLiteral("A"));
    potom([&](frmNovy &d) {
        fraTyp &p = *d.panelTyp();
        EXPECT_EQ(p.schema(), QStringLiteral("5"));
        EXPECT_TRUE(p.imgSchema->isVisible());
        EXPECT_FALSE(p.lblKlik->isVisible());
        // 60 x 30 pixels are 900 x 450 twips: shown unscaled in the middle.
        EXPECT_EQ(p.imgSchema->geometry(), QRect(34, 53, 60, 30));
        // Setting schema "0" hides the picture and shows the label in its place. Saving then
        // writes schema 0 for A.
        p.nastavSchema(QStringLiteral("0"));
        EXPECT_FALSE(p.imgSchema->isVisible());
        EXPECT_TRUE(p.lblKlik->isVisible());
        QTest::mouseClick(p.cmdUlozitP, Qt::LeftButton);
    });
    sestavy::OtevriUpravuSestavy();
    // pocet returns the single value of the query, here A's schema, expected to be 0.
    EXPECT_EQ(pocet(QStringLiteral("SELECT schema FROM Zakazky WHERE Sestava = 'A'")), 0);
}

TEST_F(SestavyTest, APhotoOnItsSideStandsUprightUnderTheTreeAndInThePanelEachKeptAtTheSizeShown) {
    // The stored picture comes from testsupport::ctvrtinyNaBoku. Under the tree and in the panel
    // alike, the image must come out wider than it is tall, and stitekJinak must return an empty
    // string for it.
    store::DatabazeCeniku.exec(QStringLiteral("INSERT INTO Schemata (IDE, nazev, OBR) VALUES (5, 'IMG_0031.jpg', ?)"),
                               {testsupport::ctvrtinyNaBoku(1600, 1200)});
    zakazka(QStringLiteral("Z"));
    sestava(QStringLiteral("Z"), QStringLiteral("A"));
    orders::model::UpravSestavu(QStringLiteral("Z"), QStringLiteral("A"), {QStringLiteral("A"), QString(), 1, 5});
    vyber(QStringLiteral("Z"), QStringLiteral("A"));
    EXPECT_EQ(testsupport::stitekJinak(okno().img1), QString());
    EXPECT_GT(okno().img1->width(), okno().img1->height());
    potom([&](frmNovy &d) {
        EXPECT_EQ(testsupport::stitekJinak(d.panelTyp()->imgSchema), QString());
        EXPECT_GT(d.panelTyp()->imgSchema->width(), d.panelTyp()->imgSchema->height());
    });
    sestavy::OtevriUpravuSestavy();
}

}  // namespace
