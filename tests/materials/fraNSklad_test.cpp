// The offcut panel of the edit dialog: adding and editing pieces, the question before two
// equal pieces are put together, the name's limit, the display units and the preview.
#include "materials/cenik_data.h"
#include "materials/frmCenik.h"
#include "orders/cenik_combo.h"
#include "orders/nahled.h"
#include "sklad_fixture.h"
#include "support/klavesy.h"
#include "support/psani.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using testsupport::napis;
using testsupport::opust;
using testsupport::SkladTest;

namespace {

// The question asked before two equal pieces are merged. %1 takes the count of the stored row, so
// a stored count of 3 gives "…v počtu:  3 ks". The tests compare the message against it exactly,
// including the double blank and the CR LF.
const QString kOtazka = QStringLiteral("Ve skladu již tato deska existuje a to v počtu:  %1 ks\r\n"
                                       "Chcete počet nových připočíst ke starým  ???");

// The fixture builds on SkladTest. Its helpers open the stock window, script the modal dialog,
// seed rows and read the stored pieces back as "material lengthxwidth count".
class Odrezky : public SkladTest {
protected:
    // The new-piece panel filled as a user fills it.
    static void vypln(fraNSklad &p, const QString &x, const QString &y, const QString &material,
                      const QString &pocet = {}) {
        // Fills the boxes in the order a user goes through them: length, width, material and then
        // count.
        napis(p.txtXSklad, x);
        napis(p.txtYSklad, y);
        napis(p.txtMaterialSklad, material);
        // An empty count leaves the box with its default, which the dialog shows as "1 ks".
        if (!pocet.isEmpty()) napis(p.txtPocetSklad, pocet);
        // Leaving the count box finishes that value, so the count gains its unit (for example "2
        // ks") before Save is pressed.
        opust(p.txtPocetSklad);
    }
    static void uloz(fraNSklad &p) {
        // In Qt a click on a disabled button does nothing. The assertion turns a Save the panel
        // kept off into a test failure instead of a silent no-op.
        ASSERT_TRUE(p.cmdUSklad->isEnabled());
        QTest::mouseClick(p.cmdUSklad, Qt::LeftButton);
    }
};

}  // namespace

// Seeds DTD bílá 600x400 with 3 pieces and MDF 600x400 with 1, adds a piece of count 2, and checks
// whether the question appears and what the rows become.
TEST_F(Odrezky, ANewPieceEqualToAStoredOneIsAddedOnlyWhenTheUserSaysSo) {
    // Each case gives the units mode for jednotky, the typed size and material, the scripted
    // answer and the rows expected afterwards.
    const struct {
        const char *pripad;
        int jednotky;
        const char *x, *y, *material;
        std::optional<msgbox::Answer> odpoved;  // none: no question
        QStringList ocekavane;
    } pripady[] = {
        {"equal, Yes", 0, "600", "400", "DTD bílá", msgbox::Answer::Yes, {"DTD bílá 600x400 5", "MDF 600x400 1"}},
        {"equal, No", 0, "600", "400", "DTD bílá", msgbox::Answer::No, {"DTD bílá 600x400 3", "MDF 600x400 1"}},
        {"typed in centimetres", 1, "60", "40", "DTD bílá", msgbox::Answer::Yes,
         {"DTD bílá 600x400 5", "MDF 600x400 1"}},
        {"the name in other letter case takes over", 0, "600", "400", "dtd BÍLÁ", msgbox::Answer::Yes,
         {"dtd BÍLÁ 600x400 5", "MDF 600x400 1"}},
        {"a tenth apart", 0, "600", "400,1", "DTD bílá", std::nullopt,
         {"DTD bílá 600x400 3", "MDF 600x400 1", "DTD bílá 600x400.1 2"}},
        {"turned is another size", 0, "400", "600", "DTD bílá", std::nullopt,
         {"DTD bílá 600x400 3", "MDF 600x400 1", "DTD bílá 400x600 2"}},
    };
    // Take "equal, Yes": the stored 3 plus the new 2 gives "DTD bílá 600x400 5", while No leaves
    // the 3 and stores nothing. 60 x 40 in centimetres is 600 x 400 mm and merges the same way. A
    // width of 400,1, or the sizes swapped to 400 x 600, counts as another piece and is appended
    // without a question.
    for (const auto &c : pripady) {
        SCOPED_TRACE(c.pripad);
        // Each case starts from an empty table, so rows left by the previous case cannot change
        // the merge.
        store::HlavniDatabaze.exec(QStringLiteral("DELETE FROM SkladOdrezku"));
        odrezek(QStringLiteral("DTD bílá"), 600, 400, 3);
        odrezek(QStringLiteral("MDF"), 600, 400, 1);
        jednotky(c.jednotky);
        // The answer is queued before the window opens because the question appears inside the
        // dialog's Save.
        messages_.clear();
        if (c.odpoved) messages_.answerNext(*c.odpoved);
        vOkne([&](frmSklad &w) {
            potom([&](frmNovy &d) {
                fraNSklad &p = panel(d);
                // The title of the dialog in add mode; the edit tests check the edit title
                // instead.
                EXPECT_EQ(d.windowTitle(), QStringLiteral("Přidání nového odřezku do skladu..."));
                // A count of "2", so a merge with the stored 3 gives 5.
                vypln(p, QString::fromUtf8(c.x), QString::fromUtf8(c.y), QString::fromUtf8(c.material), "2");
                uloz(p);
                // After No the dialog stays open with what was typed, so the user can change the
                // size and save again.
                if (c.odpoved == msgbox::Answer::No) {
                    // Nothing stored; the boxes keep what was typed.
                    EXPECT_FALSE(p.txtXSklad->text().isEmpty());
                    // The count keeps the unit it gained when its box was left.
                    EXPECT_EQ(p.txtPocetSklad->text(), QStringLiteral("2 ks"));
                }
            });
            w.NovyOdrezek();
            // After a merge no row of the grid is current. A new row becomes current at the end of
            // the list.
            if (c.odpoved == msgbox::Answer::Yes) {  // put together: no row is current
                EXPECT_FALSE(w.GSklad->bookmark().has_value());
            } else if (!c.odpoved) {  // a new row: the last row of the list
                EXPECT_EQ(w.GSklad->bookmark(), std::optional<int>(w.GSklad->rowCount() - 1));
            }
        });
        // One question naming the stored count (3), with the title "Existence odřezku", an
        // information icon and Yes/No buttons. A piece that differs gets no question at all.
        if (c.odpoved) {
            ASSERT_EQ(messages_.messages().size(), 1u);
            const msgbox::Message &m = messages_.messages()[0];
            EXPECT_EQ(m.text, kOtazka.arg(3));
            EXPECT_EQ(m.title, QStringLiteral("Existence odřezku"));
            EXPECT_EQ(m.icon, msgbox::Icon::Information);
            EXPECT_EQ(m.buttons, msgbox::Buttons::YesNo);
        } else {
            EXPECT_TRUE(messages_.messages().empty());
        }
        EXPECT_EQ(stav(), c.ocekavane);
    }
}

// After a save in add mode the dialog stays open, ready for the next size of the same material:
// the size boxes are emptied, the count is back to a bare "1", the material is kept and the focus
// is on the length.
TEST_F(Odrezky, AfterANewPieceTheDialogWaitsForTheNextSizeOfTheSameMaterial) {
    vOkne([&](frmSklad &w) {
        potom([&](frmNovy &d) {
            fraNSklad &p = panel(d);
            // Before any input the count shows "1 ks" and Save is off. Save is the dialog's
            // default button, which is what lets Enter in a box save.
            EXPECT_EQ(p.txtPocetSklad->text(), QStringLiteral("1 ks"));
            EXPECT_FALSE(p.cmdUSklad->isEnabled());
            EXPECT_EQ(d.vychoziTlacitko(), p.cmdUSklad);
            vypln(p, "600", "400", "Smrk");
            uloz(p);
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(p.txtXSklad->text(), QString());
            EXPECT_EQ(p.txtYSklad->text(), QString());
            // The reset count has no unit because its box has not been left yet.
            EXPECT_EQ(p.txtPocetSklad->text(), QStringLiteral("1"));
            EXPECT_EQ(p.txtMaterialSklad->currentText(), QStringLiteral("Smrk"));
            EXPECT_TRUE(p.txtXSklad->hasFocus());
            EXPECT_FALSE(p.cmdUSklad->isEnabled());
            // The first piece is already in the grid while the dialog is still open.
            EXPECT_EQ(w.GSklad->rowCount(), 1);
            napis(p.txtXSklad, "300");
            napis(p.txtYSklad, "200");
            QTest::keyClick(p.txtYSklad, Qt::Key_Return);  // Enter saves through the default button
        });
        // The window's action keyed "PO" opens the same add dialog whose step is queued above.
        w.klavesa(QStringLiteral("PO"))->trigger();
        // The rows are shown with "mm" and "ks" units, in the order they were entered.
        EXPECT_EQ(radky(w), (QStringList{"Smrk | 600 mm | 400 mm | 1 ks", "Smrk | 300 mm | 200 mm | 1 ks"}));
    });
    EXPECT_EQ(stav(), (QStringList{"Smrk 600x400 1", "Smrk 300x200 1"}));
}

// Seeds DTD 600x400 with 4 pieces and DTD 500x400 with 2, edits the first, and checks whether the
// row is rewritten, merged after a question, or kept.
TEST_F(Odrezky, AnEditedPieceIsRewrittenOrPutTogetherWithAnEqualOne) {
    const struct {
        const char *pripad;
        const char *x;   // "" leaves the box as it is
        const char *pocet;
        std::optional<msgbox::Answer> odpoved;
        bool zavreno;
        QStringList ocekavane;
    } pripady[] = {
        {"count only: replaced, not added", "", "7", std::nullopt, true, {"DTD 600x400 7", "DTD 500x400 2"}},
        {"to the size of the other piece, Yes", "500", "3", msgbox::Answer::Yes, true, {"DTD 500x400 5"}},
        {"to the size of the other piece, No", "500", "3", msgbox::Answer::No, false,
         {"DTD 600x400 4", "DTD 500x400 2"}},
        {"to a new size", "650", "4", std::nullopt, true, {"DTD 650x400 4", "DTD 500x400 2"}},
    };
    // Take "to the size of the other piece, Yes": the edited piece becomes 500 x 400 with count 3,
    // the question names the stored 2, and the rows merge into "DTD 500x400 5". With No the dialog
    // stays open and both rows are unchanged. A count-only edit writes 7 over the 4 rather than
    // adding to it.
    for (const auto &c : pripady) {
        SCOPED_TRACE(c.pripad);
        store::HlavniDatabaze.exec(QStringLiteral("DELETE FROM SkladOdrezku"));
        odrezek(QStringLiteral("DTD"), 600, 400, 4);
        odrezek(QStringLiteral("DTD"), 500, 400, 2);
        messages_.clear();
        if (c.odpoved) messages_.answerNext(*c.odpoved);
        vOkne([&](frmSklad &w) {
            // Selects the first row, so the edit opens on 600 x 400.
            klik(w, 0);  // 600 x 400
            bool otevreno = true;
            potom([&](frmNovy &d) {
                fraNSklad &p = panel(d);
                EXPECT_EQ(d.windowTitle(), QStringLiteral("Upravení parametrů odřezku..."));
                // The Tag marks the dialog as an edit of a stored piece.
                EXPECT_EQ(d.Tag, QStringLiteral("UOSKLAD"));
                // The length box has the focus: its number bare and selected, the others with units.
                EXPECT_EQ(p.txtXSklad->selectedText(), QStringLiteral("600"));
                EXPECT_EQ(p.txtYSklad->text(), QStringLiteral("400 mm"));
                EXPECT_EQ(p.txtPocetSklad->text(), QStringLiteral("4 ks"));
                // The preview already shows the piece being edited.
                EXPECT_TRUE(p.pctDeskaSklad->obdelnik->isVisible());
                // That visit changed the box's text, which makes Save available.
                EXPECT_TRUE(p.cmdUSklad->isEnabled());
                // An empty x leaves the length as it was when the dialog opened.
                if (*c.x) napis(p.txtXSklad, QString::fromLatin1(c.x));
                napis(p.txtPocetSklad, QString::fromLatin1(c.pocet));
                opust(p.txtPocetSklad);
                uloz(p);
                // Records whether the save closed the dialog; a declined merge keeps it visible.
                otevreno = d.isVisible();
            });
            w.UpraveniOdrezku();
            // Only the declined merge leaves the dialog open.
            EXPECT_EQ(otevreno, !c.zavreno);
            // After a plain rewrite the edited row stays current. After a merge that row no longer
            // exists, so there is nothing to check.
            if (!c.odpoved && c.zavreno) {
                EXPECT_EQ(w.GSklad->bookmark(), std::optional<int>(0));
            }
        });
        // In every case the "Sklad" settings hold the values the edit opened with (DTD, 600, 4),
        // not the saved ones: a length changed to 500 or 650 is not written there.
        EXPECT_EQ(nastaveni::CteniNastaveni(QStringLiteral("Sklad"), QStringLiteral("Material")), QStringLiteral("DTD"));
        EXPECT_EQ(nastaveni::CteniNastaveni(QStringLiteral("Sklad"), QStringLiteral("x")), QStringLiteral("600"));
        EXPECT_EQ(nastaveni::CteniNastaveni(QStringLiteral("Sklad"), QStringLiteral("Pocet")), QStringLiteral("4"));
        // The question names the count of the row the piece would merge into, which is 2.
        if (c.odpoved) {
            ASSERT_EQ(messages_.messages().size(), 1u);
            EXPECT_EQ(messages_.messages()[0].text, kOtazka.arg(2));
        }
        EXPECT_EQ(stav(), c.ocekavane);
    }
}

// The edit opens with the focus in the length box, which the window's activation gives it:
// that is a visit like any other, so what is typed is saved; a text that does not read as
// a size or count is refused with its message and the dialog stays open.
TEST_F(Odrezky, AnEditTakesWhatIsTypedOrSaysWhyNot) {
    // Each case either types keys into the focused length box or sets a box's text directly, then
    // presses Save. A null zprava means the save must succeed and close the dialog.
    const struct {
        const char *pripad;
        bool naKonec;            // End before the keys
        const char *klavesy;     // typed into the box that has the focus
        const char *pole;        // or this box gets this text, as a paste would
        const char *vlozeno;
        const char *zprava;      // nullptr: saved and closed
        const char *ocekavane;
    } pripady[] = {
        {"typed at the end", true, "5", nullptr, nullptr, nullptr, "DTD 7965x400 1"},
        {"typed over the selected value", false, "5", nullptr, nullptr, nullptr, "DTD 5x400 1"},
        {"a typed full stop", false, "79.5", nullptr, nullptr, nullptr, "DTD 79.5x400 1"},
        {"after the unit", false, "", "txtXSklad", "796 mm5",
         "Délka „796 mm5“ není číslo: nářezový plán počítá s délkou nejméně 0,1\u00a0mm a nejvýše "
         "100\u00a0000\u00a0mm.",
         "DTD 796x400 1"},
        {"after the count's unit", false, "", "txtPocetSklad", "1 ks2", "Hodnota \"1 ks2\" není platné číslo!",
         "DTD 796x400 1"},
    };
    // Worked on a stored 796: End then "5" gives 7965, and "5" over the selected 796 gives 5.
    // "79.5" is taken with a full stop even though the locale's decimal separator is a comma. "796
    // mm5" in the length or "1 ks2" in the count is not a number and is refused with a critical
    // message.
    for (const auto &c : pripady) {
        SCOPED_TRACE(c.pripad);
        store::HlavniDatabaze.exec(QStringLiteral("DELETE FROM SkladOdrezku"));
        odrezek(QStringLiteral("DTD"), 796, 400, 1);
        messages_.clear();
        vOkne([&](frmSklad &w) {
            klik(w, 0);
            bool otevreno = true;
            potom([&](frmNovy &d) {
                fraNSklad &p = panel(d);
                // The focus must already be in the length box when the dialog opens; otherwise the
                // keys below would go to another control.
                ASSERT_EQ(QApplication::focusWidget(), p.txtXSklad);
                EXPECT_EQ(p.txtXSklad->text(), QStringLiteral("796"));
                // The whole number is selected, so the first typed key replaces it unless End is
                // pressed first.
                EXPECT_EQ(p.txtXSklad->selectedText(), QStringLiteral("796"));
                EXPECT_EQ(p.txtYSklad->text(), QStringLiteral("400 mm"));
                if (c.naKonec) QTest::keyClick(p.txtXSklad, Qt::Key_End);
                QTest::keyClicks(p.txtXSklad, QString::fromLatin1(c.klavesy));
                // The box is found by its object name, so the names in the table must match the
                // panel's controls.
                if (c.pole) p.findChild<QLineEdit *>(QString::fromLatin1(c.pole))->setText(QString::fromUtf8(c.vlozeno));
                uloz(p);
                otevreno = d.isVisible();
                if (c.pole) {
                    // A refused value stays in its box exactly as entered, so the user can correct
                    // it.
                    EXPECT_EQ(p.findChild<QLineEdit *>(QString::fromLatin1(c.pole))->text(), QString::fromUtf8(c.vlozeno))
                        << "nothing typed is lost";
                }
            });
            w.UpraveniOdrezku();
            // The dialog stays open exactly when a message is expected.
            EXPECT_EQ(otevreno, c.zprava != nullptr);
        });
        if (c.zprava) {
            ASSERT_EQ(messages_.messages().size(), 1u);
            EXPECT_EQ(messages_.last(), QString::fromUtf8(c.zprava));
            EXPECT_EQ(messages_.messages()[0].icon, msgbox::Icon::Critical);
        } else {
            EXPECT_TRUE(messages_.messages().empty()) << messages_.last().toStdString();
        }
        // The stored row after each case. A refused save leaves "DTD 796x400 1".
        EXPECT_EQ(stav(), QStringList{QString::fromUtf8(c.ocekavane)});
    }
}

// Pieces put together never make a row of more than 32 767: beyond it every cut plan of
// the material would be refused. A merge that would pass it is refused, naming the piece,
// before the question, and changes nothing.
TEST_F(Odrezky, PuttingPiecesTogetherStaysWithinTheLargestCount) {
    // %1 is the stored count, %2 the count being added and %3 their sum. A stored 32766 and an
    // added 2 give 32768, which is over the limit.
    const QString kZprava = QStringLiteral(
        "Odřezek materiálu „DTD“ (600 mm x 400 mm) je ve skladu v počtu %1 ks. Připočtením %2 ks by jich bylo %3, "
        "víc než sklad u jednoho odřezku pojme (nejvýše 32767 ks).\nNic nebylo uloženo.");
    // The cases sit on both sides of the limit: 32765 + 2 = 32767 is allowed and asked about,
    // while 32766 + 2 = 32768 is refused without asking.
    const struct {
        bool uprava;   // the 500 x 400 piece of count 2 edited to 600 x 400; else a new piece of 2
        int ulozeno;   // the count of the 600 x 400 row before
        bool prijato;
    } pripady[] = {
        {false, 32765, true}, {false, 32766, false}, {true, 32765, true}, {true, 32766, false},
    };
    for (const auto &c : pripady) {
        // testing::Message builds the trace text from the mode and the stored count.
        SCOPED_TRACE(testing::Message() << (c.uprava ? "edit, " : "new, ") << c.ulozeno);
        store::HlavniDatabaze.exec(QStringLiteral("DELETE FROM SkladOdrezku"));
        // The 600 x 400 row is created with the count under test.
        odrezek(QStringLiteral("DTD"), 600, 400, c.ulozeno);
        odrezek(QStringLiteral("DTD"), 500, 400, 2);
        // A snapshot used to check that a refused merge changes nothing.
        const QStringList pred = stav();
        messages_.clear();
        // Only an accepted merge asks, so only then is an answer queued. A refused merge must show
        // its refusal as the only message.
        if (c.prijato) messages_.answerNext(msgbox::Answer::Yes);
        vOkne([&](frmSklad &w) {
            bool otevreno = false;
            potom([&](frmNovy &d) {
                fraNSklad &p = panel(d);
                if (c.uprava) {
                    // In edit mode only the length changes, from 500 to 600. The piece keeps its
                    // count of 2 and becomes equal to the other row.
                    napis(p.txtXSklad, "600");
                    opust(p.txtXSklad);
                } else {
                    vypln(p, "600", "400", "DTD", "2");
                }
                uloz(p);
                otevreno = d.isVisible();
            });
            if (c.uprava) {
                klik(w, 1);  // sorted by material, then as stored: 500 x 400 comes second
                w.UpraveniOdrezku();
            } else {
                w.NovyOdrezek();
            }
            // After an accepted merge the dialog closes in edit mode but stays open in add mode. A
            // refusal keeps it open in both modes.
            EXPECT_EQ(otevreno, !c.prijato || !c.uprava) << "a refused edit keeps the dialog open";
        });
        if (c.prijato) {
            ASSERT_EQ(messages_.messages().size(), 1u);
            EXPECT_EQ(messages_.last(), kOtazka.arg(c.ulozeno));
            // An accepted edit merges its row into the 600 x 400 one, leaving a single row of
            // 32767. An accepted new piece leaves the 500 x 400 row as well.
            EXPECT_EQ(stav(), QStringList{"DTD 600x400 32767"} + (c.uprava ? QStringList{} : QStringList{"DTD 500x400 2"}));
            continue;
        }
        ASSERT_EQ(messages_.messages().size(), 1u) << "no question before the refusal";
        // For example, with 32766 stored and 2 added: "…v počtu 32766 ks. Připočtením 2 ks by jich
        // bylo 32768…".
        EXPECT_EQ(messages_.last(), kZprava.arg(c.ulozeno).arg(2).arg(c.ulozeno + 2));
        EXPECT_EQ(messages_.messages()[0].icon, msgbox::Icon::Critical);
        EXPECT_EQ(stav(), pred);
    }
}

// A material name of 100 characters is accepted and one of 101 refused, in both the add dialog and
// the edit dialog.
TEST_F(Odrezky, MaterialNamesOfAHundredCharactersAndNoMore) {
    odrezek(QStringLiteral("DTD"), 100, 100, 1);
    for (const bool uprava : {false, true}) {
        for (const int delka : {100, 101}) {
            SCOPED_TRACE(testing::Message() << (uprava ? "edit " : "new ") << delka);
            // The name is delka − 1 copies of "ř" plus "x", so 100 gives exactly 100 characters.
            // Because a 100-character name of "ř" is accepted, the limit counts characters, not
            // UTF-8 bytes.
            const QString nazev = QString(delka - 1, QChar(u'ř')) + QStringLiteral("x");
            messages_.clear();
            vOkne([&](frmSklad &w) {
                potom([&](frmNovy &d) {
                    fraNSklad &p = panel(d);
                    if (uprava) {
                        // In edit mode the name replaces the stored "DTD" of the 100 x 100 row.
                        napis(p.txtMaterialSklad, nazev);
                        opust(p.txtMaterialSklad);
                    } else {
                        vypln(p, "250", "120", nazev);
                    }
                    uloz(p);
                    // A name that is too long turns Save off, returns the focus to the material
                    // box or its line edit, and keeps the dialog open.
                    if (delka > 100) {
                        EXPECT_FALSE(p.cmdUSklad->isEnabled());
                        EXPECT_TRUE(p.txtMaterialSklad->hasFocus() || p.txtMaterialSklad->lineEdit()->hasFocus());
                        EXPECT_TRUE(d.isVisible());
                    }
                });
                if (uprava) {
                    klik(w, 0);
                    w.UpraveniOdrezku();
                } else {
                    w.NovyOdrezek();
                }
            });
            const bool prijato = delka <= 100;
            // The name is searched for in all stored rows, so one check covers both modes.
            EXPECT_EQ(stav().join(QLatin1Char('\n')).contains(nazev), prijato);
            if (!prijato) {
                ASSERT_EQ(messages_.messages().size(), 1u);
                const msgbox::Message &m = messages_.messages()[0];
                // Text and title are compared exactly as written, including the trailing blank.
                EXPECT_EQ(m.text, QStringLiteral("Název materiálu odřezku smí obsahovat maximálně sto znaků! "));
                EXPECT_EQ(m.title, QStringLiteral("Příliš dlouhý nazev"));
                EXPECT_EQ(m.icon, msgbox::Icon::Critical);
            }
            // Back to one row named "DTD" for the next round.
            store::HlavniDatabaze.exec(QStringLiteral("UPDATE SkladOdrezku SET Material = 'DTD'"));
            // The added pieces are 250 x 120, so this removes them and keeps the seeded 100 x 100
            // row.
            store::HlavniDatabaze.exec(QStringLiteral("DELETE FROM SkladOdrezku WHERE x <> 100"));
        }
    }
}

namespace {

// The messages of a size box (its label, the text it holds) the cut plan cannot take.
QString velka(const char *pole, const char *text) {
    // The message for a size above the plan's maximum; velka("Délka", "1e309") gives "Délka 1e309
    // mm je větší, …". The non-breaking spaces are part of the expected text.
    return QStringLiteral("%1 %2 mm je větší, než nářezový plán pojme: nejvýše 100\u00a0000\u00a0mm.")
        .arg(QString::fromUtf8(pole), QString::fromUtf8(text));
}
// The message for a size text that does not read as a number. "inf" and "nan" get this one, not
// the too-large message.
QString neniDelka(const char *pole, const char *text) {
    return QStringLiteral("%1 „%2“ není číslo: nářezový plán počítá s délkou nejméně 0,1\u00a0mm a nejvýše "
                          "100\u00a0000\u00a0mm.")
        .arg(QString::fromUtf8(pole), QString::fromUtf8(text));
}

}  // namespace

// Sizes the cut plan cannot take, pasted in, are refused naming the box and the sizes it
// takes; counts beyond the bounds get the count's message; nothing is stored.
TEST_F(Odrezky, SizesAndCountsBeyondTheBoundsAreRefused) {
    // The text follows the box's label, "Délka" or "Šířka".
    const QString malo = QStringLiteral(
        " 0,04 mm je menší, než nářezový plán rozliší: počítá na desetiny milimetru, nejméně 0,1\u00a0mm.");
    // The count must lie between 1 and 32 767; the thousands separator is a non-breaking space.
    const QString mocKusu = QStringLiteral("Počet kusů odřezku musí být od 1 do 32\u00a0767!");
    const struct {
        const char *pole, *text;
        bool ulozeno;
        QString zprava = {};  // when not the message of a value that is no number
    } pripady[] = {
        {"txtXSklad", "100000", true},
        {"txtXSklad", "12345678901234567890", false, velka("Délka", "12345678901234567890")},
        {"txtYSklad", "1e300", false, velka("Šířka", "1e300")},
        {"txtXSklad", "100000,1", false, velka("Délka", "100000,1")},
        {"txtXSklad", "1e309", false, velka("Délka", "1e309")},
        {"txtYSklad", "inf", false, neniDelka("Šířka", "inf")},
        {"txtXSklad", "nan", false, neniDelka("Délka", "nan")},
        {"txtPocetSklad", "40000", false, mocKusu},
        {"txtPocetSklad", "32768", false, mocKusu},
        {"txtPocetSklad", "32767", true},
        {"txtXSklad", "0,04", false, QStringLiteral("Délka") + malo},
        {"txtYSklad", "0,04", false, QStringLiteral("Šířka") + malo},
        {"txtXSklad", "0,05", true},
    };
    // The cases fix these bounds: 100000 mm is taken and 100000,1 refused; 0,05 is taken and 0,04
    // refused; a count of 32767 is taken and 32768 refused. Twenty digits, 1e300 and 1e309 get the
    // too-large message, while inf and nan get the not-a-number one.
    for (const auto &c : pripady) {
        SCOPED_TRACE(std::string(c.pole) + " = " + c.text);
        messages_.clear();
        store::HlavniDatabaze.exec(QStringLiteral("DELETE FROM SkladOdrezku"));
        vOkne([&](frmSklad &w) {
            potom([&](frmNovy &d) {
                fraNSklad &p = panel(d);
                // The other boxes hold valid values (250 x 120 DTD, count 2), so only the box
                // under test can cause a refusal.
                vypln(p, QStringLiteral("250"), QStringLiteral("120"), QStringLiteral("DTD"), QStringLiteral("2"));
                p.findChild<QLineEdit *>(QString::fromLatin1(c.pole))->setText(QString::fromUtf8(c.text));
                // Calls the adding routine directly instead of pressing Save, so the result does
                // not depend on whether Save is on.
                sklad::PridejOdrezekDoSkladu(p);
                // The panel is closed by hand because in add mode it stays open after a save.
                d.zavri();
            });
            w.NovyOdrezek();
        });
        // One row for an accepted value, none for a refused one.
        EXPECT_EQ(stav().size(), c.ulozeno ? 1 : 0);
        if (c.ulozeno) {
            EXPECT_TRUE(messages_.messages().empty()) << messages_.last().toStdString();
            continue;
        }
        ASSERT_EQ(messages_.messages().size(), 1u);
        EXPECT_EQ(messages_.last(), !c.zprava.isEmpty()
                                        ? c.zprava
                                        : QStringLiteral("Hodnota \"%1\" není platné číslo!").arg(QString::fromUtf8(c.text)));
    }
}

// A size pasted in that the cut plan cannot take, or a text that is no number, leaves Save
// on: its press names the box and the sizes the plan takes and stores nothing.
TEST_F(Odrezky, APastedSizeThePlanCannotTakeIsNamedWhenSaved) {
    // Here the text goes in through vloz and Save is clicked. This checks that such a text leaves
    // Save on and that pressing it names the box.
    const struct {
        const char *pole, *text;
        QString zprava;
    } pripady[] = {
        {"txtXSklad", "99999999999999999999", velka("Délka", "99999999999999999999")},
        {"txtYSklad", "1e309", velka("Šířka", "1e309")},
        {"txtXSklad", "nan", neniDelka("Délka", "nan")},
        {"txtYSklad", "inf", neniDelka("Šířka", "inf")},
    };
    for (const auto &c : pripady) {
        SCOPED_TRACE(std::string(c.pole) + " = " + c.text);
        messages_.clear();
        vOkne([&](frmSklad &w) {
            potom([&](frmNovy &d) {
                fraNSklad &p = panel(d);
                vypln(p, QStringLiteral("250"), QStringLiteral("120"), QStringLiteral("DTD"), QStringLiteral("2"));
                auto *box = p.findChild<QLineEdit *>(QString::fromLatin1(c.pole));
                testsupport::vloz(box, QString::fromLatin1(c.text));
                // The box is left before Save, so its focus-out handling runs on the pasted text
                // first.
                opust(box);
                uloz(p);
                // After the refusal the focus goes back to the box the message named.
                EXPECT_EQ(QApplication::focusWidget(), box);
                // Closed by hand, since a refused save leaves the dialog open.
                d.zavri();
            });
            w.NovyOdrezek();
        });
        EXPECT_TRUE(stav().isEmpty());
        ASSERT_EQ(messages_.messages().size(), 1u);
        EXPECT_EQ(messages_.last(), c.zprava);
    }
}

// A NUL or an ESC pasted into the material is dropped, a TAB or a line end between words is
// a blank and at the end nothing: the stock and the cut plan find the offcut by the name the
// user meant.
TEST_F(Odrezky, PastedControlCharactersAreNotStored) {
    vOkne([&](frmSklad &w) {
        potom([&](frmNovy &d) {
            fraNSklad &p = panel(d);
            vypln(p, QStringLiteral("250"), QStringLiteral("120"), QStringLiteral("x"));
            // The pasted text is "DTD", TAB, "buk", CR, LF, NUL and ESC. The TAB becomes a blank,
            // the trailing line end leaves nothing and NUL and ESC are dropped, giving "DTD buk".
            // The "x" typed earlier is not kept.
            testsupport::vloz(p.txtMaterialSklad, QStringLiteral("DTD\tbuk\r\n") + QChar(0) + QChar(0x1b));
            EXPECT_EQ(p.txtMaterialSklad->currentText(), QStringLiteral("DTD buk"));
            uloz(p);
            d.zavri();
        });
        w.NovyOdrezek();
    });
    EXPECT_TRUE(messages_.messages().empty()) << messages_.last().toStdString();
    // The name is read straight from the table, so the check covers what is stored, not only what
    // is shown.
    EXPECT_EQ(store::HlavniDatabaze.scalar(QStringLiteral("SELECT Material FROM SkladOdrezku")).toString(),
              QStringLiteral("DTD buk"));
}

// Units mode 4 shows inches and "pcs". Sizes are typed and shown in inches with a decimal comma
// and stored in millimetres.
TEST_F(Odrezky, InchModeShowsPiecesAndStoresMillimetres) {
    jednotky(4);
    // Seeded in millimetres: 123.4 mm is 4,8583 in, shown as "4,858 \"", and 45 mm is 1,7717 in,
    // shown as "1,772 \"".
    odrezek(QStringLiteral("Buk"), 123.4, 45, 2);
    vOkne([&](frmSklad &w) {
        potom([&](frmNovy &d) {
            fraNSklad &p = panel(d);
            EXPECT_EQ(p.txtPocetSklad->text(), QStringLiteral("1 pcs"));
            // Once the count box is left, the length gains the inch sign and the count gains
            // "pcs".
            vypln(p, "4,858", "1,5", "Buk", "3");
            EXPECT_EQ(p.txtXSklad->text(), QStringLiteral("4,858 \""));
            EXPECT_EQ(p.txtPocetSklad->text(), QStringLiteral("3 pcs"));
            uloz(p);
        });
        w.NovyOdrezek();
        // 4,858 " is 123,3932 mm, stored as 123,4 mm.
        EXPECT_EQ(radky(w), (QStringList{"Buk | 4,858 \" | 1,772 \" | 2 pcs", "Buk | 4,858 \" | 1,5 \" | 3 pcs"}));
        // Selects the seeded 123.4 x 45 row, which has a count of 2.
        klik(w, 0);
        potom([&](frmNovy &d) {
            fraNSklad &p = panel(d);
            EXPECT_EQ(p.txtXSklad->text(), QStringLiteral("4,858"));  // it has the focus
            EXPECT_EQ(p.txtYSklad->text(), QStringLiteral("1,772 \""));
            EXPECT_EQ(p.txtPocetSklad->text(), QStringLiteral("2 pcs"));
            // Editing its width to 1,5 in makes it equal to the piece just added. The question
            // names that piece's 3, and the merge gives 3 + 2 = 5.
            napis(p.txtYSklad, "1,5");
            opust(p.txtYSklad);
            uloz(p);
        });
        w.UpraveniOdrezku();
    });
    // 1,5 " is 38,1 mm: the piece added before.
    ASSERT_EQ(messages_.messages().size(), 1u);
    EXPECT_EQ(messages_.messages()[0].text, kOtazka.arg(3));
    EXPECT_EQ(stav(), (QStringList{"Buk 123.4x38.1 5"}));
}

// The preview shows the piece only once both sizes are given. Save is on only when the sizes, a
// material and a non-zero count are all present.
TEST_F(Odrezky, PreviewToScaleAndSaveAvailability) {
    vOkne([&](frmSklad &w) {
        potom([&](frmNovy &d) {
            fraNSklad &p = panel(d);
            NahledBox &box = *p.pctDeskaSklad;
            EXPECT_FALSE(box.obdelnik->isVisible());
            const struct {
                const char *x, *y;
                double sirka, vyska;
            } rozmery[] = {{"2000", "1000", 4215, 2107.5}, {"1000", "2000", 1197.5, 2395}};
            for (const auto &r : rozmery) {
                SCOPED_TRACE(r.x);
                napis(p.txtXSklad, QString::fromLatin1(r.x));
                napis(p.txtYSklad, QString::fromLatin1(r.y));
                opust(p.txtYSklad);
                EXPECT_TRUE(box.obdelnik->isVisible());
                EXPECT_TRUE(box.obrazek->isVisible());
                EXPECT_DOUBLE_EQ(box.geometrie().obdelnik.width(), r.sirka);
                EXPECT_DOUBLE_EQ(box.geometrie().obdelnik.height(), r.vyska);
                // The length label shows the number as typed, without a unit.
                EXPECT_EQ(box.popisekX->text(), QString::fromLatin1(r.x));
                // No material yet: nothing to save.
                EXPECT_FALSE(p.cmdUSklad->isEnabled());
            }
            napis(p.txtMaterialSklad, "Olše");
            EXPECT_TRUE(p.cmdUSklad->isEnabled());
            // A count of 0 turns Save off and 2 turns it back on, with the other boxes unchanged.
            napis(p.txtPocetSklad, "0");
            EXPECT_FALSE(p.cmdUSklad->isEnabled());
            napis(p.txtPocetSklad, "2");
            EXPECT_TRUE(p.cmdUSklad->isEnabled());
            // A length of 0 hides the piece; leaving the box empties it.
            napis(p.txtXSklad, "0");
            EXPECT_FALSE(box.obdelnik->isVisible());
            EXPECT_FALSE(box.obrazek->isVisible());
            // Leaving a length of 0 empties the box, and with no length Save stays off.
            opust(p.txtXSklad);
            EXPECT_EQ(p.txtXSklad->text(), QString());
            EXPECT_FALSE(p.cmdUSklad->isEnabled());
            // Zpět closes without saving.
            QTest::mouseClick(p.cmdKonecS, Qt::LeftButton);
            EXPECT_FALSE(d.isVisible());
        });
        w.NovyOdrezek();
    });
    // Nothing typed in the dialog was stored.
    EXPECT_TRUE(stav().isEmpty());
}

TEST_F(Odrezky, TheMaterialBoxPicksFromThePriceList) {
    vOkne([&](frmSklad &w) {
        potom([&](frmNovy &d) {
            fraNSklad &p = panel(d);
            // The material box starts in "VM" mode with no items of its own; the label under it is
            // checked word for word.
            EXPECT_EQ(p.txtMaterialSklad->rezim(), QStringLiteral("VM"));
            EXPECT_EQ(p.txtMaterialSklad->count(), 0);
            EXPECT_EQ(p.Label46->text(), QStringLiteral("!!! Orientace vzoru odřezku se automaticky přebírá od "
                                                        "orientace vzoru řezaného formátu !!!"));
        });
        w.NovyOdrezek();
    });
}

TEST_F(Odrezky, TheMaterialIsPickedFromTheSheetMaterialsOfThePriceList) {
    // Two items of group "PM" and one of group "H"; the pick window is expected to list only the
    // "PM" ones.
    cenik::pridejPolozku({20, QStringLiteral("dub 18 mm"), 450, QStringLiteral("m2"), QStringLiteral("PM")});
    cenik::pridejPolozku({10, QStringLiteral("Hrana buk"), 12.5, QStringLiteral("bm"), QStringLiteral("H")});
    cenik::pridejPolozku({40, QStringLiteral("cedr"), 450, QStringLiteral("m2"), QStringLiteral("PM")});
    // Sets the combo's static pick function for this test and clears it in the destructor. The
    // pointer is reset even when an assertion ends the test early, so later tests run without it.
    struct Zapojeni {  // the pick as the program wires it, for this test only
        Zapojeni() { CenikCombo::VyberZCeniku = &cenik::VyberZCeniku; }
        ~Zapojeni() { CenikCombo::VyberZCeniku = nullptr; }
    } zapojeni;
    vOkne([&](frmSklad &w) {
        potom([&](frmNovy &d) {
            fraNSklad &p = panel(d);
            napis(p.txtXSklad, "500");
            napis(p.txtYSklad, "300");
            napis(p.txtMaterialSklad, "dub 18 mm");
            // Opening the popup shows the price list in "VM" mode with the Vložit button. It lists
            // "cedr" before "dub 18 mm" and preselects the typed name; the step then picks row 0.
            potomOkno<frmCenik>([&](frmCenik &c) {
                EXPECT_EQ(c.Tag, QStringLiteral("VM"));
                EXPECT_TRUE(c.cmdVlozit->isVisible());
                QStringList polozky;
                for (int i = 0; i < c.lstCenik->count(); ++i) polozky << c.lstCenik->item(i)->text();
                EXPECT_EQ(polozky, (QStringList{"cedr", "dub 18 mm"}));  // sheet materials only
                ASSERT_NE(c.lstCenik->currentItem(), nullptr);
                EXPECT_EQ(c.lstCenik->currentItem()->text(), QStringLiteral("dub 18 mm"));
                c.lstCenik->setCurrentRow(0);
                c.cmdVlozit_Click();
            });
            // showPopup opens the price-list window instead of a drop-down. The pick becomes the
            // box's text while the box itself keeps no items.
            p.txtMaterialSklad->showPopup();
            EXPECT_EQ(p.txtMaterialSklad->currentText(), QStringLiteral("cedr"));
            EXPECT_EQ(p.txtMaterialSklad->count(), 0);
            // With both sizes already set, a picked material is enough to turn Save on.
            EXPECT_TRUE(p.cmdUSklad->isEnabled());
            // Closed without a pick: the box keeps its text.
            potomOkno<frmCenik>([](frmCenik &c) { c.close(); });
            p.txtMaterialSklad->showPopup();
            EXPECT_EQ(p.txtMaterialSklad->currentText(), QStringLiteral("cedr"));
            uloz(p);
        });
        w.NovyOdrezek();
    });
    // The pick leaves the group it listed, "PM", in the "Setting2"/"Vyber" setting. The piece is
    // stored under the picked name with count 1.
    EXPECT_EQ(nastaveni::CteniNastaveni(QStringLiteral("Setting2"), QStringLiteral("Vyber")), QStringLiteral("PM"));
    EXPECT_EQ(stav(), QStringList{"cedr 500x300 1"});
}

// Shift+Tab onto "Zpět" with Shift still held, then Enter (or Ctrl+Enter): the panel closes
// and the piece filled in is not stored.
TEST_F(Odrezky, ShiftOrCtrlEnterOnZpetStoresNothing) {
    // Both modifiers are tried. The step moves the focus from Uložit to Zpět with Shift+Tab, which
    // arrives as a Backtab key.
    for (const Qt::KeyboardModifier mod : {Qt::ShiftModifier, Qt::ControlModifier}) {
        SCOPED_TRACE(mod == Qt::ShiftModifier ? "Shift+Enter" : "Ctrl+Enter");
        bool otevreno = true;
        vOkne([&](frmSklad &w) {
            potom([&](frmNovy &d) {
                fraNSklad &p = panel(d);
                vypln(p, QStringLiteral("250"), QStringLiteral("120"), QStringLiteral("DTD"), QStringLiteral("2"));
                ASSERT_TRUE(p.cmdUSklad->isEnabled());
                // The focus is given with a tab reason, as keyboard navigation would give it.
                p.cmdUSklad->setFocus(Qt::TabFocusReason);
                QTest::keyClick(p.cmdUSklad, Qt::Key_Backtab, Qt::ShiftModifier);
                ASSERT_TRUE(p.cmdKonecS->hasFocus());
                // Enter pressed on Zpět with the modifier held must close the panel, not save
                // through the default button.
                QTest::keyClick(p.cmdKonecS, Qt::Key_Return, mod);
                otevreno = d.isVisible();
            });
            w.NovyOdrezek();
        });
        EXPECT_FALSE(otevreno);
        // Nothing was stored in either round.
        EXPECT_TRUE(stav().isEmpty());
    }
}

// A refused value comes back selected, so the next key replaces it, also when Enter was
// pressed in the box itself: a count of 40 000 and then 5 gives 5, not 400005.
TEST_F(Odrezky, ARefusedValueIsSelectedForTheNextKey) {
    // Each case gets a value that Enter refuses, followed by one more key. That key must replace
    // the refused value, not be appended to it.
    const struct {
        const char *pole, *text, *dalsi;
    } pripady[] = {
        {"txtPocetSklad", "40000", "5"},
        {"txtMaterialSklad", nullptr, "D"},  // a name of 101 characters
    };
    for (const auto &c : pripady) {
        SCOPED_TRACE(c.pole);
        messages_.clear();
        vOkne([&](frmSklad &w) {
            potom([&](frmNovy &d) {
                fraNSklad &p = panel(d);
                vypln(p, QStringLiteral("250"), QStringLiteral("120"), QStringLiteral("DTD"), QStringLiteral("2"));
                auto *box = d.findChild<QWidget *>(QString::fromLatin1(c.pole));
                // A null text stands for 101 "x" characters, one over the name limit.
                napis(box, c.text ? QString::fromLatin1(c.text) : QString(101, u'x'));
                // Enter goes to whichever widget has the focus, as it would from the keyboard.
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                ASSERT_EQ(messages_.messages().size(), 1u);
                // Exactly one message, and the focus is back on the refused box.
                ASSERT_EQ(QApplication::focusWidget(), box);
                QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(c.dalsi));
                const QString text =
                    box == p.txtPocetSklad ? p.txtPocetSklad->text() : p.txtMaterialSklad->currentText();
                // For example, 40000 is refused and then "5" gives "5", not "400005".
                EXPECT_EQ(text, QString::fromLatin1(c.dalsi));
                d.zavri();
            });
            w.NovyOdrezek();
        });
        EXPECT_TRUE(stav().isEmpty());
    }
}

// Enter held on "Uložit": the key's repeats reach the question it opened, before and after
// the window manager makes it the active window, and leave it unanswered; the count is added
// once, on the user's new press.
TEST_F(Odrezky, AHeldEnterOnSaveDoesNotAnswerTheQuestion) {
    constexpr auto Stisk = QEvent::KeyPress;
    constexpr auto Uvolneni = QEvent::KeyRelease;
    // The stored 600 x 400 piece of 3 is equal to the new piece of 4, so Save asks before merging.
    odrezek(QStringLiteral("DTD bílá"), 600, 400, 3);
    QStringList vDobeOtazky;
    bool otevrenaPoDrzeni = false;
    vOkne([&](frmSklad &w) {
        potom([&](frmNovy &d) {
            fraNSklad &p = panel(d);
            vypln(p, QStringLiteral("600"), QStringLiteral("400"), QStringLiteral("DTD bílá"), QStringLiteral("4"));
            p.cmdUSklad->setFocus(Qt::TabFocusReason);
            // Clearing the message handler lets the real question box appear and receive the key
            // events below.
            msgbox::setHandler({});  // the real question
            // This runs when the question opens, inside its modal loop.
            testsupport::vDalsimModalnimOkne([&](QWidget &box) {
                // The first three events reach the question while the panel is still the active
                // window; the next three come after the question is made active.
                QApplication::setActiveWindow(&d);
                testsupport::posliKlavesy(&box, {{Stisk, Qt::Key_Return, 600, true},
                                                 {Uvolneni, Qt::Key_Return, 633, true},
                                                 {Stisk, Qt::Key_Return, 633, true}});
                QApplication::setActiveWindow(&box);
                testsupport::posliKlavesy(&box, {{Uvolneni, Qt::Key_Return, 666},
                                                 {Stisk, Qt::Key_Return, 666},
                                                 {Uvolneni, Qt::Key_Return, 700}});
                // After all those events the question must still be open and the stock still at 3.
                otevrenaPoDrzeni = box.isVisible();
                vDobeOtazky = stav();
                // A new press and release on the question; after it the stored count is 3 + 4 = 7.
                testsupport::posliKlavesy(&box, {{Stisk, Qt::Key_Return, 2000}, {Uvolneni, Qt::Key_Return, 2050}});
            });
            // An Enter press on the panel, whose focus is on Uložit, opens the question.
            testsupport::posliKlavesy(&d, {{Stisk, Qt::Key_Return, 100}});
        });
        w.NovyOdrezek();
    });
    EXPECT_TRUE(otevrenaPoDrzeni);
    EXPECT_EQ(vDobeOtazky, QStringList{QStringLiteral("DTD bílá 600x400 3")});
    EXPECT_EQ(stav(), QStringList{QStringLiteral("DTD bílá 600x400 7")});
}

// Esc held on the question: it answers No, and the rest of the hold does not close the panel
// (nor then the stock window behind it); the panel keeps what was typed, and a new Esc closes
// it at once.
TEST_F(Odrezky, AHeldEscOnTheQuestionLeavesThePanelOpen) {
    constexpr auto Stisk = QEvent::KeyPress;
    constexpr auto Uvolneni = QEvent::KeyRelease;
    // The stored piece equals the new one, so Save asks before merging.
    odrezek(QStringLiteral("DTD bílá"), 600, 400, 3);
    bool zavrenaKlavesou = false, panelPoDrzeni = false, panelPoNovemStisku = true;
    QString pocetPoDrzeni;
    vOkne([&](frmSklad &w) {
        potom([&](frmNovy &d) {
            fraNSklad &p = panel(d);
            vypln(p, QStringLiteral("600"), QStringLiteral("400"), QStringLiteral("DTD bílá"), QStringLiteral("4"));
            p.cmdUSklad->setFocus(Qt::TabFocusReason);
            msgbox::setHandler({});  // the real question
            testsupport::vDalsimModalnimOkne([&](QWidget &box) {
                QApplication::setActiveWindow(&box);
                // Releases the Enter that opened the question, then an Esc press closes it. The
                // stock stays at 3, as No leaves it.
                testsupport::posliKlavesy(&box, {{Uvolneni, Qt::Key_Return, 150}, {Stisk, Qt::Key_Escape, 1000}});
                zavrenaKlavesou = !box.isVisible();
            });
            // Enter on Uložit opens the question, and the step queued above runs inside it.
            testsupport::posliKlavesy(&d, {{Stisk, Qt::Key_Return, 100}});
            // Back on the panel, the remaining Esc events of the hold arrive.
            QApplication::setActiveWindow(&d);
            testsupport::posliKlavesy(&d, {{Uvolneni, Qt::Key_Escape, 1500, true},
                                           {Stisk, Qt::Key_Escape, 1500, true},
                                           {Uvolneni, Qt::Key_Escape, 1533},
                                           {Stisk, Qt::Key_Escape, 1533},
                                           {Uvolneni, Qt::Key_Escape, 1700}});
            // After those events the panel is still open and its count box still shows "4 ks".
            panelPoDrzeni = d.isVisible();
            pocetPoDrzeni = p.txtPocetSklad->text();
            // A new Esc press and release closes the panel at once.
            testsupport::posliKlavesy(&d, {{Stisk, Qt::Key_Escape, 2000}, {Uvolneni, Qt::Key_Escape, 2050}});
            panelPoNovemStisku = d.isVisible();
        });
        w.NovyOdrezek();
    });
    EXPECT_TRUE(zavrenaKlavesou);
    EXPECT_TRUE(panelPoDrzeni);
    EXPECT_EQ(pocetPoDrzeni, QStringLiteral("4 ks"));
    EXPECT_FALSE(panelPoNovemStisku);
    // Nothing was merged: the row keeps its count of 3.
    EXPECT_EQ(stav(), QStringList{QStringLiteral("DTD bílá 600x400 3")});
}
