// A folder seen a second time through a bindfs (FUSE) mount, as a workshop PC sees a folder
// shared from another machine. Unmounted at the end.
#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace testsupport {

class PripojeniBindfs {
public:
    // Locks are forwarded to the folder itself; `volby` are further options of bindfs.
    PripojeniBindfs(const QString &zdroj, const QString &cil, const QStringList &volby = {});
    ~PripojeniBindfs();
    PripojeniBindfs(const PripojeniBindfs &) = delete;
    PripojeniBindfs &operator=(const PripojeniBindfs &) = delete;
    bool pripojeno() const { return pripojeno_; }
    // Why it is not mounted (for the skip).
    QString proc() const { return proc_; }
    // Unmounted lazily, as a network share drops: the path no longer reaches the folder, and
    // what is open through the share works on until it is closed.
    bool odpojZaBehu();

private:
    QString cil_;
    bool pripojeno_ = false;
    QString proc_;
};

// A folder shared in a temporary folder of its own, as "sdilena složka" there.
struct Sdilena {
    explicit Sdilena(const QString &zdroj, const QStringList &volby = {})
        : cesta(jinde.path() + QStringLiteral("/sdilena složka")), mount(zdroj, cesta, volby) {}
    QTemporaryDir jinde;
    QString cesta;
    PripojeniBindfs mount;
};

}  // namespace testsupport
