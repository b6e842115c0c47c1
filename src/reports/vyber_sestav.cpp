/*
 * The report selection dialog. OtevriVyberSestav builds a frmNovy dialog with a fraKalkulace
 * panel, fills its checklist with the order's assemblies and shows it modally. "Pokračuj" looks up
 * the list's document in a static table of six slots, makes the working copy, passes the ticked
 * assemblies to the document and reports what it throws. It then closes the working copy and the
 * dialog. prikazVypisu gives a menu command only for a list whose slot holds a document.
 */
#include "reports/vyber_sestav.h"

#include "platform/msgbox.h"
#include "store/chyby_databaze.h"
#include "store/database_store.h"
#include "store/hlavni_okno.h"

#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <array>

namespace reports {

namespace {

// Must equal the number of Vypis values, because dokument() indexes the table by the enum's value.
constexpr int kPocetVypisu = 6;

// A function-local static exists on first use whatever the static initialisation order, so the
// wiring can fill slots early. Every slot starts empty.
std::array<Dokument, kPocetVypisu> &dokumenty() {
    static std::array<Dokument, kPocetVypisu> d;
    return d;
}

}  // namespace

// Returns a reference so that the wiring can assign a document into the slot.
Dokument &dokument(Vypis v) { return dokumenty()[std::size_t(v)]; }

QString titulekVyberu(Vypis v) {
    switch (v) {
    case Vypis::SoupisProDilnu: return QStringLiteral("Soupis materiálu pro dílnu...");
    case Vypis::SoupisProDilnuSeSchematy: return QStringLiteral("Soupis materiálu pro dílnu se schematy...");
    case Vypis::KalkulaceZakazky: return QStringLiteral("Kalkulace zakázky...");
    case Vypis::KalkulaceSestav: return QStringLiteral("Kalkulace sestav...");
    case Vypis::NakupMaterialu: return QStringLiteral("Nákup materiálu");
    case Vypis::CenovaNabidka: return QStringLiteral("Cenová nabídka...");
    }
    // Reached only for a value outside the enumerators, which gets an empty caption.
    return {};
}

void OtevriVyberSestav(Vypis v) {
    frmNovy dlg(app::rodicDialogu());
    auto *panel = new fraKalkulace(&dlg, v);
    try {
        panel->naplnSestavy(app::AktualniZakazka);
    } catch (const db::Error &e) {
        store::HlaseniChybyDatabaze(e, store::Operace::Cteni);
        return;
    }
    dlg.ukazPanel(panel, 100, 100, 300, 800, titulekVyberu(v));
    dlg.nastavVychoziTlacitko(panel->cmdKalkulace);
    // Enter on "Storno" presses "Storno"; anywhere else it presses "Pokračuj".
    panel->cmdStornoKalkulace->setAutoDefault(true);
    panel->lstSestava->setFocus();
    dlg.zobrazModalne();
}

prikazy::Prikaz prikazVypisu(Vypis v) {
    // The command captures only the list, so a click uses whatever document is in the slot at that
    // time.
    if (!dokument(v)) return {};
    return [v] { OtevriVyberSestav(v); };
}

}  // namespace reports

fraKalkulace::fraKalkulace(frmNovy *dlg, reports::Vypis vypis)
    : NovyPanel(dlg, QStringLiteral("fraKalkulace"), 3375, 4095), vypis_(vypis) {
    lstSestava = umisti(new QListWidget, QStringLiteral("lstSestava"), 240, 360, 2895, 2760);
    // Without sorting, the list keeps the query's order: assembly names in CZ collation, then
    // rowid.
    lstSestava->setSortingEnabled(false);
    cmdStornoKalkulace = umisti(new QPushButton(QStringLiteral("Storno")), QStringLiteral("cmdStornoKalkulace"),
                                240, 3480, 1335, 375);
    cmdStornoKalkulace->setToolTip(QStringLiteral("návrat zpět "));
    cmdKalkulace = umisti(new QPushButton(QStringLiteral("Pokračuj")), QStringLiteral("cmdKalkulace"), 1800, 3480,
                          1335, 375);
    cmdKalkulace->setToolTip(QStringLiteral("kalkulace vybraných zakázek"));
    setTabOrder(lstSestava, cmdStornoKalkulace);
    setTabOrder(cmdStornoKalkulace, cmdKalkulace);
    connect(cmdKalkulace, &QPushButton::clicked, this, [this] { cmdKalkulace_Click(); });
    connect(cmdStornoKalkulace, &QPushButton::clicked, this, [this] { cmdStornoKalkulace_Click(); });
}

void fraKalkulace::naplnSestavy(const QString &zakazka) {
    zakazka_ = zakazka;
    lstSestava->clear();
    // Rows of one assembly come out next to each other, so the loop keeps only the first of each
    // run. For rows A, A, B it makes entries A and B, and A shows the piece count of its lowest
    // rowid.
    db::Recordset rs = store::HlavniDatabaze.query(
        QStringLiteral(
            "SELECT Sestava, pocetelementuVsestave FROM Zakazky WHERE Zakazka = ? COLLATE CZ ORDER BY Sestava COLLATE CZ, rowid"),
        {zakazka});
    QString predchozi;
    for (; !rs.eof(); rs.moveNext()) {
        const QString sestava = rs.text(QStringLiteral("Sestava"));
        // Rows with an empty assembly name get no entry.
        if (sestava.isEmpty() || sestava == predchozi) continue;
        auto *polozka = new QListWidgetItem(sestava + QStringLiteral(" (") +
                                                QString::number(rs.integer(QStringLiteral("pocetelementuVsestave"))) +
                                                QStringLiteral(" ks) "),
                                            lstSestava);
        // The entry's text has the count appended, so the bare name is kept under UserRole;
        // vyber() sends both.
        polozka->setData(Qt::UserRole, sestava);
        polozka->setFlags(polozka->flags() | Qt::ItemIsUserCheckable);
        polozka->setCheckState(Qt::Checked);
        predchozi = sestava;
    }
}

pricing::VyberVypisu fraKalkulace::vyber() const {
    pricing::VyberVypisu v;
    v.zakazka = zakazka_;
    for (int i = 0; i < lstSestava->count(); ++i) {
        const QListWidgetItem *polozka = lstSestava->item(i);
        // Unticked entries are skipped; with none ticked, sestavy and texty are empty.
        if (polozka->checkState() != Qt::Checked) continue;
        v.sestavy << polozka->data(Qt::UserRole).toString();
        v.texty << polozka->text();
    }
    return v;
}

void fraKalkulace::cmdKalkulace_Click() {
    const reports::Dokument tisk = reports::dokument(vypis_);
    // With an empty slot nothing happens and the dialog stays open.
    if (!tisk) return;
    // A copy that cannot be made has been reported; the dialog stays for another try or "Storno".
    if (!store::VytvoreniPracovniKopie()) return;
    // The document may close the dialog through zavriVyber, and QPointer turns null then, so later
    // closes skip it.
    const QPointer<frmNovy> dlg = dialog();
    pricing::VyberVypisu v = vyber();
    v.zavriVyber = [dlg] {
        if (dlg) dlg->zavri();
    };
    try {
        tisk(v);
    } catch (const pricing::ChybaKalkulace &e) {
        msgbox::show(e.text(), msgbox::Icon::Critical);
    } catch (const db::Error &e) {
        // On a database failure the working copy is closed, or discarded when the disk is full,
        // before the read failure is reported.
        store::ZavreniPracovniKopiePoChybe(e);
        store::HlaseniChybyDatabaze(e, store::Operace::Cteni);
    }
    // The working copy is closed, and the dialog too, after success and after either error alike.
    store::PracovniDatabaze.close();
    if (dlg) dlg->zavri();
}

void fraKalkulace::cmdStornoKalkulace_Click() {
    if (frmNovy *dlg = dialog()) dlg->zavri();
}
