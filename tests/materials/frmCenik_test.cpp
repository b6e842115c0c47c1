/*
 * Tests the price-list window frmCenik, both through the cenik entry points (OtevreniCeniku,
 * VyberZCeniku) and by driving its widgets directly: the opening modes, price and VAT formatting,
 * selection by mouse and keys, pick modes, the search box and filter, deletion, the preview
 * picture and printing. Each test starts from the five items that the fixture's SetUp adds. A test
 * that opens the window through an entry point first registers a callback with potom<T>, and that
 * callback runs against the window while the entry point's call is still in progress. Group and
 * order choices go to the "Setting2" settings section, where the tests read them back.
 */
#include "cenik_fixture.h"

#include "materials/frmCenik.h"
#include "materials/frmPolozka.h"
#include "store/database_store.h"
#include "support/kontrast.h"
#include "support/print_system_double.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QToolBar>
#include <QTest>

using namespace testsupport;

namespace {

// Reads one key from the "Setting2" section, where the window keeps the group (Vyber) and the
// order (Razeni), and where the tests write DPH and Mena.
QString nastaveni2(const char *klic) {
    return nastaveni::CteniNastaveni(QStringLiteral("Setting2"), QString::fromLatin1(klic));
}

class Cenik : public CenikTest {
protected:
    // Every test starts with the five items from pridejPet, which the expected lists and codes
    // below are built from.
    void SetUp() override {
        CenikTest::SetUp();
        pridejPet();
    }

    // A left click on the entry's row of the list, as the mouse makes it.
    static void klikni(frmCenik &w, const QString &nazev, Qt::KeyboardModifiers mod = {}) {
        // The ASSERT in this void helper only returns from klikni, though it still fails the test;
        // a name matching zero or several entries stops the click.
        const QList<QListWidgetItem *> i = w.lstCenik->findItems(nazev, Qt::MatchExactly);
        ASSERT_EQ(i.size(), 1) << nazev.toStdString();
        // Clicks the centre of the item's visual rectangle on the viewport, so the click goes
        // through the list's own mouse handling rather than setCurrentItem; the list must be laid
        // out for the rectangle to be meaningful.
        QTest::mouseClick(w.lstCenik->viewport(), Qt::LeftButton, mod, w.lstCenik->visualItemRect(i.front()).center());
    }
    // Overload for UTF-8 literals such as "Čalounění".
    static void klikni(frmCenik &w, const char *nazev) { klikni(w, QString::fromUtf8(nazev)); }
    // Clicks the toolbar button that tbVardek created for the action klavesa finds under this
    // name, so a disabled key ignores the click just as it would for a user.
    static void klikniNaKlavesu(frmCenik &w, const char *key) {
        QTest::mouseClick(w.tbVardek->widgetForAction(w.klavesa(QString::fromUtf8(key))), Qt::LeftButton);
    }
};

// Although "Vyber" holds "H" before the call, this opening shows every group ordered by name and
// writes VSE and nazev back.
TEST_F(Cenik, TheFirstBrowseOpeningListsEveryItemByName) {
    bool otevreno = false;
    potom<frmCenik>([&](frmCenik &w) {
        otevreno = true;
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Ceník vardekových materiálů"));
        // VSE, N and HNazev must be checked; every other group, order and search-mode action
        // listed on the next line must not be.
        for (QAction *a : {w.VSE, w.N, w.HNazev}) EXPECT_TRUE(a->isChecked()) << a->objectName().toStdString();
        for (QAction *a : {w.PM, w.DM, w.Prislusenstvi, w.K, w.J, w.C, w.HKod})
            EXPECT_FALSE(a->isChecked()) << a->objectName().toStdString();
        // The order follows Czech collation, where "Č" sorts after "c" and "ch" after "h", so
        // "chrom úchytka" ends the list.
        EXPECT_EQ(polozkySeznamu(w), (QStringList{"cedr", "Čalounění", "dub 18 mm", "Hrana buk", "chrom úchytka"}));
        // The first entry is selected when the window opens, and its code 40 is shown.
        EXPECT_EQ(w.vybranyNazev(), QStringLiteral("cedr"));
        EXPECT_EQ(w.lblKod->text(), QStringLiteral("40"));
        EXPECT_FALSE(w.cmdVlozit->isVisible());
        EXPECT_FALSE(w.chVyber->isEnabled());
        // The pick button of a browse opening hands nothing back and closes nothing.
        w.cmdVlozit_Click();
        EXPECT_TRUE(w.isVisible());
    });
    nastaveni::ZapisNastaveni(QStringLiteral("Setting2"), QStringLiteral("Vyber"), QStringLiteral("H"));
    cenik::OtevreniCeniku(nullptr);
    EXPECT_TRUE(otevreno);
    EXPECT_EQ(nastaveni2("Vyber"), QStringLiteral("VSE"));
    EXPECT_EQ(nastaveni2("Razeni"), QStringLiteral("nazev"));
}

// Each row writes DPH and Mena and then opens a new window, so the row's settings are the ones in
// force when the prices are formatted.
TEST_F(Cenik, PricesWithVatAndCurrency) {
    pridej(polozka(60, QStringLiteral("zaokrouhlená"), 12.346, QStringLiteral("P"), QStringLiteral("ks")));
    pridej(polozka(61, QStringLiteral("deska za 10,50"), 10.5, QStringLiteral("PM"), QStringLiteral("m2")));
    pridej(polozka(62, QStringLiteral("hrana za 2,50"), 2.5, QStringLiteral("H"), QStringLiteral("bm")));
    pridej(polozka(63, QStringLiteral("šroub za 1,005"), 1.005, QStringLiteral("P"), QStringLiteral("ks")));
    // One row gives the item, the VAT and currency settings, and the three texts expected for
    // them.
    struct Pripad {
        const char *polozka, *dph, *mena;  // mena nullptr: key missing
        const char *bezDph, *sDph, *popisek;
    };
    // Worked rows: 450 x 1,19 = 535,50 and 450 x 1,195 = 537,75; "21.5" is accepted and shown as
    // 21,5%, and 12,50 x 1,215 = 15,1875 gives 15,19; text that is not a number, "bez daně",
    // counts as 0%.
    const Pripad pripady[] = {
        {"dub 18 mm", "19", "Kč", "450,00 Kč/m2", "535,50 Kč/m2", "Cena s DPH (19%)"},
        {"dub 18 mm", "19,5", "Kč", "450,00 Kč/m2", "537,75 Kč/m2", "Cena s DPH (19,5%)"},
        {"dub 18 mm", "19", nullptr, "450,00 /m2", "535,50 /m2", "Cena s DPH (19%)"},
        {"Hrana buk", "21.5", "EUR", "12,50 EUR/bm", "15,19 EUR/bm", "Cena s DPH (21,5%)"},
        {"Čalounění", "bez daně", "Kč", "80,00 Kč/balení", "80,00 Kč/balení", "Cena s DPH (0%)"},
        // VAT is added to the price as shown, rounded to two decimals: 12,35 x 1,19.
        {"zaokrouhlená", "19", "Kč", "12,35 Kč/ks", "14,70 Kč/ks", "Cena s DPH (19%)"},
        // Halves away from zero, though 12,495, 2,975 and 1,005 lie below them in binary.
        {"deska za 10,50", "19", "Kč", "10,50 Kč/m2", "12,50 Kč/m2", "Cena s DPH (19%)"},
        {"hrana za 2,50", "19", "Kč", "2,50 Kč/bm", "2,98 Kč/bm", "Cena s DPH (19%)"},
        {"šroub za 1,005", "0", "Kč", "1,01 Kč/ks", "1,01 Kč/ks", "Cena s DPH (0%)"},
    };
    for (const Pripad &p : pripady) {
        nastaveni::ZapisNastaveni(QStringLiteral("Setting2"), QStringLiteral("DPH"), QString::fromUtf8(p.dph));
        // A row without a currency still writes the key as an empty string, so the previous row's
        // currency does not carry over; the price then shows as "450,00 /m2".
        if (p.mena)
            nastaveni::ZapisNastaveni(QStringLiteral("Setting2"), QStringLiteral("Mena"), QString::fromUtf8(p.mena));
        else
            nastaveni::ZapisNastaveni(QStringLiteral("Setting2"), QStringLiteral("Mena"), QString());
        auto w = okno();
        w->vyberPolozku(QString::fromUtf8(p.polozka));
        EXPECT_EQ(w->lblCena->text(), QString::fromUtf8(p.bezDph)) << p.polozka << " " << p.dph;
        EXPECT_EQ(w->lblCenaDPH->text(), QString::fromUtf8(p.sDph)) << p.polozka << " " << p.dph;
        EXPECT_EQ(w->lblDPHNazev->text(), QString::fromUtf8(p.popisek)) << p.dph;
    }
}

TEST_F(Cenik, AMouseClickShowsTheItemAndTheArrowKeysMoveOnFromIt) {
    // Stores a 200 x 100 picture and uses its id as the preview of item 81, so only that item
    // shows img1.
    const qint64 nahled = galerie::ulozObrazek(obrazky::Tabulka::Obrazky, QStringLiteral("n.bmp"), obrazek(200, 100));
    pridej(polozka(81, QStringLiteral("s náhledem"), 1, QStringLiteral("PM"), QStringLiteral("m2"), nahled, 0));
    // With 20% VAT: 12,50 becomes 15,00, 80,00 becomes 96,00 and 450,00 becomes 540,00.
    nastaveni::ZapisNastaveni(QStringLiteral("Setting2"), QStringLiteral("DPH"), QStringLiteral("20"));
    auto w = okno();
    w->show();
    ASSERT_EQ(polozkySeznamu(*w),
              (QStringList{"cedr", "Čalounění", "dub 18 mm", "Hrana buk", "chrom úchytka", "s náhledem"}));
    // A step is either a click on the named entry or, when klik is null, a key press in the list.
    struct Krok {
        const char *klik;  // nullptr: the key instead
        Qt::Key klavesa;
        const char *vybrana, *kod, *cena, *cenaDph;
        bool obrazek;
    };
    // The keys move from the last clicked item, not from an earlier keyboard position: Down after
    // "Čalounění" gives "dub 18 mm", and Up after "s náhledem" gives "chrom úchytka".
    const Krok kroky[] = {
        {"Hrana buk", {}, "Hrana buk", "10", "12,50 Kč/bm", "15,00 Kč/bm", false},
        {"s náhledem", {}, "s náhledem", "81", "1,00 Kč/m2", "1,20 Kč/m2", true},
        {"Čalounění", {}, "Čalounění", "5", "80,00 Kč/balení", "96,00 Kč/balení", false},
        {nullptr, Qt::Key_Down, "dub 18 mm", "20", "450,00 Kč/m2", "540,00 Kč/m2", false},
        {"s náhledem", {}, "s náhledem", "81", "1,00 Kč/m2", "1,20 Kč/m2", true},
        {nullptr, Qt::Key_Up, "chrom úchytka", "30", "25,50 Kč/ks", "30,60 Kč/ks", false},
        {nullptr, Qt::Key_Up, "Hrana buk", "10", "12,50 Kč/bm", "15,00 Kč/bm", false},
        {"cedr", {}, "cedr", "40", "450,00 Kč/m2", "540,00 Kč/m2", false},
        // A second click on the item shown changes nothing.
        {"cedr", {}, "cedr", "40", "450,00 Kč/m2", "540,00 Kč/m2", false},
    };
    for (const Krok &k : kroky) {
        // Label for failure messages: the clicked name, or the key's text.
        const std::string krok = k.klik ? k.klik : QKeySequence(k.klavesa).toString().toStdString();
        if (k.klik) klikni(*w, k.klik);
        else QTest::keyClick(w->lstCenik, k.klavesa);
        const QString vybrana = QString::fromUtf8(k.vybrana);
        EXPECT_EQ(w->vybranyNazev(), vybrana) << krok;
        // The selection, the current item and cenik::ZobrazenaPolozkaCeniku must all agree on the
        // same entry after each step.
        ASSERT_EQ(w->lstCenik->selectedItems().size(), 1) << krok;
        EXPECT_EQ(w->lstCenik->selectedItems().front()->text(), vybrana) << krok;
        EXPECT_EQ(w->lstCenik->currentItem()->text(), vybrana) << krok;
        EXPECT_EQ(cenik::ZobrazenaPolozkaCeniku, vybrana) << krok;
        EXPECT_EQ(w->lblKod->text(), QString::fromUtf8(k.kod)) << krok;
        EXPECT_EQ(w->lblCena->text(), QString::fromUtf8(k.cena)) << krok;
        EXPECT_EQ(w->lblCenaDPH->text(), QString::fromUtf8(k.cenaDph)) << krok;
        EXPECT_EQ(w->img1->isVisible(), k.obrazek) << krok;
    }
}

TEST_F(Cenik, EditDeleteAndPickActOnTheClickedItem) {
    auto w = okno();
    w->show();

    // "Upravit" from the toolbar, and a double click on another entry.
    QStringList upravene;
    // Queues two frmPolozka callbacks, one for each edit dialog the following clicks open; each
    // one records the name the dialog was opened with.
    for (int i = 0; i < 2; ++i)
        potom<frmPolozka>([&](frmPolozka &d) { upravene << d.txtMaterial->text(); });
    klikni(*w, "Hrana buk");
    klikniNaKlavesu(*w, "UPoložky");
    // A double click is a click and then the double-click event.
    klikni(*w, "dub 18 mm");
    const QList<QListWidgetItem *> dub = w->lstCenik->findItems(QStringLiteral("dub 18 mm"), Qt::MatchExactly);
    // No check is needed on dub here, because the klikni call just before it already asserted
    // exactly one match.
    QTest::mouseDClick(w->lstCenik->viewport(), Qt::LeftButton, {}, w->lstCenik->visualItemRect(dub.front()).center());
    EXPECT_EQ(upravene, (QStringList{"Hrana buk", "dub 18 mm"}));

    // Delete asks about the clicked item and removes that one.
    klikni(*w, "chrom úchytka");
    // Cleared so that last() is the delete prompt itself.
    messages_.clear();
    // No answer is queued, and the shorter list that follows shows the deletion went ahead under
    // the default answer.
    klikniNaKlavesu(*w, "OPoložky");
    EXPECT_EQ(messages_.last(), QStringLiteral("Chcete odstranit položku: - chrom úchytka - ?"));
    EXPECT_EQ(polozkySeznamu(*w), (QStringList{"cedr", "Čalounění", "dub 18 mm", "Hrana buk"}));
    // Destroys the browse window before the pick-mode opening below.
    w.reset();

    // In pick mode the mouse alone chooses an item and leaves the window.
    potom<frmCenik>([&](frmCenik &c) {
        klikni(c, "cedr");
        QTest::mouseClick(c.cmdVlozit, Qt::LeftButton);
        EXPECT_FALSE(c.isVisible());
    });
    // In VF mode the text "dub 18 mm" would preselect that item, but the click on "cedr" wins, so
    // cedr comes back with its price and unit.
    const auto v = cenik::VyberZCeniku(nullptr, QStringLiteral("VF"), QStringLiteral("dub 18 mm"));
    ASSERT_TRUE(v);
    EXPECT_EQ(*v, (cenik::Vyber{"cedr", "450,00", "m2"}));
}

TEST_F(Cenik, AClearedSelectionSelectsTheItemShownAgainAndTheKeysMoveOnFromIt) {
    auto w = okno();
    w->show();
    // By a Ctrl+click on the selected entry, and by a search that no name begins with.
    const std::function<void()> zruseni[] = {
        [&] { klikni(*w, QStringLiteral("dub 18 mm"), Qt::ControlModifier); },
        [&] { w->txtMaterial->setText(QStringLiteral("xyz")); },
    };
    // Each round first clicks "dub 18 mm" so that it is the shown item; after the clearing it is
    // selected again, and Down moves to the next item by name, "Hrana buk".
    for (const auto &zrus : zruseni) {
        klikni(*w, "dub 18 mm");
        zrus();
        EXPECT_EQ(w->vybranyNazev(), QStringLiteral("dub 18 mm"));
        EXPECT_EQ(w->lblKod->text(), QStringLiteral("20"));
        QTest::keyClick(w->lstCenik, Qt::Key_Down);
        EXPECT_EQ(w->vybranyNazev(), QStringLiteral("Hrana buk"));
        EXPECT_EQ(w->lblKod->text(), QStringLiteral("10"));
    }
}

TEST_F(Cenik, APickHandsTheItemBackInEveryMode) {
    // Adds a second H-group item whose name contains an apostrophe, so the VH row picks a name
    // with a quote in it.
    pridej(polozka(70, QStringLiteral("Hrana O'Neil"), 7, QStringLiteral("H"), QStringLiteral("bm")));
    struct Pripad {
        const char *rezim, *skupina, *vyber, *textPole;
        QStringList seznam;
        const char *vybrana;  // selected when the window opens
        cenik::Vyber vysledek;
    };
    // VF preselects the item named in the text field; VM with an unknown name selects the list's
    // first entry; VH checks the DM action but shows the H items; EP shows the Prislusenstvi
    // group.
    const Pripad pripady[] = {
        {"VF", "PM", "PM", "dub 18 mm", {"cedr", "dub 18 mm"}, "dub 18 mm", {"dub 18 mm", "450,00", "m2"}},
        {"VM", "PM", "PM", "neznámý", {"cedr", "dub 18 mm"}, "cedr", {"cedr", "450,00", "m2"}},
        {"VH", "DM", "H", "Hrana O'Neil", {"Hrana buk", "Hrana O'Neil"}, "Hrana O'Neil", {"Hrana O'Neil", "7,00", "bm"}},
        {"EP", "Prislusenstvi", "P", "", {"Čalounění", "chrom úchytka"}, "Čalounění", {"Čalounění", "80,00", "balení"}},
    };
    for (const Pripad &p : pripady) {
        potom<frmCenik>([&](frmCenik &w) {
            // Tag holds the mode string passed to VyberZCeniku.
            EXPECT_EQ(w.Tag, QString::fromUtf8(p.rezim));
            EXPECT_TRUE(w.cmdVlozit->isVisible());
            // Finds the group action by its object name.
            EXPECT_TRUE(w.findChild<QAction *>(QString::fromUtf8(p.skupina))->isChecked());
            EXPECT_TRUE(w.HNazev->isChecked());
            EXPECT_EQ(polozkySeznamu(w), p.seznam);
            EXPECT_EQ(w.vybranyNazev(), QString::fromUtf8(p.vybrana));
            w.cmdVlozit_Click();
            EXPECT_FALSE(w.isVisible());
        });
        const auto v = cenik::VyberZCeniku(nullptr, QString::fromUtf8(p.rezim), QString::fromUtf8(p.textPole));
        ASSERT_TRUE(v) << p.rezim;
        EXPECT_EQ(*v, p.vysledek) << p.rezim;
        // The stored group differs from the action's name in two rows: "H" for DM and "P" for
        // Prislusenstvi.
        EXPECT_EQ(nastaveni2("Vyber"), QString::fromUtf8(p.vyber)) << p.rezim;
    }
}

TEST_F(Cenik, WithoutASelectionAPickKeepsTheWindowOpen) {
    potom<frmCenik>([&](frmCenik &w) {
        // Turns on a filter that no name matches, so the list is empty and nothing is selected.
        w.txtMaterial->setText(QStringLiteral("xyz"));
        w.chVyber->click();
        ASSERT_EQ(w.lstCenik->count(), 0);
        // With nothing selected, neither the pick button nor Return closes the window; only Escape
        // does, and VyberZCeniku then returns an empty result.
        w.cmdVlozit_Click();
        EXPECT_TRUE(w.isVisible());
        QTest::keyClick(w.txtMaterial, Qt::Key_Return);
        EXPECT_TRUE(w.isVisible());
        QTest::keyClick(w.txtMaterial, Qt::Key_Escape);
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_FALSE(cenik::VyberZCeniku(nullptr, QStringLiteral("VF"), QString()));

    // Enter picks the selected item.
    potom<frmCenik>([&](frmCenik &w) { QTest::keyClick(w.lstCenik, Qt::Key_Return); });
    const auto v = cenik::VyberZCeniku(nullptr, QStringLiteral("VF"), QStringLiteral("dub 18 mm"));
    ASSERT_TRUE(v);
    EXPECT_EQ(v->nazev, QStringLiteral("dub 18 mm"));
}

TEST_F(Cenik, AGroupWithoutItemsDisablesTheCommands) {
    // Removes the only H-group item from the database before opening, so VH opens on an empty
    // group.
    store::DatabazeCeniku.exec(QStringLiteral("DELETE FROM Cenik WHERE skupina = 'H'"));
    potom<frmCenik>([&](frmCenik &w) {
        EXPECT_EQ(w.lstCenik->count(), 0);
        for (QLabel *l : {w.lblKod, w.lblCena, w.lblCenaDPH}) EXPECT_TRUE(l->text().isEmpty());
        // With no items, the keys and commands that act on an item are disabled, as are the menus
        // and the list itself.
        for (const char *k : {"UPoložky", "OPoložky", "ZD", "TiskPC"}) EXPECT_FALSE(w.klavesa(QString::fromUtf8(k))->isEnabled()) << k;
        for (QMenu *m : {w.VB, w.RZ, w.Hled, w.TiskN}) EXPECT_FALSE(m->menuAction()->isEnabled());
        for (QAction *a : {w.Upravit, w.Smazat, w.ZD, w.TiskPK}) EXPECT_FALSE(a->isEnabled());
        EXPECT_FALSE(w.lstCenik->isEnabled());
        // Creating an item, the second of these keys, and leaving the window stay available.
        for (const char *k : {"NPoložka", "OZ", "Konec"}) EXPECT_TRUE(w.klavesa(QString::fromUtf8(k))->isEnabled()) << k;
        for (QAction *a : {w.Nova, w.OZ, w.KC}) EXPECT_TRUE(a->isEnabled());
        // Typing finds nothing and leaves the focus in the search box.
        w.txtMaterial->setFocus();
        // Typing "h" finds nothing, yet the filter toggle becomes enabled once the box holds text.
        pisDoFokusu(QStringLiteral("h"));
        EXPECT_EQ(QApplication::focusWidget(), w.txtMaterial);
        EXPECT_TRUE(w.chVyber->isEnabled());
    });
    EXPECT_FALSE(cenik::VyberZCeniku(nullptr, QStringLiteral("VH"), QString()));
}

// The keys an empty list disables are plainly faint then, a grey picture (the bin) too; the
// enabled ones plainly stand out, "new item" too, whose blank sheet alone looked disabled.
TEST_F(Cenik, KeysDisabledByAnEmptyListLookFaintAndEnabledOnesStandOut) {
    auto w = okno();
    // Contrast is measured against the toolbar's window colour, at the toolbar's icon size.
    const QColor pozadi = w->tbVardek->palette().color(QPalette::Window);
    const QSize velikost = w->tbVardek->iconSize();
    for (const char *k : {"UPoložky", "OPoložky", "ZD", "TiskPC"}) {
        const QIcon ikona = w->klavesa(QString::fromUtf8(k))->icon();
        // The disabled rendering of each icon must have at most half the contrast of its normal
        // rendering.
        EXPECT_LE(kontrastIkony(ikona.pixmap(velikost, QIcon::Disabled), pozadi),
                  kontrastIkony(ikona.pixmap(velikost), pozadi) / 2)
            << k;
    }
    for (const char *k : {"NPoložka", "UPoložky", "OPoložky", "ZD", "OZ", "TiskPC", "Konec"}) {
        QAction *a = w->klavesa(QString::fromUtf8(k));
        // Keys that are disabled are skipped; the check on the last line ensures "NPoložka" cannot
        // be among them.
        if (!a->isEnabled()) continue;
        EXPECT_GE(kontrastIkony(a->icon().pixmap(velikost), pozadi), kZretelnaIkona) << k;
    }
    EXPECT_TRUE(w->klavesa(QStringLiteral("NPoložka"))->isEnabled());
}

TEST_F(Cenik, TheSearchBoxFindsByNamePrefixOrByCode) {
    struct Pripad {
        bool podleKodu;
        bool vlozeno;  // pasted as a whole rather than typed
        const char *text;
        const char *vybrana;
        bool fokusVeHledani;
    };
    // By code, "5" finds "Čalounění" and a pasted "30 ks" is read by its leading number 30; "99"
    // matches no code, so "cedr", the item shown at opening, stays selected.
    const Pripad pripady[] = {
        {false, false, "ch", "chrom úchytka", true},
        {false, false, "ČAL", "Čalounění", true},
        {false, false, "Hrana b", "Hrana buk", true},
        // No name begins with it: the item shown last is selected again.
        {false, false, "dx", "dub 18 mm", true},
        {true, false, "5", "Čalounění", true},
        {true, true, "30 ks", "chrom úchytka", true},
        {true, true, "99", "cedr", true},
        // Typed: "1" is no item's code, so the focus stays in the list, which takes the "0".
        {true, false, "10", "cedr", false},
        // Without a leading number nothing is found; "d" then goes to the list.
        {true, false, "kód", "dub 18 mm", false},
    };
    for (const Pripad &p : pripady) {
        potom<frmCenik>([&](frmCenik &w) {
            // HKod switches the search box from name prefix to code.
            if (p.podleKodu) w.HKod->trigger();
            w.txtMaterial->setFocus();
            // Pasting sets the whole text at once, while pisDoFokusu types key by key into
            // whichever widget holds the focus, so focus changes during typing affect where later
            // keys go.
            if (p.vlozeno)
                w.txtMaterial->setText(QString::fromUtf8(p.text));
            else
                pisDoFokusu(QString::fromUtf8(p.text));
            EXPECT_EQ(w.vybranyNazev(), QString::fromUtf8(p.vybrana)) << p.text;
            EXPECT_EQ(QApplication::focusWidget() == w.txtMaterial, p.fokusVeHledani) << p.text;
        });
        // Each row opens a new window, and the row's callback runs during this call.
        cenik::OtevreniCeniku(nullptr);
    }
}

TEST_F(Cenik, TheFilterListsNamesContainingTheTextUntilTheNextKey) {
    auto w = okno();
    // The filter lists names containing "r" in any case: "Hrana buk", "chrom úchytka" and "cedr".
    w->txtMaterial->setText(QStringLiteral("R"));
    w->chVyber->click();
    EXPECT_EQ(polozkySeznamu(*w), (QStringList{"Hrana buk", "chrom úchytka", "cedr"}));
    EXPECT_EQ(w->vybranyNazev(), QStringLiteral("Hrana buk"));
    // Choosing an order refills by group and order; the toggle stays pressed.
    w->K->trigger();
    // Order by code: 5, 10, 20, 30, 40; this list includes names without "r" although the toggle
    // stays checked.
    EXPECT_EQ(polozkySeznamu(*w), (QStringList{"Čalounění", "Hrana buk", "dub 18 mm", "chrom úchytka", "cedr"}));
    EXPECT_TRUE(w->chVyber->isChecked());
    EXPECT_EQ(nastaveni2("Razeni"), QStringLiteral("Kod"));
    // A text no name contains: an empty list, the details of the item shown last stay.
    w->txtMaterial->setText(QStringLiteral("xyz"));
    w->chVyber->click();
    EXPECT_EQ(w->lstCenik->count(), 0);
    // The filter empties the list, but code 5 of "Čalounění", the item shown after the reordering,
    // stays on display, and editing stays enabled.
    EXPECT_EQ(w->lblKod->text(), QStringLiteral("5"));
    EXPECT_TRUE(w->Upravit->isEnabled());
    // Typing releases the filter and refills the list.
    w->txtMaterial->setText(QStringLiteral("xy"));
    EXPECT_FALSE(w->chVyber->isChecked());
    EXPECT_EQ(w->lstCenik->count(), 5);
    EXPECT_EQ(w->vybranyNazev(), QStringLiteral("Čalounění"));
    w->txtMaterial->clear();
    // With the box empty again, the filter toggle cannot be used.
    EXPECT_FALSE(w->chVyber->isEnabled());
}

TEST_F(Cenik, AClickOnACheckedGroupOrOrderChangesNothing) {
    auto w = okno();
    // Switching to group PM lists only its two items and stores "PM".
    w->PM->trigger();
    EXPECT_EQ(polozkySeznamu(*w), (QStringList{"cedr", "dub 18 mm"}));
    EXPECT_EQ(nastaveni2("Vyber"), QStringLiteral("PM"));
    w->vyberPolozku(QStringLiteral("dub 18 mm"));
    // Triggering the already checked PM and N must not uncheck them or change the selection.
    w->PM->trigger();
    w->N->trigger();
    EXPECT_TRUE(w->PM->isChecked());
    EXPECT_TRUE(w->N->isChecked());
    EXPECT_FALSE(w->VSE->isChecked());
    EXPECT_EQ(w->vybranyNazev(), QStringLiteral("dub 18 mm"));
    // Ordering by price stores "Cena"; both PM items cost 450, so they keep the order in which
    // pridejPet added them.
    w->C->trigger();
    EXPECT_EQ(nastaveni2("Razeni"), QStringLiteral("Cena"));
    // Equal prices: in the order of adding.
    EXPECT_EQ(polozkySeznamu(*w), (QStringList{"dub 18 mm", "cedr"}));
    EXPECT_FALSE(w->N->isChecked());
}

TEST_F(Cenik, DeletingReselectsTheNeighbour) {
    struct Pripad {
        int pozice;
        QStringList zbyva;
        int vybrana;
    };
    // The row after a deleted one takes its place: deleting row 2 leaves "Hrana buk" current at
    // row 2, and deleting the last row, 4, selects row 0.
    const Pripad pripady[] = {
        {4, {"cedr", "Čalounění", "dub 18 mm", "Hrana buk"}, 0},
        {2, {"cedr", "Čalounění", "Hrana buk", "chrom úchytka"}, 2},
        {0, {"Čalounění", "dub 18 mm", "Hrana buk", "chrom úchytka"}, 0},
    };
    for (const Pripad &p : pripady) {
        // Empties the table and adds the five items again, so every row starts from the same list.
        store::DatabazeCeniku.exec(QStringLiteral("DELETE FROM Cenik"));
        pridejPet();
        auto w = okno();
        w->lstCenik->setCurrentRow(p.pozice);
        const QString nazev = w->vybranyNazev();
        messages_.clear();
        w->Smazat->trigger();
        // Exactly one message is shown: the prompt, with its own title.
        ASSERT_EQ(messages_.messages().size(), 1u);
        EXPECT_EQ(messages_.last(), QStringLiteral("Chcete odstranit položku: - ") + nazev + QStringLiteral(" - ?"));
        EXPECT_EQ(messages_.messages().front().title, QStringLiteral("Odstranění položky"));
        EXPECT_EQ(polozkySeznamu(*w), p.zbyva) << p.pozice;
        EXPECT_EQ(w->lstCenik->currentRow(), p.vybrana) << p.pozice;
    }
}

TEST_F(Cenik, DeletingAsksFirstAndTheOnlyItemLeavesAnEmptyList) {
    auto w = okno();
    w->vyberPolozku(QStringLiteral("dub 18 mm"));
    // Answering No keeps the item both in the list and in the database.
    messages_.answerNext(msgbox::Answer::No);
    w->Smazat->trigger();
    EXPECT_EQ(w->lstCenik->count(), 5);
    EXPECT_TRUE(cenik::polozkaPodleNazvu(QStringLiteral("dub 18 mm")));

    // Group DM holds only "Hrana buk", so deleting it leaves an empty, disabled list and a
    // disabled delete command.
    w->DM->trigger();
    ASSERT_EQ(polozkySeznamu(*w), (QStringList{"Hrana buk"}));
    w->Smazat->trigger();
    EXPECT_EQ(w->lstCenik->count(), 0);
    EXPECT_FALSE(w->lstCenik->isEnabled());
    EXPECT_FALSE(w->Smazat->isEnabled());
    EXPECT_FALSE(cenik::polozkaPodleNazvu(QStringLiteral("Hrana buk")));
}

TEST_F(Cenik, DelInTheSearchBoxDeletesTheSelectedItem) {
    potom<frmCenik>([&](frmCenik &w) {
        w.txtMaterial->setFocus();
        // Typing "dub" selects "dub 18 mm" by name prefix.
        pisDoFokusu(QStringLiteral("dub"));
        // Focus is set again so that the Delete key goes to the search box.
        w.txtMaterial->setFocus();
        messages_.answerNext(msgbox::Answer::No);
        QTest::keyClick(w.txtMaterial, Qt::Key_Delete);
        EXPECT_EQ(messages_.last(), QStringLiteral("Chcete odstranit položku: - dub 18 mm - ?"));
        // Delete in the box prompts about the selected item and leaves the typed text as it was.
        EXPECT_EQ(w.txtMaterial->text(), QStringLiteral("dub"));
    });
    cenik::OtevreniCeniku(nullptr);
}

TEST_F(Cenik, ThePreviewPictureAndTheDetailAffordance) {
    const qint64 nahled = galerie::ulozObrazek(obrazky::Tabulka::Obrazky, QStringLiteral("n.bmp"), obrazek(200, 100));
    const qint64 detail = galerie::ulozObrazek(obrazky::Tabulka::Obrazky, QStringLiteral("d.bmp"), obrazek(600, 500));
    pridej(polozka(80, QStringLiteral("s obrázky"), 1, QStringLiteral("PM"), QStringLiteral("m2"), nahled, detail));
    pridej(polozka(81, QStringLiteral("s náhledem"), 1, QStringLiteral("PM"), QStringLiteral("m2"), nahled, 0));
    // Item 82 refers to a picture id, 999, that was never stored.
    pridej(polozka(82, QStringLiteral("se ztraceným"), 1, QStringLiteral("PM"), QStringLiteral("m2"), 999, 0));
    QString titulek;
    QSize velikost;
    // Replaces the detail viewer so the test can record the title and picture size; it is reset at
    // the end so later tests do not call a lambda holding references to this test's locals.
    frmCenik::ZobrazDetail = [&](QWidget *, const QPixmap &pm, const QString &t) {
        titulek = t;
        velikost = pm.size();
    };
    struct Pripad {
        const char *polozka;
        bool nahled;
        bool detail;
    };
    // Rows: preview and detail; preview only; a missing preview picture; no pictures at all.
    const Pripad pripady[] = {
        {"s obrázky", true, true},
        {"s náhledem", true, false},
        {"se ztraceným", false, false},
        {"cedr", false, false},
    };
    auto w = okno();
    w->show();
    for (const Pripad &p : pripady) {
        titulek.clear();
        w->vyberPolozku(QString::fromUtf8(p.polozka));
        EXPECT_EQ(w->img1->isVisible(), p.nahled) << p.polozka;
        // Only an item with a detail picture gets a tooltip and the WhatsThis cursor on its
        // preview.
        EXPECT_EQ(w->img1->toolTip().isEmpty(), !p.detail) << p.polozka;
        EXPECT_EQ(w->img1->cursor().shape(), p.detail ? Qt::WhatsThisCursor : Qt::ArrowCursor) << p.polozka;
        if (p.nahled) {
            // 200 x 100 pixels are 3000 x 1500 twips: natural size, centred.
            EXPECT_EQ(w->img1->geometry(), QRect(93, 103, 200, 100)) << p.polozka;
            QTest::mouseClick(w->img1, Qt::LeftButton);
            // A click opens the detail only when one exists, with the item's name as its title.
            EXPECT_EQ(titulek, p.detail ? QString::fromUtf8(p.polozka) : QString()) << p.polozka;
        }
    }
    // The detail passed on is the 600 x 500 picture, not the preview.
    EXPECT_EQ(velikost, QSize(600, 500));
    frmCenik::ZobrazDetail = nullptr;
}

// "Tisk obrázku" on the preview picture prints it as a job named after the item it shows.
TEST_F(Cenik, ThePreviewPictureIsPrintedUnderTheItemsName) {
    const qint64 nahled = galerie::ulozObrazek(obrazky::Tabulka::Obrazky, QStringLiteral("n.bmp"), obrazek(200, 100));
    pridej(polozka(80, QStringLiteral("Dub s obrázkem"), 1, QStringLiteral("PM"), QStringLiteral("m2"), nahled, 0));
    // Records print jobs in place of the printing system.
    PrintSystemDouble tisk;
    auto w = okno();
    w->show();
    w->vyberPolozku(QStringLiteral("Dub s obrázkem"));
    w->TiskObrazku->trigger();
    // No message may appear; if one does, its text is shown with the failure.
    EXPECT_TRUE(messages_.messages().empty()) << messages_.last().toStdString();
    ASSERT_EQ(tisk.jobs.size(), 1u);
    EXPECT_EQ(tisk.jobs[0].title, QStringLiteral("Dub s obrázkem"));
}

}  // namespace
