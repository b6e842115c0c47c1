// Putting a tested copy of a database file in the place of the live file so that a failure,
// or a power loss, at any moment leaves either the old or the new data usable: the restore
// of the main data, and the restore of the price list, go this road.
#pragma once

#include "platform/db.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace store {

// The files of one swap, as relative paths ("\\Data\\DataS.mdb").
struct SouboryVymeny {
    QString zivy;          // the live file
    QString novy;          // the tested copy that takes its place
    QString bezpecnostni;  // where the replaced data go
    QString odlozeny;      // an earlier safety copy, kept aside until the swap is done
    QString schema;        // the definition of a usable file (its tables and their columns)
    // The replaced data stay as the safety copy; without it they go once the new file is
    // open (the price list keeps no copy of the list it replaced).
    bool ponechatBezpecnostni = true;
};

// What of the schema's tables and columns the database lacks: "Zakazky" for a missing
// table, "Zakazky.Oznaceni" for a missing column; empty when it has all of them.
QStringList chybejiciCasti(db::Database &d, const QString &schema);

// Thrown by PrevzetiPrav. The text names what could not be given and why; `dopad` says
// what would change for whom were the new file put in place as it can be given
// ("Uživatel daemon by k obnoveným datům měl práva rw- místo r--."), "" where that is
// not known.
class ChybaPrav : public db::Error {
public:
    ChybaPrav(const db::Error &puvodni, const QString &dopad = {}) : db::Error(puvodni), dopad_(dopad) {}
    QString dopad() const { return dopad_; }

private:
    QString dopad_;
};

// Thrown by vymenSoubory after it has taken back what it did; `vraceno` is false when even
// that failed (the live file may then be missing).
class ChybaVymeny : public db::Error {
public:
    ChybaVymeny(const db::Error &puvodni, bool vraceno, bool prava = false, const QString &duvod = {},
                const QString &dopad = {})
        : db::Error(puvodni), vraceno_(vraceno), prava_(prava), duvod_(duvod), dopad_(dopad) {}
    bool vraceno() const { return vraceno_; }
    // The new file could not be given the live file's permissions; nothing was swapped.
    bool prava() const { return prava_; }
    // Why, in a line for the user, where the swap's own step failed: the permissions that
    // could not be given, a file that could not be renamed or removed. "" for any other
    // failure.
    QString duvod() const { return duvod_; }
    // With prava(): ChybaPrav::dopad.
    QString dopad() const { return dopad_; }

private:
    bool vraceno_;
    bool prava_;
    QString duvod_;
    QString dopad_;
};

// A file put in place of another takes its permission bits and its access list, and its
// owner and group where the user may set them: the folder's other users keep what they
// had, whatever the umask of the user who replaced it. What is set is read back. Bits or a
// list that cannot be set or do not hold, or an owner (but the superuser) or group that
// cannot be kept while what it may would change with it, throw ChybaPrav whose text names
// the file (`nazev`, as nazevProUzivatele gives it), whom or what, and why. Where the list
// cannot be set, the group is left what its entry in the list gave it, not the list's mask.
// A missing `puvodni` leaves `novy` as it is.
void PrevzetiPrav(const QString &puvodni, const QString &novy, const QString &nazev);
// The same for a new file of the user's own saved over another: what cannot be kept is left
// as the new file has it, and nothing throws.
void PrevzetiPravKdyzLze(const QString &puvodni, const QString &novy);

// First the new copy takes the live file's permissions (PrevzetiPrav; a failure throws
// ChybaVymeny with prava() before anything changed). Renames: the earlier safety copy steps aside, the live file becomes the safety copy, the
// new copy becomes the live file; then `otevri` opens the new data. A rename does not care
// who has the file open, and another program's connection would go on writing into the
// renamed file, whose rows would then be lost: so first the live file's exclusive lock is
// taken on a connection of the swap's own and kept until the new data are open. When
// another connection holds the file (writing, or only reading), that fails with 3356
// before anything changed and the program's own handle is still open; else `zavri` closes
// that handle and the renames follow. A failure at any step (`krok` is called before each:
// "bezpecnostni", "zivy", "novy", "otevreni") takes every rename back and throws
// ChybaVymeny. On success the aside copy is gone, and so is the replaced file when the
// swap keeps none (odstranNahrazeny).
void vymenSoubory(const SouboryVymeny &s, const std::function<void()> &zavri, const std::function<void()> &otevri,
                  const std::function<void(const QString &)> &krok = {});

// A replaced file that the swap does not keep is removed with its side files; a restore
// cut short after the renames leaves it, and start-up calls this once the live file has
// opened. A file that cannot be removed stays until the next time.
void odstranNahrazeny(const SouboryVymeny &s);

// At start, before anything opens the live file: finishes or takes back a swap that was cut
// short. Live file missing and the new copy there and usable: the swap is finished; else
// the safety copy there: it is put back. The returned text tells the user what was done
// ("" when nothing was cut short), and why the finished file could not take the replaced
// file's permissions if it could not. Leftovers of a swap that never touched the live file are
// removed silently. Throws db::Error when a file cannot be renamed or removed.
QString DokonceniPreruseneVymeny(const SouboryVymeny &s);

// Why a swap cut short could not be finished or taken back at start, from the db::Error
// that DokonceniPreruseneVymeny threw: the file and the reason.
QString textNedokonceneVymeny(const db::Error &e);

// The name of a file of the program as the user reads it: "Data/DataS.mdb".
QString nazevProUzivatele(const QString &relativePath);
// The same for a path: under the program folder relative to it, else the whole path.
QString nazevSouboruProUzivatele(const QString &path);

// A file removed, and a file renamed over any file of the target name; a failure throws
// db::Error with the number of the system's reason, and a text that names the file and
// why.
void smazSoubor(const QString &path);
void prejmenujSoubor(const QString &z, const QString &na);

}  // namespace store
