#include "support/jina_kopie.h"

#include "store/paths.h"

#include <QCoreApplication>
#include <QProcess>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace testsupport {

namespace {
const char kPrepinac[] = "--hold-program-data";
const char *const kStavy[] = {"drzi\n", "jina\n", "bez\n"};

const char *textStavu(store::ZamekDat::Stav s) {
    switch (s) {
    case store::ZamekDat::Stav::Drzen: return kStavy[0];
    case store::ZamekDat::Stav::JinyProgram: return kStavy[1];
    case store::ZamekDat::Stav::BezZamku: break;
    }
    return kStavy[2];
}
}  // namespace

// argv: --hold-program-data <folder> <umask or -> <uid or ->
bool spustJakoJinaKopie(int argc, char **argv) {
    if (argc != 5 || std::strcmp(argv[1], kPrepinac) != 0) return false;
    if (std::strcmp(argv[3], "-") != 0) ::umask(static_cast<mode_t>(std::strtoul(argv[3], nullptr, 8)));
    if (std::strcmp(argv[4], "-") != 0) {
        const auto uid = static_cast<uid_t>(std::strtoul(argv[4], nullptr, 10));
        if (::setgid(uid) != 0 || ::setuid(uid) != 0) {
            std::fputs("setuid\n", stdout);
            std::fflush(stdout);
            return true;
        }
    }
    cesty::setProgramFolder(QString::fromLocal8Bit(argv[2]));
    store::ZamekDat zamek;
    std::fputs(textStavu(zamek.stav()), stdout);
    std::fflush(stdout);
    // Holds until the parent kills it or closes its input.
    while (std::getchar() != EOF) {
    }
    return true;
}

JinaKopie::JinaKopie(const QString &programFolder, const JakSpustit &jak) : p_(std::make_unique<QProcess>()) {
    p_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p_->start(QCoreApplication::applicationFilePath(),
              {QString::fromLatin1(kPrepinac), programFolder,
               jak.umask ? QString::number(*jak.umask, 8) : QStringLiteral("-"),
               jak.uid ? QString::number(*jak.uid) : QStringLiteral("-")});
    if (!p_->waitForStarted()) return;
    while (!p_->canReadLine() && p_->waitForReadyRead(30000)) {
    }
    const QByteArray radek = p_->readLine();
    if (radek == kStavy[0]) stav_ = store::ZamekDat::Stav::Drzen;
    if (radek == kStavy[1]) stav_ = store::ZamekDat::Stav::JinyProgram;
    if (radek == kStavy[2]) stav_ = store::ZamekDat::Stav::BezZamku;
}

JinaKopie::~JinaKopie() { zabij(); }

void JinaKopie::zabij() {
    if (p_->state() == QProcess::NotRunning) return;
    p_->kill();
    p_->waitForFinished();
}

}  // namespace testsupport
