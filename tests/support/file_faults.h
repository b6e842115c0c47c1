// The file layer under every database connection of the tests. It passes everything to
// the system's layer until a test sets a fault, so the program meets real engine errors:
//   - permission bits count as they do for a user who is not root (the tests may run as
//     root): a file without the read bit does not open, a file without the write bit
//     opens read-only, and no file can be made in a folder without it;
//   - a full disk: under a folder, writes that make files grow get as many bytes as are
//     left and then fail as the system does when the disk is full.
#pragma once

#include "platform/db.h"

#include <QString>
#include <optional>

namespace testsupport {

// Makes the layer the default of the engine (once; test_main calls it).
void installFileLayer();

// A full disk under `folder` for the life of the object (only one at a time).
class FullDisk {
public:
    explicit FullDisk(const QString &folder, qint64 bytesLeft = 0);
    ~FullDisk();
    FullDisk(const FullDisk &) = delete;
    FullDisk &operator=(const FullDisk &) = delete;
};

// Takes permission bits off a file or folder for the life of the object.
class WithoutBits {
public:
    WithoutBits(const QString &path, unsigned bits);
    ~WithoutBits();
    WithoutBits(const WithoutBits &) = delete;
    WithoutBits &operator=(const WithoutBits &) = delete;

private:
    QString path_;
    unsigned mode_ = 0;
};

// Without the write bits: a file opens read-only, a folder takes no new file.
class ReadOnly : public WithoutBits {
public:
    explicit ReadOnly(const QString &path);
};

// Without the read bits: the file does not open.
class Unreadable : public WithoutBits {
public:
    explicit Unreadable(const QString &path);
};

// One fault of the real world around an operation: a read-only file or folder, a full
// disk, a file that cannot be read, or another program holding a write lock on a data
// file. It ends with the object.
struct Fault {
    std::optional<ReadOnly> readOnly;
    std::optional<FullDisk> fullDisk;
    std::optional<Unreadable> unreadable;
    std::optional<db::Database> otherProgram;
    // A second connection takes the exclusive lock, as a second copy of the program does
    // in the middle of its write.
    void holdWriteLock(const QString &file, const QString &password);
};

}  // namespace testsupport
