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
    // Closing standard input makes the shell exit after the script.
    p.closeWriteChannel();
    if (!p.waitForFinished()) return v;
    // A crash counts as -1.
    v.navrat = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    v.vystup = QString::fromUtf8(p.readAll());
    return v;
}

namespace {
const QByteArray kHotovo = "--probehlo--";
}

JinyProgram::JinyProgram(const QString &file, const QString &password) : p_(std::make_unique<QProcess>()) {
    p_->setProcessChannelMode(QProcess::MergedChannels);
    p_->start(QStringLiteral("sqlcipher"), {QStringLiteral("-batch"), file});
    p_->waitForStarted();
    QString heslo = password;
    heslo.replace(QLatin1Char('\''), QStringLiteral("''"));
    prikaz(QStringLiteral("PRAGMA key = '%1';").arg(heslo));
}

JinyProgram::~JinyProgram() {
    if (p_->state() == QProcess::NotRunning) return;
    p_->kill();
    p_->waitForFinished();
}

QString JinyProgram::prikaz(const QString &sql) {
    if (p_->state() != QProcess::Running) return QStringLiteral("(shell neběží)");
    // .print writes the mark only after the statements' own output.
    p_->write(sql.toUtf8() + "\n.print " + kHotovo + "\n");
    QByteArray vystup = p_->readAll();
    // The shell writes each result as soon as its statement has run: the mark comes last.
    while (!vystup.contains(kHotovo) && p_->waitForReadyRead(30000)) vystup += p_->readAll();
    vystup.replace(kHotovo + "\n", "");
    return QString::fromUtf8(vystup);
}

int JinyProgram::ukonci() {
    p_->closeWriteChannel();
    if (!p_->waitForFinished(30000)) return -1;
    return p_->exitStatus() == QProcess::NormalExit ? p_->exitCode() : -1;
}

QString starsiSchema(const char *soubor) {
    // The folder comes from VARDEK_TEST_DATA_DIR. A file that cannot be opened gives an empty
    // string.
    QFile f(QStringLiteral(VARDEK_TEST_DATA_DIR "/") + QLatin1String(soubor));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

}  // namespace testsupport
