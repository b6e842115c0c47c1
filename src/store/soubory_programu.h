// The files the running program holds in its data folder. A save of the program written
// over one of them would lose every later change (a database) or let a second copy in
// beside this one (the lock), so no save dialog's choice may name them.
#pragma once

#include <QString>

namespace store {

// One file by its identity while both exist (a hard link, a link, another spelling of the
// path), else by the cleaned path.
bool stejnySoubor(const QString &a, const QString &b);

// What the file is, for the user ("databáze zakázek programu (Data/DataS.mdb)"), or ""
// when the path names none of them, under any spelling or link. The same files of a data
// folder that a running copy holds, this one through a share or another one, count too
// (named by their whole path).
QString souborProgramu(const QString &path);

// The refusal of a save into the file, naming it; "" when the file may be written.
// `co` is what would be done: "zálohu uložit", "PDF uložit".
QString textOdmitnutehoCile(const QString &path, const QString &co);

// The same shown to the user ("Chyba při zápisu"); true when the file is refused.
bool odmitnutyCilUlozeni(const QString &path, const QString &co);

}  // namespace store
