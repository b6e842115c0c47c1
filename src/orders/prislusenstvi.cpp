/*
 * Drives the accessory panel of the frmNovy dialog: the openers fill it and show it modally,
 * UlozPrislusenstvi stores a new or edited accessory as a Zakazky row of the editor's current
 * order and assembly, SmazPrislusenstvi removes one, and PolozkaZCeniku copies price and unit from
 * the price list. The dialog Tag tells the save which case it is: "UP" marks an edit, anything
 * else an addition. An edit finds its row through the old name the edit opener writes into the
 * Editor settings, so that opener must run before its save. Database work runs inside
 * store::proved, and a false result ends the step with nothing changed on screen.
 */
#include "orders/prislusenstvi.h"

#include "orders/cenik_combo.h"
#include "orders/data_model.h"
#include "orders/editor_okno.h"
#include "orders/fraPris.h"
#include "orders/frmNovy.h"
#include "orders/polozky.h"
#include "orders/vstup.h"
#include "platform/list_grid.h"
#include "platform/msgbox.h"
#include "store/chyby_databaze.h"
#include "store/database_store.h"
#include "store/meze.h"
#include "store/settings.h"
#include "store/units.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace prislusenstvi {

namespace {

db::Database &hlavni() { return store::HlavniDatabaze; }

void ukaz(frmNovy &dlg, const QString &caption) { dlg.ukazPanel(dlg.panelPris(), 100, 100, 200, 500, caption); }

// Without a PripravCenik callback nothing is readied and the result is an empty list.
QStringList pripravCenik() { return PripravCenik ? PripravCenik() : QStringList(); }

// The rejection path for a name: after the message cmdUP is disabled and the user is put back in
// the name field.
void odmitni(fraPris &p, const QString &text) {
    msgbox::show(text, msgbox::Icon::Critical);
    p.cmdUP->setEnabled(false);
    vstup::vratDoPole(p.txtNPrislusenstvi);
}

}  // namespace

// The Tag is not set to "UP" here, so the save takes the addition path.
void OtevriNovePrislusenstvi() {
    editor::stranka(1);
    frmNovy dlg(editor::okno());
    fraPris &p = *dlg.panelPris();
    ukaz(dlg, QStringLiteral("Přidání nového příslušenství"));
    dlg.nastavVychoziTlacitko(p.cmdUP);
    pripravCenik();
    dlg.zobrazModalne();
}

void OtevriUpravuPrislusenstvi() {
    editor::stranka(1);
    platform::ListGrid *g = editor::mrizka(editor::Mrizka::Prislusenstvi);
    // Nothing is opened when the grid is missing or has no current text.
    if (!g || g->text().isEmpty()) return;
    const QStringList cenik = pripravCenik();
    frmNovy dlg(editor::okno());
    fraPris &p = *dlg.panelPris();
    p.txtNPrislusenstvi->addItems(cenik);
    const QString nazev = editor::bunka(editor::Mrizka::Prislusenstvi, 0);
    const QString mnozstvi = editor::bunka(editor::Mrizka::Prislusenstvi, 1);
    const QString cena = editor::bunka(editor::Mrizka::Prislusenstvi, 2);
    // The quantity cell holds count and unit split at the first space: "2,5 m" gives count "2,5"
    // and unit "m"; with no space the whole cell is the count and the unit is cleared.
    const int mezera = int(mnozstvi.indexOf(u' '));
    // The Tag stays "Najeti" while the fields are filled and the panel shown, and is switched to
    // "UP" only after that.
    dlg.Tag = QStringLiteral("Najeti");
    p.txtNPrislusenstvi->setCurrentIndex(-1);
    p.txtNPrislusenstvi->setEditText(nazev);
    p.txtCena->setText(jednotky::CisloZPole(cena));
    p.txtPocetPrislusenstvi->setText(mezera < 0 ? mnozstvi : mnozstvi.left(mezera));
    p.txtJednotka->setEditText(mezera < 0 ? QString() : mnozstvi.mid(mezera + 1));
    ukaz(dlg, QStringLiteral("Upravení příslušenstvi"));
    // The old name kept here is what the save uses to find the row and to tell a rename from a
    // clash.
    nastaveni::ZapisNastaveni(QStringLiteral("Editor"), QStringLiteral("Prislusenstvi"), nazev);
    nastaveni::ZapisNastaveni(QStringLiteral("Editor"), QStringLiteral("CenaPrislusenstvi"), jednotky::CisloZPole(cena));
    dlg.Tag = QStringLiteral("UP");
    dlg.nastavVychoziTlacitko(p.cmdUP);
    dlg.zobrazModalne();
}

void UlozPrislusenstvi(frmNovy &dlg) {
    fraPris &p = *dlg.panelPris();
    const QString nazev = p.txtNPrislusenstvi->currentText();
    // A name over 100 characters is refused before any number is checked.
    if (nazev.size() > 100) {
        odmitni(p, QStringLiteral("Název nového příslušenstvi smí obsahovat maximálně 100 znaků!!!"));
        return;
    }
    const auto cena = jednotky::CisloZTextu(p.txtCena->text());
    const auto pocet = jednotky::CisloZTextu(p.txtPocetPrislusenstvi->text());
    // Beyond the bounds as text that is no number; a quantity may be a fraction (2,5 m).
    if (!cena || !pocet || !meze::cenaVMezich(*cena) || !(*pocet > 0 && *pocet <= meze::kNejvetsiPocet)) {
        msgbox::show(QStringLiteral("Špatné zadání"), msgbox::Icon::Critical);
        return;
    }
    const QString jednotka = p.txtJednotka->currentText();
    const QString zakazka = editor::zakazka();
    const QString sestava = editor::sestava();
    if (dlg.Tag != QLatin1String("UP")) {
        bool obsazen = false;
        // A failure keeps the panel with what was typed; nothing has been written.
        if (!store::proved([&] {
                // The clash check and the insert run in one proved call; a clash returns before
                // anything is written.
                obsazen = polozky::nazevObsazen(zakazka, sestava, nazev);
                if (obsazen) return;
                orders::model::Polozka v;
                v.oznaceni = nazev;
                v.idFormat = 1;
                v.pocet = *pocet;
                v.cena = *cena;
                v.jednotka = jednotka;
                orders::model::NovaPolozka(zakazka, sestava, v);
            }))
            return;
        if (obsazen) {
            odmitni(p, QStringLiteral("Příslušenství v sestavě již pod tímto názvem existuje, zadejte jiný název !!!"));
            return;
        }
        // After an addition the panel stays open for the next accessory: name and price cleared,
        // count back to 1, cmdUP disabled, focus on the name; the unit is kept.
        p.txtNPrislusenstvi->setEditText(QString());
        p.txtCena->clear();
        p.txtPocetPrislusenstvi->setText(QStringLiteral("1"));
        p.cmdUP->setEnabled(false);
        editor::obnov(editor::Mrizka::Prislusenstvi, QStringLiteral("Novy zaznam"));
        p.txtNPrislusenstvi->setFocus();
        return;
    }
    const QString ulozeny = nastaveni::CteniNastaveni(QStringLiteral("Editor"), QStringLiteral("Prislusenstvi"));
    bool obsazen = false;
    qint64 radek = -1;
    if (!store::proved([&] {
            // A change of letter case alone renames the accessory itself; its own row is no clash.
            obsazen = nazev != ulozeny && polozky::nazevObsazen(zakazka, sestava, nazev, ulozeny);
            if (obsazen) return;
            // The row is found by the old name; when it is gone, radek stays -1 and nothing is
            // written.
            radek = polozky::radekPolozky(zakazka, sestava, ulozeny);
            if (radek < 0) return;
            orders::model::UpravPolozku(
                radek, {.oznaceni = nazev, .idFormat = 1, .pocet = *pocet, .cena = *cena, .jednotka = jednotka}, hlavni());
        }))
        return;
    if (obsazen) {
        odmitni(p, QStringLiteral("Příslušenstvi v sestavě již pod tímto názvem existuje, zadejte jiný nazev !!!"));
        return;
    }
    // A vanished old row ends with the same message as bad numbers, and the dialog stays open.
    if (radek < 0) {
        msgbox::show(QStringLiteral("Špatné zadání"), msgbox::Icon::Critical);
        return;
    }
    editor::obnov(editor::Mrizka::Prislusenstvi, QStringLiteral("Upravení záznamu"));
    // Only a successful edit closes the dialog; an addition keeps it open.
    dlg.zavri();
}

void SmazPrislusenstvi() {
    editor::stranka(1);
    const QString nazev = editor::bunka(editor::Mrizka::Prislusenstvi, 0);
    // A current row with no name asks nothing and deletes nothing.
    if (nazev.isEmpty()) return;
    if (msgbox::show(QStringLiteral("Chcete odstranit toto příslušenství - ") + nazev + QStringLiteral(" - ?"),
                     msgbox::Icon::Question, msgbox::Buttons::YesNo,
                     QStringLiteral("Odstranění příslušenství")) != msgbox::Answer::Yes)
        return;
    // A failure leaves the accessory and the grid as they were.
    if (!store::proved([&] { orders::model::SmazPolozku(editor::zakazka(), editor::sestava(), nazev); })) return;
    editor::obnov(editor::Mrizka::Prislusenstvi, QStringLiteral("Odstraneni zaznamu"));
}

// Only the first price-list row whose name matches under CZ is read.
void PolozkaZCeniku(fraPris &p, const QString &nazev) {
    db::Recordset rs;
    // A price list that cannot be read is told; price and unit stay as they were.
    if (!store::proved(
            [&] {
                rs = store::DatabazeCeniku.query(
                    QStringLiteral("SELECT Cena, jednotka FROM Cenik WHERE nazev = ? COLLATE CZ LIMIT 1"), {nazev});
            },
            store::Operace::Cteni))
        return;
    // With no such item both price and unit stay as they were.
    if (rs.eof()) return;
    p.txtCena->setText(jednotky::TextCisla(rs.number(QStringLiteral("Cena"))));
    // Maps the stored price unit to the unit shown, e.g. "Kč/m2" gives "m2"; a stored unit outside
    // this list leaves the unit field unchanged while the price is still filled.
    static const QList<QPair<QString, QString>> jednotky = {
        {QStringLiteral("Kč/ks"), QStringLiteral("ks")},         {QStringLiteral("Kč/pár"), QStringLiteral("pár")},
        {QStringLiteral("Kč/balení"), QStringLiteral("balení")}, {QStringLiteral("Kč/m2"), QStringLiteral("m2")},
        {QStringLiteral("Kč/bm"), QStringLiteral("bm")}};
    const QString ulozena = rs.text(QStringLiteral("jednotka"));
    for (const auto &[z, na] : jednotky)
        if (ulozena == z) p.txtJednotka->setEditText(na);
}

void PrepocitejCeny() { editor::prepocitejCeny(); }

}  // namespace prislusenstvi
