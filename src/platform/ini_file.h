// A settings file in QSettings' INI format, read by QSettings and written whole or not at
// all. QSettings' own save commits a file cut short by a full disk or a size limit over the
// old one, so nothing here lets a QSettings write.
#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <optional>

class QSettings;

namespace inifile {

// Text values by section and key, spelled as stored; the keys outside any section are in
// the section "".
using Values = QMap<QString, QMap<QString, QString>>;

// Every value s reads, its fallback files included, as text: a list (a comma typed into the
// file without quotes) as its items joined by ",".
Values read(const QSettings &s);
// The values of the file at path as QSettings reads them; none for a missing file, nothing
// when the file exists but cannot be read.
std::optional<Values> read(const QString &path);

// The file's text: QSettings reads it back as exactly these values.
QByteArray text(const Values &values);

// Under the lock QSettings takes on the file, reads the file as it is now (another program
// may have written other keys since), sets the changes on it and writes it whole. Returns
// the file's values after the write; nothing when the file could not be read or written,
// and then the file is as it was. The lock is waited for a few seconds at most, and after
// such a wait failed, not at all until a write of the file succeeds.
std::optional<Values> update(const QString &path, const Values &changes);

}  // namespace inifile
