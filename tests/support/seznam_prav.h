// The access lists of files, through the system's setfacl and getfacl.
#pragma once

#include <QString>
#include <QStringList>

namespace testsupport {

// setfacl with these arguments; whether it succeeded.
bool setfacl(const QStringList &args);
// The file's list as getfacl shows it, without its header.
QString getfacl(const QString &file);

}  // namespace testsupport
