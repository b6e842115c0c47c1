// Another copy of the program on a program folder, in a process of its own: a child that
// holds the folder's data as a running program does, checking its lock file as the program
// does, until it is killed.
#pragma once

#include "store/zamek_dat.h"

#include <QString>
#include <memory>
#include <optional>

class QProcess;

namespace testsupport {

struct JakSpustit {
    std::optional<unsigned> umask;  // the umask the copy starts under
    std::optional<unsigned> uid;    // another user (the tests must run as root to use it)
};

class JinaKopie {
public:
    // Returns once the child has tried to take the folder.
    explicit JinaKopie(const QString &programFolder, const JakSpustit &jak = {});
    ~JinaKopie();  // kills the child when it still runs
    JinaKopie(const JinaKopie &) = delete;
    JinaKopie &operator=(const JinaKopie &) = delete;

    bool drziData() const { return stav_ == store::ZamekDat::Stav::Drzen; }
    // Waits (at most 20 s) until the child's check of its lock file, which it runs as the
    // program does (every 100 ms), comes to k; true when it did.
    bool dockejKontroly(store::ZamekDat::Kontrola k);
    // What the child's lock came to; nullopt when the child never said.
    std::optional<store::ZamekDat::Stav> stav() const { return stav_; }
    qint64 pid() const;
    // kill -9, then waits for the end: nothing of the child runs any more.
    void zabij();

private:
    std::unique_ptr<QProcess> p_;
    std::optional<store::ZamekDat::Stav> stav_;
};

// main() of the tests hands its arguments here first: true, once the child's work is done,
// when this process is such a child.
bool spustJakoJinaKopie(int argc, char **argv);

}  // namespace testsupport
