#include "cutplan_output/zobrazeni_np.h"

#include "cutplan/cutplan_command.h"
#include "cutplan/cutplan_state.h"
#include "cutplan/rezimy.h"
#include "cutplan_output/frmNP.h"
#include "cutplan_output/vykresleni_np.h"
#include "orders/frmNovy.h"
#include "platform/hidden_window.h"
#include "store/database_store.h"
#include "store/hlavni_okno.h"

#include <QLineEdit>
#include <QPointer>

namespace np {

namespace {

// The run keeps its per-sheet cut counters in memory; the plan reads them with the sheets.
void zapisPocetRezu() {
    db::Recordset rs =
        store::PracovniDatabaze.query(QStringLiteral("SELECT rowid, CT FROM SoupisTabuli WHERE NCT > 0"));
    db::Transaction tr(store::PracovniDatabaze);
    for (; !rs.eof(); rs.moveNext()) {
        const qint64 ct = rs.integer(QStringLiteral("CT"));
        const auto &rezy = cutplan::PocetRezuTabule;
        const long pocet = ct >= 0 && ct < qint64(rezy.size()) ? rezy[std::size_t(ct)] : 0;
        store::PracovniDatabaze.exec(QStringLiteral("UPDATE SoupisTabuli SET PocetRezu = ? WHERE rowid = ?"),
                                     {qint64(pocet), rs.integer(QStringLiteral("rowid"))});
    }
    tr.commit();
}

// The hourglass over the main window while the plan is composed; the progress dialog keeps
// its own pointer and its "Storno" the arrow. The arrow comes back also when reading the
// plan fails (the run reports it).
class HodinyHlavnihoOkna {
public:
    HodinyHlavnihoOkna() {
        if (okno_) okno_->setCursor(Qt::WaitCursor);
    }
    ~HodinyHlavnihoOkna() { release(); }
    HodinyHlavnihoOkna(const HodinyHlavnihoOkna &) = delete;
    HodinyHlavnihoOkna &operator=(const HodinyHlavnihoOkna &) = delete;
    void release() {
        if (okno_) okno_->unsetCursor();
        okno_ = nullptr;
    }

private:
    QPointer<QWidget> okno_ = app::rodicDialogu();
};

}  // namespace

void ZobrazeniNarezovehoPlanu(const QString &titulek, const cutplan::ZadaniNP &zadani) {
    HodinyHlavnihoOkna cekani;
    zapisPocetRezu();

    frmNP okno(app::rodicDialogu());
    okno.setWindowTitle(titulek);
    okno.rezim = QString::fromUtf8(cutplan::popisRezimu(zadani.rezim).tag);
    okno.zakazka = zadani.zakazka;
    okno.idFormat = zadani.idFormat;
    PlanNP plan;
    plan.zakazka = zadani.zakazka;
    plan.idFormat = zadani.idFormat;
    plan.sirkaSamovani = cutplan::SirkaSamovani;
    // The progress dialog stays up while the plan is composed, and its "Storno" and Esc
    // stop the run as in the steps before: the composition looks at them between its
    // sheets, and once more before the dialog goes.
    plan.prerusit = cutplan::vyzvaObcas;
    const bool slozeno = okno.sloz(plan) && !cutplan::vyzvaAPreruseni();

    frmNovy *postup = cutplan::dialogPostupu();
    const bool postupVidet = postup && postup->isVisible();
    cutplan::ZavriDialogPostupu();
    cekani.release();
    if (!slozeno) {
        // Cancelled, or no sheet to draw (the user was told): the run stops without a
        // window.
        cutplan::PrerusitOptimalizaci = -1;
        store::PracovniDatabaze.close();
        return;
    }
    // From here on its "Storno" does nothing, and the plan window takes a while to build
    // without the event loop: the progress leaves the screen first, not with the plan.
    if (postupVidet) hidden_window::waitUntilOffScreen(*postup);
    okno.zobraz();
}

}  // namespace np
