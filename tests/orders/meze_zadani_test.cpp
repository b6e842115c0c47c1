// What the edit dialogs take from their boxes: counts and prices beyond the bounds the
// program takes in, and texts that do not read as a number, are refused with each dialog's
// message for a value that is no number and nothing is stored; a length the cut plan cannot
// take, or a length box's text that is no number, is refused naming its box and the lengths
// the plan takes; what is typed is saved as typed, whichever decimal symbol it uses; names go
// without control characters.
#include "editor_fixture.h"

#include "orders/desky.h"
#include "orders/formaty.h"
#include "orders/hrany.h"
#include "orders/prislusenstvi.h"
#include "orders/sestavy.h"
#include "orders/zakazky_prikazy.h"
#include "platform/list_grid.h"

namespace {

using testsupport::EditorTest;

class MezeZadaniTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        zaklad();
    }
    // The order Z with the assembly S and the format Buk, S selected.
    void zaklad() {
        zakazka(QStringLiteral("Z"));
        sestava(QStringLiteral("Z"), QStringLiteral("S"));
        buk_ = format(QStringLiteral("Z"), QStringLiteral("Buk"), 2800, 2070, 350);
        vyber(QStringLiteral("Z"), QStringLiteral("S"));
    }
    qint64 buk_ = 0;
    int radku() {
        return pocet(
            QStringLiteral("SELECT (SELECT COUNT(*) FROM Zakazky WHERE Oznaceni <> '') + "
                           "(SELECT COUNT(*) FROM ZakazkyMaterialy)"));
    }
};

enum class Dialog { Deska, Format, Hrana, Prislusenstvi };

const QString kNejvyse = QStringLiteral("100\u00a0000\u00a0mm");

// The messages of a length box (its label, the text it holds) the cut plan cannot take.
QString velka(const char *pole, const char *text, const char *jednotka = "mm") {
    return QStringLiteral("%1 %2 %3 je větší, než nářezový plán pojme: nejvýše %4.")
        .arg(QString::fromUtf8(pole), QString::fromUtf8(text), QString::fromUtf8(jednotka), kNejvyse);
}
QString neniDelka(const char *pole, const char *text, const char *desetina = "0,1") {
    return QStringLiteral("%1 „%2“ není číslo: nářezový plán počítá s délkou nejméně %3\u00a0mm a nejvýše %4.")
        .arg(QString::fromUtf8(pole), QString::fromUtf8(text), QString::fromUtf8(desetina), kNejvyse);
}

// The dialog's boxes with a whole, valid entry; the case then puts its text into one box
// as a paste would (the key filters let no "-" or "e" through).
void vyplnPlatne(frmNovy &d, Dialog k) {
    switch (k) {
        case Dialog::Deska:
            d.panelPlMat()->txtX->setText(QStringLiteral("600"));
            d.panelPlMat()->txtY->setText(QStringLiteral("300"));
            d.panelPlMat()->txtPocetMaterial->setText(QStringLiteral("2"));
            d.panelPlMat()->txtPM->setEditText(QStringLiteral("bok"));
            break;
        case Dialog::Format:
            d.panelMaterial()->txtFX->setText(QStringLiteral("2800"));
            d.panelMaterial()->txtFY->setText(QStringLiteral("2070"));
            d.panelMaterial()->txtFormat->setEditText(QStringLiteral("Dub"));
            d.panelMaterial()->txtFCena->setText(QStringLiteral("350"));
            break;
        case Dialog::Hrana:
            d.panelHrana()->cmbHrana->setEditText(QStringLiteral("ABS"));
            d.panelHrana()->txtCenaHrany->setText(QStringLiteral("12,5"));
            d.panelHrana()->txtPresahHrany->setText(QStringLiteral("2"));
            break;
        case Dialog::Prislusenstvi:
            d.panelPris()->txtNPrislusenstvi->setEditText(QStringLiteral("pant"));
            d.panelPris()->txtCena->setText(QStringLiteral("10"));
            d.panelPris()->txtPocetPrislusenstvi->setText(QStringLiteral("2"));
            d.panelPris()->txtJednotka->setEditText(QStringLiteral("ks"));
            break;
    }
}

QLineEdit *pole(frmNovy &d, Dialog k, const char *nazev) {
    QWidget *panel = k == Dialog::Deska    ? static_cast<QWidget *>(d.panelPlMat())
                     : k == Dialog::Format ? static_cast<QWidget *>(d.panelMaterial())
                     : k == Dialog::Hrana  ? static_cast<QWidget *>(d.panelHrana())
                                           : static_cast<QWidget *>(d.panelPris());
    return panel->findChild<QLineEdit *>(QString::fromLatin1(nazev));
}

void uloz(frmNovy &d, Dialog k) {
    switch (k) {
        case Dialog::Deska:
            desky::UlozNovouDesku(d);
            break;
        case Dialog::Format:
            formaty::UlozNovyFormat(d);
            break;
        case Dialog::Hrana:
            hrany::UlozNovouHranu(d);
            break;
        case Dialog::Prislusenstvi:
            prislusenstvi::UlozPrislusenstvi(d);
            break;
    }
}

void otevri(Dialog k) {
    switch (k) {
        case Dialog::Deska:
            desky::OtevriNovouDesku();
            break;
        case Dialog::Format:
            formaty::OtevriNovyFormat();
            break;
        case Dialog::Hrana:
            hrany::OtevriNovouHranu();
            break;
        case Dialog::Prislusenstvi:
            prislusenstvi::OtevriNovePrislusenstvi();
            break;
    }
}

TEST_F(MezeZadaniTest, ValuesBeyondTheBoundsAreRefusedWithTheDialogsMessage) {
    const QString spatne = QStringLiteral("Špatné zadání");
    auto neniCislo = [](const char *t) { return QStringLiteral("Hodnota \"%1\" není platné číslo!").arg(t); };
    // The cut plan counts whole tenths of a millimetre: the box that holds less is named.
    auto malo = [](const char *pole) {
        return QString::fromUtf8(pole) +
               QStringLiteral(" 0,04 mm je menší, než nářezový plán rozliší: počítá na desetiny milimetru, nejméně "
                              "0,1\u00a0mm.");
    };
    const QString tise;  // the dialog's silent stop for an incomplete entry
    const QString ulozeno = QStringLiteral("(uloženo)");
    const struct {
        Dialog dialog;
        const char *pole;
        const char *text;
        QString ocekavano;
    } pripady[] = {
        {Dialog::Deska, "txtX", "600", ulozeno},
        {Dialog::Deska, "txtX", "12345678901234567890", velka("Délka", "12345678901234567890")},
        {Dialog::Deska, "txtX", "1e300", velka("Délka", "1e300")},
        {Dialog::Deska, "txtY", "100000,1", velka("Šířka", "100000,1")},
        {Dialog::Deska, "txtX", "1e309", velka("Délka", "1e309")},
        {Dialog::Deska, "txtY", "nan", neniDelka("Šířka", "nan")},
        {Dialog::Deska, "txtX", "inf", neniDelka("Délka", "inf")},
        {Dialog::Deska, "txtX", "100000", ulozeno},
        {Dialog::Deska, "txtX", "-600", tise},
        {Dialog::Deska, "txtX", "0", tise},
        {Dialog::Deska, "txtX", "0,04", malo("Délka")},
        {Dialog::Deska, "txtY", "0,04", malo("Šířka")},
        {Dialog::Deska, "txtX", "0,05", ulozeno},
        {Dialog::Deska, "txtPocetMaterial", "40000", spatne},
        {Dialog::Deska, "txtPocetMaterial", "-1", spatne},
        {Dialog::Deska, "txtPocetMaterial", "0", tise},
        {Dialog::Format, "txtFX", "100000", ulozeno},
        {Dialog::Format, "txtFX", "12345678901234567890", velka("Délka", "12345678901234567890")},
        {Dialog::Format, "txtFY", "1e300", velka("Šířka", "1e300")},
        {Dialog::Format, "txtFX", "1e309", velka("Délka", "1e309")},
        {Dialog::Format, "txtFY", "inf", neniDelka("Šířka", "inf")},
        {Dialog::Format, "txtFX", "nan", neniDelka("Délka", "nan")},
        {Dialog::Format, "txtFX", "-600", neniCislo("-600")},
        {Dialog::Format, "txtFX", "0", tise},
        {Dialog::Format, "txtFX", "0,04", malo("Délka")},
        {Dialog::Format, "txtFY", "0,04", malo("Šířka")},
        {Dialog::Format, "txtFCena", "1000001", neniCislo("1000001")},
        {Dialog::Format, "txtFCena", "-5", neniCislo("-5")},
        {Dialog::Hrana, "txtCenaHrany", "1000000", ulozeno},
        {Dialog::Hrana, "txtCenaHrany", "1e300", neniCislo("1e300")},
        {Dialog::Hrana, "txtCenaHrany", "-5", neniCislo("-5")},
        {Dialog::Hrana, "txtPresahHrany", "12345678901234567890", neniCislo("12345678901234567890")},
        {Dialog::Hrana, "txtPresahHrany", "-1", neniCislo("-1")},
        {Dialog::Prislusenstvi, "txtPocetPrislusenstvi", "2,5", ulozeno},
        {Dialog::Prislusenstvi, "txtPocetPrislusenstvi", "40000", spatne},
        {Dialog::Prislusenstvi, "txtPocetPrislusenstvi", "1e300", spatne},
        {Dialog::Prislusenstvi, "txtPocetPrislusenstvi", "-1", spatne},
        {Dialog::Prislusenstvi, "txtPocetPrislusenstvi", "0", spatne},
        {Dialog::Prislusenstvi, "txtCena", "12345678901234567890", spatne},
        {Dialog::Prislusenstvi, "txtCena", "-5", spatne},
        // Only the text the box itself appends may follow the number.
        {Dialog::Deska, "txtX", "600 mm", ulozeno},
        {Dialog::Deska, "txtX", "600 mm5", neniDelka("Délka", "600 mm5")},
        {Dialog::Deska, "txtY", "300 cm", neniDelka("Šířka", "300 cm")},
        {Dialog::Deska, "txtPocetMaterial", "2 ks", ulozeno},
        {Dialog::Deska, "txtPocetMaterial", "2 ks5", spatne},
        {Dialog::Format, "txtFY", "2070 mm5", neniDelka("Šířka", "2070 mm5")},
        {Dialog::Format, "txtFCena", "350,00 Kč/m2", ulozeno},
        {Dialog::Format, "txtFCena", "350,00 Kč/m25", neniCislo("350,00 Kč/m25")},
        {Dialog::Hrana, "txtCenaHrany", "12,50 Kč/m5", neniCislo("12,50 Kč/m5")},
        {Dialog::Hrana, "txtPresahHrany", "2 mm5", neniCislo("2 mm5")},
        {Dialog::Prislusenstvi, "txtCena", "10 Kč", spatne},
    };
    for (const auto &c : pripady) {
        SCOPED_TRACE(std::string(c.pole) + " = " + c.text);
        messages_.clear();
        const int pred = radku();
        potom([&](frmNovy &d) {
            vyplnPlatne(d, c.dialog);
            QLineEdit *box = pole(d, c.dialog, c.pole);
            ASSERT_NE(box, nullptr);
            box->setText(QString::fromUtf8(c.text));
            uloz(d, c.dialog);
            if (c.ocekavano != ulozeno) {
                EXPECT_TRUE(d.isVisible()) << "a refused save keeps the dialog";
                EXPECT_EQ(box->text(), QString::fromUtf8(c.text)) << "nothing typed is lost";
            }
            d.zavri();
        });
        otevri(c.dialog);
        if (c.ocekavano == ulozeno) {
            EXPECT_TRUE(messages_.messages().empty()) << messages_.last().toStdString();
            EXPECT_EQ(radku(), pred + 1);
            // The next case of the dialog may take the same name again.
            store::HlavniDatabaze.exec(
                QStringLiteral("UPDATE Zakazky SET Oznaceni = 'uloženo ' || rowid WHERE Oznaceni IN ('bok', 'pant')"));
            store::HlavniDatabaze.exec(QStringLiteral(
                "UPDATE ZakazkyMaterialy SET Material = 'uloženo ' || rowid WHERE Material IN ('Dub', 'ABS')"));
            continue;
        }
        EXPECT_EQ(radku(), pred);
        if (c.ocekavano.isEmpty()) {
            EXPECT_TRUE(messages_.messages().empty()) << messages_.last().toStdString();
            continue;
        }
        ASSERT_EQ(messages_.messages().size(), 1u);
        EXPECT_EQ(messages_.last(), c.ocekavano);
        EXPECT_EQ(messages_.messages().back().icon, msgbox::Icon::Critical);
    }
}

// Pasted or typed in any unit, a length the cut plan would take as 0 tenths of a millimetre
// is refused with its box named and the focus back in it; the least length it tells apart
// is saved.
TEST_F(MezeZadaniTest, ALengthThePlanTakesAsZeroIsRefusedInEveryUnit) {
    const struct {
        int jednotky;
        const char *text;
        const char *zprava;  // how the message names the box and its value; nullptr: saved
        double ulozeno;
    } pripady[] = {
        {0, "0,04", "Šířka 0,04 mm", 0},  {1, "0,004", "Šířka 0,004 cm", 0}, {1, "0,01", nullptr, 0.1},
        {4, "0,001", "Šířka 0,001 \"", 0}, {4, "0,002", nullptr, 0.1},
    };
    for (const auto &c : pripady) {
        SCOPED_TRACE(testing::Message() << c.jednotky << " " << c.text);
        nastaveni::ZapisNastaveni(QStringLiteral("Setting"), QStringLiteral("Jednotky"), QString::number(c.jednotky));
        messages_.clear();
        potom([&](frmNovy &d) {
            fraPlMat &p = *d.panelPlMat();
            napis(p.txtX, QStringLiteral("60"));
            napis(p.txtPM, QStringLiteral("bok"));
            testsupport::vloz(p.txtY, QString::fromLatin1(c.text));
            opust(p.txtY);
            ASSERT_TRUE(p.cmdUPM->isEnabled());
            QTest::mouseClick(p.cmdUPM, Qt::LeftButton);
            if (c.zprava) {
                EXPECT_EQ(QApplication::focusWidget(), p.txtY);
            }
            d.zavri();
        });
        otevri(Dialog::Deska);
        const QVariant y = store::HlavniDatabaze.scalar(QStringLiteral("SELECT y FROM Zakazky WHERE Oznaceni = 'bok'"));
        if (!c.zprava) {
            EXPECT_TRUE(messages_.messages().empty()) << messages_.last().toStdString();
            EXPECT_DOUBLE_EQ(y.toDouble(), c.ulozeno);
            store::HlavniDatabaze.exec(QStringLiteral("UPDATE Zakazky SET Oznaceni = 'uloženo ' || rowid WHERE Oznaceni = 'bok'"));
            continue;
        }
        EXPECT_FALSE(y.isValid()) << "nothing stored";
        ASSERT_EQ(messages_.messages().size(), 1u);
        EXPECT_EQ(messages_.last(), QString::fromUtf8(c.zprava) +
                                        QStringLiteral(" je menší, než nářezový plán rozliší: počítá na desetiny "
                                                       "milimetru, nejméně 0,1\u00a0mm."));
        EXPECT_EQ(messages_.messages().back().icon, msgbox::Icon::Critical);
    }
}

// Cells pasted into a one-line name box keep their words apart: a run of TABs and line ends
// between two words is one blank, at the ends of the text none; a NUL, an ESC or a DEL is
// dropped; the caret stays after what was pasted. A multi-line note keeps its line ends,
// its TABs become blanks and the rest is dropped.
TEST_F(MezeZadaniTest, NamesAreStoredWithoutControlCharacters) {
    const QString vlozeno = QStringLiteral("\tT") + QChar(0x1b) + QStringLiteral("a") + QChar(0) +
                            QStringLiteral("b\t\tc\r\nD") + QChar(0x7f) + QStringLiteral("\r\n");
    const QString ulozeno = QStringLiteral("Tab c D");
    const QString poznamka = QStringLiteral("Dub\tbuk\t12 ks\r\nřádek") + QChar(0) + QStringLiteral("2") + QChar(0x1b);
    const QString ulozenaPoznamka = QStringLiteral("Dub buk 12 ks\nřádek2");
    // The order and assembly panels: the name box and Save of each; a name is typed when the
    // case pastes into the note.
    using Panel = std::function<std::pair<QLineEdit *, QPushButton *>(frmNovy &)>;
    const Panel zakazka = [](frmNovy &d) {
        return std::pair{d.panelZakazka()->txtZakazka, d.panelZakazka()->cmdZakazkaPouzit};
    };
    const Panel sestava = [](frmNovy &d) { return std::pair{d.panelTyp()->txtNT, d.panelTyp()->cmdUlozitP}; };
    auto novaZakazka = [] { orders::OtevriNovouZakazku(); };
    auto novaSestava = [] { sestavy::OtevriNovouSestavu(); };
    const struct {
        const char *pole;
        std::function<void()> otevri;
        const Panel &panel;
        bool poznamka;
        const char *dotaz;  // the text stored
    } pripady[] = {
        {"txtZakazka", novaZakazka, zakazka, false, "SELECT Zakazka FROM Zakazky WHERE Zakazka <> 'Z'"},
        {"txtPoznamka", novaZakazka, zakazka, true, "SELECT Poznamka FROM Zakazky WHERE Zakazka = 'N'"},
        {"txtNT", novaSestava, sestava, false, "SELECT Sestava FROM Zakazky WHERE Sestava <> 'S'"},
        {"txtP", novaSestava, sestava, true, "SELECT popis FROM Zakazky WHERE Sestava = 'N'"},
    };
    // The other panels, filled whole first; the paste then replaces the name box's text.
    const struct {
        Dialog dialog;
        const char *pole, *dotaz;
    } panely[] = {
        {Dialog::Deska, "txtPM", "SELECT Oznaceni FROM Zakazky WHERE IDFormat > 1"},
        {Dialog::Format, "txtFormat", "SELECT Material FROM ZakazkyMaterialy WHERE Material <> 'Buk'"},
        {Dialog::Hrana, "cmbHrana", "SELECT Material FROM ZakazkyMaterialy WHERE pouziti = 'hrana'"},
        {Dialog::Prislusenstvi, "txtNPrislusenstvi", "SELECT Oznaceni FROM Zakazky WHERE IDFormat = 1"},
        {Dialog::Prislusenstvi, "txtJednotka", "SELECT jednotka FROM Zakazky WHERE IDFormat = 1"},
    };
    auto pripad = [&](const char *pole, const QString &text, const QString &ocekavano, const char *dotaz,
                      const std::function<void(frmNovy &)> &pred, const std::function<void(frmNovy &)> &uloz,
                      const std::function<void()> &otevri) {
        SCOPED_TRACE(pole);
        messages_.clear();
        potom([&](frmNovy &d) {
            pred(d);
            QWidget *box = d.findChild<QWidget *>(QString::fromLatin1(pole));
            ASSERT_NE(box, nullptr);
            testsupport::vloz(box, text);
            if (auto *cb = qobject_cast<QComboBox *>(box)) box = cb->lineEdit();
            if (auto *le = qobject_cast<QLineEdit *>(box)) {
                EXPECT_EQ(le->text(), ocekavano);
                EXPECT_EQ(le->cursorPosition(), int(ocekavano.size()));
            }
            uloz(d);
            if (d.isVisible()) d.zavri();
        });
        otevri();
        EXPECT_TRUE(messages_.messages().empty()) << messages_.last().toStdString();
        EXPECT_EQ(store::HlavniDatabaze.scalar(QString::fromLatin1(dotaz)).toString(), ocekavano);
        // Back to the order, assembly and format of the start.
        store::HlavniDatabaze.exec(QStringLiteral("DELETE FROM Zakazky"));
        store::HlavniDatabaze.exec(QStringLiteral("DELETE FROM ZakazkyMaterialy"));
        zaklad();
    };
    for (const auto &c : pripady) {
        auto uloz = [&](frmNovy &d) {
            if (c.poznamka) napis(c.panel(d).first, QStringLiteral("N"));
            QTest::mouseClick(c.panel(d).second, Qt::LeftButton);
        };
        pripad(c.pole, c.poznamka ? poznamka : vlozeno, c.poznamka ? ulozenaPoznamka : ulozeno, c.dotaz,
               [](frmNovy &) {}, uloz, c.otevri);
    }
    for (const auto &c : panely)
        pripad(c.pole, vlozeno, ulozeno, c.dotaz, [&](frmNovy &d) { vyplnPlatne(d, c.dialog); },
               [&](frmNovy &d) { uloz(d, c.dialog); }, [&] { otevri(c.dialog); });
}

// A length pasted into the board or the format panel that the cut plan cannot take, or a
// text that is no number, leaves Save on: its press names the box and the lengths the plan
// takes, with every figure in the program's decimal symbol and whole on one line, gives the
// focus back to the box and stores nothing.
TEST_F(MezeZadaniTest, APastedLengthThePlanCannotTakeIsNamedWhenSaved) {
    const QLocale c = QLocale::c();
    const QLocale cz(QLocale::Czech, QLocale::CzechRepublic);
    const struct {
        const QLocale *locale;
        Dialog dialog;
        const char *pole, *text;
        QString zprava;
    } pripady[] = {
        {&cz, Dialog::Deska, "txtX", "99999999999999999999", velka("Délka", "99999999999999999999")},
        {&cz, Dialog::Deska, "txtY", "1e309", velka("Šířka", "1e309")},
        {&cz, Dialog::Deska, "txtX", "nan", neniDelka("Délka", "nan")},
        {&cz, Dialog::Format, "txtFX", "99999999999999999999", velka("Délka", "99999999999999999999")},
        {&cz, Dialog::Format, "txtFY", "1e309", velka("Šířka", "1e309")},
        {&cz, Dialog::Format, "txtFX", "nan", neniDelka("Délka", "nan")},
        {&cz, Dialog::Format, "txtFY", "inf", neniDelka("Šířka", "inf")},
        // Under the C locale the decimal symbol is a full stop, in the box and in the message.
        {&c, Dialog::Deska, "txtY", "0.04",
         QStringLiteral("Šířka 0.04 mm je menší, než nářezový plán rozliší: počítá na desetiny milimetru, "
                        "nejméně 0.1\u00a0mm.")},
        {&c, Dialog::Deska, "txtX", "nan", neniDelka("Délka", "nan", "0.1")},
        {&c, Dialog::Format, "txtFX", "100000.1", velka("Délka", "100000.1")},
    };
    for (const auto &p : pripady) {
        SCOPED_TRACE(testing::Message() << p.locale->name().toStdString() << " " << p.pole << " = " << p.text);
        QLocale::setDefault(*p.locale);
        messages_.clear();
        const int pred = radku();
        potom([&](frmNovy &d) {
            vyplnPlatne(d, p.dialog);
            QLineEdit *box = pole(d, p.dialog, p.pole);
            testsupport::vloz(box, QString::fromLatin1(p.text));
            opust(box);
            QPushButton *ulozit = d.vychoziTlacitko();
            ASSERT_TRUE(ulozit && ulozit->isEnabled()) << "Save says why it refuses";
            QTest::mouseClick(ulozit, Qt::LeftButton);
            EXPECT_EQ(QApplication::focusWidget(), box);
            EXPECT_EQ(box->text(), QString::fromLatin1(p.text)) << "nothing pasted is lost";
            d.zavri();
        });
        otevri(p.dialog);
        EXPECT_EQ(radku(), pred);
        ASSERT_EQ(messages_.messages().size(), 1u);
        EXPECT_EQ(messages_.last(), p.zprava);
        EXPECT_EQ(messages_.messages().back().icon, msgbox::Icon::Critical);
    }
    QLocale::setDefault(cz);
}

// The board and format edits open with the focus in the length box, given by the window's
// activation: a visit like any other, so the value is selected and what is typed is saved.
TEST_F(MezeZadaniTest, AnEditOpenedInALengthBoxSavesWhatIsTyped) {
    deska(QStringLiteral("Z"), QStringLiteral("S"), QStringLiteral("bok"), buk_, 600, 300);
    orders::NactiDesky(QString());
    orders::NactiFormaty(QString());
    const struct {
        Dialog dialog;
        const char *pole, *hodnota;
        const char *dotaz;  // the stored length afterwards
        double ulozeno;
    } pripady[] = {
        {Dialog::Deska, "txtX", "600", "SELECT x FROM Zakazky WHERE Oznaceni = 'bok'", 6005},
        {Dialog::Format, "txtFX", "2800", "SELECT RozmerX FROM ZakazkyMaterialy", 28005},
    };
    for (const auto &c : pripady) {
        SCOPED_TRACE(c.pole);
        messages_.clear();
        bool otevreno = true;
        potom([&](frmNovy &d) {
            QLineEdit *box = pole(d, c.dialog, c.pole);
            ASSERT_EQ(QApplication::focusWidget(), box);
            EXPECT_EQ(box->text(), QString::fromLatin1(c.hodnota));
            EXPECT_EQ(box->selectedText(), QString::fromLatin1(c.hodnota));
            QTest::keyClick(box, Qt::Key_End);
            QTest::keyClicks(box, QStringLiteral("5"));
            QPushButton *ulozit = d.vychoziTlacitko();
            ASSERT_TRUE(ulozit && ulozit->isEnabled());
            QTest::mouseClick(ulozit, Qt::LeftButton);
            otevreno = d.isVisible();
        });
        if (c.dialog == Dialog::Deska) {
            okno().GPM->setBookmark(0);
            desky::OtevriUpravuDesky();
        } else {
            okno().GridFormaty->setBookmark(0);
            formaty::OtevriUpravuFormatu();
        }
        EXPECT_FALSE(otevreno);
        EXPECT_TRUE(messages_.messages().empty()) << messages_.last().toStdString();
        EXPECT_EQ(store::HlavniDatabaze.scalar(QString::fromLatin1(c.dotaz)).toDouble(), c.ulozeno);
    }
}

// Users type a full stop or a comma for the decimal separator, whatever their locale: the
// dialogs store the value typed, never one with the separator dropped.
TEST_F(MezeZadaniTest, EitherDecimalSymbolIsTakenAsTheSeparator) {
    const QLocale carka(QLocale::Czech, QLocale::CzechRepublic);
    const QLocale tecka(QLocale::English, QLocale::UnitedStates);
    const struct {
        const QLocale *locale;
        Dialog dialog;
        const char *pole, *klavesy;
        const char *dotaz;
        double ulozeno;
    } pripady[] = {
        {&carka, Dialog::Prislusenstvi, "txtCena", "0.35", "SELECT Cena FROM Zakazky WHERE Oznaceni = 'pant'", 0.35},
        {&carka, Dialog::Format, "txtFCena", "0.35", "SELECT CenaBezDPH FROM ZakazkyMaterialy WHERE Material = 'Dub'",
         0.35},
        {&carka, Dialog::Hrana, "txtCenaHrany", "12.5", "SELECT CenaBezDPH FROM ZakazkyMaterialy WHERE Material = 'ABS'",
         12.5},
        {&carka, Dialog::Deska, "txtX", "123.4", "SELECT x FROM Zakazky WHERE Oznaceni = 'bok'", 123.4},
        {&carka, Dialog::Deska, "txtX", "123,4", "SELECT x FROM Zakazky WHERE Oznaceni = 'bok'", 123.4},
        {&tecka, Dialog::Deska, "txtX", "123,4", "SELECT x FROM Zakazky WHERE Oznaceni = 'bok'", 123.4},
        {&tecka, Dialog::Deska, "txtX", "123.4", "SELECT x FROM Zakazky WHERE Oznaceni = 'bok'", 123.4},
    };
    for (const auto &c : pripady) {
        SCOPED_TRACE(testing::Message() << c.locale->name().toStdString() << " " << c.pole << " " << c.klavesy);
        QLocale::setDefault(*c.locale);
        messages_.clear();
        potom([&](frmNovy &d) {
            vyplnPlatne(d, c.dialog);
            QLineEdit *box = pole(d, c.dialog, c.pole);
            napis(box, QString::fromLatin1(c.klavesy));
            opust(box);
            uloz(d, c.dialog);
            d.zavri();
        });
        otevri(c.dialog);
        EXPECT_TRUE(messages_.messages().empty()) << messages_.last().toStdString();
        EXPECT_DOUBLE_EQ(store::HlavniDatabaze.scalar(QString::fromLatin1(c.dotaz)).toDouble(), c.ulozeno);
        // The next case of the dialog may take the same name again.
        store::HlavniDatabaze.exec(
            QStringLiteral("UPDATE Zakazky SET Oznaceni = 'uloženo ' || rowid WHERE Oznaceni IN ('bok', 'pant')"));
        store::HlavniDatabaze.exec(QStringLiteral(
            "UPDATE ZakazkyMaterialy SET Material = 'uloženo ' || rowid WHERE Material IN ('Dub', 'ABS')"));
    }
    QLocale::setDefault(carka);
}

}  // namespace
