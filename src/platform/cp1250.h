// Windows-1250 (Central European) text, as older Czech files and language files are written.
#pragma once

#include <QByteArray>
#include <QString>

namespace kodovani {

// Decodes Windows-1250 bytes; the five unassigned bytes keep their own code, as Windows does.
QString zCp1250(const QByteArray &bytes);
// Encodes as Windows-1250; a character the code page lacks becomes "?", as Windows writes it.
QByteArray naCp1250(const QString &text);

}  // namespace kodovani
