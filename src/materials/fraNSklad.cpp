/*
 * A panel of the frmNovy dialog for entering a stock offcut: length, width, a material from the
 * price list and a count, with a scaled preview. Each text change runs zmena, which switches Save
 * on or off and redraws the preview through NahledOdrezku; leaving a numeric box also redraws it.
 * Save goes by the dialog's Tag to sklad::UpravOdrezekVeSkladu or sklad::PridejOdrezekDoSkladu.
 * Both read the boxes through precti and check limits. When a matching stock row exists they merge
 * with it once the user agrees, then write in one transaction and refill the stock list.
 */
#include "materials/fraNSklad.h"

#include "cutplan/soupisy.h"
#include "materials/frmSklad.h"
#include "materials/sklad_data.h"
#include "orders/cenik_combo.h"
#include "orders/nahled.h"
#include "orders/vstup.h"
#include "platform/msgbox.h"
#include "platform/ridici_znaky.h"
#include "store/chyby_databaze.h"
#include "store/database_store.h"
#include "store/meze.h"
#include "store/numeric_box.h"
#include "store/settings.h"
#include "store/units.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The leading number of a box (its text before the first blank), 0 when there is none.
double uvodniCislo(const QString &text) {
    // A missing number and an unreadable one both give 0, so a count of "abc" counts as no count
    // for the Save state.
    return jednotky::CisloZTextu(jednotky::CisloZPole(text)).value_or(0);
}

// The preview box's size in the panel's layout units; geometrieFormatu fits the offcut rectangle
// within it.
constexpr double kSirkaNahledu = 5415;
constexpr double kVyskaNahledu = 2895;

}  // namespace

fraNSklad::fraNSklad(frmNovy *dlg) : NovyPanel(dlg, QStringLiteral("fraNSklad"), 7095, 5175) {
    QFont pismo = font();
    pismo.setPointSizeF(8.25);
    setFont(pismo);
    popisek(QStringLiteral("Délka"), 0, 15)->setObjectName(QStringLiteral("Label11"));
    txtXSklad = umisti(new QLineEdit, QStringLiteral("txtXSklad"), 0, 240, 975, 315);
    popisek(QStringLiteral("Šířka"), 1080, 15)->setObjectName(QStringLiteral("Label10"));
    txtYSklad = umisti(new QLineEdit, QStringLiteral("txtYSklad"), 1080, 240, 975, 315);
    popisek(QStringLiteral("Materiál odřezku:"), 2160, 15)->setObjectName(QStringLiteral("Label12"));
    txtMaterialSklad =
        umisti(new CenikCombo(QStringLiteral("VM")), QStringLiteral("txtMaterialSklad"), 2160, 240, 3735, 315);
    popisek(QStringLiteral("Počet [ks] "), 6000, 15)->setObjectName(QStringLiteral("Label7"));
    txtPocetSklad = umisti(new QLineEdit, QStringLiteral("txtPocetSklad"), 6000, 240, 840, 315);
    // Our fonts run wider than the ones the panel was drawn for: the note may take two lines
    // of the room above the preview.
    Label46 = popisek(QStringLiteral("!!! Orientace vzoru odřezku se automaticky přebírá od orientace vzoru řezaného "
                                     "formátu !!!"),
                      0, 720, 6975, 345);
    Label46->setObjectName(QStringLiteral("Label46"));
    Label46->setWordWrap(true);
    Label46->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The frame is lowered beneath the preview, which is raised, so the frame's border stays
    // behind the picture.
    auto *ramec = umisti(new QGroupBox(QStringLiteral("Náhled ")), QString(), 0, 1080, 6900, 3240);
    pctDeskaSklad = new NahledBox(QStringLiteral("pctDeskaSklad"), QStringLiteral("shpDeskaSklad"),
                                  QStringLiteral("lblXDeskaSklad"), QStringLiteral("lblYDeskaSklad"),
                                  QStringLiteral("imgLetaDeskaSklad"), false);
    umisti(pctDeskaSklad, QStringLiteral("pctDeskaSklad"), 600, 1320, int(kSirkaNahledu), int(kVyskaNahledu));
    pctDeskaSklad->setBackgroundRole(QPalette::Window);
    pctDeskaSklad->raise();
    ramec->lower();
    cmdKonecS = umisti(new QPushButton(QStringLiteral("Zpět")), QStringLiteral("cmdKonecS"), 4560, 4440, 1110, 375);
    cmdKonecS->setToolTip(QStringLiteral("Návrat zpět "));
    cmdUSklad = umisti(new QPushButton(QStringLiteral("Uložit")), QStringLiteral("cmdUSklad"), 5760, 4440, 1110, 375);
    cmdUSklad->setToolTip(QStringLiteral("Uložení údajů"));
    // Save starts off because nothing has been typed yet.
    cmdUSklad->setEnabled(false);
    for (QLineEdit *b : {txtXSklad, txtYSklad, txtPocetSklad}) b->setAlignment(Qt::AlignCenter);

    // Leaving a size or count box redraws the preview, and every text change re-runs the Save
    // decision in zmena.
    for (auto [box, druh] : {std::pair{txtXSklad, NumericBox::Kind::Delka}, std::pair{txtYSklad, NumericBox::Kind::Delka},
                             std::pair{txtPocetSklad, NumericBox::Kind::Pocet}}) {
        connect(NumericBox::pripoj(box, druh), &NumericBox::opusteno, this, &fraNSklad::NahledOdrezku);
        connect(box, &QLineEdit::textChanged, this, &fraNSklad::zmena);
    }
    ridici_znaky::hlidej(txtMaterialSklad);
    connect(txtMaterialSklad, &QComboBox::editTextChanged, this, &fraNSklad::zmena);
    vstup::oznacitPriVstupu(txtMaterialSklad);
    // Back closes the dialog without saving anything.
    connect(cmdKonecS, &QPushButton::clicked, this, [this] {
        if (dialog()) dialog()->zavri();
    });
    connect(cmdUSklad, &QPushButton::clicked, this, &fraNSklad::uloz);
}

void fraNSklad::zmena() {
    // A preview needs both sizes; while either box is empty, Save is off.
    if (txtXSklad->text().isEmpty() || txtYSklad->text().isEmpty()) {
        pctDeskaSklad->skryjCasti();
        cmdUSklad->setEnabled(false);
        return;
    }
    NahledOdrezku();
    // While the dialog's Tag is "Najeti", Save stays off whatever the boxes hold.
    const bool najeti = dialog() && dialog()->Tag == QLatin1String("Najeti");
    // This runs after NahledOdrezku, so after a text change this decision is the one that stands.
    cmdUSklad->setEnabled(uvodniCislo(txtPocetSklad->text()) != 0 && !najeti &&
                          !txtMaterialSklad->currentText().isEmpty());
}

void fraNSklad::NahledOdrezku() {
    NahledBox &box = *pctDeskaSklad;
    if (txtXSklad->text().isEmpty() || txtYSklad->text().isEmpty()) {
        box.skryjCasti();
        cmdUSklad->setEnabled(false);
        return;
    }
    // Save needs a material and a nonzero count; the size checks below may still turn it off.
    cmdUSklad->setEnabled(!txtMaterialSklad->currentText().isEmpty() && !txtPocetSklad->text().isEmpty() &&
                          uvodniCislo(txtPocetSklad->text()) != 0);
    const auto x = jednotky::CisloZTextu(jednotky::CisloZPole(txtXSklad->text()));
    const auto y = jednotky::CisloZTextu(jednotky::CisloZPole(txtYSklad->text()));
    // The grain picture lies on the rectangle: a piece without a size shows neither. A pasted
    // text that is no number ("nan", "1e309") leaves Save to say what is wrong.
    if (!x || !y || *x <= 0 || *y <= 0) {
        box.skryjCasti();
        // An unreadable size hides the picture but leaves Save as set above. Only a size of 0 or
        // below also turns Save off; for example, "0" does, while "abc" does not.
        if ((x && *x <= 0) || (y && *y <= 0)) cmdUSklad->setEnabled(false);
        return;
    }
    const QString textX = jednotky::TextCisla(*x), textY = jednotky::TextCisla(*y);
    // The rectangle keeps the x:y proportion inside the preview, leaving room for the two size
    // labels, which are measured from their texts.
    box.ukaz(nahled::geometrieFormatu(kSirkaNahledu, kVyskaNahledu, *x, *y, box.velikostPopisku(textX),
                                      box.velikostPopisku(textY)),
             textX, textY);
    box.nastavVzor(true);
}

void fraNSklad::uloz() {
    frmNovy *dlg = dialog();
    if (!dlg) return;
    // Tag "UOSKLAD" means a stored offcut is being edited; any other Tag adds a new one.
    if (dlg->Tag == QLatin1String("UOSKLAD")) sklad::UpravOdrezekVeSkladu(*this);
    else sklad::PridejOdrezekDoSkladu(*this);
}

namespace sklad {

namespace {

// The piece as typed, plus its sizes in whole tenths, which are what NajdiOdrezek is given.
struct Vstup {
    Odrezek odrezek;
    qint64 x = 0, y = 0;  // tenths of a millimetre
};

// The panel's piece; nullopt (after the message) when a size box holds text that is no
// number.
std::optional<Vstup> precti(fraNSklad &p) {
    Vstup v;
    double pocet = 0;
    // An offcut the plan cannot take would make every plan of its material fail; 0 or below
    // stays the silent stop.
    if (NumericBox::delkaMimoPlan(p.txtXSklad, QStringLiteral("Délka")) ||
        NumericBox::delkaMimoPlan(p.txtYSklad, QStringLiteral("Šířka")))
        return std::nullopt;
    try {
        v.odrezek.x = NumericBox::delkaMm(p.txtXSklad);
        v.odrezek.y = NumericBox::delkaMm(p.txtYSklad);
        // An unreadable count becomes 0, and both callers stop silently on it.
        pocet = jednotky::CisloZTextu(NumericBox::cislo(p.txtPocetSklad)).value_or(0);
    } catch (const jednotky::ChybaPrevodu &e) {
        msgbox::show(e.text(), msgbox::Icon::Critical);
        return std::nullopt;
    }
    // A count is a number, only more than a row of the stock holds.
    if (pocet > meze::kNejvetsiPocet) {
        // Only the upper bound is checked here; counts below 1 are left to the callers' silent
        // return.
        msgbox::show(QStringLiteral("Počet kusů odřezku musí být od 1 do %1!")
                         .arg(jednotky::TextCislaVeZprave(meze::kNejvetsiPocet)),
                     msgbox::Icon::Critical);
        // Focus goes back to the count box so the user can correct it.
        vstup::vratDoPole(p.txtPocetSklad);
        return std::nullopt;
    }
    v.odrezek.material = p.txtMaterialSklad->currentText();
    // The cast truncates toward zero, so 2.7 pieces become 2.
    v.odrezek.pocet = qint64(pocet);
    v.x = cutplan::desetiny(v.odrezek.x);
    v.y = cutplan::desetiny(v.odrezek.y);
    return v;
}

// A name longer than the table's field is refused; Save stays off until the next change.
bool prilisDlouhyNazev(fraNSklad &p, const QString &material) {
    // The length is counted in code points through toUcs4, so a character outside the basic plane
    // counts once, not as two UTF-16 units.
    if (material.toUcs4().size() <= kNejdelsiMaterial) return false;
    msgbox::show(QStringLiteral("Název materiálu odřezku smí obsahovat maximálně sto znaků! "), msgbox::Icon::Critical,
                 msgbox::Buttons::Ok, QStringLiteral("Příliš dlouhý nazev"));
    // Focus first: a disabled button would hand its focus on to a size box, whose visit
    // rewrites its text and with it the Save state.
    vstup::vratDoPole(p.txtMaterialSklad);
    p.cmdUSklad->setEnabled(false);
    return true;
}

// Only a Yes answer counts as agreement to add to the stored count.
bool pripocist(qint64 pocet) {
    return msgbox::show(QStringLiteral("Ve skladu již tato deska existuje a to v počtu:  ") + QString::number(pocet) +
                            QStringLiteral(" ks\r\nChcete počet nových připočíst ke starým  ???"),
                        msgbox::Icon::Information, msgbox::Buttons::YesNo,
                        QStringLiteral("Existence odřezku")) == msgbox::Answer::Yes;
}

// Pieces put together stay within the count the stock takes; beyond it the cut plan would
// refuse every plan of the material.
bool prilisMnoho(const RadekSkladu &r, qint64 pridat) {
    // Example: if the limit were 100, 90 stored plus 20 new would make 110. The message then names
    // all three numbers, and nothing is written.
    const qint64 soucet = r.odrezek.pocet + pridat;
    if (soucet <= meze::kNejvetsiPocet) return false;
    msgbox::show(PopisOdrezku(r.odrezek) +
                     QStringLiteral(" je ve skladu v počtu %1 ks. Připočtením %2 ks by jich bylo %3, víc než sklad "
                                    "u jednoho odřezku pojme (nejvýše %4 ks).\nNic nebylo uloženo.")
                         .arg(r.odrezek.pocet)
                         .arg(pridat)
                         .arg(soucet)
                         .arg(meze::kNejvetsiPocet),
                 msgbox::Icon::Critical);
    return true;
}

}  // namespace

// The order of steps is: read the boxes, check the name length, check sizes and count, and only
// then touch the database. Each failed step returns with nothing written.
void PridejOdrezekDoSkladu(fraNSklad &p) {
    const std::optional<Vstup> v = precti(p);
    if (!v) return;
    const Odrezek &o = v->odrezek;
    if (prilisDlouhyNazev(p, o.material)) return;
    // Zero or negative sizes and counts below 1 stop here without a message.
    if (o.x <= 0 || o.y <= 0 || o.pocet < 1) return;
    db::Database &d = store::HlavniDatabaze;
    QString mode;
    try {
        // A row with the same material and size turns the new count into an addition. That happens
        // only after the limit check and the user's Yes.
        const std::optional<RadekSkladu> r = NajdiOdrezek(d, o.material, v->x, v->y);
        // Declining to add writes nothing and leaves the boxes as typed.
        if (r && (prilisMnoho(*r, o.pocet) || !pripocist(r->odrezek.pocet))) return;
        db::Transaction t(d);
        if (!r) {
            PridejRadek(d, o);
            // mode tells NaplnSkladOdrezku that a new row was added; after a merge it stays empty.
            mode = kNovyZaznam;
        } else {
            // The merged row keeps the typed material and sizes, with the two counts added
            // together.
            PrepisRadek(d, r->rowid, {o.material, o.x, o.y, o.pocet + r->odrezek.pocet});
        }
        t.commit();
    } catch (const db::Error &e) {
        store::HlaseniChybyDatabaze(e);
        return;
    }
    // The list refills only after a successful commit. The boxes are then cleared for the next
    // piece, the count goes back to 1 and Save turns off.
    NaplnSkladOdrezku(mode);
    p.txtXSklad->clear();
    p.txtYSklad->clear();
    p.txtXSklad->setFocus();
    p.txtPocetSklad->setText(QStringLiteral("1"));
    p.cmdUSklad->setEnabled(false);
}

// The edited offcut is found by the material and sizes stored in the Sklad settings section, not
// by the boxes, which the user may have changed.
void UpravOdrezekVeSkladu(fraNSklad &p) {
    const std::optional<Vstup> v = precti(p);
    if (!v) return;
    const Odrezek &o = v->odrezek;
    if (o.x <= 0 || o.y <= 0) return;
    if (prilisDlouhyNazev(p, o.material)) return;
    // A stored piece has at least one: Save is off for a count of 0, and stays so here.
    if (o.pocet < 1) return;
    const QString sekce = QStringLiteral("Sklad");
    const QString puvodni = nastaveni::CteniNastaveni(sekce, QStringLiteral("Material"));
    const qint64 puvodniX =
        cutplan::desetiny(nastaveni::cteniCisla(nastaveni::CteniNastaveni(sekce, QStringLiteral("X"))).value_or(0));
    const qint64 puvodniY =
        cutplan::desetiny(nastaveni::cteniCisla(nastaveni::CteniNastaveni(sekce, QStringLiteral("Y"))).value_or(0));
    db::Database &d = store::HlavniDatabaze;
    QString mode;
    try {
        // The original row is looked up with exact matching; the target uses the same default
        // matching as adding.
        const std::optional<RadekSkladu> upraveny = NajdiOdrezek(d, puvodni, puvodniX, puvodniY, Shoda::Presne);
        const std::optional<RadekSkladu> stejny = NajdiOdrezek(d, o.material, v->x, v->y);
        // A merge happens only when the new values hit a different row. Hitting the edited row
        // itself is a plain rewrite.
        const bool sloucit = stejny && !(upraveny && stejny->rowid == upraveny->rowid);
        if (sloucit && (prilisMnoho(*stejny, o.pocet) || !pripocist(stejny->odrezek.pocet))) return;
        db::Transaction t(d);
        if (sloucit) {
            PrepisRadek(d, stejny->rowid, {o.material, o.x, o.y, o.pocet + stejny->odrezek.pocet});
            // Inside the same transaction the edited row is deleted, so the piece is not counted
            // twice.
            if (upraveny) SmazRadek(d, upraveny->rowid);
        } else {
            // If the original row is no longer found, nothing is written, but the list still
            // refills in editing mode.
            if (upraveny) PrepisRadek(d, upraveny->rowid, o);
            mode = kUpraveniZaznamu;
        }
        t.commit();
    } catch (const db::Error &e) {
        store::HlaseniChybyDatabaze(e);
        return;
    }
    NaplnSkladOdrezku(mode);
    // Unlike adding, a successful edit closes the dialog.
    if (frmNovy *dlg = p.dialog()) dlg->zavri();
}

}  // namespace sklad
