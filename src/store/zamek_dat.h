// One running program on one data folder. A second copy on the same folder would remake the
// working copy under the first one and save and book over its work, and Linux lets it delete
// files that the first one holds open; so the running program holds the folder.
#pragma once

#include <QString>

namespace store {

// Two locks, each for what the other cannot do. The data folder's own lock: no file saved,
// renamed or deleted there can free it, a file of any name or kind there cannot block it,
// and every user who may read the folder takes it, whatever the umask of the user who
// started first. But a folder's lock stays on the machine and the mount it was taken
// through: NFS and SMB clients do not send it to the server and FUSE does not forward it.
// So the program also locks the file Data/Vardek.lock, whose lock those carry.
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

private:
    int slozka_ = -1;
    int soubor_ = -1;
    Stav stav_ = Stav::BezZamku;
};

// The refusal of a start on data that another running copy holds.
QString textDataPouzivaJinaKopie();

}  // namespace store
