/*
 * Tests the options dialog frmOptions: the pages and values it shows on opening, the keys and
 * forms that Použít (cmdPouzit) writes, and which edits enable it. It also covers lengths
 * converted to millimetres in the chosen unit, numbers read under different locales, the font and
 * colour pickers, and a settings file whose lock cannot be taken. The Options fixture sets a Czech
 * default locale, so expected texts use a decimal comma, and TearDown restores the C locale and
 * clears the picker handlers. open() replaces any earlier dialog with a fresh, active one that
 * reads the stored settings anew. stored() reads a key back through the same CteniNastaveni the
 * dialog uses.
 */
#include "app/frmOptions.h"
#include "app/frmVardek.h"
#include "platform/pickers.h"
#include "store/database_store.h"
#include "store/settings.h"
#include "support/fixture.h"
#include "support/psani.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QLockFile>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <memory>

using app::frmOptions;
using nastaveni::CteniNastaveni;
using nastaveni::ZapisNastaveni;

namespace {

QString stored(const char *section, const char *key) { return CteniNastaveni(section, key); }

class Options : public testsupport::ProgramFolder {
protected:
    // With the Czech locale, numbers are shown with a comma, for example "0,4 cm" and the unit
    // entry "39,37\"".
    void SetUp() override {
        ProgramFolder::SetUp();
        QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
    }
    // The handlers are cleared so that a lambda capturing one test's locals cannot be called from
    // the next test. The dialog is deleted before the program folder is torn down.
    void TearDown() override {
        pickers::setFontHandler({});
        pickers::setColorHandler({});
        delete dlg;
        QLocale::setDefault(QLocale::c());
        ProgramFolder::TearDown();
    }
    // The earlier dialog is deleted, so loop cases that write a setting and then call open() see a
    // dialog that loads it. open() also waits for activation so that focus checks see the real
    // focus widget.
    frmOptions *open() {
        delete dlg;
        dlg = new frmOptions;
        dlg->show();
        QApplication::setActiveWindow(dlg);
        EXPECT_TRUE(QTest::qWaitForWindowActive(dlg));
        return dlg;
    }
    // Focus moves as the user moves it: into a box, then out of it.
    void enter(QWidget *w) { w->setFocus(Qt::TabFocusReason); }
    // Focus moves to cmdStorno without clicking it. That runs the box's leave handling: the unit
    // comes back, a 0 is cleared and the preview is redrawn.
    void leave() { dlg->cmdStorno->setFocus(Qt::TabFocusReason); }
    // selectAll runs first so that the typed keys replace the text instead of being inserted into
    // it.
    void type(QLineEdit *box, const QString &keys) {
        enter(box);
        box->selectAll();
        QTest::keyClicks(box, keys);
    }
    bool applyEnabled() const { return dlg->cmdPouzit->isEnabled(); }

    // Starts as nullptr so the first delete in open() or TearDown does nothing.
    frmOptions *dlg = nullptr;
};

TEST_F(Options, OpensOnTheCutPlanPageWithApplyDisabledShowingTheStore) {
    open();
    EXPECT_EQ(dlg->windowTitle(), "Možnosti...");
    // Page 2 is the cut-plan page, whose first box txtSR takes the focus on opening.
    EXPECT_EQ(dlg->tabNastaveni->currentIndex(), 2);
    EXPECT_FALSE(applyEnabled());
    const QStringList tabs = {"Kalkulace", "Odřezky", "Nářezové plány", "Štítky", "CNC"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(dlg->tabNastaveni->tabText(i), tabs[i]);
    QStringList units;
    for (int i = 0; i < dlg->cmbRozmery->count(); ++i) units << dlg->cmbRozmery->itemText(i);
    EXPECT_EQ(units, (QStringList{"1000 mm", "100 cm", "10 dm", "1 m", "39,37\""}));

    // Index 0 of cmbRozmery, "1000 mm", matches the stored Jednotky "0". Choosing index 1 stores
    // "1".
    EXPECT_EQ(dlg->cmbRozmery->currentIndex(), 0);
    EXPECT_EQ(dlg->cmbMena->currentText(), "Kč");
    EXPECT_EQ(dlg->txtDPH->text(), "19");
    // The focus is in the page's first box, its bare number selected.
    EXPECT_EQ(QApplication::focusWidget(), dlg->txtSR);
    EXPECT_EQ(dlg->txtSR->text(), "4");
    // txtSR has the focus, so it shows its bare number "4" without the unit, fully selected so
    // that typing replaces it.
    EXPECT_EQ(dlg->txtSR->selectedText(), "4");
    EXPECT_EQ(dlg->txtXZbytku->text(), "100 mm");
    EXPECT_EQ(dlg->txtSamovani->text(), "0");
    EXPECT_EQ(dlg->txtCR->text(), "5");
    EXPECT_EQ(dlg->txtS[0]->text(), "70 mm");
    EXPECT_EQ(dlg->txtS[16]->text(), "10 mm");
    EXPECT_EQ(dlg->txtPS[2]->text(), "8");
    EXPECT_TRUE(dlg->optVT[0]->isChecked());
    EXPECT_TRUE(dlg->chZCR->isChecked());
    EXPECT_FALSE(dlg->chOdrezky->isChecked());
    EXPECT_TRUE(dlg->chZHran->isChecked() && dlg->chZF->isChecked());
    // Both controls stay hidden even though chZCR is checked and txtCR holds 5.
    EXPECT_FALSE(dlg->chZCR->isVisible() || dlg->txtCR->isVisible());

    // Colours from the hexadecimal defaults (blue-green-red order).
    EXPECT_EQ(dlg->lblRozmer[0]->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_EQ(dlg->pct[0]->palette().color(QPalette::Window), QColor(255, 255, 255));
    EXPECT_EQ(dlg->pct[1]->palette().color(QPalette::Window), QColor(192, 192, 192));
    EXPECT_EQ(dlg->pct[2]->palette().color(QPalette::Window), QColor(224, 224, 224));
    EXPECT_DOUBLE_EQ(dlg->lblRozmer[0]->font().pointSizeF(), 9.75);
    // The caption samples stand centred in their colour samples.
    const QRect l = dlg->lblRozmer[1]->geometry();
    // The centres may differ by a pixel because halving odd sizes rounds to whole pixels.
    EXPECT_NEAR(l.center().x(), dlg->pct[1]->width() / 2, 1);
    EXPECT_NEAR(l.center().y(), dlg->pct[1]->height() / 2, 1);
    // The preview is drawn at load: 24 paper labels, 24 print areas, the printable area.
    EXPECT_EQ(dlg->VSP->dokument().ops(1).size(), 49u);
}

// The keys typed right after opening go into the first box of the page shown.
TEST_F(Options, TheFirstKeysTypedGoIntoTheFirstBox) {
    open();
    QWidget *f = QApplication::focusWidget();
    ASSERT_NE(f, nullptr);
    // The keys go to whatever has the focus. "3" replaces the selected "4" in txtSR and enables
    // Použít on its own.
    QTest::keyClicks(f, "3");
    EXPECT_EQ(dlg->txtSR->text(), "3");
    EXPECT_TRUE(applyEnabled());
    QTest::mouseClick(dlg->cmdPouzit, Qt::LeftButton);
    // The unit is millimetres, so the number typed is stored unchanged.
    EXPECT_EQ(stored("Setting2", "Srez"), "3");
}

// hodnotyKZapisu lists the 35 section/key/value writes in the order Použít makes them, with
// Jednotky last.
TEST_F(Options, ApplyWritesItsKeysInOrderEndingWithTheUnit) {
    const std::vector<std::pair<QString, QString>> order = {
        {"Setting", "SlevaPM"}, {"Setting", "SlevaHrana"}, {"Setting", "SlevaPris"},
        {"Setting2", "VykresleniTabule"}, {"Setting2", "ZCR"}, {"Setting2", "POdrezky"},
        {"Setting2", "Mena"}, {"Setting2", "ZobrazeniHran"}, {"Setting2", "ZarovnaniFormatu"},
        {"Setting2", "XZ"}, {"Setting2", "YZ"}, {"Setting2", "Srez"},
        {"Setting2", "Samovani"}, {"Setting2", "CRez"}, {"Setting2", "DPH"},
        {"Setting", "DelkaStitku"}, {"Setting", "SirkaStitku"}, {"Setting", "OkrajZleva"},
        {"Setting", "OkrajShora"}, {"Setting", "MezeraXMeziStitky"}, {"Setting", "MezeraYMeziStitky"},
        {"Setting", "PocetSloupcuStitku"}, {"Setting", "DelkaStitkuTisk"}, {"Setting", "SirkaStitkuTisk"},
        {"Setting", "OkrajZlevaTisk"}, {"Setting", "OkrajShoraTisk"}, {"Setting", "MezeraXMeziStitkyTisk"},
        {"Setting", "MezeraYMeziStitkyTisk"}, {"Setting", "PocetSloupcuStitkuTisk"},
        {"Setting", "PocetRadkuStitkuTisk"}, {"Setting", "OkrajStrankyShora"}, {"Setting", "OkrajStrankyZdola"},
        {"Setting", "OkrajStrankyZleva"}, {"Setting", "OkrajStrankyZprava"}, {"Setting", "Jednotky"},
    };
    open();
    // Nothing is edited, so this checks the order of the writes and that reading then formatting
    // returns each stored default unchanged.
    const auto writes = dlg->hodnotyKZapisu();
    ASSERT_EQ(writes.size(), order.size());
    for (size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(writes[i].section, order[i].first) << i;
        EXPECT_EQ(writes[i].key, order[i].second) << i;
    }
    // Every value goes back as the defaults wrote it.
    for (const auto &w : writes) EXPECT_EQ(w.value, CteniNastaveni(w.section, w.key)) << w.key.toStdString();
}

TEST_F(Options, NewUnitStoresMillimetresAndTheReloadShowsTheNewUnit) {
    open();
    dlg->cmbRozmery->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, which Qt raises only on user interaction, so the
    // signal is emitted by hand to run the dialog's handler.
    emit dlg->cmbRozmery->activated(1);
    ASSERT_TRUE(applyEnabled());
    QTest::mouseClick(dlg->cmdPouzit, Qt::LeftButton);

    // Lengths stay in millimetres in the store, such as 4, 100 and 70. Only Jednotky changes, to
    // "1".
    EXPECT_EQ(stored("Setting2", "Srez"), "4");
    EXPECT_EQ(stored("Setting2", "XZ"), "100");
    EXPECT_EQ(stored("Setting", "DelkaStitku"), "70");
    EXPECT_EQ(stored("Setting", "Jednotky"), "1");
    // The boxes are reloaded in centimetres: 4 mm → "0,4 cm", 100 mm → "10 cm", 70 mm → "7 cm".
    // Use is disabled again, the page is kept and the dialog stays open.
    EXPECT_EQ(dlg->txtSR->text(), "0,4 cm");
    EXPECT_EQ(dlg->txtXZbytku->text(), "10 cm");
    EXPECT_EQ(dlg->txtS[0]->text(), "7 cm");
    EXPECT_FALSE(applyEnabled());
    EXPECT_EQ(dlg->tabNastaveni->currentIndex(), 2);
    EXPECT_TRUE(dlg->isVisible()) << "the dialog stays open";

    // A length typed in centimetres reaches the store in millimetres.
    type(dlg->txtSR, "0,32");
    leave();
    QTest::mouseClick(dlg->cmdPouzit, Qt::LeftButton);
    // 0,32 cm × 10 = 3,2 mm. It is written with the comma of the Czech locale.
    EXPECT_EQ(stored("Setting2", "Srez"), "3,2");
    EXPECT_EQ(dlg->txtSR->text(), "0,32 cm");
}

// Each case writes CRez, opens a fresh dialog with Použít disabled, makes one change, and checks
// whether that change alone enabled it.
TEST_F(Options, ApplyIsEnabledByTheRuleOfEachControl) {
    struct Case {
        const char *name;
        bool crEmpty;
        std::function<void(frmOptions *)> act;
        bool enabled;
    };
    const Case cases[] = {
        {"choosing a currency", false, [](frmOptions *d) { emit d->cmbMena->activated(1); }, true},
        {"typing a currency", false, [](frmOptions *d) { d->cmbMena->setEditText("CHF"); }, false},
        {"editing the trim", false, [](frmOptions *d) { d->txtSamovani->setText("3"); }, false},
        {"a discount", false, [](frmOptions *d) { d->txtSleva[2]->setText("5"); }, true},
        {"emptying the minimum length", false, [](frmOptions *d) { d->txtXZbytku->setText(""); }, false},
        {"emptying then typing", false,
         [](frmOptions *d) {
             d->txtXZbytku->setText("");
             d->txtXZbytku->setText("5");
         },
         true},
        {"empty VAT", false, [](frmOptions *d) { d->txtDPH->setText(""); }, false},
        {"no cutting price: a check box", true, [](frmOptions *d) { d->chOdrezky->click(); }, false},
        {"no cutting price: an option", true, [](frmOptions *d) { d->optVT[1]->click(); }, false},
        {"no cutting price: a discount", true, [](frmOptions *d) { d->txtSleva[0]->setText("7"); }, false},
        {"no cutting price: a label box", true, [](frmOptions *d) { d->txtS[1]->setText("30 mm"); }, true},
        {"no cutting price: a count box", true, [](frmOptions *d) { d->txtPS[0]->setText("2"); }, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // CRez is written before open() so the dialog reads it while loading.
        ZapisNastaveni("Setting2", "CRez", c.crEmpty ? "" : "5");
        open();
        ASSERT_FALSE(applyEnabled());
        c.act(dlg);
        EXPECT_EQ(applyEnabled(), c.enabled);
    }
}

TEST_F(Options, StoredFormsOfEmptyAndUnusualValues) {
    // "3" is an out-of-range choice. The dialog shows option 0 and writes it back as "1".
    ZapisNastaveni("Setting2", "VykresleniTabule", "3");
    open();
    // Leaving txtSR here means its own leave handling runs before the edits below, not in the
    // middle of the apply.
    leave();  // the first box, visited at the opening, gets its unit back before the edits
    EXPECT_TRUE(dlg->optVT[0]->isChecked());
    dlg->txtSleva[1]->setText("");
    dlg->txtDPH->setText("");
    dlg->cmbMena->setEditText("CHF");
    // Per the rules test, neither setEditText nor emptying the VAT box enables Použít, so it is
    // enabled by hand.
    dlg->cmdPouzit->setEnabled(true);
    QTest::mouseClick(dlg->cmdPouzit, Qt::LeftButton);

    // An empty discount is written as "0" and an empty VAT as "". The VAT box still shows "0"
    // after the apply reload.
    EXPECT_EQ(stored("Setting", "SlevaHrana"), "0");
    EXPECT_EQ(stored("Setting2", "DPH"), "");
    EXPECT_EQ(stored("Setting2", "VykresleniTabule"), "1");
    EXPECT_EQ(stored("Setting2", "Mena"), "CHF");
    EXPECT_EQ(dlg->txtDPH->text(), "0");
    EXPECT_EQ(dlg->txtSleva[1]->text(), "0");
    EXPECT_EQ(dlg->cmbMena->currentText(), "CHF");
}

// Out-of-range or unreadable values open as the plan would use them. Srez "-4" shows 4 mm, "abc"
// shows 0, a count of 0 shows 8, and a gap of -3 shows 10 mm. The in-range "150,5" is kept.
TEST_F(Options, AStoredValueOutOfItsRangeShowsTheValueThePlanUses) {
    ZapisNastaveni("Setting2", "Srez", "-4");
    ZapisNastaveni("Setting2", "Samovani", "abc");
    ZapisNastaveni("Setting2", "XZ", "150,5");
    ZapisNastaveni("Setting2", "ZobrazeniHran", "5");
    ZapisNastaveni("Setting", "PocetRadkuStitkuTisk", "0");
    ZapisNastaveni("Setting", "MezeraXMeziStitkyTisk", "-3");
    open();
    leave();
    EXPECT_EQ(dlg->txtSR->text(), "4 mm");
    EXPECT_EQ(dlg->txtSamovani->text(), "0");
    EXPECT_EQ(dlg->txtXZbytku->text(), "150,5 mm");
    EXPECT_TRUE(dlg->chZHran->isChecked());
    EXPECT_EQ(dlg->txtPS[2]->text(), "8");
    EXPECT_EQ(dlg->txtS[11]->text(), "10 mm");
}

// A fraction stored under one locale opens whole under another: the trim typed as "2,5"
// is no 2 under an English system, and the font picker starts at the stored size.
TEST_F(Options, FractionsStoredWithEitherDecimalSymbolOpenWholeUnderAnyLocale) {
    // Each locale is paired with how it writes 2.5, which is what the boxes must show whichever
    // separator was stored.
    const struct {
        QLocale locale;
        const char *ukazano;  // 2.5 in the locale's own number text
    } pripady[] = {{QLocale::c(), "2.5"},
                   {QLocale(QLocale::English, QLocale::UnitedKingdom), "2.5"},
                   {QLocale(QLocale::Czech, QLocale::CzechRepublic), "2,5"}};
    std::vector<double> velikosti;
    // The handler records the starting size and returns an empty optional, so the picker counts as
    // cancelled and writes nothing.
    pickers::setFontHandler([&](const pickers::FontChoice &start) {
        velikosti.push_back(start.size);
        return std::optional<pickers::FontChoice>();
    });
    for (const auto &p : pripady) {
        for (const char *ulozeno : {"2,5", "2.5"}) {
            SCOPED_TRACE(p.locale.name().toStdString() + " " + ulozeno);
            QLocale::setDefault(p.locale);
            ZapisNastaveni("Setting2", "Samovani", ulozeno);
            // Prepending "1" turns "2,5" into "12,5" and "2.5" into "12.5", so XZ, DPH and the
            // font size are all stored as 12.5.
            ZapisNastaveni("Setting2", "XZ", QString::fromLatin1(ulozeno).prepend("1"));
            ZapisNastaveni("Setting2", "DPH", QString::fromLatin1(ulozeno).prepend("1"));
            ZapisNastaveni("Setting", "VelikostFontuPismaDesky", QString::fromLatin1(ulozeno).prepend("1"));
            open();
            EXPECT_EQ(dlg->txtSamovani->text(), p.ukazano);
            EXPECT_EQ(dlg->txtXZbytku->text(), QString::fromLatin1(p.ukazano).prepend("1") + " mm");
            EXPECT_EQ(dlg->txtDPH->text(), QString::fromLatin1(p.ukazano).prepend("1"));
            velikosti.clear();
            QTest::mouseClick(dlg->lblRozmer[0], Qt::LeftButton);
            // Exactly one picker call per click. The start size must be 12.5, not 12 cut at the
            // separator.
            ASSERT_EQ(velikosti.size(), 1u);
            EXPECT_DOUBLE_EQ(velikosti[0], 12.5);
        }
    }
}

TEST_F(Options, PastedTextInALengthBoxStopsTheApplyWithAMessage) {
    open();
    // setText puts in text that the box's typing rules would refuse. Changing a label box enables
    // Použít, per the rules test.
    dlg->txtS[4]->setText("abc");
    dlg->txtDPH->setText("21");
    QTest::mouseClick(dlg->cmdPouzit, Qt::LeftButton);
    EXPECT_EQ(messages_.last(), "Hodnota \"abc\" není platné číslo!");
    // VAT had been edited to 21, yet the default 19 remains, so the apply stopped before any
    // write.
    EXPECT_EQ(stored("Setting2", "DPH"), "19") << "nothing is written";
    EXPECT_EQ(dlg->txtS[4]->text(), "abc") << "nothing typed is lost";
}

// A text that does not read as the box's number, whatever follows the unit, stops the apply
// with its message: nothing is written and the text stays for the user to mend.
TEST_F(Options, TextsThatAreNoNumberStopTheApply) {
    struct Case {
        const char *box;
        const char *text;
    };
    // Boxes are found by objectName, including the indexed names such as "txtSleva(1)". The
    // rejected texts have trailing characters, a unit other than the box's millimetres, or a
    // percent sign.
    const Case cases[] = {
        {"txtSR", "4 mm5"}, {"txtXZbytku", "150,5 cm"}, {"txtDPH", "19x"}, {"txtSleva(1)", "5 %"}, {"txtPS(0)", "2a"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.box);
        messages_.clear();
        open();
        auto *box = dlg->findChild<QLineEdit *>(QString::fromLatin1(c.box));
        ASSERT_NE(box, nullptr);
        box->setText(QString::fromUtf8(c.text));
        // Not every setText enables Použít, so it is enabled by hand so the apply runs and meets
        // the bad text.
        dlg->cmdPouzit->setEnabled(true);
        QTest::mouseClick(dlg->cmdPouzit, Qt::LeftButton);
        EXPECT_EQ(messages_.last(), QStringLiteral("Hodnota \"%1\" není platné číslo!").arg(QString::fromUtf8(c.text)));
        EXPECT_EQ(stored("Setting2", "Srez"), "4") << "nothing is written";
        EXPECT_EQ(stored("Setting2", "DPH"), "19");
        EXPECT_EQ(box->text(), QString::fromUtf8(c.text)) << "nothing typed is lost";
    }
}

TEST_F(Options, EscAndBackLeaveWithoutWriting) {
    for (bool esc : {true, false}) {
        SCOPED_TRACE(esc ? "Esc" : "Zpět");
        open();
        dlg->txtDPH->setText("21");
        // The unit is changed without emitting activated. Neither way of leaving may store the 21
        // or unit 3.
        dlg->cmbRozmery->setCurrentIndex(3);
        if (esc)
            QTest::keyClick(dlg, Qt::Key_Escape);
        else
            QTest::mouseClick(dlg->cmdStorno, Qt::LeftButton);
        // Both Esc and Zpět (cmdStorno) hide the dialog. The stored VAT and unit remain 19 and 0.
        EXPECT_FALSE(dlg->isVisible());
        EXPECT_EQ(stored("Setting2", "DPH"), "19");
        EXPECT_EQ(stored("Setting", "Jednotky"), "0");
    }
}

TEST_F(Options, FontPickerWritesItsSevenKeysAtOnce) {
    std::vector<pickers::FontChoice> asked;
    // The handler records the starting choice and returns Arial 14, bold, red. That lets the test
    // compare what the picker was offered with what gets written.
    pickers::setFontHandler([&](const pickers::FontChoice &start) {
        asked.push_back(start);
        pickers::FontChoice c;
        c.name = "Arial";
        c.size = 14;
        c.bold = true;
        c.color = QColor(255, 0, 0);
        return std::optional<pickers::FontChoice>(c);
    });
    int colourDialogs = 0;
    pickers::setColorHandler([&](const QColor &) {
        ++colourDialogs;
        return std::optional<QColor>();
    });
    ZapisNastaveni("Setting", "PismoDesky", "Courier");
    open();
    // A click on the caption sample opens only the font picker, never the colour picker.
    QTest::mouseClick(dlg->lblRozmer[0], Qt::LeftButton);

    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(colourDialogs, 0);
    EXPECT_DOUBLE_EQ(asked[0].size, 14) << "the stored size, not the sample's";
    // The picker starts from the sample's current colour and the stored size 14, while the sample
    // itself is drawn at 9.75 points.
    EXPECT_EQ(asked[0].color, QColor(0, 0, 255));
    QLabel *sample = dlg->lblRozmer[0];
    EXPECT_EQ(sample->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_TRUE(sample->font().bold());
    EXPECT_EQ(sample->font().family(), "Arial");
    // The sample keeps its 9.75-point display size whatever size is chosen, and is centred again
    // in its colour sample.
    EXPECT_DOUBLE_EQ(sample->font().pointSizeF(), 9.75);
    EXPECT_NEAR(sample->geometry().center().x(), dlg->pct[0]->width() / 2, 1);

    const std::pair<const char *, const char *> keys[] = {
        {"PismoDesky", "Arial"}, {"BarvaPismaDesky", "255"}, {"TucnePismoDesky", "True"},
        {"KurzivaDesky", "False"}, {"PodtrzeniPismaDesky", "False"}, {"PreskrtnutniPismaDesky", "False"},
        {"VelikostFontuPismaDesky", "14"},
    };
    // All seven font keys are written at once when the picker returns, without going through
    // Použít. The colour red is written as "255".
    for (const auto &[k, v] : keys) EXPECT_EQ(stored("Setting", k), v) << k;
    // A picker write does not enable Použít. Zpět keeps the value because it was already stored.
    EXPECT_FALSE(applyEnabled());
    QTest::mouseClick(dlg->cmdStorno, Qt::LeftButton);
    EXPECT_EQ(stored("Setting", "BarvaPismaDesky"), "255") << "kept after Zpět";

    // A fractional size is written with the user's decimal separator.
    pickers::setFontHandler([](const pickers::FontChoice &s) {
        // Copying the start keeps every other field as it was, so only the size changes.
        pickers::FontChoice c = s;
        c.size = 10.5;
        return std::optional<pickers::FontChoice>(c);
    });
    open();
    QTest::mouseClick(dlg->lblRozmer[1], Qt::LeftButton);
    // lblRozmer[1] writes the Odrezku font keys. Its 10.5 is stored as "10,5" under the Czech
    // locale.
    EXPECT_EQ(stored("Setting", "VelikostFontuPismaOdrezku"), "10,5");
}

TEST_F(Options, ColourPickerWritesTheSampleItWasOpenedOn) {
    int fontDialogs = 0;
    pickers::setFontHandler([&](const pickers::FontChoice &) {
        ++fontDialogs;
        return std::optional<pickers::FontChoice>();
    });
    std::vector<QColor> starts;
    pickers::setColorHandler([&](const QColor &start) {
        starts.push_back(start);
        return std::optional<QColor>(QColor(255, 0, 0));
    });
    open();
    // The click point (3, 3) is near the corner, away from the caption label centred in each
    // sample, so the click reaches the colour sample and not the font picker.
    for (int i : {1, 2}) QTest::mouseClick(dlg->pct[i], Qt::LeftButton, {}, QPoint(3, 3));

    EXPECT_EQ(fontDialogs, 0);
    ASSERT_EQ(starts.size(), 2u);
    // The picker starts from the sample's own colour. pct[1] opens on its default grey.
    EXPECT_EQ(starts[0], QColor(192, 192, 192));
    EXPECT_EQ(stored("Setting", "BarvaOdrezku"), "255");
    EXPECT_EQ(stored("Setting", "BarvaOdpadu"), "255");
    // Only the samples that were clicked are written. BarvaDesky, for pct[0], keeps its default.
    EXPECT_EQ(stored("Setting", "BarvaDesky"), "&H00FFFFFF&");
    EXPECT_EQ(dlg->pct[1]->palette().color(QPalette::Window), QColor(255, 0, 0));
    // Colour samples show the WhatsThis cursor and caption samples the arrow cursor.
    EXPECT_EQ(dlg->pct[0]->cursor().shape(), Qt::WhatsThisCursor);
    EXPECT_EQ(dlg->lblRozmer[0]->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(Options, CancelledOrImpossiblePickersChangeNothing) {
    int fontDialogs = 0;
    pickers::setFontHandler([&](const pickers::FontChoice &) {
        ++fontDialogs;
        return std::optional<pickers::FontChoice>();
    });
    // Both handlers return empty optionals, as a cancelled dialog would. The font handler counts
    // its calls so the test can see whether it was shown.
    pickers::setColorHandler([](const QColor &) { return std::optional<QColor>(); });
    open();
    const QColor before = dlg->lblRozmer[0]->palette().color(QPalette::WindowText);
    QTest::mouseClick(dlg->lblRozmer[0], Qt::LeftButton);
    QTest::mouseClick(dlg->pct[0], Qt::LeftButton, {}, QPoint(3, 3));
    // One font call comes from the caption click. The corner click on pct[0] opens only the colour
    // handler, so the count stays 1.
    EXPECT_EQ(fontDialogs, 1);
    EXPECT_EQ(dlg->lblRozmer[0]->palette().color(QPalette::WindowText), before);
    EXPECT_EQ(stored("Setting", "BarvaPismaDesky"), "&H00FF0000&");
    EXPECT_EQ(stored("Setting", "BarvaDesky"), "&H00FFFFFF&");

    // A stored size that is no number: the font dialog is not shown.
    ZapisNastaveni("Setting", "VelikostFontuPismaDesky", "velké");
    QTest::mouseClick(dlg->lblRozmer[0], Qt::LeftButton);
    EXPECT_EQ(fontDialogs, 1);
}

TEST_F(Options, BoxesStripTheirUnitWhileEditedAndTheLabelPreviewFollows) {
    open();
    // Switching to page 3 focuses txtS[0]. It shows "70" without its unit, fully selected, and the
    // visit alone enables Použít.
    dlg->tabNastaveni->setCurrentIndex(3);
    ASSERT_EQ(QApplication::focusWidget(), dlg->txtS[0]);
    EXPECT_EQ(dlg->txtS[0]->text(), "70");
    EXPECT_EQ(dlg->txtS[0]->selectedText(), "70");
    EXPECT_TRUE(applyEnabled()) << "merely visiting a label box enables Použít";

    // The first operation of preview page 1 is taken to be the paper rectangle. Its height is the
    // label width scaled by 56.668.
    const auto paperHeight = [&] {
        const auto &ops = dlg->VSP->dokument().ops(1);
        return std::get<pg::op::Rect>(ops.front()).rect.height();
    };
    type(dlg->txtS[1], "30");
    // The preview still uses the stored 36 while the box holds 30. It is redrawn only in the leave
    // handling.
    EXPECT_NEAR(paperHeight(), 36 * 56.668, 1e-6) << "redrawn only when the box is left";
    leave();
    EXPECT_EQ(dlg->txtS[1]->text(), "30 mm");
    EXPECT_NEAR(paperHeight(), 30 * 56.668, 1e-6);
    EXPECT_EQ(stored("Setting", "SirkaStitku"), "36") << "nothing stored before Použít";

    // Counts: two digits at most.
    type(dlg->txtPS[0], "123");
    // Count boxes take at most two digits, so the third key of "123" is dropped.
    EXPECT_EQ(dlg->txtPS[0]->text(), "12");

    // A length of 0 is cleared on leaving; in the minimum offcut that disables Použít.
    dlg->tabNastaveni->setCurrentIndex(1);
    // A length of 0 is cleared on leaving. An empty minimum offcut disables Použít, as in the
    // rules test.
    type(dlg->txtXZbytku, "0");
    leave();
    EXPECT_EQ(dlg->txtXZbytku->text(), "");
    EXPECT_FALSE(applyEnabled());
}

TEST_F(Options, DecimalsWhileTypingFollowTheStoredUnit) {
    struct Case { const char *unit; const char *typed; const char *kept; };
    const Case cases[] = {
        {"0", "3,25", "3,2"},
        {"3", "0,00325", "0,0032"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.unit);
        ZapisNastaveni("Setting", "Jednotky", c.unit);
        open();
        type(dlg->txtSR, c.typed);
        EXPECT_EQ(dlg->txtSR->text(), c.kept);
    }
}

TEST_F(Options, PageChangeMovesTheFocusToTheFirstField) {
    open();
    struct Case { int page; QWidget *first; };
    const Case cases[] = {
        {0, dlg->cmbMena}, {1, dlg->txtXZbytku}, {3, dlg->txtS[0]}, {2, dlg->txtSR},
    };
    for (const Case &c : cases) {
        dlg->tabNastaveni->setCurrentIndex(c.page);
        QWidget *f = QApplication::focusWidget();
        // For the editable currency combo, the focus may be held by its inner line edit. That is
        // why the widget's parent is accepted too.
        EXPECT_TRUE(f == c.first || (f && f->parentWidget() == c.first)) << c.page;
    }
}

TEST_F(Options, ApplyRefreshesTheMainWindow) {
    // The databases are closed so that this frmVardek opens them through its own Form_Load.
    testsupport::closeDatabases();
    app::frmVardek w;
    ASSERT_TRUE(w.Form_Load({0}));
    // Processing events lets any work queued by the load run before the panel text is checked.
    QCoreApplication::processEvents();
    data_.zakazka("Kuchyň", "stará");
    w.txtzakazka->setText("Kuchyň");
    ASSERT_EQ(w.panel(1)->text(), "stará");
    // The note changes in the model only. The main window keeps showing "stará" until something
    // reloads it.
    orders::model::UpravZakazku("Kuchyň", "Kuchyň", "nová");
    int prices = 0;
    // zobrazCeny is replaced so the test can count price refreshes without running the real one.
    w.zobrazCeny = [&] { ++prices; };

    open();
    dlg->txtDPH->setText("21");
    QTest::mouseClick(dlg->cmdPouzit, Qt::LeftButton);
    // After Použít, the main window shows the new note and has refreshed its prices at least once.
    EXPECT_EQ(w.panel(1)->text(), "nová");
    EXPECT_GE(prices, 1);
}

// The currency is stored as typed: no entry of its list completes it or changes its case.
TEST_F(Options, ATypedCurrencyIsStoredAsTyped) {
    for (const char *mena : {"k", "S", "KČ"}) {
        SCOPED_TRACE(mena);
        open();
        dlg->tabNastaveni->setCurrentIndex(0);
        // "k", "S" and "KČ" are each typed key by key. Tab then leaves the combo, so any
        // completion against its list would already have happened.
        testsupport::napis(dlg->cmbMena, QString::fromUtf8(mena));
        QTest::keyClick(dlg->cmbMena, Qt::Key_Tab);
        // A typed currency does not enable Použít by itself, so a discount change enables it.
        dlg->txtSleva[2]->setText("5");  // a change that enables Apply
        QTest::mouseClick(dlg->cmdPouzit, Qt::LeftButton);
        EXPECT_EQ(stored("Setting2", "Mena"), QString::fromUtf8(mena));
    }
}

// "Použít" while the lock of the settings file cannot be had: the wait ends within a few
// seconds in the message of a file that cannot be written, once for all 35 keys; the values
// hold for the run, and the first write once the lock is free saves them all.
TEST_F(Options, ApplyWhoseSettingsLockCannotBeHadEndsInTheMessageAndLosesNothing) {
    // The lock file sits next to the settings file under the lock's fixed name, with the ".lock"
    // suffix.
    const QString soubor = dir_.filePath("settings.ini");
    const QString zamek = soubor + QStringLiteral(".lock");
    struct Pripad {
        const char *co;
        std::function<std::function<void()>()> zablokuj;  // returns what frees the lock
    };
    const Pripad pripady[] = {
        {"a folder in the lock file's place",
         [&] {
             EXPECT_TRUE(QDir().mkpath(zamek));
             // The lambda captures zamek by reference. That is valid because zamek lives for the
             // whole test, beyond each call of uvolni.
             return std::function<void()>([&] { QDir().rmdir(zamek); });
         }},
        {"a lock that another program keeps",
         [&] {
             auto jiny = std::make_shared<QLockFile>(zamek);
             EXPECT_TRUE(jiny->tryLock(0));
             // The shared_ptr is captured by value, so the holding QLockFile lives until uvolni
             // unlocks it.
             return std::function<void()>([jiny] { jiny->unlock(); });
         }},
    };
    // The counter gives each case a different VAT (21, then 22). Neither equals the default 19 or
    // the previous case's value.
    int dph = 20;
    for (const Pripad &p : pripady) {
        SCOPED_TRACE(p.co);
        // Setting the file again starts a new run, so the second case does not inherit the first
        // case's pending values or shown message.
        nastaveni::setSettingsFile(soubor);  // a new run
        messages_.clear();
        const std::function<void()> uvolni = p.zablokuj();
        const QString nova = QString::number(++dph);
        open();
        dlg->txtDPH->setText(nova);
        QElapsedTimer cas;
        cas.start();
        QTest::mouseClick(dlg->cmdPouzit, Qt::LeftButton);
        // A second write while the lock is still blocked must not raise another message. The count
        // below stays at one.
        ZapisNastaveni("Editor", "CestaCNCKodu", "/home/jan/CNC/OUT00001.VPF");
        EXPECT_LT(cas.elapsed(), 10000) << "waited for the lock";
        ASSERT_EQ(messages_.messages().size(), 1u);
        EXPECT_EQ(messages_.last(), "Nastavení programu nelze uložit do souboru " + QDir::toNativeSeparators(soubor) +
                                        ".\nZměny nastavení platí jen do ukončení programu.");
        // The new value holds in memory for this run. The file on disk does not have it yet.
        EXPECT_EQ(stored("Setting2", "DPH"), nova);
        EXPECT_NE(QSettings(soubor, QSettings::IniFormat).value("Setting2/DPH").toString(), nova);

        uvolni();
        // Once the lock is free, the next write flushes everything held: the VAT, the path key and
        // this width.
        ZapisNastaveni("Settings", "MainWidth", "12000");
        const QSettings ulozene(soubor, QSettings::IniFormat);
        EXPECT_EQ(ulozene.value("Setting2/DPH").toString(), nova);
        EXPECT_EQ(ulozene.value("Editor/CestaCNCKodu").toString(), "/home/jan/CNC/OUT00001.VPF");
        EXPECT_EQ(ulozene.value("Settings/MainWidth").toString(), "12000");
        EXPECT_EQ(messages_.messages().size(), 1u);
    }
}

}  // namespace
