/*
 * Runs the main window's order commands against store::HlavniDatabaze: the frmNovy order panel in
 * new or edit mode, its two saves, and deleting the current order. Each database step goes through
 * store::proved, and when that reports failure the caller returns without touching the window. A
 * save checks the name and writes in the same proved call, then vyberZakazku rebuilds the tree and
 * moves app::AktualniZakazka and the window to the order.
 */
#include "orders/zakazky_prikazy.h"

#include "orders/data_model.h"
#include "orders/fraZakazka.h"
#include "orders/frmNovy.h"
#include "orders/strom_zakazek.h"
#include "orders/vstup.h"
#include "platform/msgbox.h"
#include "store/chyby_databaze.h"
#include "store/database_store.h"
#include "store/hlavni_okno.h"
#include "store/prikazy.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTreeWidget>

namespace orders {

namespace {

// Tag stores the panel's mode string, and the tooltip on Uložit names the save it performs.
void ukazPanelZakazky(frmNovy &dlg, const QString &caption, const QString &tag, const QString &tip) {
    fraZakazka *p = dlg.panelZakazka();
    dlg.ukazPanel(p, 100, 100, 300, 500, caption);
    dlg.Tag = tag;
    p->cmdZakazkaPouzit->setToolTip(tip);
}

// The CZ collation ignores letter case, so a name that differs only in case counts as taken; one
// matching row is enough.
bool nazevExistuje(const QString &nazev) {
    return store::HlavniDatabaze
        .scalar(QStringLiteral("SELECT 1 FROM Zakazky WHERE Zakazka = ? COLLATE CZ LIMIT 1"), {nazev})
        .isValid();
}

void odmitniNazev(fraZakazka *p) {
    msgbox::show(QStringLiteral("Zakazka pod tímhle názvem již existuje, zadejte jiný nazev !!!"),
                 msgbox::Icon::Critical, msgbox::Buttons::Ok, QStringLiteral("Špatné zadání názvu zakázky"));
    p->cmdZakazkaPouzit->setEnabled(false);
    // The whole name is selected, so the next key replaces it.
    vstup::vratDoPole(p->txtZakazka);
}

// Rebuilds the tree, selects the order's node and makes it the current order. False when
// the tree or the order could not be read (reported; the window shows what it showed).
bool vyberZakazku(const QString &nazev) {
    auto *w = app::hlavniOkno();
    // With no main window the order counts as selected, so UlozNovouZakazku still opens the
    // new-format panel.
    if (!w) return true;
    if (!ObnovStromZakazek(w->strom())) return false;
    vyberUzel(w->strom(), uzelZakazky(w->strom(), nazev));
    app::AktualniZakazka = nazev;
    app::AktualniSestava.clear();
    w->nastavZakazku(nazev);
    w->nastavSestavu(QString());
    // True only when the window then shows exactly this name.
    return w->zakazka() == nazev;
}

}  // namespace

void OtevriNovouZakazku() {
    frmNovy dlg(app::rodicDialogu());
    ukazPanelZakazky(dlg, QStringLiteral("Založení nové zakázky"), QStringLiteral("NovaZakazka"),
                     QStringLiteral("Uložení nové zakázky"));
    dlg.zobrazModalne();
}

void OtevriUpravuZakazky() {
    auto *w = app::hlavniOkno();
    const QString zakazka = w ? w->zakazka() : app::AktualniZakazka;
    db::Recordset rs;
    if (!store::proved(
            [&] {
                // When several rows match, the note is taken from the earliest row.
                rs = store::HlavniDatabaze.query(
                    QStringLiteral("SELECT Poznamka FROM Zakazky WHERE Zakazka = ? COLLATE CZ ORDER BY rowid LIMIT 1"),
                    {zakazka});
            },
            store::Operace::Cteni))
        return;
    frmNovy dlg(app::rodicDialogu());
    fraZakazka *p = dlg.panelZakazka();
    ukazPanelZakazky(dlg, QStringLiteral("Upravení zakázky"), QStringLiteral("UpraveniZakazky"),
                     QStringLiteral("Uložení úprav v zakázce"));
    if (!rs.eof()) p->txtPoznamka->setPlainText(rs.text(QStringLiteral("Poznamka")));
    p->txtZakazka->setText(app::AktualniZakazka);
    dlg.zobrazModalne();
}

void UlozNovouZakazku(frmNovy &dlg) {
    fraZakazka *p = dlg.panelZakazka();
    const QString nazev = p->txtZakazka->text();
    bool obsazen = false;
    // A failure keeps the dialog open with what was typed; nothing has been written.
    if (!store::proved([&] {
            // The check and the insert share one proved call, so a taken name means nothing is
            // written.
            obsazen = nazevExistuje(nazev);
            if (!obsazen) model::NovaZakazka(nazev, p->txtPoznamka->toPlainText());
        }))
        return;
    if (obsazen) {
        odmitniNazev(p);
        return;
    }
    // The order is selected before the dialog closes, and the result decides whether the
    // new-format step runs.
    const bool vybrana = vyberZakazku(nazev);
    dlg.zavri();
    // The formats go to the order the window shows: only when that is the new one.
    if (vybrana) prikazy::spust(prikazy::prikazy().OtevriNovyFormat);
}

void UlozUpravuZakazky(frmNovy &dlg) {
    auto *w = app::hlavniOkno();
    fraZakazka *p = dlg.panelZakazka();
    const QString nazev = p->txtZakazka->text();
    const QString poznamka = p->txtPoznamka->toPlainText();
    const QString stara = w ? w->zakazka() : app::AktualniZakazka;
    // A change of letter case alone is a new name too; the look-up ignores case, so it
    // finds the order's own rows and refuses it.
    bool obsazen = false;
    if (!store::proved([&] {
            // A name that has not changed skips the look-up, so saving only the note is never
            // refused.
            obsazen = nazev != stara && nazevExistuje(nazev);
            if (!obsazen) model::UpravZakazku(stara, nazev, poznamka);
        }))
        return;
    if (obsazen) {
        odmitniNazev(p);
        return;
    }
    if (w) {
        // The result of this read is not checked, so the tree and the selection below are updated
        // either way.
        store::proved(
            [&] {
                db::Recordset rs = store::HlavniDatabaze.query(
                    QStringLiteral("SELECT Poznamka FROM Zakazky WHERE Zakazka = ? COLLATE CZ LIMIT 1"),
                    {w->zakazka()});
                if (!rs.eof()) w->panel(1)->setText(app::radekPoznamky(rs.text(QStringLiteral("Poznamka"))));
                w->panel(1)->setToolTip(QStringLiteral("Poznámka k zakázce"));
            },
            store::Operace::Cteni);
    }
    vyberZakazku(nazev);
    dlg.zavri();
}

void SmazZakazku() {
    auto *w = app::hlavniOkno();
    if (!w) return;
    const QString zakazka = app::AktualniZakazka;
    if (msgbox::show(QStringLiteral("Chcete zakázku:  ") + zakazka + QStringLiteral("      odstranit ?"),
                     msgbox::Icon::Question, msgbox::Buttons::YesNo,
                     QStringLiteral("Odstranění zakázky")) != msgbox::Answer::Yes)
        return;
    // A failure leaves the order, the tree and the selection as they were.
    if (!store::proved([&] { model::SmazZakazku(zakazka); })) return;
    QTreeWidget *tree = w->strom();
    if (QTreeWidgetItem *uzel = uzelZakazky(tree, zakazka)) {
        // The node's index is read before removal, so afterwards the same index names its next
        // sibling. takeTopLevelItem hands the item over, hence the delete.
        const int i = tree->indexOfTopLevelItem(uzel);
        delete tree->takeTopLevelItem(i);
        // The next sibling is preferred, then the previous one; when the tree is empty, nothing is
        // selected.
        QTreeWidgetItem *soused = tree->topLevelItem(i) ? tree->topLevelItem(i)
                                  : i > 0              ? tree->topLevelItem(i - 1)
                                                       : nullptr;
        tree->setCurrentItem(soused);
    }
    // The window's order follows the node that is now current, and becomes empty when there is
    // none.
    w->nastavSestavu(QString());
    QTreeWidgetItem *vybrany = tree->currentItem();
    w->nastavZakazku(vybrany ? vybrany->text(0) : QString());
}

}  // namespace orders
