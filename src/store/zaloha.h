// Backup of the main data into a file of the user's choice and its restore.
#pragma once

#include "store/vymena_souboru.h"

#include <QDate>
#include <QString>
#include <functional>

namespace store {

// Compacted copy of Data/DataS.mdb into a .vdk file chosen in the save dialog.
void VytvoreniZalohy();
// Replaces Data/DataS.mdb by a chosen backup after testing it; the replaced data stay
// in Data/DataZ.mdb.
void ObnovaZalohy();

// "VData" day "_" month "_" year ".vdk", day and month without leading zeros.
QString vychoziNazevZalohy(const QDate &datum);
// "Databáze programu Vardek (*.vdk)|*.vdk"
QString filtrZalohy();

inline const QString kSlozkaZaloh = QStringLiteral("\\Zálohy dat");
inline const QString kBezpecnostniKopie = QStringLiteral("\\Data\\DataZ.mdb");
// The files of the restore swap. The tested copy's name is fixed, so that no backup file
// name can make it coincide with a database of the program.
SouboryVymeny souboryObnovyHlavnichDat();

// Run after a successful restore, with the restored database open: the main window
// forgets the selection and rebuilds the order tree.
void setPoObnoveZalohy(std::function<void()> hook);

namespace detail {
// Called before each step of the backup ("komprese", "prejmenovani") and of the restore
// swap (the steps of vymenSoubory); tests throw from it to inject failures.
void setKrokHook(std::function<void(const QString &krok)> hook);
}  // namespace detail

}  // namespace store
