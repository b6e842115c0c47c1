#include "cutplan/cutplan_command.h"

#include "cutplan/cutplan_state.h"
#include "cutplan/optimalizace.h"
#include "cutplan/panely.h"
#include "cutplan/rezimy.h"
#include "cutplan/soupisy.h"
#include "platform/msgbox.h"
#include "platform/twips.h"
#include "store/chyby_databaze.h"
#include "store/database_store.h"
#include "store/hlavni_okno.h"
#include "store/units.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QTimer>
#include <QVector>

#include <memory>

namespace cutplan {

std::function<void(const QString &, const ZadaniNP &)> ZobrazeniNarezovehoPlanu;

QString CasovaceBehu::TimIkonaTag;

namespace {

QPointer<frmNovy> g_dialog;
QPointer<fraOptimalizace> g_panel;
QPointer<CasovaceBehu> g_casovace;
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
    // The bar's value with its fraction: a step below 1 (a plan of thousands of pieces)
    // adds up to whole points.
    auto hodnota = std::make_shared<double>(panel->ProgressBar1->value());
    p.nastav = [w, hodnota](double v) {
        *hodnota = v;
        if (w) w->ProgressBar1->setValue(std::clamp(static_cast<int>(v), 0, w->ProgressBar1->maximum()));
    };
    p.pridej = [w, hodnota](double krok) {
        *hodnota += krok;
        if (w) w->ProgressBar1->setValue(std::clamp(static_cast<int>(*hodnota), 0, w->ProgressBar1->maximum()));
    };
    p.zobrazUkazatel = [w] {
        if (w) w->ProgressBar1->setVisible(true);
    };
    p.prekresli = [w] {
        if (w) w->repaint();
    };
}

void zastavIkonu() {
    if (g_casovace) g_casovace->TimIkona->stop();
}

}  // namespace

frmNovy *dialogPostupu() { return g_dialog; }
fraOptimalizace *panelPostupu() { return g_panel; }
QWidget *ikonaPostupu() { return g_panel ? g_panel->imgIkona : nullptr; }

void ZavriDialogPostupu() {
    // The run closing the dialog itself is no cancel.
    g_behBezi = false;
    if (g_dialog) g_dialog->zavri();
}

CasovaceBehu::CasovaceBehu(QObject *parent, std::function<void()> beh, std::function<QWidget *()> ikona)
    : QObject(parent), beh_(std::move(beh)), ikona_(std::move(ikona)) {
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    TimIkona = new QTimer(this);
    TimIkona->setObjectName(QStringLiteral("TimIkona"));
    TimIkona->setInterval(400);
    connect(TimIkona, &QTimer::timeout, this, [this] { TimIkona_Timer(); });
}

void CasovaceBehu::Timer1_Timer() {
    Timer1->stop();
    TimIkona->start();
    if (QWidget *ikona = ikona_ ? ikona_() : nullptr) {
        IkonaTop = twips::fromPixels(ikona->y());
        IkonaLeft = twips::fromPixels(ikona->x());
    }
    if (beh_) beh_();
}

void CasovaceBehu::TimIkona_Timer() {
    QWidget *ikona = ikona_ ? ikona_() : nullptr;
    if (!TimIkonaTag.isEmpty()) {
        if (ikona) ikona->move(twips::toPixels(IkonaLeft), twips::toPixels(IkonaTop));
        TimIkonaTag.clear();
    } else {
        if (ikona) ikona->move(twips::toPixels(IkonaLeft - 50), twips::toPixels(IkonaTop + 50));
        TimIkonaTag = QStringLiteral("1");
    }
}

void TvorbaNarezovehoPlanu(const QString &zakazka) {
    QCoreApplication::processEvents();
    const QString nicKNarezani = QStringLiteral("V zakázce není co nařezat!!!!!");
    struct Format {
        QString text;
        qint64 id;
    };
    QVector<Format> formaty;
    // The formats that have boards; an order that cannot be read is reported and nothing opens.
    if (!store::proved(
            [&] {
                db::Recordset f = store::HlavniDatabaze.query(
                    QStringLiteral("SELECT ID, Material, RozmerX, RozmerY FROM ZakazkyMaterialy "
                                   "WHERE Zakazka = ? COLLATE CZ AND pouziti <> 'hrana' COLLATE CZ ORDER BY rowid"),
                    {zakazka});
                for (; !f.eof(); f.moveNext()) {
                    const qint64 id = f.integer(QStringLiteral("ID"));
                    const bool maDesky =
                        store::HlavniDatabaze
                            .scalar(QStringLiteral(
                                        "SELECT 1 FROM Zakazky WHERE Zakazka = ? COLLATE CZ AND IDFormat = ? LIMIT 1"),
                                    {zakazka, id})
                            .isValid();
                    if (!maDesky) continue;
                    formaty.append({f.text(QStringLiteral("Material")) + QStringLiteral(" ( ") +
                                        jednotky::TextCisla(f.number(QStringLiteral("RozmerX"))) +
                                        QStringLiteral(" x ") +
                                        jednotky::TextCisla(f.number(QStringLiteral("RozmerY"))) + QStringLiteral(" )"),
                                    id});
                }
            },
            store::Operace::Cteni))
        return;
    QWidget *hlavni = app::rodicDialogu();
    frmNovy volba(hlavni);
    auto *panel = new fraVolbaNP(&volba, zakazka);
    for (const Format &f : formaty) panel->pridejFormat(f.text, f.id);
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
    const std::optional<ZadaniNP> zadani = panel->volba();
    if (!zadani) return;

    PrerusitOptimalizaci = 0;
    frmNovy dlg(hlavni);
    auto *postupPanel = new fraOptimalizace(&dlg);
    postupPanel->nastavText(QStringLiteral("Vytváření soupisu tabulí..."));
    dlg.ukazPanel(postupPanel, 100, 100, 300, 800, titulekOptimalizace(zadani->rezim));
    dlg.setCursor(Qt::BusyCursor);
    // Esc or any other close of the progress dialog during the run acts as "Storno".
    QObject::connect(&dlg, &QDialog::finished, &dlg, [] {
        if (g_behBezi) PrerusitOptimalizaci = -1;
    });
    auto *casovace = new CasovaceBehu(
        &dlg, [z = *zadani] { ZpracovaniNarezovehoPlanu(z); }, [] { return ikonaPostupu(); });
    casovace->Timer1->start();
    g_dialog = &dlg;
    g_panel = postupPanel;
    g_casovace = casovace;
    napojPostup(postupPanel);
    dlg.zobrazModalne();
    napojPostup(nullptr);
    g_dialog = nullptr;
    g_panel = nullptr;
    g_casovace = nullptr;
}

void ZpracovaniNarezovehoPlanu(const ZadaniNP &zadani) {
    g_behBezi = true;
    struct Konec {
        ~Konec() { g_behBezi = false; }
    } konec;
    auto zruseni = [] {
        store::PracovniDatabaze.close();
        zastavIkonu();
    };
    // What the lists or the optimiser cannot take is refused before anything is written:
    // a plan of a billion pieces would fill the disk with its piece list.
    try {
        if (const std::optional<QString> mimo = RadekMimoMeze(zadani.zakazka, zadani.idFormat)) {
            zruseni();
            ZavriDialogPostupu();
            msgbox::show(*mimo, msgbox::Icon::Critical);
            return;
        }
    } catch (const db::Error &e) {
        zruseni();
        ZavriDialogPostupu();
        store::HlaseniChybyDatabaze(e, store::Operace::Cteni);
        return;
    }
    if (!store::VytvoreniPracovniKopie(vyzvaObcas)) {
        // Cancelled, or reported already (a full disk, a lock): the run ends, the order stays
        // as it is.
        zruseni();
        ZavriDialogPostupu();
        return;
    }
    // One catch for the whole run: it writes only the working copy, so a failure (its disk
    // filling up, the file taken away) ends the run with the copy and the progress closed.
    try {
        VytvorSoupisTabuli(zadani.zakazka, zadani.idFormat);
        if (vyzvaAPreruseni()) return zruseni();
        VytvorSoupisDesek(zadani.zakazka, zadani.idFormat);
        if (vyzvaAPreruseni()) return zruseni();
        Optimalizace(zadani.rezim);
        if (vyzvaAPreruseni()) return zruseni();
        PrecislovaniTabuli();
        if (PrerusitOptimalizaci == -1) return zruseni();
        zastavIkonu();
        if (ZobrazeniNarezovehoPlanu) {
            ZobrazeniNarezovehoPlanu(titulekPlanu(zadani.rezim), zadani);
            return;
        }
    } catch (const db::Error &e) {
        store::ZavreniPracovniKopiePoChybe(e);
        zruseni();
        ZavriDialogPostupu();
        store::HlaseniChybyDatabaze(e);
        return;
    }
    ZavriDialogPostupu();
    store::PracovniDatabaze.close();
}

}  // namespace cutplan
