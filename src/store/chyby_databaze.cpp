/*
 * Turns a database error into a Czech message box. Known error numbers get fixed texts, and any
 * other number gets a general read or write line followed by the engine's text. proved wraps one
 * step so that a db::Error becomes this report and a false result.
 */
#include "store/chyby_databaze.h"

#include "platform/msgbox.h"

namespace store {

QString textChybyPodleCisla(int cislo) {
    switch (cislo) {
    case db::ErrInUse: return QStringLiteral("Databáze programu je používána jiným programem!");
    case db::ErrWriteProtected: return QStringLiteral("Disk je chráněn proti zápisu!!!");
    case db::ErrDiskFull: return QStringLiteral("Na disku není dostatek místa!!!");
    default: return {};
    }
}

void HlaseniChybyDatabaze(const db::Error &e, Operace operace) {
    const bool zapis = operace == Operace::Zapis;
    QString text = textChybyPodleCisla(e.number());
    // A known number's text replaces both the general line and the engine's text.
    if (text.isEmpty())
        text = (zapis ? QStringLiteral("Data se nepodařilo zapsat, databáze zůstala beze změny.\n")
                      : QStringLiteral("Data se nepodařilo načíst.\n")) +
               e.text();
    text += QStringLiteral("\nČíslo chyby: %1").arg(e.number());
    // The title follows the operation, as does the general line.
    msgbox::show(text, msgbox::Icon::Critical, msgbox::Buttons::Ok,
                 zapis ? QStringLiteral("Chyba zápisu") : QStringLiteral("Chyba čtení dat"));
}

bool proved(const std::function<void()> &krok, Operace operace) {
    try {
        krok();
        return true;
    } catch (const db::Error &e) {
        HlaseniChybyDatabaze(e, operace);
        return false;
    }
}

}  // namespace store
