/*
 * Copies an assembly into another order in one transaction, and drives the drag of an assembly
 * node across the order tree that ends in such a copy. ZkopirujSestavuDoZakazky picks a free name
 * and checks that the target order exists. It then builds an ID map with prenesMaterialy and hands
 * it to model::VlozKopiiSestavy, so the copied boards point at the right materials. The drag keeps
 * its state in one static Tazeni object: ZacniTazeniSestavy installs it as an event filter on the
 * tree viewport and swaps the tree palette, pointer moves go to tvzakazky_DragOver and the release
 * to tvzakazky_DragDrop. ukonciTazeni undoes the filter, palette, highlight and cursor. Every step
 * first checks the window's tazeni() flag, and once that flag is false the filter ends the drag.
 */
#include "orders/kopie_sestavy.h"

#include "orders/data_model.h"
#include "orders/strom_zakazek.h"
#include "orders/ulozit_jako.h"
#include "platform/msgbox.h"
#include "platform/twips.h"
#include "store/chyby_databaze.h"
#include "store/hlavni_okno.h"
#include "store/units.h"

#include <QApplication>
#include <QCursor>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QTreeWidget>
#include <optional>

namespace orders {

namespace {

// Reads the current row of a kVyberMaterialu query into a model::Material; the columns read are
// exactly those in that SELECT list.
model::Material material(const db::Recordset &rs) {
    model::Material m;
    m.id = rs.integer(QStringLiteral("ID"));
    m.material = rs.text(QStringLiteral("Material"));
    m.pouziti = rs.text(QStringLiteral("pouziti"));
    m.rozmerX = rs.number(QStringLiteral("RozmerX"));
    m.rozmerY = rs.number(QStringLiteral("RozmerY"));
    m.ov = rs.flag(QStringLiteral("OV"));
    m.cenaBezDph = rs.number(QStringLiteral("CenaBezDPH"));
    m.barvaVnp = rs.integer(QStringLiteral("BarvaVNP"));
    m.presahHrany = rs.number(QStringLiteral("PresahHrany"));
    return m;
}

// Compares every field that material() reads except id, so two rows under different IDs count as
// the same material when all their values match.
bool stejneHodnoty(const model::Material &a, const model::Material &b) {
    return a.material == b.material && a.pouziti == b.pouziti && a.rozmerX == b.rozmerX && a.rozmerY == b.rozmerY &&
           a.ov == b.ov && a.cenaBezDph == b.cenaBezDph && a.barvaVnp == b.barvaVnp && a.presahHrany == b.presahHrany;
}

// Ends without ORDER BY or a further condition because each caller appends its own.
const QString kVyberMaterialu = QStringLiteral(
    "SELECT ID, Material, pouziti, RozmerX, RozmerY, OV, CenaBezDPH, BarvaVNP, PresahHrany FROM ZakazkyMaterialy "
    "WHERE Zakazka = ? COLLATE CZ");

// Adds the source's materials that the target lacks; returns the IDs the copied boards
// must use instead of the carried ones.
QHash<qint64, qint64> prenesMaterialy(const QString &zdroj, const QString &cil, db::Database &d) {
    // Only source IDs whose target ID differs are entered; an ID that stays the same gets no
    // entry.
    QHash<qint64, qint64> preved;
    db::Recordset rs = d.query(kVyberMaterialu + QStringLiteral(" ORDER BY rowid"), {zdroj});
    for (; !rs.eof(); rs.moveNext()) {
        const model::Material m = material(rs);
        // Looks for a target material under the same ID; ORDER BY rowid LIMIT 1 takes the oldest
        // row if that ID repeats.
        db::Recordset stejneId =
            d.query(kVyberMaterialu + QStringLiteral(" AND ID = ? ORDER BY rowid LIMIT 1"), {cil, m.id});
        if (stejneId.eof()) {
            // The target lacks this ID, so the material is added; the returned ID is mapped only
            // when it differs, e.g. source ID 5 stored as 7 gives the entry 5 → 7.
            const qint64 id = model::PridejMaterial(cil, m, d);
            if (id != m.id) preved.insert(m.id, id);
            continue;
        }
        // Same ID with the same values: the target already has this material, so nothing is added
        // or remapped.
        if (stejneHodnoty(material(stejneId), m)) continue;
        // The ID stands for another material there: use an identical one of the target
        // (an earlier copy brought it) or add the material under a free ID.
        std::optional<qint64> shodny;
        // Scans all of the target's materials in rowid order; the first one with equal values is
        // used.
        for (db::Recordset vse = d.query(kVyberMaterialu + QStringLiteral(" ORDER BY rowid"), {cil}); !vse.eof();
             vse.moveNext()) {
            if (stejneHodnoty(material(vse), m)) {
                shodny = vse.integer(QStringLiteral("ID"));
                break;
            }
        }
        preved.insert(m.id, shodny ? *shodny : model::PridejMaterial(cil, m, d));
    }
    return preved;
}

}  // namespace

// Tries the bare name first, then sestava_1, sestava_2 and so on, each suffix appended to the
// original name rather than to the previous candidate. The loop ends at the first candidate for
// which scalar returns an invalid QVariant, i.e. no row. Example: with A and A_1 taken, A_2 is
// returned.
QString VolnyNazevSestavy(const QString &zakazka, const QString &sestava, db::Database &d) {
    QString kandidat = sestava;
    for (qint64 n = 1;; ++n) {
        if (!d.scalar(QStringLiteral(
                          "SELECT 1 FROM Zakazky WHERE Zakazka = ? COLLATE CZ AND Sestava = ? COLLATE CZ LIMIT 1"),
                      {zakazka, kandidat})
                 .isValid())
            return kandidat;
        kandidat = sestava + QLatin1Char('_') + QString::number(n);
    }
}

QString ZkopirujSestavuDoZakazky(const QString &zdroj, const QString &sestava, const QString &cil, db::Database &d) {
    // Every read and write below runs inside t and is committed only at the end, so a db::Error
    // thrown on the way leaves t uncommitted.
    db::Transaction t(d);
    const QString nazev = VolnyNazevSestavy(cil, sestava, d);
    // Zakazka is taken from the stored row, not from `cil`, so the copied rows carry the order's
    // name as stored even where the CZ collation matches a differently written `cil`.
    db::Recordset cilova =
        d.query(QStringLiteral(
                    "SELECT Zakazka, Poznamka, datum FROM Zakazky WHERE Zakazka = ? COLLATE CZ ORDER BY rowid LIMIT 1"),
                {cil});
    // Stops before any material is carried when the target order has no row at all.
    if (cilova.eof()) throw db::Error(db::ErrGeneral, QStringLiteral("Zakázka ") + cil + QStringLiteral(" neexistuje."));

    // Materials are carried before the rows so that VlozKopiiSestavy can redirect the boards to
    // the remapped IDs.
    const QHash<qint64, qint64> preved = prenesMaterialy(zdroj, cil, d);
    model::VlozKopiiSestavy(zdroj, sestava,
                            {cilova.text(QStringLiteral("Zakazka")), cilova.text(QStringLiteral("Poznamka")),
                             cilova.text(QStringLiteral("datum"))},
                            nazev, preved, d);
    // The target's header row is removed only after its note and date have been read above.
    model::OdstranHlavickuZakazky(cil, d);
    t.commit();
    return nazev;
}

void KopirujSestavuDoZakazky(const QString &cil) {
    QString nazev;
    try {
        nazev = ZkopirujSestavuDoZakazky(app::AktualniZakazka, app::AktualniSestava, cil);
    } catch (const db::Error &e) {
        // A failed copy is reported here and leaves the tree and the current order and assembly
        // untouched.
        store::HlaseniChybyDatabaze(e);
        return;
    }
    auto *w = app::hlavniOkno();
    // The copy is stored; a tree that cannot be read is reported and stays as it was.
    if (!w || !ObnovStromZakazek(w->strom())) return;
    // The assembly is cleared before the copy's node is selected and only then set to the new
    // name, followed by the order.
    w->nastavSestavu(QString());
    vyberUzel(w->strom(), uzelSestavy(w->strom(), cil, nazev));
    w->nastavSestavu(nazev);
    w->nastavZakazku(cil);
}

// ---------------------------------------------------------------------------------------
// The drag.

namespace {

// While a drag runs: takes the tree's pointer moves and the release, and draws the drop
// highlight.
class Tazeni : public QObject {
public:
    // The node currently drawn as the drop target; pozadi and popredi hold its own brushes so that
    // zrusZvyrazneni can put them back.
    QTreeWidgetItem *zvyrazneny = nullptr;
    QBrush pozadi, popredi;
    // Whether an override cursor was pushed, so that ukonciTazeni pops exactly one.
    bool kurzor = false;
    // The tree's palette before the drag: while dragging only the drop target is drawn
    // highlighted, not the selected node.
    std::optional<QPalette> paleta;

    // Does nothing for the node already highlighted; otherwise it restores the previous node
    // first, and nullptr leaves no node highlighted. It takes the brushes from the saved palette
    // because during the drag the tree's own palette paints Highlight as Base.
    void zvyrazni(QTreeWidgetItem *uzel) {
        if (uzel == zvyrazneny) return;
        zrusZvyrazneni();
        if (!uzel) return;
        zvyrazneny = uzel;
        pozadi = uzel->background(0);
        popredi = uzel->foreground(0);
        const QPalette pal = paleta ? *paleta : uzel->treeWidget()->palette();
        uzel->setBackground(0, pal.brush(QPalette::Highlight));
        uzel->setForeground(0, pal.brush(QPalette::HighlightedText));
    }
    void zrusZvyrazneni() {
        if (!zvyrazneny) return;
        zvyrazneny->setBackground(0, pozadi);
        zvyrazneny->setForeground(0, popredi);
        zvyrazneny = nullptr;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;
};

// A single filter object, created on first use and kept for the program's lifetime, so the drag
// state survives between events.
Tazeni &tazeni() {
    static Tazeni t;
    return t;
}

// The node's picture as the pointer: its icon and text.
QCursor obrazekUzlu(QTreeWidgetItem *uzel) {
    // Size: a 16 px icon, a 4 px gap, the text's advance and 2 px to spare, by the taller of icon
    // and font plus 2; e.g. text 80 px wide with a 14 px font gives 102 × 18. The hotspot is the
    // top-left corner.
    QTreeWidget *tree = uzel->treeWidget();
    const QFontMetrics fm(tree->font());
    const QString text = uzel->text(0);
    const int ikona = 16;
    QPixmap pm(ikona + 4 + fm.horizontalAdvance(text) + 2, std::max(ikona, fm.height()) + 2);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    uzel->icon(0).paint(&p, QRect(1, 1, ikona, ikona));
    p.setFont(tree->font());
    p.setPen(tree->palette().color(QPalette::Text));
    p.drawText(QRect(ikona + 4, 1, pm.width() - ikona - 4, pm.height() - 2), Qt::AlignVCenter, text);
    p.end();
    return QCursor(pm, 0, 0);
}

// Each step checks its own state, so this also runs when no drag is active. Both
// ZacniTazeniSestavy and every end of a drag call it.
void ukonciTazeni() {
    auto *w = app::hlavniOkno();
    Tazeni &t = tazeni();
    t.zrusZvyrazneni();
    if (w) w->strom()->viewport()->removeEventFilter(&t);
    // Puts back the palette saved at the start, then forgets it so that a later zvyrazni reads the
    // tree's live palette.
    if (w && t.paleta) w->strom()->setPalette(*t.paleta);
    t.paleta.reset();
    if (t.kurzor) {
        QApplication::restoreOverrideCursor();
        t.kurzor = false;
    }
}

// Acts only on the tree's viewport. If the window's drag flag has already dropped, it ends the
// drag and lets the event pass on.
bool Tazeni::eventFilter(QObject *watched, QEvent *e) {
    auto *w = app::hlavniOkno();
    if (!w || watched != w->strom()->viewport()) return false;
    QTreeWidget *strom = w->strom();
    if (!w->tazeni()) {
        ukonciTazeni();
        return false;
    }
    switch (e->type()) {
    case QEvent::MouseMove: {
        const QPointF bod = static_cast<QMouseEvent *>(e)->position();
        // The pointer position goes from viewport to tree coordinates and then to twips, the form
        // tvzakazky_DragOver expects.
        tvzakazky_DragOver(QPointF(strom->viewport()->mapTo(strom, bod.toPoint())) * twips::kPerPixel);
        return true;
    }
    case QEvent::MouseButtonRelease: {
        const QPoint bod = strom->viewport()->mapTo(strom, static_cast<QMouseEvent *>(e)->position().toPoint());
        // The release point is tested against the tree's rect in tree coordinates; inside it, the
        // drop goes to the highlighted node, if any.
        if (strom->rect().contains(bod)) {
            tvzakazky_DragDrop();
        } else {
            // Released over another control: it takes no drop.
            w->tazeni() = false;
            ukonciTazeni();
        }
        // Both flags are cleared whichever branch ran.
        w->pripravaTazeni() = false;
        w->tazeni() = false;
        return true;
    }
    case QEvent::MouseButtonPress:
    // Presses and double clicks during a drag are swallowed so they do not reach the tree.
    case QEvent::MouseButtonDblClick: return true;
    default: return false;
    }
}

}  // namespace

// Does nothing unless the window has already set its drag flag. ukonciTazeni first clears anything
// left from an earlier drag. The tree's palette is saved before the copy is changed: in the Active
// and Inactive groups, Highlight becomes Base and HighlightedText becomes Text.
void ZacniTazeniSestavy() {
    auto *w = app::hlavniOkno();
    if (!w || !w->tazeni()) return;
    ukonciTazeni();
    QTreeWidget *strom = w->strom();
    strom->viewport()->installEventFilter(&tazeni());
    QPalette pal = strom->palette();
    tazeni().paleta = pal;
    for (auto skupina : {QPalette::Active, QPalette::Inactive}) {
        pal.setBrush(skupina, QPalette::Highlight, pal.brush(skupina, QPalette::Base));
        pal.setBrush(skupina, QPalette::HighlightedText, pal.brush(skupina, QPalette::Text));
    }
    strom->setPalette(pal);
    // Without a current item no override cursor is pushed and kurzor stays false.
    if (QTreeWidgetItem *uzel = strom->currentItem()) {
        QApplication::setOverrideCursor(obrazekUzlu(uzel));
        tazeni().kurzor = true;
    }
}

// Panel 1 shows the point and the tree width less 20, all in twips.
void tvzakazky_DragOver(QPointF bod) {
    auto *w = app::hlavniOkno();
    if (!w || !w->tazeni()) return;
    QTreeWidget *tree = w->strom();
    const double sirka = twips::fromPixels(tree->width());
    const double vyska = twips::fromPixels(tree->height());
    if (QLabel *panel = w->panel(1))
        panel->setText(jednotky::TextCisla(bod.x()) + QLatin1Char(',') + jednotky::TextCisla(bod.y()) +
                       QLatin1Char(',') + jednotky::TextCisla(sirka - 20));

    // Worked example: a tree 3000 twips wide has its inner area up to 2900; x = 2950 lies in the
    // border strip and drops, while x = 3050 ends the drag without a drop.
    if (bod.x() < 0 || bod.y() < 0 || bod.x() > sirka - 100 || bod.y() > vyska - 100) {
        // Leaving the inner area ends the drag with a drop; only the tree's own border
        // strip takes it, with the node highlighted last.
        w->pripravaTazeni() = false;
        w->tazeni() = false;
        if (bod.x() <= sirka && bod.y() <= vyska && bod.x() >= 0 && bod.y() >= 0)
            tvzakazky_DragDrop();
        else
            ukonciTazeni();
        return;
    }

    // Converts back from twips in tree coordinates to viewport pixels for itemAt.
    const QPoint px = tree->viewport()->mapFrom(tree, (bod / twips::kPerPixel).toPoint());
    QTreeWidgetItem *uzel = tree->itemAt(px);
    // Only another order's node takes a drop. An order's name may hold a "\", so an
    // assembly node is told by its parent, not by its path.
    if (uzel && (!jeUzelZakazky(uzel) || zakazkaUzlu(uzel) == app::AktualniZakazka))
        uzel = nullptr;
    // nullptr clears any highlight, so a rejected node shows none.
    tazeni().zvyrazni(uzel);
}

// nullptr once ukonciTazeni has run.
QTreeWidgetItem *UzelCileTazeni() { return tazeni().zvyrazneny; }

// The target is the node DragOver last highlighted, so a drop can only land on a node of another
// order.
void tvzakazky_DragDrop() {
    auto *w = app::hlavniOkno();
    if (!w) return;
    Tazeni &t = tazeni();
    QTreeWidgetItem *cil = t.zvyrazneny;
    if (!cil) {
        w->tazeni() = false;
        ukonciTazeni();
        return;
    }
    // The path is read before ukonciTazeni clears the highlight, and cil is not used after the
    // question.
    const QString cesta = plnaCesta(cil);
    // The drag is over before the question: nothing may reach the tree meanwhile.
    w->tazeni() = false;
    ukonciTazeni();
    const msgbox::Answer a =
        msgbox::show(QStringLiteral("Chcete zkopírovat sestavu - ") + app::AktualniZakazka + QLatin1Char('\\') +
                         app::AktualniSestava + QStringLiteral(" - do zakázky - ") + cesta + QStringLiteral(" - ?"),
                     msgbox::Icon::None, msgbox::Buttons::YesNo);
    if (a == msgbox::Answer::Yes) KopirujSestavuDoZakazky(cesta);
    // Cleared after the question whatever the answer. The path without a target returns earlier
    // and leaves it as it is.
    w->uzelStisku() = nullptr;
}

}  // namespace orders
