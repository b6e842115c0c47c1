/*
 * Turns a database error into one critical message box. Three error numbers get fixed texts, and
 * any other number shows the engine's text after a general prefix.
 */
#include "materials/chyba_databaze.h"

#include "platform/db.h"
#include "platform/msgbox.h"
#include "store/database_store.h"

namespace cenik {

void hlasChybuDatabaze(const db::Error &e) {
    QString text;
    switch (e.number()) {
    case db::ErrInUse:
        text = store::textDatabazePouzivana();
        break;
    case db::ErrWriteProtected:
        text = QStringLiteral("Disk je chráněn proti zápisu!!!");
        break;
    case db::ErrDiskFull:
        text = QStringLiteral("Na disku není dostatek místa!!!");
        break;
    default:
        text = QStringLiteral("Chyba databáze ceníku: ") + e.text();
        break;
    }
    msgbox::show(text, msgbox::Icon::Critical, msgbox::Buttons::Ok, QStringLiteral("Chyba databáze"));
}

}  // namespace cenik
