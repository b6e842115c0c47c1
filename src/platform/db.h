// Our stand-in for the password-protected database engine: SQLCipher files opened with
// one password, statements with bound parameters only, rows read by field name.
//
// Failures: every failure throws db::Error carrying the program's error number. Callers
// let it reach one catch per command, which reports it with store::HlaseniChybyDatabaze
// (store/chyby_databaze.h) and leaves the data as they were.
//
// A db::Error is swallowed only where a report is impossible or would hide the real one,
// and every such catch says why in a comment. The intended cases:
//   - the clean-up after a failure that is already being thrown (taking back a half-made
//     copy, detaching it): the first failure is the one the user must see;
//   - a destructor: Transaction's rollback cannot throw; when it fails the connection is
//     closed (the engine drops the transaction) and opened again, so no later change is
//     caught in a transaction that never ends; Database's close cannot fail once every
//     statement is finalised, which it does first with the statements it keeps.
#pragma once

#include <QString>
#include <QVariant>
#include <QVector>
#include <memory>
#include <stdexcept>

struct sqlite3;
struct sqlite3_stmt;

namespace db {

// Error numbers the program recognises (those the original engine reported).
enum ErrorNumber : int {
    ErrFileAccess = 75,        // broken database / file access error
    ErrWriteProtected = 3051,  // disk write-protected / read-only file
    ErrNotDatabase = 3078,     // not a valid database (or wrong password)
    ErrInUse = 3356,           // opened exclusively by another program
    ErrDiskFull = 3799,        // no space left on the disk
    ErrGeneral = 3000,         // anything else
};

class Error : public std::runtime_error {
public:
    // `text` is what the user may read: Czech, never the engine's own words. `statement` is
    // the SQL that failed with the engine's message: kept for what(), never shown to the user.
    // `engineCode` is the engine's primary result code behind the failure, 0 for one of ours.
    Error(int number, const QString &text, const QString &statement = {}, int engineCode = 0);
    int number() const { return number_; }
    QString text() const { return text_; }
    QString statement() const { return statement_; }
    int engineCode() const { return engineCode_; }

private:
    int number_;
    QString text_;
    QString statement_;
    int engineCode_;
};

// What was wrong with a database file, as far as the engine tells it: the error numbers
// join cases that the user must be told apart (a damaged file and a failing disk are both
// 75; a foreign file and one that cannot be opened both 3078).
enum class FileProblem {
    Other,         // none of these
    NotADatabase,  // no database, or encrypted with another password
    Damaged,       // a database whose pages do not read as one
    InUse,         // another connection holds its lock
    Unreadable,    // the file cannot be opened or read (permissions, the disk)
};
FileProblem fileProblem(const Error &e);

// Maps an SQLite result code (extended or primary) to the program's error number.
int errorNumberFromSqlite(int sqliteCode);
// Maps a system errno: ENOSPC/EDQUOT/EFBIG 3799, EROFS/EACCES/EPERM 3051, EBUSY/ETXTBSY 3356,
// anything else the general number.
int errorNumberFromErrno(int systemErrno);
// The number of a failure as the engine reports it: its result code; for an I/O or open
// failure the errno behind it (a full disk or a read-only file surface as either); for a
// plain error the engine's message, because a failure inside an SQL function (the copy
// of sqlcipher_export) reaches us only as its message. A file that cannot be opened is
// "not a valid database" while `opening`, and a folder that takes no journal otherwise.
int errorNumberFromEngine(int sqliteCode, int systemErrno, const QString &message, bool opening = false);
// What the user reads of an engine failure: a Czech sentence by the result code (and, for a
// plain error, by the kind of message); an unknown code still gets one.
QString engineReason(int sqliteCode, const QString &message);

using Params = QVector<QVariant>;

class Recordset;

class Database {
public:
    Database();
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;
    Database(Database &&other) noexcept;
    Database &operator=(Database &&other) noexcept;

    // Opens an existing file with the password. Throws Error (missing file: 3078 with the
    // engine's text; wrong password or not a database: 3078; locked: 3356).
    static Database open(const QString &path, const QString &password);
    // Creates a new, empty encrypted file (must not exist).
    static Database create(const QString &path, const QString &password);
    // A database in memory only, for comparing a file with a schema.
    static Database inMemory();

    bool isOpen() const { return handle_ != nullptr; }
    void close();
    QString path() const { return path_; }

    // Runs a statement with bound parameters ("?" placeholders); returns rows changed.
    //
    // exec, execEach, query and scalar keep the statements they ran prepared, by their
    // text (the last kPripravenych of them): a loop that runs one statement for every row
    // prepares it once. Write such a statement as one constant text with placeholders;
    // values pasted into the text make a new statement every time.
    int exec(const QString &sql, const Params &params = {});
    // Runs one statement once for each row of parameters (many rows into a table); returns
    // the rows changed in all. The first failing row throws; the rows before it stay unless
    // the caller's transaction rolls back.
    int execEach(const QString &sql, const QVector<Params> &rows);
    // Runs several statements without parameters (schema scripts).
    void execScript(const QString &sql);
    // Runs a query and reads every row.
    Recordset query(const QString &sql, const Params &params = {});
    // First column of the first row, or an invalid QVariant when there is no row.
    QVariant scalar(const QString &sql, const Params &params = {});

    bool tableExists(const QString &table);
    QStringList tables();
    QStringList columns(const QString &table);

    // Writes a complete copy (every table, row and the same password) into a new file,
    // which must not exist. Used for the working copy and for backups.
    void compactInto(const QString &destPath, const QString &password);

    void begin();
    void commit();
    void rollback();

    sqlite3 *handle() const { return handle_; }

    // How many statements a connection keeps prepared.
    static constexpr int kPripravenych = 64;

private:
    static Database openImpl(const QString &path, const QString &password, bool create);
    struct Pripravene;
    class Prikaz;
    [[noreturn]] void fail(int rc, const QString &context = {});

    friend class Transaction;
    // After a rollback that failed: the connection may still be inside the transaction, and
    // every later change would join it and be lost. Closing lets the engine drop the
    // transaction (a hot journal repairs the file at the next open); the file is opened
    // again at once, or the handle stays closed when that fails too.
    void restartAfterFailedRollback() noexcept;

    sqlite3 *handle_ = nullptr;
    std::unique_ptr<Pripravene> pripravene_;  // the statements kept prepared
    QString path_;
    QByteArray key_;
    bool opening_ = false;
};

// Transaction that rolls back unless committed. Inside another transaction it becomes a
// savepoint, so functions that keep their own changes whole can be called from a caller
// that keeps a larger change whole.
class Transaction {
public:
    explicit Transaction(Database &db);
    ~Transaction();
    void commit();

private:
    Database &db_;
    QString savepoint_;  // empty for an outermost transaction
    bool done_ = false;
};

// Rows of a query, read into memory; a cursor with end-of-rows test, moves and
// fields by name (case-insensitive, as the original engine did).
class Recordset {
public:
    Recordset() = default;
    Recordset(QStringList columns, QVector<QVector<QVariant>> rows);

    bool eof() const { return pos_ >= rows_.size() || pos_ < 0; }
    bool bof() const { return pos_ < 0 || rows_.isEmpty(); }
    int count() const { return rows_.size(); }
    void moveFirst() { pos_ = 0; }
    void moveNext() { ++pos_; }
    void movePrevious() { --pos_; }
    void moveLast() { pos_ = rows_.size() - 1; }
    void move(int row) { pos_ = row; }
    int position() const { return pos_; }

    QVariant value(const QString &field) const;
    QVariant value(int column) const;
    QString text(const QString &field) const { return value(field).toString(); }
    double number(const QString &field) const { return value(field).toDouble(); }
    qint64 integer(const QString &field) const { return value(field).toLongLong(); }
    bool flag(const QString &field) const;

    const QStringList &columns() const { return columns_; }
    int columnIndex(const QString &field) const;
    const QVector<QVector<QVariant>> &rows() const { return rows_; }

private:
    QStringList columns_;
    QVector<QVector<QVariant>> rows_;
    int pos_ = 0;
};

// The text collation registered on every connection: Czech order ("ch" after "h"),
// letter case ignored. Exposed for tests and for in-memory sorts that must agree.
int compareCzech(const QString &a, const QString &b);
// An order of its own (not the Czech one) in which two texts tie exactly when the
// collation calls them equal: keys of in-memory sets and maps of names that must agree
// with "= ? COLLATE CZ".
struct CzechEqualityLess {
    bool operator()(const QString &a, const QString &b) const;
};

}  // namespace db
