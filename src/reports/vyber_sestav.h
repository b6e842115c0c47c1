// The report selection: the six printed lists of an order start from one checklist of the
// order's assemblies (the panel fraKalkulace of the edit dialog); "Pokračuj" makes the
// working copy, runs the chosen list's document and closes the working copy again.
//
// The documents live in their own subsystems; the program's wiring puts each into the
// table dokument() under its list, and the menu command of a list exists only while its
// document does, so a list without a document stays disabled.
#pragma once

#include "orders/frmNovy.h"
#include "pricing/vyber_vypisu.h"
#include "store/prikazy.h"

#include <functional>

class QListWidget;
class QPushButton;

namespace reports {

enum class Vypis {
    SoupisProDilnu,            // SMZ
    SoupisProDilnuSeSchematy,  // SMDS
    KalkulaceZakazky,          // RychlaKalkulace
    KalkulaceSestav,           // KS
    NakupMaterialu,            // NM
    CenovaNabidka,             // CN
};

// A document: composes its list for the ticked assemblies from the open working copy and
// shows it. A data fault (pricing::ChybaKalkulace) or a database failure (db::Error) that it
// lets through is reported by the selection, which then closes the working copy.
using Dokument = std::function<void(const pricing::VyberVypisu &)>;

Dokument &dokument(Vypis v);
// The caption of the selection dialog for a list.
QString titulekVyberu(Vypis v);

// Opens the checklist for the list and returns when the dialog has been closed.
void OtevriVyberSestav(Vypis v);
// The menu command of a list: opens its checklist; empty while the list has no document.
prikazy::Prikaz prikazVypisu(Vypis v);

}  // namespace reports

class fraKalkulace : public NovyPanel {
    Q_OBJECT
public:
    fraKalkulace(frmNovy *dlg, reports::Vypis vypis);

    QListWidget *lstSestava;
    QPushButton *cmdKalkulace;
    QPushButton *cmdStornoKalkulace;

    // One ticked entry per assembly of the order in name order: the name, " (", the piece
    // count and " ks) ". Each entry keeps the assembly's stored name.
    void naplnSestavy(const QString &zakazka);
    pricing::VyberVypisu vyber() const;

    void cmdKalkulace_Click();
    void cmdStornoKalkulace_Click();

private:
    reports::Vypis vypis_;
    QString zakazka_;
};
