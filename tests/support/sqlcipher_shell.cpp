#include "support/sqlcipher_shell.h"

#include <QFile>
#include <QProcess>

namespace testsupport {

VysledekShellu sqlcipherShell(const QString &file, const QString &password, const QString &sql) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("sqlcipher"), {QStringLiteral("-batch"), file});
    VysledekShellu v;
    if (!p.waitForStarted()) return v;
    QString heslo = password;
    heslo.replace(QLatin1Char('\''), QStringLiteral("''"));
    p.write((QStringLiteral("PRAGMA key = '%1';\n").arg(heslo) + sql + QLatin1Char('\n')).toUtf8());
    p.closeWriteChannel();
    if (!p.waitForFinished()) return v;
    v.navrat = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    v.vystup = QString::fromUtf8(p.readAll());
    return v;
}

QString starsiSchema(const char *soubor) {
    QFile f(QStringLiteral(VARDEK_TEST_DATA_DIR "/") + QLatin1String(soubor));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

}  // namespace testsupport
