// Every file of the program lives under the program folder; paths are written the way
// the rest of the program names them ("\Data\DataS.mdb") and turned into real paths here.
#pragma once

#include <QString>

namespace cesty {

// The folder of the program file, or the folder set by setProgramFolder (tests).
QString programFolder();
void setProgramFolder(const QString &folder);

// Program folder + relative path; backslashes become slashes.
QString cesta(const QString &relative);

// Makes the folder under the program folder when it is missing; returns its path.
QString zajistiSlozku(const QString &relative);

}  // namespace cesty
