// The database handles of the whole run and how the files are made and opened.
#pragma once

#include "platform/db.h"

#include <QString>
#include <functional>

namespace store {

extern db::Database HlavniDatabaze;     // Data/DataS.mdb, open for the whole run
extern db::Database DatabazeCeniku;     // Data/Cenik.mdb, open for the whole run
extern db::Database PracovniDatabaze;   // Data/DataK.mdb, the working copy, per operation
extern db::Database OverovaciDatabaze;  // a backup file under test during a restore
extern QString HesloDatabaze;           // one password for every database file

// Relative paths of the database files.
inline const QString kHlavni = QStringLiteral("\\Data\\DataS.mdb");
inline const QString kCenik = QStringLiteral("\\Data\\Cenik.mdb");
inline const QString kPracovni = QStringLiteral("\\Data\\DataK.mdb");

// Opens a database file of the program with the password.
db::Database otevri(const QString &relativePath);
// Start-up's open of a data file: opened with the password, a schema of an earlier build
// converted when it can be (PrevodStarsihoSchematu), and checked against `schema`
// (KontrolaStruktury).
db::Database otevriDataProgramu(const QString &relativePath, const QString &schema);
// A file that lacks a table or column of `schema` (an empty file, one cut short, another
// program's database) is no data file of the program: throws db::Error 3078 with the reason
// in Czech.
void KontrolaStruktury(db::Database &d, const QString &schema);
// The start-up's report of a database file it cannot use: a Czech line naming the file
// ("Data/DataS.mdb"), the reason in Czech on the second (not a database of the program or
// another password, damaged, in use by another program, unreadable, a full disk); the
// engine's text only when none of these fits.
QString textChybyPriStartu(const QString &relativePath, const db::Error &e);
// A data file of an earlier build names the program's collation CZ in its schema, so the
// standard sqlcipher shell cannot query it. Rebuilds every such table without it (rows,
// rowids and indexes kept) in one transaction; true when there was one. Start-up runs it on
// both files, a restore on the copy it tests.
bool PrevodStarsihoSchematu(db::Database &d);
// Creates Data/DataS.mdb and Data/Cenik.mdb with their tables when they are missing;
// an existing file is never touched.
void vytvorDatabazeKdyzChybi(const QString &password);
// Makes the working copy: removes the old Data/DataK.mdb with its side files, compacts
// the main database into a fresh Data/DataK.mdb with the same password (HlavniDatabaze
// stays open), opens PracovniDatabaze on the copy and indexes the cut-plan tables of the
// copy by sheet (SoupisDesek.tabule, SoupisZbytku.CT, SoupisTabuli.NCT). The caller
// closes PracovniDatabaze when its work is done. A failure that leaves the main data open
// (full disk, write-protected, in use) is reported with HlaseniChybyDatabaze and gives
// false; the caller stops its work. Any other failure is reported (75: "Porucha databáze -
// restartujte PC!", otherwise the database-in-use text) and ends the program through
// konecProgramu(); false then only when that hook came back (tests).
// `zrusit`, when given, is asked between the copy's steps (the cut-plan run yields there and
// answers "Storno"): when it says so, no copy is left and false comes back, nothing reported.
bool VytvoreniPracovniKopie(const std::function<bool()> &zrusit = {});

// Closes the working copy after its work failed with `chyba`. A failure for want of space (a
// full disk, a file-size limit) takes the copy and its journal away too: kept, they would hold
// the disk full until the next copy.
void ZavreniPracovniKopiePoChybe(const db::Error &chyba);

// Text shown when a database file cannot be used because another program holds it.
QString textDatabazePouzivana();

// Ends the program at once, without unloading any window or storing anything. Tests
// replace the ending with setKonecProgramu to observe it; an empty handler restores it.
void konecProgramu(int exitCode = 0);
void setKonecProgramu(std::function<void(int)> handler);

// The table definitions of each file.
QString schemaHlavni();
QString schemaCeniku();

}  // namespace store
