// One running program on one data folder. A second copy on the same folder would remake the
// working copy under the first one and save and book over its work, and Linux lets it delete
// files that the first one holds open; so the running program holds the folder.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <sys/types.h>

class QTimer;

namespace store {

// Two locks, each for what the other cannot do. The data folder's own lock: no file saved,
// renamed or deleted there can free it, a file of any name or kind there cannot block it,
// and every user who may read the folder takes it, whatever the umask of the user who
// started first. But a folder's lock stays on the machine and the mount it was taken
// through: NFS and SMB clients do not send it to the server and FUSE does not forward it.
// So the program also locks the file Data/Vardek.lock, whose lock those carry; and as that
// file can be deleted or replaced under the running program, it is checked (zkontroluj)
// and locked again.
class ZamekDat {
public:
    enum class Stav {
        Drzen,        // this program holds the folder
        JinyProgram,  // another running copy holds it
        BezZamku,     // no lock to be had (a folder that cannot be opened, a file system
                      // without locks): the program runs without one, as it always did
    };
    // Tries once; never waits for the holder. Freed by the system whenever the process ends,
    // killed or not, so no stale lock ever stops a start.
    ZamekDat();
    ~ZamekDat();
    ZamekDat(const ZamekDat &) = delete;
    ZamekDat &operator=(const ZamekDat &) = delete;

    Stav stav() const { return stav_; }

    enum class Kontrola {
        BezZmeny,     // the lock file is the one locked
        Obnoven,      // it was deleted or replaced, and the new one is locked now
        JinyProgram,  // it was replaced, and another running copy holds the new one
        BezZamku,     // it was replaced by nothing that can be locked (yet)
    };
    // Whether Data/Vardek.lock is still the file this program locked; one deleted, renamed
    // over or saved over is made and locked again by the rules of the start. The file locked
    // before stays locked until the new one is held.
    Kontrola zkontroluj();

private:
    int slozka_ = -1;
    int soubor_ = -1;
    dev_t zarizeni_ = 0;  // of the file locked
    ino_t uzel_ = 0;
    Stav stav_ = Stav::BezZamku;
};

// Checks the lock file of a running program every interval, whatever dialog is open meanwhile.
class HlidaniZamku : public QObject {
public:
    // `poKontrole` hears every check; `poPrevzeti` once each time another copy takes the data
    // from this one, after the check has returned, so that a box it shows holds no check up.
    HlidaniZamku(ZamekDat &zamek, int intervalMs, std::function<void(ZamekDat::Kontrola)> poKontrole,
                 std::function<void()> poPrevzeti = {});

private:
    ZamekDat &zamek_;
    QTimer *casovac_;
    bool prevzato_ = false;  // told of the takeover, not held again since
};

// How often the running program checks its lock file.
inline constexpr int kIntervalKontrolyZamku = 1000;

// The lock file, beside the databases.
inline const QString kZamekDat = QStringLiteral("\\Data\\Vardek.lock");

// The refusal of a start on data that another running copy holds.
QString textDataPouzivaJinaKopie();
// What the user is told when another copy has taken the data while this one runs.
QString textDataPrevzalJinyProgram();

}  // namespace store
