/*
 * Handles the sheet formats of the current order. The format panel opens either empty or filled
 * from the ZakazkyMaterialy row that is current in the formats grid, and dlg.Tag tells the panel's
 * Save which routine below to run. prectiFormat checks the panel into a Format before anything is
 * written. Each database step runs through store::proved, so a failure returns early and leaves
 * what was typed. After a store the formats grid is refilled with a hint, and after an edit the
 * boards grid is refilled too. NahledFormatu redraws the preview and decides whether Save is
 * enabled.
 */
#include "orders/formaty.h"

#include "orders/cenik_combo.h"
#include "orders/data_model.h"
#include "orders/editor_okno.h"
#include "orders/fraMaterial.h"
#include "orders/frmNovy.h"
#include "orders/nahled.h"
#include "orders/polozky.h"
#include "platform/list_grid.h"
#include "platform/msgbox.h"
#include "store/chyby_databaze.h"
#include "store/database_store.h"
#include "store/meze.h"
#include "store/numeric_box.h"
#include "store/units.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace formaty {

namespace {

db::Database &hlavni() { return store::HlavniDatabaze; }

void ukaz(frmNovy &dlg, const QString &caption) { dlg.ukazPanel(dlg.panelMaterial(), 100, 100, 200, 500, caption); }

// Checked panel values: the two sizes from NumericBox::delkaMm, the price as a number, and vzor
// from the "do not rotate" checkbox.
struct Format {
    QString nazev;
    double x = 0, y = 0, cena = 0;
    bool vzor = false;
};

// The panel's format, or nullopt when it is incomplete (nothing is said) or holds text
// that is no number (a message).
std::optional<Format> prectiFormat(const fraMaterial &p) {
    Format f;
    // A sheet the plan cannot take would make every plan of it fail.
    if (NumericBox::delkaMimoPlan(p.txtFX, QStringLiteral("Délka")) ||
        NumericBox::delkaMimoPlan(p.txtFY, QStringLiteral("Šířka")))
        return std::nullopt;
    // Any ChybaPrevodu thrown by the steps below ends in one critical message and nullopt.
    try {
        f.x = NumericBox::delkaMm(p.txtFX);
        f.y = NumericBox::delkaMm(p.txtFY);
        // A size below 0 as text that is no number; 0 stays "incomplete".
        for (const auto &[mm, box] : {std::pair{f.x, p.txtFX}, std::pair{f.y, p.txtFY}})
            if (mm != 0 && !meze::delkaVMezich(mm)) throw jednotky::ChybaPrevodu(NumericBox::cislo(box));
        const QString cena = NumericBox::cislo(p.txtFCena);
        // An empty price means incomplete, not an error, so no message is shown.
        if (cena.isEmpty()) return std::nullopt;
        // Stored as a number: a price typed with a decimal comma is no text for the database.
        const auto c = jednotky::CisloZTextu(cena);
        // A price that does not parse, or lies outside meze::cenaVMezich, is reported with the
        // text as typed.
        if (!c || !meze::cenaVMezich(*c)) throw jednotky::ChybaPrevodu(cena);
        f.cena = *c;
    } catch (const jednotky::ChybaPrevodu &e) {
        msgbox::show(e.text(), msgbox::Icon::Critical);
        return std::nullopt;
    }
    f.nazev = p.txtFormat->currentText();
    f.vzor = p.chOVFormat->isChecked();
    // Zero sizes, a zero price or an empty name give nullopt with no message. For example, 2800 by
    // 0 with a name and a price ends here with nothing stored.
    if (f.x == 0 || f.y == 0 || f.nazev.isEmpty() || f.cena == 0) return std::nullopt;
    return f;
}

}  // namespace

void OtevriNovyFormat() {
    editor::stranka(0);
    frmNovy dlg(editor::okno());
    ukaz(dlg, QStringLiteral("Přidání nového formátu"));
    dlg.Tag = QStringLiteral("NovyFormat");
    dlg.nastavVychoziTlacitko(dlg.panelMaterial()->cmdFormatUlozit);
    dlg.zobrazModalne();
}

void OtevriUpravuFormatu() {
    platform::ListGrid *g = editor::mrizka(editor::Mrizka::Formaty);
    // An empty current-row text means there is nothing to edit.
    if (!g || g->text().isEmpty()) return;
    editor::stranka(0);
    // Column 0 of the formats grid holds the row's ID.
    const qint64 id = editor::bunka(editor::Mrizka::Formaty, 0).toLongLong();
    db::Recordset rs;
    if (!store::proved(
            [&] {
                rs = hlavni().query(QStringLiteral("SELECT Material, RozmerX, RozmerY, CenaBezDPH, OV FROM "
                                                   "ZakazkyMaterialy WHERE Zakazka = ? COLLATE CZ AND ID = ?"),
                                    {editor::zakazka(), id});
            },
            store::Operace::Cteni))
        return;
    frmNovy dlg(editor::okno());
    fraMaterial &p = *dlg.panelMaterial();
    // While the fields are being filled the Tag is "Najeti", so handlers that check it can tell
    // loading from typing.
    dlg.Tag = QStringLiteral("Najeti");
    // When the row is no longer there, the dialog opens with empty fields.
    if (!rs.eof()) {
        p.txtFX->setText(jednotky::FormatujDelku(rs.number(QStringLiteral("RozmerX"))));
        p.txtFY->setText(jednotky::FormatujDelku(rs.number(QStringLiteral("RozmerY"))));
        p.txtFormat->setEditText(rs.text(QStringLiteral("Material")));
        p.txtFCena->setText(jednotky::FormatujCenuZaPlochu(jednotky::TextCisla(rs.number(QStringLiteral("CenaBezDPH")))));
        p.chOVFormat->setChecked(rs.flag(QStringLiteral("OV")));
    }
    ukaz(dlg, QStringLiteral("Upravení formátu"));
    dlg.Tag = QStringLiteral("UpraveniFormatu");
    dlg.nastavVychoziTlacitko(p.cmdFormatUlozit);
    // Draws the loaded format and sets Save's state before the dialog is shown.
    NahledFormatu(p);
    dlg.zobrazModalne();
}

void UlozNovyFormat(frmNovy &dlg) {
    fraMaterial &p = *dlg.panelMaterial();
    const auto f = prectiFormat(p);
    if (!f) return;
    const QString zakazka = editor::zakazka();
    orders::model::Material m;
    m.material = f->nazev;
    // Rows written here carry pouziti "format", the same value the edit stores.
    m.pouziti = QStringLiteral("format");
    m.rozmerX = f->x;
    m.rozmerY = f->y;
    m.ov = f->vzor;
    m.cenaBezDph = f->cena;
    // A failure keeps the panel with what was typed.
    if (!store::proved([&] { orders::model::PridejMaterial(zakazka, m); })) return;
    editor::obnov(editor::Mrizka::Formaty, QStringLiteral("Novy zaznam"));
    // Save goes off for the next entry until NahledFormatu enables it again.
    p.cmdFormatUlozit->setEnabled(false);
    p.txtFormat->setEditText(QString());
    p.txtFX->clear();
    p.txtFY->clear();
    p.txtFCena->clear();
    p.chOVFormat->setChecked(false);
    // Clearing the grain box is a change of it: the drawing of the saved format goes.
    NahledFormatu(p);
    p.txtFX->setFocus();
}

void UlozUpravuFormatu(frmNovy &dlg) {
    fraMaterial &p = *dlg.panelMaterial();
    const auto f = prectiFormat(p);
    if (!f) return;
    const QString zakazka = editor::zakazka();
    // The edited row's ID comes from column 0 of the grid's current row.
    const qint64 id = editor::bunka(editor::Mrizka::Formaty, 0).toLongLong();
    QVariant cil;
    // A failure keeps the dialog open with what was typed.
    if (!store::proved([&] {
            orders::model::UpravMaterial(zakazka,
                                         {.id = id,
                                          .material = f->nazev,
                                          .pouziti = QStringLiteral("format"),
                                          .rozmerX = f->x,
                                          .rozmerY = f->y,
                                          .ov = f->vzor,
                                          .cenaBezDph = f->cena},
                                         hlavni());
            // Looks for another row of the same order equal to the edited one. The material name
            // is compared with BINARY collation (case-sensitive) while the order uses CZ. Prices
            // are compared after both sides are multiplied by 10, and ID <> ? skips the edited row
            // itself. The lowest rowid is taken.
            cil = hlavni().scalar(
                QStringLiteral(
                    "SELECT ID FROM ZakazkyMaterialy WHERE Zakazka = ? COLLATE CZ AND Material = ? COLLATE BINARY AND "
                    "RozmerX = ? AND RozmerY = ? AND CenaBezDPH * 10 = ? * 10 AND OV = ? AND ID <> ? ORDER "
                    "BY rowid LIMIT 1"),
                {zakazka, f->nazev, f->x, f->y, f->cena, f->vzor ? 1 : 0, id});
        }))
        return;
    // The hint stays empty when no equal row exists.
    QString hint;
    if (cil.isValid()) {
        if (msgbox::show(QStringLiteral("V zakázce již máte formát se stejnými parametry, chcete je sloučit?"),
                         msgbox::Icon::Question, msgbox::Buttons::YesNo,
                         QStringLiteral("Upozornění")) == msgbox::Answer::Yes) {
            // The edit is stored; a merge that cannot be written leaves the two formats.
            if (store::proved([&] { orders::model::SloucFormaty(zakazka, id, cil.toLongLong(), hlavni()); })) {
                // After a merge the bookmark is dropped and the refill is told that a record was
                // removed.
                if (auto *g = editor::mrizka(editor::Mrizka::Formaty)) g->setBookmark(std::nullopt);
                hint = QStringLiteral("Odstraneni zaznamu");
            } else {
                hint = QStringLiteral("Upraveni zaznamu");
            }
        } else {
            hint = QStringLiteral("Upraveni zaznamu");
        }
    }
    // The boards grid is refilled only when the formats refill succeeded.
    if (editor::obnov(editor::Mrizka::Formaty, hint)) editor::obnov(editor::Mrizka::Desky, hint);
    p.cmdFormatUlozit->setEnabled(false);
    // The dialog closes only after the edit was stored; the early returns above keep it open.
    dlg.zavri();
}

void SmazFormat() {
    editor::stranka(0);
    // An empty ID cell means no current row.
    if (editor::bunka(editor::Mrizka::Formaty, 0).isEmpty()) return;
    const qint64 id = editor::bunka(editor::Mrizka::Formaty, 0).toLongLong();
    const QString nazev = editor::bunka(editor::Mrizka::Formaty, 1);
    if (msgbox::show(QStringLiteral("Chcete odstranit formát - ") + nazev + QStringLiteral(" - ?"),
                     msgbox::Icon::Question, msgbox::Buttons::YesNo,
                     QStringLiteral("Odstranění formátu")) != msgbox::Answer::Yes)
        return;
    const QString zakazka = editor::zakazka();
    bool pouzity = false, smazany = false;
    // The usage check and the delete run in one store::proved call. A format that a Zakazky row
    // references through IDFormat is never deleted.
    if (!store::proved([&] {
            pouzity =
                hlavni()
                    .scalar(
                        QStringLiteral("SELECT 1 FROM Zakazky WHERE Zakazka = ? COLLATE CZ AND IDFormat = ? LIMIT 1"),
                        {zakazka, id})
                    .isValid();
            // smazany is true only when the delete reports at least one removed row.
            if (!pouzity) smazany = orders::model::SmazMaterial(zakazka, id, hlavni()) > 0;
        }))
        return;
    if (pouzity) {
        msgbox::show(QStringLiteral("Formát je použit v sestavách a proto ho není možné smazat !!!"),
                     msgbox::Icon::Critical);
        return;
    }
    if (smazany)
        if (auto *g = editor::mrizka(editor::Mrizka::Formaty)) g->setBookmark(std::nullopt);
    // The grid is refilled even when no row was removed.
    editor::obnov(editor::Mrizka::Formaty, QStringLiteral("Odstraneni zaznamu"));
}

void NahledFormatu(fraMaterial &p) {
    NahledBox &box = *p.pctDF;
    auto skryj = [&] {
        box.skryjCasti();
        p.cmdFormatUlozit->setEnabled(false);
    };
    // The box is shown on every call, because the panel starts with it hidden.
    box.show();
    // When either size is empty, the parts are hidden and Save goes off.
    if (p.txtFY->text().isEmpty() || p.txtFX->text().isEmpty()) {
        skryj();
        return;
    }
    // Save's state is set here from the price and the name before the sizes are parsed; the zero
    // branch below can turn it off again.
    p.cmdFormatUlozit->setEnabled(!p.txtFCena->text().isEmpty() && !p.txtFormat->currentText().isEmpty());
    const auto x = jednotky::CisloZTextu(jednotky::CisloZPole(p.txtFX));
    const auto y = jednotky::CisloZTextu(jednotky::CisloZPole(p.txtFY));
    // A size that parses to zero turns Save off. For example, 0 by 2070 hides the drawing and
    // disables Save.
    if ((x && *x == 0) || (y && *y == 0)) {
        skryj();
        return;
    }
    // A pasted text that is no number ("nan", "1e309") has no drawing; Save says what is wrong.
    if (!x || !y) {
        // Unlike the zero case, Save keeps the state set above.
        box.skryjCasti();
        return;
    }
    const QString textX = p.txtFX->text();
    const QString textY = p.txtFY->text();
    // 5415 by 2895 is the size at which fraMaterial places the preview box. The label sizes passed
    // in are those of the texts as typed.
    const auto g = nahled::geometrieFormatu(5415, 2895, *x, *y, box.velikostPopisku(textX), box.velikostPopisku(textY));
    box.ukaz(g, textX, textY);
    // The pattern mark follows the checkbox on each redraw.
    box.nastavVzor(p.chOVFormat->isChecked());
}

void PrepocitejCeny() { editor::prepocitejCeny(); }

}  // namespace formaty
