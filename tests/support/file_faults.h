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

// Takes the write bit off a file or folder for the life of the object.
class ReadOnly {
public:
    explicit ReadOnly(const QString &path);
    ~ReadOnly();
    ReadOnly(const ReadOnly &) = delete;
    ReadOnly &operator=(const ReadOnly &) = delete;

private:
    QString path_;
    unsigned mode_ = 0;
};

// Takes the read bits off a file for the life of the object.
class Unreadable {
public:
    explicit Unreadable(const QString &path);
    ~Unreadable();
    Unreadable(const Unreadable &) = delete;
    Unreadable &operator=(const Unreadable &) = delete;

private:
    QString path_;
    unsigned mode_ = 0;
};

// One fault of the real world around an operation: a read-only file or folder, a full
// disk, a file that cannot be read, or another program holding a write lock on a data file. It ends with the object.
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
