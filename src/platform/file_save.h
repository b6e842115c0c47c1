// Writing a whole file so that an existing file of that name survives every failure: the
// bytes go to a temporary file beside it, which takes the old file's place only once it is
// complete.
#pragma once

#include <QByteArray>
#include <QString>

namespace filesave {

enum class Error { None, WriteProtected, DiskFull, Other };

// Writes the bytes at path; on any failure the old file (if any) is left as it was and no
// temporary file stays behind.
Error save(const QString &path, const QByteArray &bytes);

}  // namespace filesave
