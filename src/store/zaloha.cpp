#include "store/zaloha.h"

#include "platform/db.h"
#include "platform/filedialog.h"
#include "platform/msgbox.h"
#include "store/chyby_databaze.h"
#include "store/database_store.h"
#include "store/paths.h"
#include "store/verze.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QCursor>
#include <QGuiApplication>

#include <cerrno>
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

// Renames, replacing an existing target in one step.
void prejmenuj(const QString &z, const QString &na) {
    if (std::rename(QFile::encodeName(z).constData(), QFile::encodeName(na).constData()) != 0) {
        const int e = errno;
        throw db::Error(db::errorNumberFromErrno(e),
                        QStringLiteral("Soubor '%1' nelze přejmenovat na '%2'.").arg(z, na));
    }
}

void smaz(const QString &soubor) {
    if (!QFileInfo::exists(soubor) || std::remove(QFile::encodeName(soubor).constData()) == 0) return;
    const int cislo = db::errorNumberFromErrno(errno);
    throw db::Error(cislo == db::ErrGeneral ? db::ErrWriteProtected : cislo,
                    QStringLiteral("Soubor '%1' nelze smazat.").arg(soubor));
}

bool stejnySoubor(const QString &a, const QString &b) {
    const QFileInfo fa(a), fb(b);
    if (fa.exists() && fb.exists()) return fa.canonicalFilePath() == fb.canonicalFilePath();
    return fa.absoluteFilePath() == fb.absoluteFilePath();
}

// A name beside the target that no file uses yet.
QString volnyNazevVedle(const QString &cil) {
    for (int i = 0;; ++i) {
        const QString n = cil + QStringLiteral(".tmp") + (i ? QString::number(i) : QString());
        if (!QFileInfo::exists(n)) return n;
    }
}

void otevriHlavniKdyzJeZavrena() {
    if (HlavniDatabaze.isOpen()) return;
    try {
        HlavniDatabaze = otevri(kHlavni);
    } catch (const db::Error &) {
    }
}

const QString kNeplatnaData = QStringLiteral(" Vybraný soubor neobsahuje platná data ");
const QString kObnovaSeNezdarila =
    QStringLiteral("Zálohovaná data nebylo možné obnovit! Nynější data zůstala beze změny.");

void hlasChybuZapisu(int cislo) {
    msgbox::show(textChybyPodleCisla(cislo), msgbox::Icon::Critical, msgbox::Buttons::Ok, QStringLiteral("Chyba zápisu"));
}

// The in-use text with the second line each procedure gives it.
QString textPouzivana(const QString &druhyRadek) {
    return textChybyPodleCisla(db::ErrInUse) + QLatin1Char('\r') + druhyRadek;
}

}  // namespace

QString vychoziNazevZalohy(const QDate &datum) {
    return QStringLiteral("VData%1_%2_%3.vdk").arg(datum.day()).arg(datum.month()).arg(datum.year(), 4, 10, QLatin1Char('0'));
}

QString filtrZalohy() {
    return QStringLiteral("Databáze programu ") + verze::ProductName() + QStringLiteral(" (*.vdk)|*.vdk");
}

void setPoObnoveZalohy(std::function<void()> hook) { poObnove() = std::move(hook); }
void detail::setKrokHook(std::function<void(const QString &)> hook) { krokHook() = std::move(hook); }

void VytvoreniZalohy() {
    const QString slozka = cesty::zajistiSlozku(kSlozkaZaloh);

    filedialog::Request r;
    r.kind = filedialog::Kind::Save;
    r.title = QStringLiteral("Vytvoření zálohy...");
    r.fileName = vychoziNazevZalohy(QDate::currentDate());
    r.initialFolder = slozka;
    r.filter = filtrZalohy();
    r.hostTwips = QPoint(1700, 1100);
    const QString soubor = filedialog::show(r);
    if (soubor.isEmpty()) return;  // cancelled

    KurzorCekani kurzor;
    kurzor.zapni();
    try {
        // Writing over a database the program holds open would lose every later change.
        for (const QString &rel : {kHlavni, kCenik, kPracovni})
            if (stejnySoubor(soubor, cesty::cesta(rel)))
                throw db::Error(db::ErrGeneral, QStringLiteral("Soubor '%1' je databází programu.").arg(soubor));

        if (QFileInfo::exists(soubor)) {
            const msgbox::Answer a =
                msgbox::show(QStringLiteral("Soubor pod tímto názvem již existuje, chcete ho přepsat ?"),
                             msgbox::Icon::Warning, msgbox::Buttons::YesNo, QStringLiteral("Upozornění !!!"));
            if (a != msgbox::Answer::Yes) return;
        }
        smaz(cesty::cesta(QStringLiteral("\\Data\\DataZ1.mdb")));
        if (!HlavniDatabaze.isOpen()) HlavniDatabaze = otevri(kHlavni);

        // The copy is made beside the target and renamed over it only when it is whole,
        // so the old backup is never lost before the new one exists.
        const QString docasny = volnyNazevVedle(soubor);
        try {
            krok(QStringLiteral("komprese"));
            HlavniDatabaze.compactInto(docasny, HesloDatabaze);
            krok(QStringLiteral("prejmenovani"));
            prejmenuj(docasny, soubor);
        } catch (...) {
            QFile::remove(docasny);
            throw;
        }
    } catch (const db::Error &e) {
        otevriHlavniKdyzJeZavrena();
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

void ObnovaZalohy() {
    const QString slozka = cesty::zajistiSlozku(kSlozkaZaloh);

    filedialog::Request r;
    r.kind = filedialog::Kind::Open;
    r.title = QStringLiteral("Vložení zálohovaných dat...");
    r.initialFolder = slozka;
    r.filter = filtrZalohy();
    r.mustExist = true;
    r.hostTwips = QPoint(1700, 1100);
    const QString soubor = filedialog::show(r);
    if (soubor.isEmpty()) return;  // cancelled
    const QString titul = QFileInfo(soubor).fileName();

    const QString hlavni = cesty::cesta(kHlavni);
    const QString test = cesty::cesta(kTestovaciKopie);
    const QString bezpecnostni = cesty::cesta(kBezpecnostniKopie);
    const QString staraBezpecnostni = cesty::cesta(QStringLiteral("\\Data\\DataZ.old"));

    // 1. Test the chosen file in a copy of its own; nothing of the current data is touched.
    try {
        if (stejnySoubor(soubor, test))
            throw db::Error(db::ErrNotDatabase, QStringLiteral("Zvolený soubor je pracovní soubor obnovy."));
        smaz(test);
        {
            db::Database zdroj = db::Database::open(soubor, HesloDatabaze);
            zdroj.compactInto(test, HesloDatabaze);
        }
        OverovaciDatabaze = db::Database::open(test, HesloDatabaze);
        if (!OverovaciDatabaze.tableExists(QStringLiteral("SoupisZbytku")))
            throw db::Error(db::ErrNotDatabase, QStringLiteral("Tabulka 'SoupisZbytku' neexistuje."));
        OverovaciDatabaze.scalar(QStringLiteral("SELECT count(*) FROM SoupisZbytku"));
        OverovaciDatabaze.close();
    } catch (const db::Error &e) {
        OverovaciDatabaze.close();
        QFile::remove(test);
        otevriHlavniKdyzJeZavrena();
        switch (e.number()) {
        case db::ErrNotDatabase:
        case db::ErrFileAccess:  // a damaged file is a bad choice, not a fault of this PC
            msgbox::show(kNeplatnaData, msgbox::Icon::Critical, msgbox::Buttons::Ok, QStringLiteral("Chybný soubor"));
            break;
        case db::ErrInUse:
            msgbox::show(textPouzivana(QStringLiteral("Až ukončíte toto používání budete moci data obnovit !!!")),
                         msgbox::Icon::Critical);
            konecProgramu(1);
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

    // 2. Swap by renames, each of which can be taken back: the previous safety copy
    // steps aside, the current data become the safety copy, the tested copy becomes
    // the main data.
    KurzorCekani kurzor;
    kurzor.zapni();
    std::vector<std::pair<QString, QString>> hotovo;
    auto krokPrejmenovani = [&](const QString &z, const QString &na) {
        prejmenuj(z, na);
        hotovo.emplace_back(z, na);
    };
    try {
        HlavniDatabaze.close();
        krok(QStringLiteral("DataZ"));
        smaz(staraBezpecnostni);
        if (QFileInfo::exists(bezpecnostni)) krokPrejmenovani(bezpecnostni, staraBezpecnostni);
        krok(QStringLiteral("DataS"));
        krokPrejmenovani(hlavni, bezpecnostni);
        krok(QStringLiteral("obnova"));
        krokPrejmenovani(test, hlavni);
        krok(QStringLiteral("otevreni"));
        HlavniDatabaze = otevri(kHlavni);
    } catch (const db::Error &e) {
        // The way back: undo the renames in reverse order and reopen the old data.
        HlavniDatabaze.close();
        bool zpetOk = true;
        for (auto it = hotovo.rbegin(); it != hotovo.rend(); ++it) {
            try {
                prejmenuj(it->second, it->first);
            } catch (const db::Error &) {
                zpetOk = false;
            }
        }
        QFile::remove(test);
        try {
            HlavniDatabaze = otevri(kHlavni);
        } catch (const db::Error &) {
            zpetOk = false;
        }
        kurzor.vypni();
        if (!zpetOk || e.number() == db::ErrFileAccess) {
            msgbox::show(QStringLiteral("Porucha databáze - restartujte PC!"), msgbox::Icon::Critical);
            konecProgramu(1);
        } else if (e.number() == db::ErrInUse) {
            msgbox::show(textPouzivana(QStringLiteral("Až ukončíte toto používání budete moci data obnovit !!!")),
                         msgbox::Icon::Critical);
            konecProgramu(1);
        } else {
            msgbox::show(kObnovaSeNezdarila, msgbox::Icon::Critical);
        }
        return;
    }
    QFile::remove(staraBezpecnostni);
    kurzor.vypni();

    if (poObnove()) poObnove()();
    QCoreApplication::processEvents();
    msgbox::show(QStringLiteral("Obnova zálohy byla úspěšně dokončena"), msgbox::Icon::Information,
                 msgbox::Buttons::Ok, QStringLiteral("Obnoveno..."));
}

}  // namespace store
