/*
 * Edits the edge materials of the current order. Each opener builds a fresh frmNovy on the stack,
 * shows its edge panel, sets Tag and the default button, and blocks in zobrazModalne. The save
 * functions receive the open dialog and read and check the panel through prectiHranu. They write
 * through the order model inside store::proved and refresh the editor's edge grid. A new edge
 * clears the panel for the next entry and keeps the dialog open, while an edit closes it.
 * SmazHranu deletes an edge only when no assembly row of the order uses it.
 */
#include "orders/hrany.h"

#include "orders/cenik_combo.h"
#include "orders/data_model.h"
#include "orders/editor_okno.h"
#include "orders/fraHrana.h"
#include "orders/frmNovy.h"
#include "orders/polozky.h"
#include "platform/list_grid.h"
#include "platform/msgbox.h"
#include "store/chyby_databaze.h"
#include "store/database_store.h"
#include "store/meze.h"
#include "store/numeric_box.h"
#include "store/settings.h"
#include "store/units.h"

#include <QLineEdit>
#include <QPushButton>

namespace hrany {

namespace {

db::Database &hlavni() { return store::HlavniDatabaze; }

// Panel at 100, 100 twips; the outer size is the panel plus 200 twips in width and 500 in height.
void ukaz(frmNovy &dlg, const QString &caption) { dlg.ukazPanel(dlg.panelHrana(), 100, 100, 200, 500, caption); }

struct Hrana {
    QString nazev;
    double cena = 0, presah = 0;
    unsigned int barva = 0;
};

// Returns nothing silently when the name or price is empty or the price is 0. Returns nothing
// after an error message when the price does not parse or is out of limits, or when a non-zero
// overhang is out of limits.
std::optional<Hrana> prectiHranu(const fraHrana &p) {
    Hrana h;
    h.nazev = p.cmbHrana->currentText();
    try {
        const QString cena = NumericBox::cislo(p.txtCenaHrany);
        if (h.nazev.isEmpty() || cena.isEmpty()) return std::nullopt;
        const auto c = jednotky::CisloZTextu(cena);
        if (!c || !meze::cenaVMezich(*c)) throw jednotky::ChybaPrevodu(cena);
        if (*c == 0) return std::nullopt;
        h.cena = *c;
        h.presah = NumericBox::delkaMm(p.txtPresahHrany);
        // The overhang is a length that may be 0.
        if (h.presah != 0 && !meze::delkaVMezich(h.presah))
            throw jednotky::ChybaPrevodu(NumericBox::cislo(p.txtPresahHrany));
    } catch (const jednotky::ChybaPrevodu &e) {
        msgbox::show(e.text(), msgbox::Icon::Critical);
        return std::nullopt;
    }
    // The colour is read only after the values pass, as the stored integer form.
    h.barva = nastaveni::zQColor(p.pctBarvaHrany->barva());
    return h;
}

}  // namespace

void OtevriNovouHranu() {
    editor::stranka(0);
    // The dialog is parented to the editor window and destroyed on return.
    frmNovy dlg(editor::okno());
    ukaz(dlg, QStringLiteral("Přidání nové hrany"));
    dlg.Tag = QStringLiteral("NovaHrana");
    dlg.nastavVychoziTlacitko(dlg.panelHrana()->cmdUlozeniHrany);
    dlg.zobrazModalne();
}

void OtevriUpravuHrany() {
    platform::ListGrid *g = editor::mrizka(editor::Mrizka::Hrany);
    if (!g || g->text().isEmpty()) return;
    editor::stranka(0);
    const qint64 id = editor::bunka(editor::Mrizka::Hrany, 0).toLongLong();
    db::Recordset rs;
    // When the read fails, the opener ends without a dialog.
    if (!store::proved(
            [&] {
                rs = hlavni().query(QStringLiteral("SELECT Material, CenaBezDPH, BarvaVNP, PresahHrany FROM "
                                                   "ZakazkyMaterialy WHERE Zakazka = ? COLLATE CZ AND ID = ?"),
                                    {editor::zakazka(), id});
            },
            store::Operace::Cteni))
        return;
    frmNovy dlg(editor::okno());
    fraHrana &p = *dlg.panelHrana();
    // Tag reads "Najeti" while the fields are filled and becomes "UpraveniHrany" only afterwards.
    dlg.Tag = QStringLiteral("Najeti");
    // With no matching row, the panel opens with its design values.
    if (!rs.eof()) {
        p.cmbHrana->setEditText(rs.text(QStringLiteral("Material")));
        p.txtCenaHrany->setText(
            jednotky::FormatujCenuZaDelku(jednotky::TextCisla(rs.number(QStringLiteral("CenaBezDPH")))));
        p.pctBarvaHrany->nastavBarvu(nastaveni::naQColor(unsigned(rs.integer(QStringLiteral("BarvaVNP")))));
        p.txtPresahHrany->setText(jednotky::FormatujDelku(rs.number(QStringLiteral("PresahHrany"))));
    }
    ukaz(dlg, QStringLiteral("Upravení hrany"));
    dlg.Tag = QStringLiteral("UpraveniHrany");
    dlg.nastavVychoziTlacitko(p.cmdUlozeniHrany);
    dlg.zobrazModalne();
}

// On success the name and price are cleared, the overhang is reset to 0 and saving is disabled;
// the colour stays as it was.
void UlozNovouHranu(frmNovy &dlg) {
    fraHrana &p = *dlg.panelHrana();
    const auto h = prectiHranu(p);
    if (!h) return;
    const QString zakazka = editor::zakazka();
    orders::model::Material m;
    m.material = h->nazev;
    m.pouziti = QStringLiteral("hrana");
    m.cenaBezDph = h->cena;
    m.barvaVnp = h->barva;
    m.presahHrany = h->presah;
    // A failure keeps the panel with what was typed.
    if (!store::proved([&] { orders::model::PridejMaterial(zakazka, m); })) return;
    editor::obnov(editor::Mrizka::Hrany, QStringLiteral("Novy zaznam"));
    p.cmdUlozeniHrany->setEnabled(false);
    p.txtCenaHrany->clear();
    p.cmbHrana->setEditText(QString());
    p.txtPresahHrany->setText(QStringLiteral("0"));
    p.cmdUlozeniHrany->setEnabled(false);
}

void UlozUpravuHrany(frmNovy &dlg) {
    fraHrana &p = *dlg.panelHrana();
    const auto h = prectiHranu(p);
    if (!h) return;
    // The ID is taken again from the grid's current row, as the opener did.
    const qint64 id = editor::bunka(editor::Mrizka::Hrany, 0).toLongLong();
    if (!store::proved([&] {
            orders::model::UpravMaterial(editor::zakazka(),
                                         {.id = id, .material = h->nazev, .pouziti = QStringLiteral("hrana"),
                                          .cenaBezDph = h->cena, .barvaVnp = qint64(h->barva), .presahHrany = h->presah},
                                         hlavni());
        }))
        return;
    editor::obnov(editor::Mrizka::Hrany, QStringLiteral("Upraveni zaznamu"));
    // Only a successful edit ends the mode.
    dlg.zavri();
}

void SmazHranu() {
    editor::stranka(0);
    // An empty first cell means no row to delete.
    if (editor::bunka(editor::Mrizka::Hrany, 0).isEmpty()) return;
    const qint64 id = editor::bunka(editor::Mrizka::Hrany, 0).toLongLong();
    const QString nazev = editor::bunka(editor::Mrizka::Hrany, 1);
    if (msgbox::show(QStringLiteral("Chcete odstranit tuto hranu - ") + nazev + QStringLiteral(" - ?"),
                     msgbox::Icon::Question, msgbox::Buttons::YesNo,
                     QStringLiteral("Odstranění hrany")) != msgbox::Answer::Yes)
        return;
    const QString zakazka = editor::zakazka();
    bool pouzita = false, smazana = false;
    // The use check and the delete run in one proved block. scalar yields an invalid QVariant when
    // no order row names the edge in any of its four edge columns.
    if (!store::proved([&] {
            pouzita = hlavni()
                          .scalar(QStringLiteral(
                                      "SELECT 1 FROM Zakazky WHERE Zakazka = ? COLLATE CZ AND (IDHX1 = ? OR IDHX2 = ? "
                                      "OR IDHY1 = ? OR IDHY2 = ?) LIMIT 1"),
                                  {zakazka, id, id, id, id})
                          .isValid();
            if (!pouzita) smazana = orders::model::SmazMaterial(zakazka, id, hlavni()) > 0;
        }))
        return;
    if (pouzita) {
        msgbox::show(QStringLiteral("Hrana je použita v sestavách a proto ji není možné smazat !!!"),
                     msgbox::Icon::Critical);
        return;
    }
    // The bookmark is cleared only when a row was actually deleted; the grid is refreshed either
    // way.
    if (smazana)
        if (auto *g = editor::mrizka(editor::Mrizka::Hrany)) g->setBookmark(std::nullopt);
    editor::obnov(editor::Mrizka::Hrany, QStringLiteral("Odstraneni zaznamu"));
}

}  // namespace hrany
