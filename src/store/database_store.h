// The database handles of the whole run and how the files are made and opened.
#pragma once

#include "platform/db.h"

#include <QString>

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
// Creates Data/DataS.mdb and Data/Cenik.mdb with their tables when they are missing;
// an existing file is never touched.
void vytvorDatabazeKdyzChybi(const QString &password);
// The table definitions of each file.
QString schemaHlavni();
QString schemaCeniku();

}  // namespace store
