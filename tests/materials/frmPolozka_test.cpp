/*
 * Checks the editor for one price-list item, opened from a frmCenik window either empty for a new
 * item (cenik::NovaPolozka) or filled with the item selected in the window
 * (cenik::UpraveniPolozky). The fixture stores two items, Čalouník with code 5 and Dub with code
 * 7, before building the window, so typed names and codes can collide with them. Each test
 * registers its step with potom<frmPolozka> before the editor opens. The step fills the code, name
 * and price boxes, presses keys or buttons, and checks when Save (cmdUlozitC) is enabled, which
 * message appears, its title, and where focus lands. After the editor returns,
 * cenik::polozkaPodleNazvu shows what was stored.
 */
#include "cenik_fixture.h"

#include "materials/frmCenik.h"
#include "materials/frmGalerie.h"
#include "materials/frmPolozka.h"
#include "support/klavesy.h"
#include "support/psani.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

using namespace testsupport;

namespace {

// The refusal texts are compared exactly with what the editor reports, so they must match its
// wording character for character.
const QString kNazevChyba = QStringLiteral("Položka pod tímhle názvem již existuje, zadejte jiný nazev !!!");
const QString kKodChyba = QStringLiteral("Položka pod tímhle kódem již existuje, zadejte jiný Kod !!!");
const QString kKodRozsah = QStringLiteral("Do pole Kod zadejte číselnou nenulovou hodnotu v intervalu do 100 000");
const QString kCenaRozsah = QStringLiteral("Do pole CENA zadejte číselnou nenulovou hodnotu v intervalu do 10 000");
const QString kDlouhy = QStringLiteral("nazev nového materiálu smí obsahovat maximálně 100 znaků!!!");

// Sets the three boxes in this order; the editor re-checks Save after these changes, which the
// enabling cases rely on.
void vypln(frmPolozka &d, const QString &kod, const QString &nazev, const QString &cena) {
    d.txtKod->setText(kod);
    d.txtMaterial->setText(nazev);
    d.txtCenaCenik->setText(cena);
}

// Fixture with two seeded items and the price-list window the editor opens from; the window lives
// in w_ for the whole test.
class Polozka : public CenikTest {
protected:
    void SetUp() override {
        CenikTest::SetUp();
        // Čalouník has group "P" and unit "ks"; Dub has group "PM", the group the first option
        // button of a new item also gives.
        pridej(polozka(5, QStringLiteral("Čalouník"), 80, QStringLiteral("P"), QStringLiteral("ks")));
        pridej(polozka(7, QStringLiteral("Dub"), 450, QStringLiteral("PM"), QStringLiteral("m2")));
        // The window is built after the items are stored, so its list holds both.
        w_ = okno();
    }
    void TearDown() override {
        // The window is released before the base teardown runs.
        w_.reset();
        CenikTest::TearDown();
    }

    // Runs `krok` in the editor for a new item.
    void nova(std::function<void(frmPolozka &)> krok) {
        // Registered before opening, since the editor runs inside NovaPolozka.
        potom<frmPolozka>(std::move(krok));
        cenik::NovaPolozka(*w_);
    }
    // Runs `krok` in the editor of the item of that name.
    void uprava(const QString &nazev, std::function<void(frmPolozka &)> krok) {
        // The editor opens with whatever the window has selected, so the selection comes first.
        w_->vyberPolozku(nazev);
        potom<frmPolozka>(std::move(krok));
        cenik::UpraveniPolozky(*w_);
    }

    std::unique_ptr<frmCenik> w_;
};

TEST_F(Polozka, SaveIsEnabledByCodeNameAndPriceNotZero) {
    struct Pripad {
        const char *kod, *nazev, *cena;
        bool povoleno;
    };
    // Save is on only with all three boxes filled, a code whose leading digits make a nonzero
    // number ("12a" passes, "a12" and "000" do not) and a price that reads as a nonzero number
    // with a decimal comma ("0,00" off, "0,50" on, "x" off).
    const Pripad pripady[] = {
        {"1", "a", "1", true},       {"", "a", "1", false},     {"1", "", "1", false},   {"1", "a", "", false},
        {"0", "a", "1", false},      {"000", "a", "1", false},  {"1", "a", "0", false},  {"1", "a", "0,00", false},
        {"1", "a", "0,50", true},    {"12a", "a", "1", true},   {"a12", "a", "1", false}, {"1", "a", "x", false},
    };
    nova([&](frmPolozka &d) {
        EXPECT_FALSE(d.cmdUlozitC->isEnabled());
        EXPECT_EQ(d.windowTitle(), QStringLiteral(" Přidání nové položky ..."));
        // A new item starts with the first group option checked.
        EXPECT_TRUE(d.optCZ[0]->isChecked());
        // One dialog takes every row in turn; each vypln overwrites all three boxes.
        for (const Pripad &p : pripady) {
            vypln(d, QString::fromUtf8(p.kod), QString::fromUtf8(p.nazev), QString::fromUtf8(p.cena));
            EXPECT_EQ(d.cmdUlozitC->isEnabled(), p.povoleno) << p.kod << " / " << p.nazev << " / " << p.cena;
        }
    });
}

TEST_F(Polozka, ANewItemIsValidatedBeforeItIsStored) {
    struct Pripad {
        QString kod, nazev, cena;
        QString zprava;   // empty: stored
        double ulozena;   // price as stored
    };
    // Stored rows: code 100000 and a 100-character name are the upper limits, "12,346" is kept
    // rounded to 12.35, and 10000 is the top price. Refused rows: a 101-character name, code
    // 100001, a code with letters (Save is on for "12a" but storing refuses it), an 11-digit code,
    // a price over 10000, two commas, and 0,001.
    const Pripad pripady[] = {
        {"100000", QString(100, u'n'), "0,50", {}, 0.5},
        {"1", QString(101, u'n'), "1", kDlouhy, 0},
        {"100001", "a", "1", kKodRozsah, 0},
        {"12a", "a", "1", kKodRozsah, 0},
        {"99999999999", "a", "1", kKodRozsah, 0},
        {"2", "b", "12,346", {}, 12.35},
        {"3", "c", "10000", {}, 10000},
        {"4", "d", "10000,01", kCenaRozsah, 0},
        {"4", "d", "1,2,3", kCenaRozsah, 0},
        {"4", "d", "0,001", kCenaRozsah, 0},
    };
    for (const Pripad &p : pripady) {
        messages_.clear();
        nova([&](frmPolozka &d) {
            vypln(d, p.kod, p.nazev, p.cena);
            d.cmdUlozitC->click();
            // With nothing reported, last() is compared with an empty zprava.
            EXPECT_EQ(messages_.last(), p.zprava) << p.kod.toStdString() << " " << p.cena.toStdString();
            // A refused dialog keeps every value.
            EXPECT_EQ(d.txtCenaCenik->text(), p.cena);
            EXPECT_TRUE(d.isVisible());
        });
        const auto ulozena = cenik::polozkaPodleNazvu(p.nazev);
        // An item is found exactly when no message was shown.
        EXPECT_EQ(bool(ulozena), p.zprava.isEmpty()) << p.kod.toStdString();
        if (ulozena) {
            EXPECT_DOUBLE_EQ(ulozena->cena, p.ulozena);
        }
    }
}

TEST_F(Polozka, RefusalsSayWhatIsWrongAndPointAtTheField) {
    struct Pripad {
        QString kod, nazev, cena, titulek;
        const char *pole;
        bool ulozeniPovoleno;
    };
    // The too-long name gets its own title and leaves Save on; a code or price out of range, a
    // name equal to Čalouník in another letter case, and the taken code 5 all turn Save off.
    const Pripad pripady[] = {
        {"1", QString(101, u'x'), "1", "Příliš dlouhý nazev", "txtMaterial", true},
        {"200000", "x", "1", "Chyba zadání", "txtKod", false},
        {"1", "x", "20000", "Chyba zadání", "txtCenaCenik", false},
        {"1", "čALOUNÍK", "1", "Špatné zadání názvu položky", "txtMaterial", false},
        {"5", "x", "1", "Špatné zadání kódu", "txtKod", false},
    };
    for (const Pripad &p : pripady) {
        messages_.clear();
        nova([&](frmPolozka &d) {
            vypln(d, p.kod, p.nazev, p.cena);
            d.cmdUlozitC->click();
            ASSERT_EQ(messages_.messages().size(), 1u);
            EXPECT_EQ(messages_.messages().front().title, p.titulek);
            EXPECT_EQ(messages_.messages().front().icon, msgbox::Icon::Critical);
            // Focus must be on the box named by pole, compared by object name; no focus widget
            // compares as an empty name.
            EXPECT_EQ(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(),
                      QString::fromUtf8(p.pole));
            EXPECT_EQ(d.cmdUlozitC->isEnabled(), p.ulozeniPovoleno) << p.pole;
        });
    }
    // No row was stored: the list still holds the two seeded items.
    EXPECT_EQ(w_->lstCenik->count(), 2);
}

TEST_F(Polozka, ANewItemIsListedAndTheDialogStaysForTheNext) {
    nova([&](frmPolozka &d) {
        // A new code, name and price, with unit m2 and the first group.
        vypln(d, QStringLiteral("9"), QStringLiteral("Buk"), QStringLiteral("320"));
        d.cmbJednotka->setEditText(QStringLiteral("m2"));
        d.optCZ[0]->click();
        // Return in the price box saves like the Save button.
        QTest::keyClick(d.txtCenaCenik, Qt::Key_Return);
        EXPECT_TRUE(messages_.texts().isEmpty());
        // After storing, the editor stays open for the next item with Save off, the texts kept,
        // focus back on the code, and the new item selected in the window.
        EXPECT_TRUE(d.isVisible());
        EXPECT_FALSE(d.cmdUlozitC->isEnabled());
        EXPECT_EQ(d.txtMaterial->text(), QStringLiteral("Buk"));
        EXPECT_EQ(QApplication::focusWidget(), d.txtKod);
        EXPECT_EQ(w_->vybranyNazev(), QStringLiteral("Buk"));
        // Enter does nothing while Save is disabled; a changed price alone is the same name.
        QTest::keyClick(d.txtMaterial, Qt::Key_Return);
        EXPECT_TRUE(messages_.texts().isEmpty());
        // Changing only the price turns Save back on, but the name is still Buk, which is now
        // taken.
        d.txtCenaCenik->setText(QStringLiteral("330"));
        d.cmdUlozitC->click();
        EXPECT_EQ(messages_.last(), kNazevChyba);
    });
    const auto buk = cenik::polozkaPodleNazvu(QStringLiteral("Buk"));
    ASSERT_TRUE(buk);
    EXPECT_EQ(buk->kod, 9);
    EXPECT_DOUBLE_EQ(buk->cena, 320);
    EXPECT_EQ(buk->jednotka, QStringLiteral("m2"));
    // The first group option stores group "PM".
    EXPECT_EQ(buk->skupina, QStringLiteral("PM"));
}

TEST_F(Polozka, EditingKeepsNamesAndCodesUnique) {
    struct Pripad {
        const char *polozka, *kod, *nazev;
        QString zprava;  // empty: stored and closed
    };
    // The rows run in order on the same data: Dub is saved unchanged, renamed to "Dub masiv" and
    // given code 8. It is then refused code 5 (Čalouník's) and the name "čalouník", which matches
    // Čalouník regardless of case.
    const Pripad pripady[] = {
        {"Dub", "7", "Dub", {}},
        {"Dub", "7", "Dub masiv", {}},
        {"Dub masiv", "8", "Dub masiv", {}},
        {"Dub masiv", "5", "Dub masiv", kKodChyba},
        {"Dub masiv", "8", "čalouník", kNazevChyba},
        // Only the letter case of its own name: the lookup finds the item itself.
        {"Čalouník", "5", "čalouník", kNazevChyba},
    };
    for (const Pripad &p : pripady) {
        messages_.clear();
        bool zavreno = false;
        uprava(QString::fromUtf8(p.polozka), [&](frmPolozka &d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral(" Upravení položky ..."));
            // The editor opens with Save off until something changes.
            EXPECT_FALSE(d.cmdUlozitC->isEnabled());
            d.txtKod->setText(QString::fromUtf8(p.kod));
            d.txtMaterial->setText(QString::fromUtf8(p.nazev));
            // The price is set in every row, so Save is on when clicked.
            d.txtCenaCenik->setText(QStringLiteral("99"));
            d.cmdUlozitC->click();
            // A stored edit closes the editor; a refused one leaves it open.
            zavreno = !d.isVisible();
        });
        EXPECT_EQ(messages_.last(), p.zprava) << p.polozka << " -> " << p.nazev;
        EXPECT_EQ(zavreno, p.zprava.isEmpty()) << p.nazev;
        if (p.zprava.isEmpty()) {
            // The item now carries the code typed, and the window selects it by its new name.
            EXPECT_EQ(cenik::polozkaPodleNazvu(QString::fromUtf8(p.nazev))->kod, QString::fromUtf8(p.kod).toLongLong());
            EXPECT_EQ(w_->vybranyNazev(), QString::fromUtf8(p.nazev));
        }
    }
    // Only the two items remain: the rename replaced Dub and added no item.
    EXPECT_EQ(cenik::nazvyPolozek(QStringLiteral("VSE"), QStringLiteral("nazev")),
              (QStringList{QStringLiteral("Čalouník"), QStringLiteral("Dub masiv")}));
}

TEST_F(Polozka, TheEditorOpensWithTheSelectedItem) {
    const qint64 nahled = ulozObrazek(obrazky::Tabulka::Obrazky, QStringLiteral("n.bmp"), 100, 50);
    // Code 12, price 12.5, group "H", unit "bal.", the picture nahled in the first slot and none
    // in the second.
    pridej(polozka(12, QStringLiteral("Lišta"), 12.5, QStringLiteral("H"), QStringLiteral("bal."), nahled, 0));
    w_ = okno();
    uprava(QStringLiteral("Lišta"), [&](frmPolozka &d) {
        EXPECT_EQ(d.txtKod->text(), QStringLiteral("12"));
        // The price is shown with two decimals and a comma.
        EXPECT_EQ(d.txtCenaCenik->text(), QStringLiteral("12,50"));
        EXPECT_EQ(d.cmbJednotka->currentText(), QStringLiteral("bal."));
        // Group "H" checks the second option.
        EXPECT_TRUE(d.optCZ[1]->isChecked());
        EXPECT_EQ(d.lblO1->text(), QString::number(nahled));
        EXPECT_EQ(d.lblO2->text(), QStringLiteral("0"));
        // 100 x 50 pixels enlarged to 1700 x 850 twips in the slot.
        EXPECT_TRUE(d.Image1->isVisible());
        // 100 × 50 pixels is 1500 × 750 twips, enlarged to 1700 × 850; at 15 twips a pixel, 1700 /
        // 15 = 113.3 → 113 and 850 / 15 = 56.7 → 57.
        EXPECT_EQ(d.Image1->size(), QSize(113, 57));
        // Slot 2 holds 0, so its image is hidden.
        EXPECT_FALSE(d.Image2->isVisible());
        QTest::keyClick(d.txtMaterial, Qt::Key_Escape);
        EXPECT_FALSE(d.isVisible());
    });
    // No selection: no editor.
    w_->txtMaterial->setText(QStringLiteral("zzz"));
    w_->chVyber->click();
    cenik::UpraveniPolozky(*w_);
    EXPECT_EQ(otevrena_, (QStringList{QStringLiteral("frmPolozka")}));
}

// Leaving the unit box with a unit of its list is no change: Save stays off until one is made.
TEST_F(Polozka, LeavingTheUnitBoxChangesNothing) {
    uprava(QStringLiteral("Čalouník"), [&](frmPolozka &d) {
        ASSERT_FALSE(d.cmdUlozitC->isEnabled());
        // The window is activated so that setFocus gives the box focus.
        d.activateWindow();
        d.cmbJednotka->setFocus();
        ASSERT_TRUE(d.cmbJednotka->hasFocus());
        // Tab leaves the box with its own entry "ks" still in it.
        QTest::keyClick(d.cmbJednotka, Qt::Key_Tab);
        EXPECT_FALSE(d.cmbJednotka->hasFocus());
        EXPECT_EQ(d.cmbJednotka->currentText(), QStringLiteral("ks"));
        EXPECT_FALSE(d.cmdUlozitC->isEnabled());
    });
}

TEST_F(Polozka, TheCodeAndPriceBoxesTakeOnlyTheirCharacters) {
    nova([&](frmPolozka &d) {
        d.txtKod->setFocus();
        // pisDoFokusu types each character into the focused widget; the code box keeps only the
        // digits.
        pisDoFokusu(QStringLiteral("1a2,3"));
        EXPECT_EQ(d.txtKod->text(), QStringLiteral("123"));
        d.txtCenaCenik->setFocus();
        // The price box keeps digits and commas and turns a full stop into a comma.
        pisDoFokusu(QStringLiteral("4x5,6.7,"));
        EXPECT_EQ(d.txtCenaCenik->text(), QStringLiteral("45,6,7,"));  // a full stop is the decimal comma
    });
}

// A NUL or an ESC pasted into the code, the name or the unit is dropped, a TAB or a line
// end between words is a blank and at the end nothing: the item is stored as the user meant it.
TEST_F(Polozka, PastedControlCharactersAreNotStored) {
    const QChar nul(0), esc(0x1b);
    nova([&](frmPolozka &d) {
        // "1", NUL, "2", CR, LF: the NUL and the trailing line end go, leaving code 12.
        vloz(d.txtKod, QStringLiteral("1") + nul + QStringLiteral("2\r\n"));
        // The TAB between the words becomes a blank; the line end, NUL and ESC at the end go,
        // leaving "Buk dub".
        vloz(d.txtMaterial, QStringLiteral("Buk\tdub\r\n") + nul + esc);
        d.txtCenaCenik->setText(QStringLiteral("320"));
        // "m2" with a trailing TAB and LF is stored as "m2".
        vloz(d.cmbJednotka, QStringLiteral("m2\t\n"));
        d.cmdUlozitC->click();
        EXPECT_TRUE(messages_.texts().isEmpty()) << messages_.last().toStdString();
    });
    const auto buk = cenik::polozkaPodleNazvu(QStringLiteral("Buk dub"));
    ASSERT_TRUE(buk);
    EXPECT_EQ(buk->kod, 12);
    EXPECT_EQ(buk->jednotka, QStringLiteral("m2"));
}

// A price typed with the decimal symbol of another locale is the price typed, never a
// hundred times more.
TEST_F(Polozka, APriceTypedWithEitherDecimalSymbolIsStoredAsTyped) {
    // In each locale the box shows the price with that locale's decimal symbol, whichever symbol
    // was typed, and every row stores 0.35.
    const struct {
        QLocale locale;
        const char *napsano;
        const char *vBoxu;
    } pripady[] = {
        {QLocale(QLocale::Czech, QLocale::CzechRepublic), "0.35", "0,35"},
        {QLocale(QLocale::Czech, QLocale::CzechRepublic), "0,35", "0,35"},
        {QLocale(QLocale::English, QLocale::UnitedStates), "0,35", "0.35"},
        {QLocale(QLocale::English, QLocale::UnitedStates), "0.35", "0.35"},
    };
    // Every stored item stays, so each row needs its own code and name, counting from 20.
    int kod = 20;
    for (const auto &p : pripady) {
        SCOPED_TRACE(testing::Message() << p.locale.name().toStdString() << " " << p.napsano);
        // The default locale is set before the editor opens, so the editor reads it.
        QLocale::setDefault(p.locale);
        const QString nazev = QStringLiteral("Kolík %1").arg(kod);
        nova([&](frmPolozka &d) {
            // The price is left empty and typed key by key below, so the box's own filtering sees
            // the symbol.
            vypln(d, QString::number(kod), nazev, QString());
            d.txtCenaCenik->setFocus();
            pisDoFokusu(QString::fromLatin1(p.napsano));
            EXPECT_EQ(d.txtCenaCenik->text(), QString::fromLatin1(p.vBoxu));
            d.cmdUlozitC->click();
        });
        EXPECT_TRUE(messages_.texts().isEmpty()) << messages_.last().toStdString();
        const auto ulozena = cenik::polozkaPodleNazvu(nazev);
        ASSERT_TRUE(ulozena);
        EXPECT_DOUBLE_EQ(ulozena->cena, 0.35);
        ++kod;
    }
}

TEST_F(Polozka, APictureFromTheGalleryFillsItsSlot) {
    const qint64 prvni = ulozObrazek(obrazky::Tabulka::Obrazky, QStringLiteral("a.bmp"));
    const qint64 druhy = ulozObrazek(obrazky::Tabulka::Obrazky, QStringLiteral("b.bmp"));
    nova([&](frmPolozka &d) {
        vypln(d, QStringLiteral("1"), QStringLiteral("x"), QStringLiteral("1"));
        // The item "x" is stored first; Save is then off, so turning it on again must come from
        // the picture choice.
        d.cmdUlozitC->click();
        ASSERT_FALSE(d.cmdUlozitC->isEnabled());
        // The gallery step is registered before the click on Picture3 opens the gallery; it moves
        // to the second picture and picks it.
        potom<frmObr>([&](frmObr &g) {
            g.HScroll1->setValue(2);
            g.cmdV->click();
        });
        QTest::mouseClick(d.Picture3, Qt::LeftButton);
        // fraNCenikTag holds "D" after a click on Picture3.
        EXPECT_EQ(d.fraNCenikTag, QStringLiteral("D"));
        EXPECT_EQ(d.lblO2->text(), QString::number(druhy));
        EXPECT_TRUE(d.Image2->isVisible());
        // The choice runs the Save check.
        EXPECT_TRUE(d.cmdUlozitC->isEnabled());
        // Picking without scrolling takes the first picture, this time for the first slot through
        // Picture1.
        potom<frmObr>([&](frmObr &g) { g.cmdV->click(); });
        QTest::mouseClick(d.Picture1, Qt::LeftButton);
        EXPECT_EQ(d.lblO1->text(), QString::number(prvni));
        // Pick-none from the detail slot clears only that slot.
        potom<frmObr>([&](frmObr &g) { g.Command1->click(); });
        QTest::mouseClick(d.Picture3, Qt::LeftButton);
        EXPECT_EQ(d.lblO2->text(), QStringLiteral("0"));
        EXPECT_FALSE(d.Image2->isVisible());
        EXPECT_EQ(d.lblO1->text(), QString::number(prvni));
        // A new name and code, since "x" with code 1 is already stored.
        d.txtMaterial->setText(QStringLiteral("y"));
        d.txtKod->setText(QStringLiteral("2"));
        d.cmdUlozitC->click();
    });
    const auto y = cenik::polozkaPodleNazvu(QStringLiteral("y"));
    ASSERT_TRUE(y);
    // The new item keeps the first picture and none in the second slot.
    EXPECT_EQ(std::pair(y->obr1, y->obr2), std::pair(prvni, qint64(0)));
}

}  // namespace

namespace {

// Shift+Tab onto "Storno" with Shift still held, then Enter (or Ctrl+Enter): the editor
// closes and the item filled in is not stored.
TEST_F(Polozka, ShiftOrCtrlEnterOnStornoStoresNothing) {
    // One round with Shift held on Enter and one with Ctrl.
    for (const Qt::KeyboardModifier mod : {Qt::ShiftModifier, Qt::ControlModifier}) {
        SCOPED_TRACE(mod == Qt::ShiftModifier ? "Shift+Enter" : "Ctrl+Enter");
        bool otevreno = true;
        nova([&](frmPolozka &d) {
            vypln(d, QStringLiteral("41"), QStringLiteral("Kolík"), QStringLiteral("2"));
            ASSERT_TRUE(d.cmdUlozitC->isEnabled());
            // Focus goes to Save, and Shift+Tab moves it back one, to cmdKonecC.
            d.cmdUlozitC->setFocus(Qt::TabFocusReason);
            QTest::keyClick(d.cmdUlozitC, Qt::Key_Backtab, Qt::ShiftModifier);
            ASSERT_TRUE(d.cmdKonecC->hasFocus());
            // Enter with the modifier still held acts on Storno: the editor closes.
            QTest::keyClick(d.cmdKonecC, Qt::Key_Return, mod);
            otevreno = d.isVisible();
        });
        EXPECT_FALSE(otevreno);
        // Nothing was stored under the name filled in.
        EXPECT_FALSE(cenik::polozkaPodleNazvu(QStringLiteral("Kolík")));
    }
}

// The unit is the text as typed, however the box is left: an entry of the list that begins
// with it, or equals it in another letter case, never takes its place.
TEST_F(Polozka, ATypedUnitIsStoredAsTyped) {
    // Short units that are prefixes of entries used elsewhere here (m2, bal., ks), and "KS", left
    // by Tab, by Enter or by clicking Save.
    const struct {
        const char *jednotka, *jak;
    } pripady[] = {
        {"m", "Tab"}, {"bal", "Tab"}, {"k", "Tab"}, {"KS", "Tab"}, {"m", "Enter"}, {"bal", "click on Uložit"},
    };
    // Codes from 40, one per row, since every stored item stays.
    int kod = 40;
    for (const auto &c : pripady) {
        const QString jednotka = QString::fromUtf8(c.jednotka);
        SCOPED_TRACE(std::string(c.jednotka) + " then " + c.jak);
        const QString nazev = QStringLiteral("Kolík %1").arg(kod);
        nova([&](frmPolozka &d) {
            vypln(d, QString::number(kod), nazev, QStringLiteral("2"));
            // Focus with TabFocusReason selects the box's text, and the unit is then typed key by
            // key.
            d.cmbJednotka->setFocus(Qt::TabFocusReason);
            pisDoFokusu(jednotka);
            const std::string jak = c.jak;
            if (jak == "Tab") {
                // Tab leaves the box; the text must stay exactly as typed before Save is clicked.
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                EXPECT_EQ(d.cmbJednotka->currentText(), jednotka);
                QTest::mouseClick(d.cmdUlozitC, Qt::LeftButton);
            } else if (jak == "Enter") {
                // Return in the unit box saves directly.
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            } else {
                QTest::mouseClick(d.cmdUlozitC, Qt::LeftButton);
            }
        });
        const auto ulozena = cenik::polozkaPodleNazvu(nazev);
        ASSERT_TRUE(ulozena);
        EXPECT_EQ(ulozena->jednotka, jednotka);
        ++kod;
    }
}

// A refused value comes back selected, also when Enter was pressed in its own box: the next
// key replaces it.
TEST_F(Polozka, ARefusedValueIsSelectedForTheNextKey) {
    const struct {
        const char *pole, *napsano, *dalsi;
    } pripady[] = {
        {"txtKod", "100001", "9"},
        {"txtCenaCenik", "20000", "9"},
        {"txtMaterial", "Dub", "B"},  // a name that is taken
    };
    for (const auto &c : pripady) {
        SCOPED_TRACE(c.pole);
        messages_.clear();
        nova([&](frmPolozka &d) {
            vypln(d, QStringLiteral("1"), QStringLiteral("x"), QStringLiteral("1"));
            // The box is looked up by object name, so pole must name a QLineEdit of the editor.
            auto *box = d.findChild<QLineEdit *>(QString::fromLatin1(c.pole));
            // Focus with TabFocusReason selects the text vypln put there, so the typed value
            // replaces it.
            box->setFocus(Qt::TabFocusReason);
            pisDoFokusu(QString::fromUtf8(c.napsano));
            // Return in the box saves; the value is refused with one message and focus comes back
            // to the same box.
            QTest::keyClick(box, Qt::Key_Return);
            ASSERT_EQ(messages_.messages().size(), 1u);
            ASSERT_EQ(QApplication::focusWidget(), box);
            // The returned value is selected, so the next key replaces it instead of appending.
            pisDoFokusu(QString::fromLatin1(c.dalsi));
            EXPECT_EQ(box->text(), QString::fromLatin1(c.dalsi));
        });
    }
}

// Space held on a refusal (the real box): it closes the box on a repeat that the window system
// did not mark, and the rest of the hold reaches the name the refusal points at. The name stays
// as typed, and a new press types at once.
TEST_F(Polozka, ASpaceHeldOnARefusalTypesNothingOverTheName) {
    constexpr auto Stisk = QEvent::KeyPress;
    constexpr auto Uvolneni = QEvent::KeyRelease;
    // A 101-character name, refused as too long when saved.
    const QString dlouhy(101, u'n');
    bool zavrenaDrzenim = false;
    QString poDrzeni, poNovemStisku;
    nova([&](frmPolozka &d) {
        vypln(d, QStringLiteral("12"), dlouhy, QStringLiteral("3"));
        d.txtMaterial->setFocus(Qt::TabFocusReason);
        // An empty handler lets the real message box appear instead of the scripted answers.
        msgbox::setHandler({});
        // This runs inside the refusal box once it opens modally.
        testsupport::vDalsimModalnimOkne([&](QWidget &box) {
            QApplication::setActiveWindow(&box);
            // In the box come the release of the Return that saved, then a Space pressed at 1000
            // and released at 1500, which closes it.
            posliKlavesy(&box, {{Uvolneni, Qt::Key_Return, 150},
                                {Stisk, Qt::Key_Space, 1000},
                                {Uvolneni, Qt::Key_Space, 1500}});
            zavrenaDrzenim = !box.isVisible();
        });
        // Return pressed at 100 saves and brings up the refusal for the long name.
        posliKlavesy(&d, {{Stisk, Qt::Key_Return, 100}});
        QApplication::setActiveWindow(&d);
        // The rest of the same hold reaches the editor: the pair at 1533 carries the flag set, the
        // pair at 1566 does not, and the last release comes at 1700. None of them may type into
        // the name.
        posliKlavesy(&d, {{Stisk, Qt::Key_Space, 1500},
                          {Uvolneni, Qt::Key_Space, 1533, true},
                          {Stisk, Qt::Key_Space, 1533, true},
                          {Uvolneni, Qt::Key_Space, 1566},
                          {Stisk, Qt::Key_Space, 1566},
                          {Uvolneni, Qt::Key_Space, 1700}});
        poDrzeni = d.txtMaterial->text();
        // A fresh press at 2000, after the hold has ended, types exactly one blank.
        posliKlavesy(&d, {{Stisk, Qt::Key_Space, 2000}, {Uvolneni, Qt::Key_Space, 2050}});
        poNovemStisku = d.txtMaterial->text();
    });
    EXPECT_TRUE(zavrenaDrzenim);
    EXPECT_EQ(poDrzeni, dlouhy);
    EXPECT_EQ(poNovemStisku.count(QLatin1Char(' ')), 1);
    // Nothing was stored.
    EXPECT_EQ(w_->lstCenik->count(), 2);
}

}  // namespace

namespace {

// The unit picked from the open list with the keys: Enter (or Esc) is the list's, it picks
// (or closes it) and stores nothing, so the keyboard user goes on to the group and saves once.
TEST_F(Polozka, EnterInTheOpenUnitListOnlyPicks) {
    // One Down and then Enter or keypad Enter picks "pár"; Esc closes the list and leaves the box
    // empty.
    const struct {
        const char *jak;
        Qt::Key klavesa;
        const char *jednotka;  // in the box after the key
    } pripady[] = {
        {"Enter", Qt::Key_Return, "pár"},
        {"keypad Enter", Qt::Key_Enter, "pár"},
        {"Esc", Qt::Key_Escape, ""},
    };
    // Codes from 60, one per row.
    int kod = 60;
    for (const auto &c : pripady) {
        SCOPED_TRACE(c.jak);
        const QString nazev = QStringLiteral("Lišta %1").arg(kod);
        bool otevreno = false;
        nova([&](frmPolozka &d) {
            vypln(d, QString::number(kod), nazev, QStringLiteral("2"));
            ASSERT_TRUE(d.cmdUlozitC->isEnabled());
            d.cmbJednotka->setFocus(Qt::TabFocusReason);
            // Alt+Down opens the unit list.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down, Qt::AltModifier);
            ASSERT_TRUE(d.cmbJednotka->view()->isVisible());
            // While a list is open its keys go to it.
            QTest::keyClick(static_cast<QWidget *>(nullptr), Qt::Key_Down);
            QTest::keyClick(static_cast<QWidget *>(nullptr), c.klavesa);
            EXPECT_FALSE(d.cmbJednotka->view()->isVisible());
            EXPECT_EQ(d.cmbJednotka->currentText(), QString::fromUtf8(c.jednotka));
            // Picking from the list must not save.
            EXPECT_FALSE(cenik::polozkaPodleNazvu(nazev)) << "stored before the group was chosen";
            EXPECT_TRUE(messages_.texts().isEmpty()) << messages_.last().toStdString();
            otevreno = d.isVisible();
            // If the list key closed the editor, the step stops here and the check after the
            // editor returns fails.
            if (!otevreno) return;
            // On to the group, "hrana", and Enter saves.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            ASSERT_EQ(QApplication::focusWidget(), d.optCZ[0]);
            QTest::keyClick(d.optCZ[0], Qt::Key_Down);
            ASSERT_TRUE(d.optCZ[1]->isChecked());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
        EXPECT_TRUE(otevreno);
        EXPECT_TRUE(messages_.texts().isEmpty()) << messages_.last().toStdString();
        const auto ulozena = cenik::polozkaPodleNazvu(nazev);
        ASSERT_TRUE(ulozena);
        // The second option stores group "H", together with the unit picked.
        EXPECT_EQ(ulozena->skupina, QStringLiteral("H"));
        EXPECT_EQ(ulozena->jednotka, QString::fromUtf8(c.jednotka));
        ++kod;
    }
}

}  // namespace
