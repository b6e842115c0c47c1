/*
 * Returns fixed version texts; the web link is built from the comment line.
 */
#include "store/verze.h"

namespace verze {

QString ProductName() { return QStringLiteral("Vardek"); }
QString CompanyName() { return QStringLiteral("Vardek software"); }
QString Comments() { return QStringLiteral("www.vardek.example"); }
// Built from Comments(), so changing that text also changes the opened address.
QString WebovaAdresa() { return QStringLiteral("http://") + Comments(); }

}  // namespace verze
