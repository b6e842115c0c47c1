#include "store/zaloha.h"

#include "platform/db.h"
#include "platform/filedialog.h"
#include "platform/msgbox.h"
#include "store/chyby_databaze.h"
#include "store/database_store.h"
#include "store/paths.h"
#include "store/soubory_programu.h"
#include "store/verze.h"

#include <QCoreApplication>
#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QCursor>
#include <QGuiApplication>

#include <cstdio>
#include <vector>

namespace store {

namespace {

std::function<void()> &poObnove() {
    static std::function<void()> h;
    return h;
}

std::function<void(const QString &)> &krokHook() {
    static std::function<void(const QString &)> h;
    return h;
}

void krok(const QString &nazev) {
    if (krokHook()) krokHook()(nazev);
}

// The main window's hourglass, set back to the arrow on every path.
class KurzorCekani {
public:
    void zapni() {
        if (!aktivni_ && qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
            aktivni_ = true;
        }
    }
    void vypni() {
        if (aktivni_) {
            QGuiApplication::restoreOverrideCursor();
            aktivni_ = false;
        }
    }
    ~KurzorCekani() { vypni(); }

private:
    bool aktivni_ = false;
};

// The copy is made under the target's name followed by this, and renamed when whole.
const QString kPriponaRozpracovane = QStringLiteral(".tmp");

// A backup killed half way leaves its unfinished copy and journal beside the target; they
// go before the next backup into that folder. Earlier builds numbered them (".tmp1").
void smazRozpracovaneZalohy(const QString &slozka, const QString &pripona) {
    const QRegularExpression nase(QStringLiteral("^.*\\.%1\\.tmp[0-9]*(-journal)?$").arg(pripona),
                                  QRegularExpression::CaseInsensitiveOption);
    for (const QString &n : QDir(slozka).entryList(QDir::Files | QDir::Hidden))
        if (nase.match(n).hasMatch()) smazSoubor(QDir(slozka).filePath(n));
}

// After a failure the live file is opened again when the failure closed it; when that fails
// too, the next use of the database reports it.
void otevriKdyzJeZavrena(const DruhZalohy &d) {
    if (d.databaze->isOpen()) return;
    try {
        *d.databaze = otevri(d.zivy);
    } catch (const db::Error &) {
    }
}

const QString kObnovaSeNezdarila =
    QStringLiteral("Zálohovaná data nebylo možné obnovit! Nynější data zůstala beze změny.");

void hlasChybuZapisu(int cislo) {
    msgbox::show(textChybyPodleCisla(cislo), msgbox::Icon::Critical, msgbox::Buttons::Ok, QStringLiteral("Chyba zápisu"));
}

// The in-use text with the second line each procedure gives it.
QString textPouzivana(const QString &druhyRadek) {
    return textChybyPodleCisla(db::ErrInUse) + QLatin1Char('\r') + druhyRadek;
}

// A restore refused because another program holds a file: the main data's restore ends
// the program after the message, the price list's goes on.
void hlasObnovuPouzivanehoSouboru(const DruhZalohy &d) {
    msgbox::show(textPouzivana(QStringLiteral("Až ukončíte toto používání budete moci data obnovit !!!")),
                 msgbox::Icon::Critical);
    if (d.koncitPriPoruse) konecProgramu(1);
}

}  // namespace

QString vychoziNazevZalohy(const DruhZalohy &druh, const QDate &datum) {
    return QStringLiteral("%1%2_%3_%4.%5")
        .arg(druh.predpona)
        .arg(datum.day())
        .arg(datum.month())
        .arg(datum.year(), 4, 10, QLatin1Char('0'))
        .arg(druh.pripona);
}

QString filtrZalohy(const DruhZalohy &druh) {
    return QStringLiteral("Databáze programu %1 (*.%2)|*.%2").arg(verze::ProductName(), druh.pripona);
}

QString vychoziNazevZalohy(const QDate &datum) { return vychoziNazevZalohy(zalohaHlavnichDat(), datum); }
QString filtrZalohy() { return filtrZalohy(zalohaHlavnichDat()); }

SouboryVymeny souboryObnovyHlavnichDat() {
    return {kHlavni, QStringLiteral("\\Data\\ObnovaZalohy.tmp"), kBezpecnostniKopie, QStringLiteral("\\Data\\DataZ.old"),
            schemaHlavni()};
}

// The price list keeps no copy of the list it replaced.
SouboryVymeny souboryObnovyCeniku() {
    return {kCenik, QStringLiteral("\\Data\\ObnovaCeniku.tmp"), QStringLiteral("\\Data\\CenikZ.tmp"),
            QStringLiteral("\\Data\\CenikZ.old"), schemaCeniku(), false};
}

DruhZalohy zalohaHlavnichDat() {
    DruhZalohy d;
    d.zivy = kHlavni;
    d.databaze = &HlavniDatabaze;
    d.predpona = QStringLiteral("VData");
    d.pripona = QStringLiteral("vdk");
    d.vymena = souboryObnovyHlavnichDat();
    d.neplatnaData = QStringLiteral(" Vybraný soubor neobsahuje platná data ");
    d.smazatPredZalohou = {QStringLiteral("\\Data\\DataZ1.mdb")};
    d.poObnove = poObnove();
    return d;
}

// No failure of the price list's backup or restore ends the program: the orders go on
// without it.
DruhZalohy zalohaCeniku() {
    DruhZalohy d;
    d.zivy = kCenik;
    d.databaze = &DatabazeCeniku;
    d.predpona = QStringLiteral("Cenik");
    d.pripona = QStringLiteral("cen");
    d.vymena = souboryObnovyCeniku();
    d.neplatnaData = QStringLiteral(" Vybraný soubor neobsahuje platná data pro tento program");
    d.koncitPriPoruse = false;
    return d;
}

void setPoObnoveZalohy(std::function<void()> hook) { poObnove() = std::move(hook); }
void detail::setKrokHook(std::function<void(const QString &)> hook) { krokHook() = std::move(hook); }

void VytvoreniZalohy() { VytvoreniZalohy(zalohaHlavnichDat()); }
void ObnovaZalohy() { ObnovaZalohy(zalohaHlavnichDat()); }

void VytvoreniZalohy(const DruhZalohy &druh) {
    const QString slozka = cesty::zajistiSlozku(kSlozkaZaloh);

    filedialog::Request r;
    r.kind = filedialog::Kind::Save;
    r.title = QStringLiteral("Vytvoření zálohy...");
    r.fileName = vychoziNazevZalohy(druh, QDate::currentDate());
    r.initialFolder = slozka;
    r.filter = filtrZalohy(druh);
    r.hostTwips = QPoint(1700, 1100);
    const QString soubor = filedialog::show(r);
    if (soubor.isEmpty()) return;  // cancelled

    if (odmitnutyCilUlozeni(soubor, QStringLiteral("zálohu uložit"))) return;
    KurzorCekani kurzor;
    kurzor.zapni();
    try {
        if (QFileInfo::exists(soubor)) {
            const msgbox::Answer a =
                msgbox::show(QStringLiteral("Soubor pod tímto názvem již existuje, chcete ho přepsat ?"),
                             msgbox::Icon::Warning, msgbox::Buttons::YesNo, QStringLiteral("Upozornění !!!"));
            if (a != msgbox::Answer::Yes) return;
        }
        for (const QString &rel : druh.smazatPredZalohou) smazSoubor(cesty::cesta(rel));
        if (!druh.databaze->isOpen()) *druh.databaze = otevri(druh.zivy);

        // The copy is made beside the target and renamed over it only when it is whole,
        // so the old backup is never lost before the new one exists.
        smazRozpracovaneZalohy(QFileInfo(soubor).absolutePath(), druh.pripona);
        const QString docasny = soubor + kPriponaRozpracovane;
        smazSoubor(docasny);
        try {
            krok(QStringLiteral("komprese"));
            druh.databaze->compactInto(docasny, HesloDatabaze);
            krok(QStringLiteral("prejmenovani"));
            // Saved over a file, the backup keeps what its users had, whatever the umask; at
            // worst it is the user's own new file.
            PrevzetiPravKdyzLze(soubor, docasny);
            prejmenujSoubor(docasny, soubor);
        } catch (...) {
            QFile::remove(docasny);
            throw;
        }
    } catch (const db::Error &e) {
        otevriKdyzJeZavrena(druh);
        kurzor.vypni();
        switch (e.number()) {
        case db::ErrDiskFull:
        case db::ErrWriteProtected:
            hlasChybuZapisu(e.number());
            break;
        case db::ErrInUse:
            msgbox::show(textPouzivana(QStringLiteral("Ukončete toto používání!!!")),
                         msgbox::Icon::Critical, msgbox::Buttons::Ok, QStringLiteral("Chyba při zápisu"));
            break;
        default:
            msgbox::show(QStringLiteral("Nebylo možné data zálohovat! Ukončete užívání programu a zkuste to znovu."),
                         msgbox::Icon::Critical, msgbox::Buttons::Ok, QStringLiteral("Chyba při zápisu"));
            break;
        }
        return;
    }
    kurzor.vypni();
    msgbox::show(QStringLiteral("Zálohování bylo úspěšně dokončeno"), msgbox::Icon::Information,
                 msgbox::Buttons::Ok, QStringLiteral("Uloženo.."));
}

void ObnovaZalohy(const DruhZalohy &druh) {
    const QString slozka = cesty::zajistiSlozku(kSlozkaZaloh);

    filedialog::Request r;
    r.kind = filedialog::Kind::Open;
    r.title = QStringLiteral("Vložení zálohovaných dat...");
    r.initialFolder = slozka;
    r.filter = filtrZalohy(druh);
    r.mustExist = true;
    r.hostTwips = QPoint(1700, 1100);
    const QString soubor = filedialog::show(r);
    if (soubor.isEmpty()) return;  // cancelled
    const QString titul = QFileInfo(soubor).fileName();

    const SouboryVymeny &soubory = druh.vymena;
    const QString test = cesty::cesta(soubory.novy);

    // 1. Test the chosen file in a copy of its own; nothing of the current data is touched.
    try {
        if (stejnySoubor(soubor, test))
            throw db::Error(db::ErrNotDatabase, QStringLiteral("Zvolený soubor je pracovní soubor obnovy."));
        smazSoubor(test);
        {
            db::Database zdroj = db::Database::open(soubor, HesloDatabaze);
            zdroj.compactInto(test, HesloDatabaze);
        }
        OverovaciDatabaze = db::Database::open(test, HesloDatabaze);
        PrevodStarsihoSchematu(OverovaciDatabaze);  // a backup of an earlier build
        // A file without a table or column the program reads would stop every later start.
        KontrolaStruktury(OverovaciDatabaze, soubory.schema);
        OverovaciDatabaze.close();
    } catch (const db::Error &e) {
        OverovaciDatabaze.close();
        QFile::remove(test);
        otevriKdyzJeZavrena(druh);
        switch (e.number()) {
        case db::ErrNotDatabase:
        case db::ErrFileAccess:  // a damaged file is a bad choice, not a fault of this PC
            msgbox::show(druh.neplatnaData, msgbox::Icon::Critical, msgbox::Buttons::Ok, QStringLiteral("Chybný soubor"));
            break;
        case db::ErrInUse:
            hlasObnovuPouzivanehoSouboru(druh);
            break;
        case db::ErrDiskFull:
        case db::ErrWriteProtected:
            hlasChybuZapisu(e.number());
            break;
        default:
            msgbox::show(kObnovaSeNezdarila, msgbox::Icon::Critical);
            break;
        }
        return;
    }

    if (msgbox::show(QStringLiteral("Opravdu chcete nynější data nahradit za ") + titul + QStringLiteral(" ?"),
                     msgbox::Icon::Question, msgbox::Buttons::YesNo, QStringLiteral("Upozornění")) != msgbox::Answer::Yes) {
        QFile::remove(test);
        return;
    }

    // 2. The swap: a failure takes it back, a power loss is finished or taken back at the
    // next start.
    KurzorCekani kurzor;
    kurzor.zapni();
    try {
        vymenSoubory(
            soubory, [&druh] { druh.databaze->close(); }, [&druh] { *druh.databaze = otevri(druh.zivy); }, krok);
    } catch (const ChybaVymeny &e) {
        QFile::remove(test);
        bool zpetOk = e.vraceno();
        // Still open when another program's lock stopped the swap before anything moved.
        if (!druh.databaze->isOpen()) {
            try {
                *druh.databaze = otevri(druh.zivy);
            } catch (const db::Error &) {
                zpetOk = false;  // told below; the next start finishes or takes back the swap
            }
        }
        kurzor.vypni();
        if (!zpetOk || e.number() == db::ErrFileAccess) {
            msgbox::show(QStringLiteral("Porucha databáze - restartujte PC!"), msgbox::Icon::Critical);
            if (druh.koncitPriPoruse) konecProgramu(1);
        } else if (e.number() == db::ErrInUse) {
            hlasObnovuPouzivanehoSouboru(druh);
        } else {
            // Below it why, where a step of the swap's own failed, and for permissions that
            // could not be given what would change for whom.
            QString text = kObnovaSeNezdarila;
            for (const QString &radek : {e.duvod(), e.dopad()})
                if (!radek.isEmpty()) text += QLatin1Char('\n') + radek;
            msgbox::show(text, msgbox::Icon::Critical);
        }
        return;
    }
    kurzor.vypni();

    if (druh.poObnove) druh.poObnove();
    QCoreApplication::processEvents();
    msgbox::show(QStringLiteral("Obnova zálohy byla úspěšně dokončena"), msgbox::Icon::Information,
                 msgbox::Buttons::Ok, QStringLiteral("Obnoveno..."));
}

}  // namespace store
