/*
 * Tests the import window opened by the main window's Import button, which turns typed, pasted or
 * loaded lines into boards of the current assembly. SetUp creates order A with assembly S1 and one
 * format, then clicks the assembly node so that it becomes the import target. otevri installs a
 * modal handler that runs the test's steps inside the open window, and checks that the click
 * really opened it. soubor writes input files into the program folder for the file-dialog double
 * to hand back. The tests cover when the import button is enabled, reading files, a last line
 * without a line break, and control characters in pasted names.
 */
#include "app/window_fixture.h"
#include "orders/data_model.h"
#include "orders/frmImport.h"
#include "store/hlavni_okno.h"
#include "support/filedialog_double.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

class FrmImportTest : public testsupport::MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // The Import button calls through this command table, so the entry is pointed at the real
        // import function.
        prikazy::prikazy().OtevriImport = &orders::OtevriImport;
        namespace m = orders::model;
        m::NovaZakazka(QStringLiteral("A"), QString());
        m::NovaSestava(QStringLiteral("A"), {QStringLiteral("S1"), QString(), 1, 0});
        m::Material f;
        f.material = QStringLiteral("DTD");
        f.pouziti = QStringLiteral("format");
        f.rozmerX = 2800;
        f.rozmerY = 2070;
        m::PridejMaterial(QStringLiteral("A"), f);
        okno().tvzakazky->expandAll();
        // Clicking the assembly node makes A/S1 current; otevri asserts that this leaves the
        // Import button enabled.
        stiskni(uzel(QStringLiteral("A"), QStringLiteral("S1")));
    }
    void TearDown() override {
        // The handler captures otevri's locals by reference, so it is cleared before they could be
        // reached from a later test.
        frmImport::nastavModalniObsluhu({});
        MainWindowTest::TearDown();
    }

    // Opens the window with the main window's "Import" and lets `drive` work on it.
    void otevri(const std::function<void(frmImport &)> &drive) {
        bool otevreno = false;
        frmImport::nastavModalniObsluhu([&](frmImport &f) {
            otevreno = true;
            drive(f);
        });
        ASSERT_TRUE(okno().cmdImport->isEnabled());
        QTest::mouseClick(okno().cmdImport, Qt::LeftButton);
        // This fails if the click returned without showing the window, which would mean the test's
        // steps were silently skipped.
        EXPECT_TRUE(otevreno);
    }

    QString soubor(const char *jmeno, const QByteArray &obsah) {
        const QString cesta = path(QStringLiteral("/") + QLatin1String(jmeno));
        QFile f(cesta);
        // EXPECT rather than ASSERT because the function returns a value; the file is flushed and
        // closed when f goes out of scope at the return.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(obsah);
        return cesta;
    }
};

TEST_F(FrmImportTest, ImportFillsTheGridsAndTheWindowStaysOpen) {
    otevri([&](frmImport &f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Import dat..."));
        EXPECT_FALSE(f.cmdVloz->isEnabled());
        EXPECT_EQ(f.cmdVloz->text(), QStringLiteral("Vlož data..."));
        f.Text1->setPlainText(QStringLiteral("x"));
        EXPECT_TRUE(f.cmdVloz->isEnabled());
        f.Text1->clear();
        EXPECT_FALSE(f.cmdVloz->isEnabled());

        f.Text1->setPlainText(QStringLiteral("bok;1200;450;2;1;0;0;1\nvrch;1350;842;1;0;0;2;3\n"));
        QTest::mouseClick(f.cmdVloz, Qt::LeftButton);
        EXPECT_TRUE(messages_.messages().empty()) << messages_.last().toStdString();
        EXPECT_TRUE(f.isVisible());
        // The text stays after import, so the same data could be imported again.
        EXPECT_EQ(f.Text1->toPlainText(), QStringLiteral("bok;1200;450;2;1;0;0;1\nvrch;1350;842;1;0;0;2;3\n"));

        const auto &gpm = *okno().GPM;
        ASSERT_EQ(gpm.rowCount(), 2);
        EXPECT_EQ(gpm.cellText(0, 1), QStringLiteral("bok"));
        EXPECT_EQ(gpm.cellText(1, 1), QStringLiteral("vrch"));
        // The grid's current row is the last board imported.
        EXPECT_EQ(gpm.bookmark(), std::optional<int>(1)) << "the newest board is current";
        const auto &hrany = *okno().GridHrany;
        ASSERT_EQ(hrany.rowCount(), 3);
        // The import fills the edge grid as well; its third row is named "hrana 3".
        EXPECT_EQ(hrany.cellText(2, 1), QStringLiteral("hrana 3"));

        QTest::mouseClick(f.Command1, Qt::LeftButton);
        EXPECT_FALSE(f.isVisible());
    });
}

TEST_F(FrmImportTest, LoadingAFileReplacesTheText) {
    testsupport::FileDialogDouble dialog;
    // A single-byte encoded file with CRLF endings reads back as Unicode with LF endings and a
    // closing line break.
    const QString cp1250 = soubor("cp1250.txt", QByteArray("b\xech;1;2;1\r\nd\xf9l;3;4;1"));
    const QString lf = soubor("lf.txt", QByteArray("a;1;2;1\nb;3;4;1\n"));
    otevri([&](frmImport &f) {
        dialog.answerNext(cp1250);
        QTest::mouseClick(f.cmdSoubor, Qt::LeftButton);
        ASSERT_EQ(dialog.requests().size(), 1u);
        const auto &r = dialog.requests()[0];
        EXPECT_EQ(r.kind, filedialog::Kind::Open);
        EXPECT_EQ(r.title, QStringLiteral("Otevření souboru pro import..."));
        EXPECT_EQ(r.filter, QStringLiteral("Textové dokumenty (*.txt)|*.txt"));
        EXPECT_TRUE(r.mustExist);
        EXPECT_EQ(f.Text1->toPlainText(), QStringLiteral("běh;1;2;1\ndůl;3;4;1\n"));
        EXPECT_TRUE(f.cmdVloz->isEnabled());

        dialog.answerNext(lf);
        QTest::mouseClick(f.cmdSoubor, Qt::LeftButton);
        EXPECT_EQ(f.Text1->toPlainText(), QStringLiteral("a;1;2;1\nb;3;4;1\n"));

        // Cancel, and a file that cannot be read, keep the text.
        dialog.answerNext(QString());
        QTest::mouseClick(f.cmdSoubor, Qt::LeftButton);
        dialog.answerNext(path(QStringLiteral("/chybi.txt")));
        QTest::mouseClick(f.cmdSoubor, Qt::LeftButton);
        EXPECT_EQ(f.Text1->toPlainText(), QStringLiteral("a;1;2;1\nb;3;4;1\n"));
        // Only the unreadable file reports an error; cancelling is silent.
        ASSERT_EQ(messages_.messages().size(), 1u);
        EXPECT_EQ(messages_.messages()[0].icon, msgbox::Icon::Critical);

        QTest::mouseClick(f.cmdVloz, Qt::LeftButton);
        // Importing the text loaded from lf.txt adds its two boards.
        EXPECT_EQ(okno().GPM->rowCount(), 2);
    });
}

// The same two lines are imported three times, and each time the last line counts even without a
// closing line break.
TEST_F(FrmImportTest, ALastLineWithoutEnterCountsTypedPastedOrLoaded) {
    testsupport::FileDialogDouble dialog;
    const QString bezKonce = soubor("bez_konce.txt", QByteArray("bok;1200;450;2\r\nvrch;1350;842;1"));
    otevri([&](frmImport &f) {
        auto nazvy = [this] {
            QStringList v;
            for (int r = 0; r < okno().GPM->rowCount(); ++r) v << okno().GPM->cellText(r, 1);
            // Imports within one second may interleave in the grid's order of creation.
            v.sort();
            return v;
        };
        f.Text1->setFocus();
        QTest::keyClicks(f.Text1, QStringLiteral("bok;1200;450;2"));
        QTest::keyClick(f.Text1, Qt::Key_Return);
        QTest::keyClicks(f.Text1, QStringLiteral("vrch;1350;842;1"));
        QTest::mouseClick(f.cmdVloz, Qt::LeftButton);
        EXPECT_TRUE(messages_.messages().empty()) << messages_.last().toStdString();
        EXPECT_EQ(nazvy(), (QStringList{QStringLiteral("bok"), QStringLiteral("vrch")}));

        QGuiApplication::clipboard()->setText(QStringLiteral("bok;1200;450;2\nvrch;1350;842;1"));
        f.Text1->clear();
        QTest::keyClick(f.Text1, Qt::Key_V, Qt::ControlModifier);
        // The pasted text ends without a line break, just as the clipboard held it.
        ASSERT_EQ(f.Text1->toPlainText(), QStringLiteral("bok;1200;450;2\nvrch;1350;842;1"));
        QTest::mouseClick(f.cmdVloz, Qt::LeftButton);

        dialog.answerNext(bezKonce);
        QTest::mouseClick(f.cmdSoubor, Qt::LeftButton);
        QTest::mouseClick(f.cmdVloz, Qt::LeftButton);
        EXPECT_TRUE(messages_.messages().empty()) << messages_.last().toStdString();
        // A repeated name takes the next free suffix: the first "bok" stays, and later copies
        // become "bok 1" and "bok 2".
        EXPECT_EQ(nazvy(), (QStringList{QStringLiteral("bok"), QStringLiteral("bok 1"), QStringLiteral("bok 2"),
                                        QStringLiteral("vrch"), QStringLiteral("vrch 1"), QStringLiteral("vrch 2")}));
    });
}

// Cells pasted with Ctrl+V: a TAB ends a field; a NEL or an ESC that reaches a name keeps
// its words apart as a blank or goes, as in every name box.
TEST_F(FrmImportTest, APastedNameKeepsItsWordsApart) {
    otevri([&](frmImport &f) {
        QGuiApplication::clipboard()->setText(QStringLiteral("Dub") + QChar(0x85) + QStringLiteral("bu") + QChar(0x1b) +
                                              QStringLiteral("k\t600\t300\t2\r\n"));
        f.Text1->setFocus();
        QTest::keyClick(f.Text1, Qt::Key_V, Qt::ControlModifier);
        QTest::mouseClick(f.cmdVloz, Qt::LeftButton);
        EXPECT_TRUE(messages_.messages().empty()) << messages_.last().toStdString();
        ASSERT_EQ(okno().GPM->rowCount(), 1);
        // The NEL becomes a blank and the ESC disappears, so "Dub", NEL, "bu", ESC, "k" ends up as
        // "Dub buk".
        EXPECT_EQ(okno().GPM->cellText(0, 1), QStringLiteral("Dub buk"));
    });
    // The saved name is also read from the database, not only from the grid.
    const QVariant ulozeno =
        store::HlavniDatabaze.scalar(QStringLiteral("SELECT Oznaceni FROM Zakazky WHERE IDFormat > 1"));
    EXPECT_EQ(ulozeno.toString(), QStringLiteral("Dub buk"));
}

}  // namespace
