// Backup of a database file (the main data, the price list) into a file of the user's
// choice and its restore.
#pragma once

#include "store/vymena_souboru.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

namespace store {

// What differs between the backups of the two databases; the road is the same.
struct DruhZalohy {
    QString zivy;                    // the live file (kHlavni, kCenik)
    db::Database *databaze = nullptr;  // its handle, open for the whole run
    QString predpona;                // default name: predpona, day "_" month "_" year "." pripona
    QString pripona;
    SouboryVymeny vymena;            // the restore swap
    QString neplatnaData;            // the message for a file that holds no such data
    // A file held by another program, or a swap that cannot be taken back, ends the program.
    bool koncitPriPoruse = true;
    QStringList smazatPredZalohou;   // files a backup removes first
    std::function<void()> poObnove;  // after a successful restore, with the new data open
};

DruhZalohy zalohaHlavnichDat();
DruhZalohy zalohaCeniku();

// Compacted copy of the live file into a file chosen in the save dialog.
void VytvoreniZalohy(const DruhZalohy &druh);
// Replaces the live file by a chosen backup after testing it.
void ObnovaZalohy(const DruhZalohy &druh);

// The main data: a .vdk file; a restore keeps the replaced data in Data/DataZ.mdb.
void VytvoreniZalohy();
void ObnovaZalohy();

// predpona day "_" month "_" year "." pripona, day and month without leading zeros.
QString vychoziNazevZalohy(const DruhZalohy &druh, const QDate &datum);
// "Databáze programu Vardek (*.pripona)|*.pripona"
QString filtrZalohy(const DruhZalohy &druh);
// The same for the main data: "VData5_3_2024.vdk", "(*.vdk)".
QString vychoziNazevZalohy(const QDate &datum);
QString filtrZalohy();

inline const QString kSlozkaZaloh = QStringLiteral("\\Zálohy dat");
inline const QString kBezpecnostniKopie = QStringLiteral("\\Data\\DataZ.mdb");
// The files of the restore swap. The tested copy's name is fixed, so that no backup file
// name can make it coincide with a database of the program.
SouboryVymeny souboryObnovyHlavnichDat();
SouboryVymeny souboryObnovyCeniku();

// Run after a successful restore, with the restored database open: the main window
// forgets the selection and rebuilds the order tree.
void setPoObnoveZalohy(std::function<void()> hook);

namespace detail {
// Called before each step of the backup ("komprese", "prejmenovani") and of the restore
// swap (the steps of vymenSoubory); tests throw from it to inject failures.
void setKrokHook(std::function<void(const QString &krok)> hook);
}  // namespace detail

}  // namespace store
