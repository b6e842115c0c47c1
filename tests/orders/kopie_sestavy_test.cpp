/*
 * Tests copying an assembly from one order to another, both through the model call and by dragging
 * an assembly node in the main window's order tree. The fixture builds source order A, with S1
 * holding two boards and an accessory, an empty S2 and an unused format, and a target T that holds
 * only its order header row. Helpers read rows as pipe-joined strings, so whole tables or chosen
 * columns can be compared before and after a copy. The drag tests feed real mouse press, move and
 * release events into the tree viewport. They then check the drop target, the status bar, the
 * confirmation question and the selection left afterwards.
 */
#include "app/window_fixture.h"
#include "orders/data_model.h"
#include "orders/kopie_sestavy.h"
#include "store/hlavni_okno.h"
#include "store/units.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>

namespace {

namespace m = orders::model;

class KopieSestavyTest : public testsupport::MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // The window's tree starts an assembly drag through this command slot, so every drag test
        // depends on it being set before the window is used.
        prikazy::prikazy().ZacniTazeniSestavy = &orders::ZacniTazeniSestavy;
        // Source order A: S1 with two boards (format 100, edge 101) and an accessory, the
        // empty S2; the unused format 300. Target T holds only its order header row.
        zakazka(QStringLiteral("A"), QStringLiteral("pozn A"), QStringLiteral("2021-01-01T10:00:00"));
        sestava(QStringLiteral("A"), QStringLiteral("S1"), 2, QStringLiteral("popis S1"));
        sestava(QStringLiteral("A"), QStringLiteral("S2"), 1, QString());
        material(QStringLiteral("A"), 100, QStringLiteral("DTD"), QStringLiteral("format"), 2800);
        material(QStringLiteral("A"), 101, QStringLiteral("ABS"), QStringLiteral("hrana"), 0);
        // Format 300 is used by no board: the copy test expects it in T anyway, and the failure
        // test aborts on its insert.
        material(QStringLiteral("A"), 300, QStringLiteral("HDF"), QStringLiteral("format"), 2440);
        // Judging by the edge columns the tests read back, the four numbers after the flag are the
        // edges IDHX1, IDHX2, IDHY1 and IDHY2. So "bok" has edge 101 on X1 and Y2, and "dno" below
        // has it on X2.
        m::NovaPolozka(QStringLiteral("A"), QStringLiteral("S1"),
                       {QStringLiteral("bok"), 100, 600, 400, 2, true, 101, 0, 0, 101, 0, {}, 1000});
        m::NovaPolozka(QStringLiteral("A"), QStringLiteral("S1"),
                       {QStringLiteral("dno"), 100, 500, 300, 1, false, 0, 101, 0, 0, 0, {}, 1001});
        m::NovaPolozka(QStringLiteral("A"), QStringLiteral("S1"),
                       {QStringLiteral("šroub"), 1, 0, 0, 8, false, 0, 0, 0, 0, 2.5, QStringLiteral("ks"), 1002});
        zakazka(QStringLiteral("T"), QStringLiteral("pozn T"), QStringLiteral("2022-02-02T12:00:00"));
    }

    // Every format or edge gets RozmerY equal to half of RozmerX (2800 gives 1400) and price 10.
    // The assertion pins the stored ID to the requested one, so later tests can rely on 100, 101
    // and 300. As an ASSERT in a void function, a failure leaves only this helper, not the test.
    void material(const QString &z, qint64 id, const QString &nazev, const QString &pouziti, double x) {
        m::Material mat;
        mat.id = id;
        mat.material = nazev;
        mat.pouziti = pouziti;
        mat.rozmerX = x;
        mat.rozmerY = x / 2;
        mat.cenaBezDph = 10;
        ASSERT_EQ(m::PridejMaterial(z, mat), id);
    }

    // Each row becomes one string of its columns' text joined by '|'. Lists of rows can then be
    // compared with EXPECT_EQ and printed readably on failure.
    QStringList radky(const QString &sql, const db::Params &p = {}) {
        QStringList v;
        db::Recordset rs = store::HlavniDatabaze.query(sql, p);
        for (; !rs.eof(); rs.moveNext()) {
            QStringList r;
            for (int c = 0; c < rs.columns().size(); ++c) r << rs.value(c).toString();
            v << r.join(QLatin1Char('|'));
        }
        return v;
    }
    // A snapshot of both tables in rowid order, used to prove that a failed or refused copy left
    // every row as it was.
    QStringList obsah() {
        return radky(QStringLiteral("SELECT * FROM Zakazky ORDER BY rowid")) +
               radky(QStringLiteral("SELECT * FROM ZakazkyMaterialy ORDER BY rowid"));
    }
    // The columns a copy must carry over, leaving out Zakazka, Sestava, Poznamka and datum, so
    // that an assembly in T can compare equal to its source in A.
    QStringList polozky(const QString &z, const QString &s) {
        return radky(QStringLiteral("SELECT Oznaceni, popis, pocetelementuVsestave, schema, IDFormat, cas, x, y, OV, "
                                    "Pocet, Cena, jednotka, IDHX1, IDHX2, IDHY1, IDHY2 FROM Zakazky "
                                    "WHERE Zakazka = ? AND Sestava = ? ORDER BY rowid"),
                     {z, s});
    }
    QStringList materialy(const QString &z) {
        return radky(QStringLiteral("SELECT ID, Material, pouziti, RozmerX, RozmerY, OV, CenaBezDPH, BarvaVNP, "
                                    "PresahHrany FROM ZakazkyMaterialy WHERE Zakazka = ? ORDER BY rowid"),
                     {z});
    }
    int pocet(const QString &sql, const db::Params &p = {}) {
        return store::HlavniDatabaze.scalar(sql, p).toInt();
    }
};

// Each case lists the taken assembly names, the dragged name and the expected free name. The name
// is kept when free; otherwise the lowest free "_n" suffix is used, filling gaps (S1 and S1_2
// taken gives S1_1). Matching ignores case (s1, S1_1 and s1_2 taken gives S1_3). A taken suffix
// alone does not block the plain name, and a seven-character name is not shortened.
TEST_F(KopieSestavyTest, FreeNamesAreBuiltFromTheDraggedName) {
    struct {
        QStringList obsazene;
        QString sestava;
        QString volny;
    } pripady[] = {
        {{}, QStringLiteral("S1"), QStringLiteral("S1")},
        {{QStringLiteral("S1")}, QStringLiteral("S1"), QStringLiteral("S1_1")},
        {{QStringLiteral("S1"), QStringLiteral("S1_1")}, QStringLiteral("S1"), QStringLiteral("S1_2")},
        {{QStringLiteral("S1"), QStringLiteral("S1_2")}, QStringLiteral("S1"), QStringLiteral("S1_1")},
        {{QStringLiteral("s1"), QStringLiteral("S1_1"), QStringLiteral("s1_2")}, QStringLiteral("S1"),
         QStringLiteral("S1_3")},
        {{QStringLiteral("S1_1")}, QStringLiteral("S1"), QStringLiteral("S1")},
        {{QStringLiteral("ABCDEFG")}, QStringLiteral("ABCDEFG"), QStringLiteral("ABCDEFG_1")},
    };
    for (const auto &p : pripady) {
        SCOPED_TRACE(p.obsazene.join(QLatin1Char(',')).toStdString());
        // Order X is deleted and rebuilt for each case, so names from the previous case cannot
        // make a name look taken.
        orders::model::SmazZakazku(QStringLiteral("X"));
        zakazka(QStringLiteral("X"), QString(), QStringLiteral("2023-01-01T00:00:00"));
        for (const QString &s : p.obsazene) sestava(QStringLiteral("X"), s, 1, QString());
        EXPECT_EQ(orders::VolnyNazevSestavy(QStringLiteral("X"), p.sestava), p.volny);
    }
}

TEST_F(KopieSestavyTest, CopyTakesTheTargetsOrderValuesAndAllMissingMaterials) {
    EXPECT_EQ(orders::ZkopirujSestavuDoZakazky(QStringLiteral("A"), QStringLiteral("S1"), QStringLiteral("T")),
              QStringLiteral("S1"));
    // The copied items equal the source column by column, including format and edge IDs, because T
    // had no materials that could clash.
    EXPECT_EQ(polozky(QStringLiteral("T"), QStringLiteral("S1")), polozky(QStringLiteral("A"), QStringLiteral("S1")));
    // Once T receives an assembly, its bare header row (empty Sestava) is removed rather than left
    // beside the new rows.
    EXPECT_EQ(pocet(QStringLiteral("SELECT count(*) FROM Zakazky WHERE Zakazka = 'T' AND Sestava = ''")), 0)
        << "the target's order header row is gone";
    // Every row in T carries T's own note and date, not those of order A.
    EXPECT_EQ(pocet(QStringLiteral("SELECT count(*) FROM Zakazky WHERE Zakazka = 'T' AND "
                                   "(Poznamka <> 'pozn T' OR datum <> '2022-02-02T12:00:00')")),
              0);
    EXPECT_EQ(materialy(QStringLiteral("T")), materialy(QStringLiteral("A"))) << "the unused format too";

    // A second copy, of another assembly and of the same one, adds no material again.
    EXPECT_EQ(orders::ZkopirujSestavuDoZakazky(QStringLiteral("A"), QStringLiteral("S2"), QStringLiteral("T")),
              QStringLiteral("S2"));
    // S1 is now taken in T, so the same assembly lands as S1_1. The next check shows the materials
    // are not added a second time.
    EXPECT_EQ(orders::ZkopirujSestavuDoZakazky(QStringLiteral("A"), QStringLiteral("S1"), QStringLiteral("T")),
              QStringLiteral("S1_1"));
    EXPECT_EQ(materialy(QStringLiteral("T")), materialy(QStringLiteral("A")));
    // S2 has no items, so its copy consists of the assembly header row alone.
    EXPECT_EQ(polozky(QStringLiteral("T"), QStringLiteral("S2")).size(), 1) << "an empty assembly: its header row";
    EXPECT_EQ(polozky(QStringLiteral("T"), QStringLiteral("S1_1")), polozky(QStringLiteral("A"), QStringLiteral("S1")));
}

// U already owns ID 100 as MDF. DTD must therefore move to a free ID, and the copied boards must
// point at the new IDs instead of the carried ones.
TEST_F(KopieSestavyTest, ACarriedIdTakenByAnotherMaterialGetsAFreeIdAndTheBoardsFollow) {
    // U holds ID 100 as another material: the copy must not bind the boards to it.
    zakazka(QStringLiteral("U"), QString(), QStringLiteral("2023-01-01T00:00:00"));
    material(QStringLiteral("U"), 100, QStringLiteral("MDF"), QStringLiteral("format"), 1000);
    const QString uPred = materialy(QStringLiteral("U")).first();
    // Material names are unique in U here, so the name finds the ID that the copy gave each
    // material.
    auto idMaterialu = [this](const QString &nazev) {
        return store::HlavniDatabaze
            .scalar(QStringLiteral("SELECT ID FROM ZakazkyMaterialy WHERE Zakazka = 'U' AND Material = ?"), {nazev})
            .toLongLong();
    };
    // IDFormat > 1 keeps the two boards and drops the accessory "šroub", whose format is 1.
    auto odkazy = [this](const QString &s) {
        return radky(QStringLiteral("SELECT IDFormat, IDHX1, IDHX2, IDHY2 FROM Zakazky WHERE Zakazka = 'U' AND "
                                    "Sestava = ? AND IDFormat > 1 ORDER BY rowid"),
                     {s});
    };
    // The first pass lands as S1 and the second as S1_1. The count of 4 (MDF plus DTD, ABS and
    // HDF) after both passes shows the remapped materials are reused, not added again.
    for (const QString &nazev : {QStringLiteral("S1"), QStringLiteral("S1_1")}) {
        SCOPED_TRACE(nazev.toStdString());
        EXPECT_EQ(orders::ZkopirujSestavuDoZakazky(QStringLiteral("A"), QStringLiteral("S1"), QStringLiteral("U")),
                  nazev);
        EXPECT_EQ(materialy(QStringLiteral("U")).first(), uPred) << "the target's material stays as it was";
        EXPECT_EQ(materialy(QStringLiteral("U")).size(), 4) << "added once";
        const qint64 dtd = idMaterialu(QStringLiteral("DTD"));
        const qint64 abs = idMaterialu(QStringLiteral("ABS"));
        EXPECT_NE(dtd, 100);
        // 101 was free when DTD moved onto it, so the edge 101 had to move as well.
        EXPECT_NE(abs, dtd);
        const QString d = QString::number(dtd), a = QString::number(abs);
        // The expected rows follow from the fixture: "bok" has the edge on X1 and Y2, and "dno"
        // has it on X2, each now with the remapped IDs.
        EXPECT_EQ(odkazy(nazev), (QStringList{d + QLatin1Char('|') + a + QStringLiteral("|0|") + a,
                                              d + QStringLiteral("|0|") + a + QStringLiteral("|0")}));
    }
}

// The first trigger aborts when "dno", the second item, is inserted into T. The second aborts when
// format 300 is inserted. Both copies stop partway through, and the snapshot must be unchanged.
TEST_F(KopieSestavyTest, AFailureHalfWayLeavesBothTablesAsTheyWere) {
    okno();
    for (const char *spoust : {
             "CREATE TRIGGER selhani BEFORE INSERT ON Zakazky WHEN NEW.Zakazka = 'T' AND NEW.Oznaceni = 'dno' "
             "BEGIN SELECT RAISE(ABORT, 'x'); END",
             "CREATE TRIGGER selhani BEFORE INSERT ON ZakazkyMaterialy WHEN NEW.ID = 300 "
             "BEGIN SELECT RAISE(ABORT, 'x'); END"}) {
        SCOPED_TRACE(spoust);
        // The trigger is created before the snapshot, so the snapshot shows the tables exactly as
        // the copy finds them.
        store::HlavniDatabaze.exec(QLatin1String(spoust));
        const QStringList pred = obsah();
        EXPECT_THROW(orders::ZkopirujSestavuDoZakazky(QStringLiteral("A"), QStringLiteral("S1"), QStringLiteral("T")),
                     db::Error);
        EXPECT_EQ(obsah(), pred);
        // Through the window: a message, and the selection stays.
        okno().tvzakazky->expandAll();
        // Pressing the S1 node makes A/S1 the current selection, which the window command copies.
        stiskni(uzel(QStringLiteral("A"), QStringLiteral("S1")));
        messages_.clear();
        orders::KopirujSestavuDoZakazky(QStringLiteral("T"));
        EXPECT_EQ(obsah(), pred);
        // The window catches the db::Error and shows exactly one message with this title, instead
        // of letting the error escape.
        ASSERT_EQ(messages_.messages().size(), 1u);
        EXPECT_EQ(messages_.messages()[0].title, QStringLiteral("Chyba zápisu"));
        EXPECT_EQ(app::AktualniZakazka, QStringLiteral("A"));
        EXPECT_EQ(app::AktualniSestava, QStringLiteral("S1"));
        // The trigger is dropped so the next iteration can create one with the same name on the
        // other table.
        store::HlavniDatabaze.exec(QStringLiteral("DROP TRIGGER selhani"));
    }
}

// The drag in the window, driven by real mouse events on the tree.
class TazeniTest : public KopieSestavyTest {
protected:
    // The copy question joins order and assembly with a backslash. This name checks that an order
    // containing one still works as a drop target and as a drag source.
    const QString kKuchyn = QStringLiteral("Kuchyň\\Novák");  // an order name with a "\"
    void SetUp() override {
        KopieSestavyTest::SetUp();
        zakazka(kKuchyn, QString(), QStringLiteral("2023-03-03T00:00:00"));
        // Assembly nodes must be expanded to have a visual rect, which stred needs.
        okno().tvzakazky->expandAll();
    }
    QWidget *viewport() { return okno().tvzakazky->viewport(); }
    QPoint stred(QTreeWidgetItem *node) { return okno().tvzakazky->visualItemRect(node).center(); }
    // The move event is built by hand so that buttons() reports the left button held, as during a
    // real drag.
    void pohyb(QPoint p) {
        QMouseEvent e(QEvent::MouseMove, p, viewport()->mapToGlobal(p), Qt::NoButton, Qt::LeftButton,
                      Qt::NoModifier);
        QApplication::sendEvent(viewport(), &e);
    }
    // Presses the assembly node and moves away from the press in both directions.
    void zacni(const QString &z = QStringLiteral("A"), const QString &s = QStringLiteral("S1")) {
        const QPoint p = stred(uzel(z, s));
        QTest::mousePress(viewport(), Qt::LeftButton, {}, p);
        // A 3-pixel diagonal move from the press is enough to start the drag, as the assertion
        // checks.
        pohyb(p + QPoint(3, 3));
        ASSERT_TRUE(okno().Tazeni);
    }
    void pust(QPoint p) { QTest::mouseRelease(viewport(), Qt::LeftButton, {}, p); }
    // The expected confirmation text for dragging A\S1 onto the given order.
    QString otazka(const QString &cil) {
        return QStringLiteral("Chcete zkopírovat sestavu - A\\S1 - do zakázky - ") + cil + QStringLiteral(" - ?");
    }
};

// While A\S1 is dragged, the source's own order and any assembly node are refused. Another order,
// including one whose name contains a backslash, is accepted.
TEST_F(TazeniTest, OnlyAnotherOrderNodeIsADropTarget) {
    zacni();
    struct {
        const char *kde;
        QTreeWidgetItem *uzel;
        bool cil;
    } pripady[] = {
        {"own order", uzel(QStringLiteral("A")), false},
        {"an assembly", uzel(QStringLiteral("A"), QStringLiteral("S2")), false},
        {"another order", uzel(QStringLiteral("T")), true},
        {"an order with a backslash", uzel(kKuchyn), true},
    };
    for (const auto &p : pripady) {
        SCOPED_TRACE(p.kde);
        ASSERT_NE(p.uzel, nullptr);
        pohyb(stred(p.uzel));
        EXPECT_EQ(orders::UzelCileTazeni(), p.cil ? p.uzel : nullptr);
    }
    // Empty space below the nodes: no target.
    pohyb(stred(uzel(QStringLiteral("T"))));
    pohyb(QPoint(20, viewport()->height() - 20));
    EXPECT_EQ(orders::UzelCileTazeni(), nullptr);
    // The status bar follows the pointer in twips of the tree.
    const QPoint bod = viewport()->mapTo(okno().tvzakazky, QPoint(20, viewport()->height() - 20));
    // Panel 1 shows the pointer in tree coordinates at 15 twips per pixel, followed by the tree
    // width in twips minus 20. For example, a 200-pixel-wide tree gives 2980 as the third number.
    EXPECT_EQ(okno().panel(1)->text(),
              QStringLiteral("%1,%2,%3").arg(bod.x() * 15).arg(bod.y() * 15).arg(okno().tvzakazky->width() * 15 - 20));
    // Releasing there asks nothing and copies nothing.
    const QStringList pred = obsah();
    // A release with no target asks nothing, writes nothing and still ends the drag.
    pust(QPoint(20, viewport()->height() - 20));
    EXPECT_TRUE(messages_.messages().empty());
    EXPECT_EQ(obsah(), pred);
    EXPECT_FALSE(okno().Tazeni);
}

TEST_F(TazeniTest, NoKeepsEverythingAndYesCopiesAndShowsTheCopy) {
    const QStringList pred = obsah();
    // The tree palette's normal highlight brush, which the hover must hand to the target row and
    // later restore.
    const QBrush vyber = okno().tvzakazky->palette().brush(QPalette::Highlight);
    zacni();
    pohyb(stred(uzel(QStringLiteral("T"))));
    // While hovering, the palette's highlight changes so the selected source stops looking
    // selected, and T's row background takes the original highlight.
    EXPECT_NE(okno().tvzakazky->palette().brush(QPalette::Highlight), vyber) << "only the target looks highlighted";
    EXPECT_EQ(uzel(QStringLiteral("T"))->background(0), vyber);
    // With the answer No, the drop only restores the normal look and state: no copy, same
    // selection, no target, no drag, original palette and backgrounds.
    messages_.answerNext(msgbox::Answer::No);
    pust(stred(uzel(QStringLiteral("T"))));
    ASSERT_EQ(messages_.texts(), QStringList{otazka(QStringLiteral("T"))});
    EXPECT_EQ(messages_.messages()[0].buttons, msgbox::Buttons::YesNo);
    EXPECT_EQ(messages_.messages()[0].icon, msgbox::Icon::None);
    EXPECT_EQ(obsah(), pred);
    EXPECT_EQ(app::AktualniSestava, QStringLiteral("S1"));
    EXPECT_EQ(orders::UzelCileTazeni(), nullptr);
    EXPECT_FALSE(okno().Tazeni);
    EXPECT_EQ(okno().tvzakazky->palette().brush(QPalette::Highlight), vyber);
    EXPECT_EQ(uzel(QStringLiteral("T"))->background(0), QBrush());

    messages_.clear();
    // No answer is queued this time, and the copy goes ahead, so the fixture's default answer acts
    // as Yes.
    zacni();
    pohyb(stred(uzel(QStringLiteral("T"))));
    pust(stred(uzel(QStringLiteral("T"))));
    ASSERT_EQ(messages_.texts(), QStringList{otazka(QStringLiteral("T"))});
    // After a copy, the target order and the copied assembly become current, the edit fields show
    // them and the tree's current item is the new node.
    EXPECT_EQ(app::AktualniZakazka, QStringLiteral("T"));
    EXPECT_EQ(app::AktualniSestava, QStringLiteral("S1"));
    EXPECT_EQ(okno().txtzakazka->text(), QStringLiteral("T"));
    EXPECT_EQ(okno().txtSestava->text(), QStringLiteral("S1"));
    EXPECT_EQ(okno().tvzakazky->currentItem(), uzel(QStringLiteral("T"), QStringLiteral("S1")));
    EXPECT_EQ(polozky(QStringLiteral("T"), QStringLiteral("S1")), polozky(QStringLiteral("A"), QStringLiteral("S1")));
    EXPECT_FALSE(okno().Tazeni);
    // The pressed node is cleared too, so a later release cannot act on a stale press.
    EXPECT_EQ(okno().UzelStisku, nullptr);
}

TEST_F(TazeniTest, AnOrderWithABackslashTakesADropAndItsAssembliesCanBeDragged) {
    zacni();
    pohyb(stred(uzel(kKuchyn)));
    EXPECT_EQ(orders::UzelCileTazeni(), uzel(kKuchyn));
    pust(stred(uzel(kKuchyn)));
    ASSERT_EQ(messages_.texts(), QStringList{otazka(kKuchyn)});
    EXPECT_EQ(app::AktualniZakazka, kKuchyn);
    EXPECT_EQ(app::AktualniSestava, QStringLiteral("S1"));
    EXPECT_EQ(okno().tvzakazky->currentItem(), uzel(kKuchyn, QStringLiteral("S1")));
    EXPECT_EQ(polozky(kKuchyn, QStringLiteral("S1")), polozky(QStringLiteral("A"), QStringLiteral("S1")));

    // The copy, dragged on: its own order and assemblies take no drop, another order does.
    messages_.clear();
    // The tree is expanded again so the new Kuchyň\Novák\S1 node has a visual rect to press.
    okno().tvzakazky->expandAll();
    zacni(kKuchyn, QStringLiteral("S1"));
    // These nodes are the copy's own order, the copy itself and an assembly of another order; none
    // of them may take the drop.
    for (QTreeWidgetItem *zadny :
         {uzel(kKuchyn), uzel(kKuchyn, QStringLiteral("S1")), uzel(QStringLiteral("A"), QStringLiteral("S2"))}) {
        pohyb(stred(zadny));
        EXPECT_EQ(orders::UzelCileTazeni(), nullptr) << zadny->text(0).toStdString();
    }
    pohyb(stred(uzel(QStringLiteral("T"))));
    EXPECT_EQ(orders::UzelCileTazeni(), uzel(QStringLiteral("T")));
    pust(stred(uzel(QStringLiteral("T"))));
    // The source path in the question keeps the backslash inside the order name before the
    // assembly name.
    EXPECT_EQ(messages_.texts(),
              QStringList{QStringLiteral("Chcete zkopírovat sestavu - Kuchyň\\Novák\\S1 - do zakázky - T - ?")});
    EXPECT_EQ(polozky(QStringLiteral("T"), QStringLiteral("S1")), polozky(QStringLiteral("A"), QStringLiteral("S1")));
}

TEST_F(TazeniTest, LeavingTheInnerAreaEndsTheDrag) {
    // Into the right border strip of the tree: the drop runs for the order highlighted last.
    zacni();
    const QPoint t = stred(uzel(QStringLiteral("T")));
    pohyb(t);
    messages_.answerNext(msgbox::Answer::No);
    // A point 3 pixels inside the tree's right edge, mapped into viewport coordinates, lies
    // outside the viewport's inner area.
    const QPoint okraj = viewport()->mapFrom(okno().tvzakazky, QPoint(okno().tvzakazky->width() - 3, 0));
    // Moving there ends the drag at once and runs the drop for T, the last highlighted order. The
    // question therefore appears before any release.
    pohyb(QPoint(okraj.x(), t.y()));
    EXPECT_EQ(messages_.texts(), QStringList{otazka(QStringLiteral("T"))});
    EXPECT_FALSE(okno().Tazeni);
    // This release comes after the drag has ended, so it must not ask a second time.
    pust(QPoint(okraj.x(), t.y()));
    EXPECT_EQ(messages_.messages().size(), 1u) << "the release after the end asks nothing";

    // Out of the tree to the left: the drag ends without a drop.
    messages_.clear();
    zacni();
    pohyb(t);
    // Leaving the tree to the left ends the drag with the target cleared. The later release over T
    // then asks nothing and changes nothing.
    const QPoint venku = viewport()->mapFrom(okno().tvzakazky, QPoint(-10, 0));
    pohyb(QPoint(venku.x(), t.y()));
    EXPECT_FALSE(okno().Tazeni);
    EXPECT_EQ(orders::UzelCileTazeni(), nullptr);
    pust(t);
    EXPECT_TRUE(messages_.messages().empty());
    EXPECT_EQ(app::AktualniZakazka, QStringLiteral("A"));
}

}  // namespace
