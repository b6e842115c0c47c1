/*
 * Saves the plan's CNC code. It makes sure the CNC folder exists, asks for a file starting from
 * the last used path, and confirms an overwrite. It then numbers the placed pieces, builds the
 * whole text with a header, and hands the bytes to the write function. Each failure ends in a
 * message and a false return, and the busy cursor is released before every message. The chosen
 * path is stored as the last path before the code is generated, so it is remembered even when
 * generation fails.
 */
#include "cutplan_output/ulozeni_cnc.h"

#include "cutplan_output/cnc.h"
#include "cutplan_output/vykresleni_np.h"
#include "platform/filedialog.h"
#include "platform/hourglass.h"
#include "platform/msgbox.h"
#include "store/chyby_databaze.h"
#include "store/database_store.h"
#include "store/paths.h"
#include "store/settings.h"
#include "store/soubory_programu.h"
#include "store/verze.h"

#include <QFileInfo>

namespace np {

namespace {

void chybaPrevodu(const QString &duvod = {}) {
    // An optional reason is shown on a second line under the fixed message.
    msgbox::show(QStringLiteral("Chyba při převodu!") + (duvod.isEmpty() ? QString() : QStringLiteral("\n") + duvod),
                 msgbox::Icon::Critical, msgbox::Buttons::Ok, msgbox::applicationTitle());
}

QString materialFormatu(const PlanNP &plan) {
    const QVariant m = store::HlavniDatabaze.scalar(
        QStringLiteral("SELECT Material FROM ZakazkyMaterialy WHERE Zakazka = ? COLLATE CZ AND ID = ? ORDER BY rowid"),
        {plan.zakazka, plan.idFormat});
    // A missing format row is raised as ChybaCnc, which UlozCncKod reports as a conversion error.
    if (!m.isValid()) throw ChybaCnc("the sheet format of the plan is missing");
    return m.toString();
}

}  // namespace

bool UlozCncKod(const PlanNP &plan, double minDelka, double minSirka, QWidget *parent, const ZapisSouboru &zapis) {
    const QString slozka = cesty::zajistiSlozku(QStringLiteral("\\CNC"));
    // If the folder cannot be provided as a directory, the save dialog is never opened.
    if (!QFileInfo(slozka).isDir()) {
        chybaPrevodu();
        return false;
    }
    const QString sekce = QStringLiteral("Editor"), klic = QStringLiteral("CestaCNCKodu");
    const QString posledni = nastaveni::CteniNastaveni(sekce, klic);

    filedialog::Request r;
    r.kind = filedialog::Kind::Save;
    r.title = QStringLiteral("Uložení CNC kódu...");
    r.fileName = QStringLiteral("OUT00000.VPF");
    // With a stored path the dialog opens in that file's folder; otherwise it opens in the CNC
    // folder.
    r.initialFolder = posledni.isEmpty() ? slozka : QFileInfo(posledni).absolutePath();
    r.filter = QStringLiteral("CNC kód  (*.VPF)|*.VPF");
    r.hostTwips = QPoint(1700, 1100);
    const QString cesta = filedialog::show(r, parent);
    if (cesta.isEmpty()) return false;
    // An empty path means the dialog was cancelled; a path the store refuses as a save target also
    // ends here, before the overwrite question.
    if (store::odmitnutyCilUlozeni(cesta, QStringLiteral("CNC kód uložit"))) return false;

    if (QFileInfo::exists(cesta)) {
        const auto odpoved = msgbox::show(QStringLiteral("Soubor pod tímto názvem již existuje, chcete ho přepsat ?"),
                                          msgbox::Icon::Warning, msgbox::Buttons::YesNo,
                                          QStringLiteral("Upozornění !!!"));
        if (odpoved != msgbox::Answer::Yes) return false;
        // The old file stays until the new one is complete.
    }
    // Busy only once the user has answered: the pointer would stand over the question too.
    Hourglass hodiny;
    // Stored as soon as the user has committed to the path, before any generation step can fail.
    nastaveni::ZapisNastaveni(sekce, klic, cesta);

    QByteArray text;
    try {
        // A false result means the plan has no placed piece, which is reported as information
        // rather than as an error.
        if (!CislovaniCnc(store::PracovniDatabaze, minDelka, minSirka)) {
            hodiny.release();
            msgbox::show(QStringLiteral("Nářezový plán nemá žádnou umístěnou desku, CNC kód nebyl uložen."),
                         msgbox::Icon::Information, msgbox::Buttons::Ok, QStringLiteral("Upozornění"));
            return false;
        }
        HlavickaCnc h;
        h.zakazka = plan.zakazka;
        h.material = materialFormatu(plan);
        h.sirkaSamovani = plan.sirkaSamovani;
        h.cas = QDateTime::currentDateTime();
        h.program = verze::ProductName() + QLatin1Char(' ') + nastaveni::verzeProgramu();
        text = TextCnc(store::PracovniDatabaze, h);
    } catch (const db::Error &e) {
        hodiny.release();
        store::HlaseniChybyDatabaze(e);
        return false;
    } catch (const ChybaCnc &) {
        hodiny.release();
        chybaPrevodu();
        return false;
    }

    // The write function gets the complete text only after generation has succeeded, so a
    // generation failure never touches the chosen file.
    const filesave::Error chyba = zapis(cesta, text);
    hodiny.release();
    if (chyba != filesave::Error::None) {
        // Disk-full and write-protected errors add their database error text as the second line;
        // any other write error shows only the fixed message.
        chybaPrevodu(chyba == filesave::Error::DiskFull         ? store::textChybyPodleCisla(db::ErrDiskFull)
                     : chyba == filesave::Error::WriteProtected ? store::textChybyPodleCisla(db::ErrWriteProtected)
                                                                : QString());
        return false;
    }
    msgbox::show(QStringLiteral("CNC kód byl uložen"), msgbox::Icon::Information, msgbox::Buttons::Ok,
                 QStringLiteral("Uloženo.."));
    return true;
}

}  // namespace np
