#include "cutplan/cutplan_command.h"

#include "cutplan/cutplan_state.h"
#include "cutplan/optimalizace.h"
#include "cutplan/panely.h"
#include "cutplan/soupisy.h"
#include "platform/msgbox.h"
#include "store/database_store.h"
#include "store/hlavni_okno.h"
#include "store/units.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QTimer>

namespace cutplan {

std::function<void(const QString &)> ZobrazeniNarezovehoPlanu;

namespace {

QPointer<frmNovy> g_dialog;
QPointer<fraOptimalizace> g_panel;
bool g_behBezi = false;

void napojPostup(fraOptimalizace *panel) {
    Postup &p = postup();
    if (!panel) {
        p = Postup{};
        return;
    }
    QPointer<fraOptimalizace> w(panel);
    p.text = [w](const QString &t) {
        if (w) w->nastavText(t);
    };
    p.nastav = [w](double v) {
        if (w) w->ProgressBar1->setValue(std::clamp(static_cast<int>(v), 0, w->ProgressBar1->maximum()));
    };
    p.pridej = [w](double krok) {
        if (w)
            w->ProgressBar1->setValue(
                std::clamp(w->ProgressBar1->value() + static_cast<int>(krok), 0, w->ProgressBar1->maximum()));
    };
    p.zobrazUkazatel = [w] {
        if (w) w->ProgressBar1->setVisible(true);
    };
    p.prekresli = [w] {
        if (w) w->repaint();
    };
}

void zastavIkonu() {
    if (auto *w = app::hlavniOkno()) w->zastavIkonuBehu();
}

}  // namespace

frmNovy *dialogPostupu() { return g_dialog; }
fraOptimalizace *panelPostupu() { return g_panel; }
QWidget *ikonaPostupu() { return g_panel ? g_panel->imgIkona : nullptr; }

void ZavriDialogPostupu() {
    if (g_dialog) g_dialog->zavri();
}

void TvorbaNarezovehoPlanu() {
    QCoreApplication::processEvents();
    const QString zakazka = app::AktualniZakazka;
    const QString nicKNarezani = QStringLiteral("V zakázce není co nařezat!!!!!");
    db::Recordset f = store::HlavniDatabaze.query(
        QStringLiteral("SELECT ID, Material, RozmerX, RozmerY FROM ZakazkyMaterialy "
                       "WHERE Zakazka = ? AND pouziti <> 'hrana' ORDER BY rowid"),
        {zakazka});
    if (f.eof()) {
        msgbox::show(nicKNarezani, msgbox::Icon::Critical);
        return;
    }
    QWidget *hlavni = app::rodicDialogu();
    frmNovy volba(hlavni);
    auto *panel = new fraVolbaNP(&volba);
    for (; !f.eof(); f.moveNext()) {
        const qint64 id = f.integer(QStringLiteral("ID"));
        const bool maDesky =
            store::HlavniDatabaze
                .scalar(QStringLiteral("SELECT 1 FROM Zakazky WHERE Zakazka = ? AND IDFormat = ? LIMIT 1"),
                        {zakazka, id})
                .isValid();
        if (!maDesky) continue;
        panel->pridejFormat(f.text(QStringLiteral("Material")) + QStringLiteral(" ( ") +
                                jednotky::TextCisla(f.number(QStringLiteral("RozmerX"))) +
                                QStringLiteral(" x ") +
                                jednotky::TextCisla(f.number(QStringLiteral("RozmerY"))) +
                                QStringLiteral(" )"),
                            id);
    }
    if (panel->cmbMaterialNP->count() == 0) {
        msgbox::show(nicKNarezani, msgbox::Icon::Critical);
        return;
    }
    panel->cmbMaterialNP->setCurrentIndex(-1);
    panel->cmbMaterialNP->setCurrentIndex(0);  // runs the format handler
    panel->cmbZpusobRezani->setCurrentIndex(0);
    // Every way of closing the panel but "Pokračuj" (Esc anywhere included) abandons it.
    tagHlavnihoOkna() = QStringLiteral("Storno");
    volba.ukazPanel(panel, 100, 100, 300, 600, QStringLiteral("Tvorba nářezového plánu"));
    volba.zobrazModalne();
    if (tagHlavnihoOkna() == QLatin1String("Storno")) return;

    PrerusitOptimalizaci = 0;
    if (auto *w = app::hlavniOkno()) w->spustCasovacBehu();

    frmNovy dlg(hlavni);
    auto *postupPanel = new fraOptimalizace(&dlg);
    const QString &tag = tagHlavnihoOkna();
    QString titulek = QStringLiteral("Optimalizace nářezového plánu - ");
    if (tag == QLatin1String("PodelneRezy")) titulek += QStringLiteral("podélné řezy");
    else if (tag == QLatin1String("PricneRezy")) titulek += QStringLiteral("příčné řezy");
    else if (tag == QLatin1String("Kombinovane")) titulek += QStringLiteral("kombinovaně");
    postupPanel->nastavText(QStringLiteral("Vytváření soupisu tabulí..."));
    dlg.ukazPanel(postupPanel, 100, 100, 300, 800, titulek);
    dlg.setCursor(Qt::BusyCursor);
    // Esc or any other close of the progress dialog during the run acts as "Storno".
    QObject::connect(&dlg, &QDialog::finished, &dlg, [] {
        if (g_behBezi) PrerusitOptimalizaci = -1;
    });
    g_dialog = &dlg;
    g_panel = postupPanel;
    napojPostup(postupPanel);
    dlg.zobrazModalne();
    napojPostup(nullptr);
    g_dialog = nullptr;
    g_panel = nullptr;
}

void ZpracovaniNarezovehoPlanu() {
    g_behBezi = true;
    struct Konec {
        ~Konec() { g_behBezi = false; }
    } konec;
    auto zruseni = [] {
        store::PracovniDatabaze.close();
        zastavIkonu();
    };
    if (!store::VytvoreniPracovniKopie()) {
        // Reported already (a full disk, a lock): the run ends, the order stays as it is.
        zruseni();
        ZavriDialogPostupu();
        return;
    }
    VytvorSoupisTabuli();
    if (vyzvaAPreruseni()) return zruseni();
    VytvorSoupisDesek();
    if (vyzvaAPreruseni()) return zruseni();
    const QString tag = tagHlavnihoOkna();
    QString titulek;
    if (tag == QLatin1String("PricneRezy")) {
        OptimalizacePricneRezy();
        titulek = QStringLiteral("Nářezový plán - příčné řezy");
    } else if (tag == QLatin1String("PodelneRezy")) {
        OptimalizacePodelneRezy();
        titulek = QStringLiteral("Nářezový plán - podélné řezy");
    } else if (tag == QLatin1String("Kombinovane")) {
        OptimalizaceKombinovane();
        titulek = QStringLiteral("Nářezový plán - kombinovaně");
    }
    if (vyzvaAPreruseni()) return zruseni();
    PrecislovaniTabuli();
    if (PrerusitOptimalizaci == -1) return zruseni();
    zastavIkonu();
    g_behBezi = false;
    if (ZobrazeniNarezovehoPlanu) {
        ZobrazeniNarezovehoPlanu(titulek);
        return;
    }
    ZavriDialogPostupu();
    store::PracovniDatabaze.close();
}

}  // namespace cutplan
