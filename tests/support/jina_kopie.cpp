#include "support/jina_kopie.h"

#include "store/paths.h"
#include "store/zamek_dat.h"

#include <QCoreApplication>
#include <QProcess>
#include <cstdio>
#include <cstring>

namespace testsupport {

namespace {
const char kPrepinac[] = "--hold-program-data";
const QByteArray kDrzi = "drzi\n";
}  // namespace

bool spustJakoJinaKopie(int argc, char **argv) {
    if (argc != 3 || std::strcmp(argv[1], kPrepinac) != 0) return false;
    cesty::setProgramFolder(QString::fromLocal8Bit(argv[2]));
    store::ZamekDat zamek;
    std::fputs(zamek.stav() == store::ZamekDat::Stav::Drzen ? kDrzi.constData() : "nedrzi\n", stdout);
    std::fflush(stdout);
    // Holds until the parent kills it or closes its input.
    while (std::getchar() != EOF) {
    }
    return true;
}

JinaKopie::JinaKopie(const QString &programFolder) : p_(std::make_unique<QProcess>()) {
    p_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p_->start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kPrepinac), programFolder});
    if (!p_->waitForStarted()) return;
    while (!p_->canReadLine() && p_->waitForReadyRead(30000)) {
    }
    drzi_ = p_->readLine() == kDrzi;
}

JinaKopie::~JinaKopie() { zabij(); }

void JinaKopie::zabij() {
    if (p_->state() == QProcess::NotRunning) return;
    p_->kill();
    p_->waitForFinished();
}

}  // namespace testsupport
