/*
 * Handles the assemblies of the current order. The openers fill the fraTyp panel of frmNovy and
 * show it modally; the savers insert or update the assembly's Zakazky rows, then rebuild the order
 * tree and set the editor's current assembly. SmazSestavu removes an assembly and moves the
 * selection to a neighbour, and ZobrazSchemaSestavy draws the assembly's schema picture under the
 * tree. Database steps run in store::proved, and when it returns false a saver stops before
 * touching the tree or the dialog.
 */
#include "orders/sestavy.h"

#include "orders/data_model.h"
#include "orders/desky.h"
#include "orders/editor_okno.h"
#include "orders/fraTyp.h"
#include "orders/frmNovy.h"
#include "orders/strom_zakazek.h"
#include "orders/vstup.h"
#include "platform/msgbox.h"
#include "platform/twips.h"
#include "store/chyby_databaze.h"
#include "store/database_store.h"
#include "store/obrazky_ceniku.h"
#include "store/hlavni_okno.h"
#include "store/settings.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <cmath>

namespace sestavy {

namespace {

db::Database &hlavni() { return store::HlavniDatabaze; }

void ukaz(frmNovy &dlg, const QString &caption) { dlg.ukazPanel(dlg.panelTyp(), 100, 100, 300, 600, caption); }

// Caps the leading number at 32767 before the int conversion so a huge value cannot overflow,
// truncates it, then clamps to 1..32767: 12.7 gives 12, 0 or a negative value gives 1, 40000 gives
// 32767.
int pocetKusu(const fraTyp &p) {
    const double n = nastaveni::uvodniCislo(p.txtPocetElementuVSestave->text());
    return std::clamp(int(std::trunc(std::min(n, 32767.0))), 1, 32767);
}

// The schema id is the leading number of lblSchema's text, truncated by the conversion.
qint64 idSchematu(const fraTyp &p) { return qint64(nastaveni::uvodniCislo(p.lblSchema->text())); }

orders::model::HodnotySestavy hodnoty(const fraTyp &p) {
    orders::model::HodnotySestavy h;
    h.sestava = p.txtNT->text();
    h.popis = p.txtP->toPlainText();
    h.pocet = pocetKusu(p);
    h.schema = idSchematu(p);
    return h;
}

void odmitniNazev(fraTyp &p) {
    msgbox::show(QStringLiteral("Sestava pod tímhle názvem již existuje, zadejte jiný nazev !!!"),
                 msgbox::Icon::Critical);
    p.cmdUlozitP->setEnabled(false);
    vstup::vratDoPole(p.txtNT);
}

}  // namespace

// The Tag is set only after the panel is placed.
void OtevriNovouSestavu() {
    frmNovy dlg(editor::okno());
    ukaz(dlg, QStringLiteral("Nová sestava"));
    dlg.Tag = QStringLiteral("NovaSestava");
    dlg.zobrazModalne();
}

void OtevriUpravuSestavy() {
    frmNovy dlg(editor::okno());
    fraTyp &p = *dlg.panelTyp();
    // When the read fails the dialog is never shown.
    db::Recordset rs;
    if (!store::proved(
            [&rs] {
                rs = hlavni().query(
                    QStringLiteral("SELECT pocetelementuVsestave, popis, schema FROM Zakazky "
                                   "WHERE Zakazka = ? COLLATE CZ AND Sestava = ? COLLATE CZ ORDER BY rowid LIMIT 1"),
                    {editor::zakazka(), editor::sestava()});
            },
            store::Operace::Cteni))
        return;
    p.txtNT->setText(editor::sestava());
    // With no row the pieces and description keep the panel's own starting values and the schema
    // becomes "0".
    if (!rs.eof()) {
        p.txtPocetElementuVSestave->setText(QString::number(rs.integer(QStringLiteral("pocetelementuVsestave"))));
        p.txtP->setPlainText(rs.text(QStringLiteral("popis")));
    }
    ukaz(dlg, QStringLiteral("Upravení sestavy"));
    p.nastavSchema(rs.eof() ? QStringLiteral("0") : QString::number(rs.integer(QStringLiteral("schema"))));
    dlg.Tag = QStringLiteral("UpraveniSestavy");
    dlg.zobrazModalne();
}

void UlozNovouSestavu(frmNovy &dlg) {
    fraTyp &p = *dlg.panelTyp();
    const QString zakazka = editor::zakazka();
    const QString nazev = p.txtNT->text();
    bool obsazen = false;
    // A failure keeps the dialog open with what was typed; nothing has been written.
    if (!store::proved([&] {
            // A clash is any row of the order whose assembly name matches under CZ; only without
            // one is the assembly inserted, in the same proved call.
            obsazen =
                hlavni()
                    .scalar(
                        QStringLiteral(
                            "SELECT 1 FROM Zakazky WHERE Zakazka = ? COLLATE CZ AND Sestava = ? COLLATE CZ LIMIT 1"),
                        {zakazka, nazev})
                    .isValid();
            if (!obsazen) orders::model::NovaSestava(zakazka, hodnoty(p));
        }))
        return;
    if (obsazen) {
        odmitniNazev(p);
        return;
    }
    // The new assembly is made current and the tree rebuilt before the dialog closes.
    editor::nastavSestavu(nazev);
    editor::obnovStrom(zakazka, nazev);
    dlg.zavri();
    // The boards go to the assembly the window shows: only when that is the new one.
    if (editor::sestava() == nazev) desky::OtevriNovouDesku();
}

void UlozUpravuSestavy(frmNovy &dlg) {
    fraTyp &p = *dlg.panelTyp();
    const QString zakazka = editor::zakazka();
    const QString stary = editor::sestava();
    const QString novy = p.txtNT->text();
    // A change of letter case alone is a rename of the assembly itself, not a clash.
    bool obsazen = false;
    // The <> clause keeps the assembly's own rows out of the clash check.
    if (!store::proved([&] {
            obsazen =
                novy != stary &&
                hlavni()
                    .scalar(QStringLiteral(
                                "SELECT 1 FROM Zakazky WHERE Zakazka = ? COLLATE CZ AND Sestava = ? COLLATE CZ AND "
                                "Sestava <> ? COLLATE CZ LIMIT 1"),
                            {zakazka, novy, stary})
                    .isValid();
            if (!obsazen) orders::model::UpravSestavu(zakazka, stary, hodnoty(p));
        }))
        return;
    if (obsazen) {
        odmitniNazev(p);
        return;
    }
    // The current assembly is cleared while the tree is rebuilt and set to the new name only
    // afterwards.
    editor::nastavSestavu(QString());
    editor::obnovStrom(zakazka, novy);
    editor::nastavSestavu(novy);
    dlg.zavri();
}

void SmazSestavu() {
    const QString zakazka = editor::zakazka();
    const QString sestava = editor::sestava();
    if (msgbox::show(QStringLiteral("Chcete smazat sestavu - ") + sestava + QStringLiteral(" - ?"),
                     msgbox::Icon::Question, msgbox::Buttons::YesNo,
                     QStringLiteral("Odstranění sestavy")) != msgbox::Answer::Yes)
        return;
    // A failure leaves the assembly, the tree and the selection as they were.
    if (!store::proved([&] { orders::model::SmazSestavu(zakazka, sestava); })) return;
    // Without a main window only the current assembly is cleared; the current order stays.
    auto *w = app::hlavniOkno();
    if (!w) {
        editor::nastavSestavu(QString());
        return;
    }
    QTreeWidget *strom = w->strom();
    // If the tree ends with no selected node, the deleted assembly's order stays current with no
    // assembly.
    QString novaZakazka = zakazka, novaSestava;
    // When the node is not found the tree is left alone and whatever it has selected decides the
    // new current order and assembly.
    if (QTreeWidgetItem *uzel = orders::uzelSestavy(strom, zakazka, sestava)) {
        QTreeWidgetItem *rodic = uzel->parent();
        // i is taken before the removal, so rodic->child(i) afterwards is the next sibling: with
        // A, B, C, deleting B selects C, deleting C selects B, and deleting an only child selects
        // the order node.
        const int i = rodic->indexOfChild(uzel);
        delete rodic->takeChild(i);
        // The tree moves the selection to a neighbouring assembly, else to the order.
        QTreeWidgetItem *soused = i < rodic->childCount() ? rodic->child(i)
                                  : i > 0                 ? rodic->child(i - 1)
                                                          : rodic;
        strom->setCurrentItem(soused);
    }
    // An order node gives that order and no assembly; an assembly node gives both its order and
    // its assembly.
    if (QTreeWidgetItem *vybrany = strom->currentItem()) {
        if (orders::jeUzelZakazky(vybrany)) {
            novaZakazka = vybrany->text(0);
        } else {
            novaZakazka = orders::zakazkaUzlu(vybrany);
            novaSestava = orders::sestavaUzlu(vybrany);
        }
    }
    editor::nastavSestavu(novaSestava);
    editor::nastavZakazku(novaZakazka);
}

// The scale is the larger ratio of picture to box less 300, so the picture fits both ways and
// fills one, small pictures being enlarged: 2000 x 1000 in 1300 x 1300 gives ratios 2 and 1, scale
// 2, so 1000 x 500 at (150, 400).
QRectF umisteniSchematuSestavy(int w, int h, double bw, double bh) {
    if (bw <= 300 || bh <= 300 || w <= 0 || h <= 0) return {};
    const float meritko = std::max(float(w) / float(bw - 300), float(h) / float(bh - 300));
    const double sw = std::nearbyint(w / meritko);
    const double sh = std::nearbyint(h / meritko);
    return QRectF((bw - sw) / 2, (bh - sh) / 2, sw, sh);
}

// Reads the schema id of the first row of app::AktualniZakazka and app::AktualniSestava; no row or
// id 0 means no schema.
void ZobrazSchemaSestavy() {
    auto *w = app::hlavniOkno();
    if (!w) return;
    QLabel *pct1 = w->obrazekSestavy();
    QLabel *img1 = w->schemaSestavy();
    // The background colour shows the state: inactive Mid for no schema, active Button for a
    // picture that yields no image, active HighlightedText when it is shown.
    auto pozadi = [w, pct1](QPalette::ColorGroup g, QPalette::ColorRole role) {
        QPalette pal = pct1->palette();
        pal.setColor(QPalette::Window, w->okno()->palette().color(g, role));
        pct1->setAutoFillBackground(true);
        pct1->setPalette(pal);
    };
    QByteArray bajty;
    bool maSchema = false;
    try {
        db::Recordset rs = hlavni().query(
            QStringLiteral(
                "SELECT schema FROM Zakazky WHERE Zakazka = ? COLLATE CZ AND Sestava = ? COLLATE CZ ORDER BY rowid LIMIT 1"),
            {app::AktualniZakazka, app::AktualniSestava});
        const qint64 schema = rs.eof() ? 0 : rs.integer(QStringLiteral("schema"));
        maSchema = schema != 0;
        if (maSchema) bajty = obrazky::BajtyObrazku(obrazky::Tabulka::Schemata, schema);
    } catch (const db::Error &) {
        // Drawn at every refresh and resize: the refresh reports its own reading failure,
        // and a picture that cannot be read shows as none, like a deleted one.
        bajty.clear();
    }
    // The old picture is cleared and hidden first so that no path out leaves a previous assembly's
    // schema visible.
    img1->clear();
    img1->hide();
    if (!maSchema) {
        pozadi(QPalette::Inactive, QPalette::Mid);
        return;
    }
    // The box size is turned into twips because the placement works in twips.
    const double bw = twips::fromPixels(pct1->width()), bh = twips::fromPixels(pct1->height());
    const obrazky::Zobrazeni z = obrazky::PripravZobrazeni(
        bajty, [bw, bh](QSizeF v) { return umisteniSchematuSestavy(int(v.width()), int(v.height()), bw, bh); }, img1);
    if (z.obrazek.image.isNull()) {
        pozadi(QPalette::Active, QPalette::Button);
        return;
    }
    pozadi(QPalette::Active, QPalette::HighlightedText);
    obrazky::Zobraz(img1, z);
}

}  // namespace sestavy
