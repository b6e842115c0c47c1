/*
 * Starts another copy of the test program as a child process that takes a program folder's data
 * lock and reports over its standard output. JinaKopie launches the test executable with
 * kPrepinac, the folder, an octal umask and a uid (or "-"), then reads one line for the lock
 * state. spustJakoJinaKopie, running in that child, sets umask and user, takes ZamekDat and prints
 * one kStavy line. Unless refused, the child then prints each new HlidaniZamku result, which
 * dockejKontroly scans for, until its input closes or zabij kills it.
 */
#include "support/jina_kopie.h"

#include "store/paths.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSocketNotifier>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace testsupport {

namespace {
const char kPrepinac[] = "--hold-program-data";
// Each ends in a newline so it equals the whole line the constructor reads with readLine().
const char *const kStavy[] = {"drzi\n", "jina\n", "bez\n"};

// BezZamku, and any value the switch does not name, falls to the last text.
const char *textStavu(store::ZamekDat::Stav s) {
    switch (s) {
    case store::ZamekDat::Stav::Drzen: return kStavy[0];
    case store::ZamekDat::Stav::JinyProgram: return kStavy[1];
    case store::ZamekDat::Stav::BezZamku: break;
    }
    return kStavy[2];
}
const char *textKontroly(store::ZamekDat::Kontrola k) {
    switch (k) {
    case store::ZamekDat::Kontrola::BezZmeny: return "kontrola beze zmeny\n";
    case store::ZamekDat::Kontrola::Obnoven: return "kontrola obnoven\n";
    case store::ZamekDat::Kontrola::JinyProgram: return "kontrola jina\n";
    case store::ZamekDat::Kontrola::BezZamku: break;
    }
    return "kontrola bez\n";
}
}  // namespace

// argv: --hold-program-data <folder> <umask or -> <uid or ->
bool spustJakoJinaKopie(int argc, char **argv) {
    if (argc != 5 || std::strcmp(argv[1], kPrepinac) != 0) return false;
    // Parsed as octal, matching QString::number(..., 8) in the constructor: umask 022 travels as
    // "22".
    if (std::strcmp(argv[3], "-") != 0) ::umask(static_cast<mode_t>(std::strtoul(argv[3], nullptr, 8)));
    if (std::strcmp(argv[4], "-") != 0) {
        const auto uid = static_cast<uid_t>(std::strtoul(argv[4], nullptr, 10));
        // Groups are dropped while still root, and the gid is set before the uid, since a process
        // no longer root cannot change its gid. On failure, "setuid" matches no kStavy text, so
        // the parent's stav() stays nullopt.
        if (::setgroups(0, nullptr) != 0 || ::setgid(uid) != 0 || ::setuid(uid) != 0) {
            std::fputs("setuid\n", stdout);
            std::fflush(stdout);
            return true;
        }
    }
    cesty::setProgramFolder(QString::fromLocal8Bit(argv[2]));
    store::ZamekDat zamek;
    std::fputs(textStavu(zamek.stav()), stdout);
    std::fflush(stdout);
    // Holds until the parent kills it or closes its input; a refused copy only waits.
    if (zamek.stav() == store::ZamekDat::Stav::JinyProgram) {
        while (std::getchar() != EOF) {
        }
        return true;
    }
    int n = 1;
    QCoreApplication app(n, argv);
    std::optional<store::ZamekDat::Kontrola> posledni;
    // The reset on BezZmeny lets a result repeat after a quiet check: Obnoven, Obnoven prints
    // once; Obnoven, BezZmeny, Obnoven prints twice.
    store::HlidaniZamku hlidani(zamek, 100, [&posledni](store::ZamekDat::Kontrola k) {
        if (k == store::ZamekDat::Kontrola::BezZmeny) posledni.reset();
        if (k == posledni || k == store::ZamekDat::Kontrola::BezZmeny) return;
        posledni = k;
        std::fputs(textKontroly(k), stdout);
        std::fflush(stdout);
    });
    QSocketNotifier vstup(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&vstup, &QSocketNotifier::activated, &app, [&app] {
        char b[256];
        if (::read(STDIN_FILENO, b, sizeof b) <= 0) app.quit();
    });
    app.exec();
    return true;
}

JinaKopie::JinaKopie(const QString &programFolder, const JakSpustit &jak) : p_(std::make_unique<QProcess>()) {
    p_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p_->start(QCoreApplication::applicationFilePath(),
              {QString::fromLatin1(kPrepinac), programFolder,
               jak.umask ? QString::number(*jak.umask, 8) : QStringLiteral("-"),
               jak.uid ? QString::number(*jak.uid) : QStringLiteral("-")});
    if (!p_->waitForStarted()) return;
    // Waits for a whole line, giving up after 30 s without data; if none comes, readLine() returns
    // nothing and stav_ stays nullopt.
    while (!p_->canReadLine() && p_->waitForReadyRead(30000)) {
    }
    const QByteArray radek = p_->readLine();
    if (radek == kStavy[0]) stav_ = store::ZamekDat::Stav::Drzen;
    if (radek == kStavy[1]) stav_ = store::ZamekDat::Stav::JinyProgram;
    if (radek == kStavy[2]) stav_ = store::ZamekDat::Stav::BezZamku;
}

JinaKopie::~JinaKopie() { zabij(); }

bool JinaKopie::dockejKontroly(store::ZamekDat::Kontrola k) {
    const QByteArray hledany = textKontroly(k);
    QElapsedTimer cas;
    cas.start();
    while (cas.elapsed() < 20000) {
        // Other lines are consumed and dropped; buffered lines are read before the NotRunning
        // check, so a last line from an exited child still counts.
        while (p_->canReadLine())
            if (p_->readLine() == hledany) return true;
        if (p_->state() == QProcess::NotRunning) return false;
        p_->waitForReadyRead(200);
    }
    return false;
}

qint64 JinaKopie::pid() const { return p_->processId(); }

void JinaKopie::zabij() {
    if (p_->state() == QProcess::NotRunning) return;
    p_->kill();
    p_->waitForFinished();
}

}  // namespace testsupport
