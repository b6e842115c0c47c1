#include "platform/db.h"

#include <sqlcipher/sqlite3.h>

#include <QCollator>
#include <QHash>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <list>

namespace db {

Error::Error(int number, const QString &text, const QString &statement, int engineCode)
    : std::runtime_error((statement.isEmpty() ? text : text + QStringLiteral(" (") + statement + QLatin1Char(')'))
                             .toStdString()),
      number_(number), text_(text), statement_(statement), engineCode_(engineCode) {}

FileProblem fileProblem(const Error &e) {
    switch (e.engineCode()) {
    case SQLITE_NOTADB:
        return FileProblem::NotADatabase;
    case SQLITE_CORRUPT:
        return FileProblem::Damaged;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return FileProblem::InUse;
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR:
    case SQLITE_PERM:
        // A full disk is a reason of its own, known by its number.
        return e.number() == ErrDiskFull ? FileProblem::Other : FileProblem::Unreadable;
    default:
        return FileProblem::Other;
    }
}

int errorNumberFromSqlite(int sqliteCode) {
    switch (sqliteCode & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return ErrInUse;
    case SQLITE_READONLY:
    case SQLITE_PERM:
        return ErrWriteProtected;
    case SQLITE_FULL:
        return ErrDiskFull;
    case SQLITE_NOTADB:
    case SQLITE_CANTOPEN:
        return ErrNotDatabase;
    case SQLITE_CORRUPT:
    case SQLITE_IOERR:
        return ErrFileAccess;
    default:
        return ErrGeneral;
    }
}

int errorNumberFromErrno(int e) {
    switch (e) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:  // the file may grow no further (a size limit of the disk or the user's)
        return ErrDiskFull;
    case EROFS:
    case EACCES:
    case EPERM:
        return ErrWriteProtected;
    case EBUSY:
    case ETXTBSY:
        return ErrInUse;
    default:
        return ErrGeneral;
    }
}

namespace {
// The primary result code; a plain error carrying the message of another code is that code.
int primaryCode(int sqliteCode, const QString &message) {
    int primary = sqliteCode & 0xff;
    if (primary == SQLITE_ERROR) {
        for (int code : {SQLITE_FULL, SQLITE_BUSY, SQLITE_LOCKED, SQLITE_READONLY, SQLITE_PERM, SQLITE_IOERR,
                         SQLITE_CANTOPEN, SQLITE_CORRUPT, SQLITE_NOTADB})
            if (message == QString::fromUtf8(sqlite3_errstr(code))) primary = code;
    }
    return primary;
}
}  // namespace

QString engineReason(int sqliteCode, const QString &message) {
    switch (primaryCode(sqliteCode, message)) {
    case SQLITE_ERROR: {
        // What is missing is named: the names are the database's, not English.
        static const QRegularExpression tabulka(QStringLiteral("^no such table: (\\S+)$"));
        static const QRegularExpression sloupec(QStringLiteral("^no such column: (\\S+)$"));
        static const QRegularExpression sloupecTabulky(QStringLiteral("^table (\\S+) has no column named (\\S+)$"));
        if (const auto m = tabulka.match(message); m.hasMatch())
            return QStringLiteral("V databázi chybí tabulka %1.").arg(m.captured(1));
        if (const auto m = sloupec.match(message); m.hasMatch())
            return QStringLiteral("V databázi chybí sloupec %1.").arg(m.captured(1));
        if (const auto m = sloupecTabulky.match(message); m.hasMatch())
            return QStringLiteral("V tabulce %1 chybí sloupec %2.").arg(m.captured(1), m.captured(2));
        return QStringLiteral("Databáze příkaz programu odmítla.");
    }
    case SQLITE_PERM:
    case SQLITE_AUTH: return QStringLiteral("Program nemá k souboru databáze přístup.");
    case SQLITE_ABORT:
    case SQLITE_INTERRUPT: return QStringLiteral("Práce s databází byla přerušena.");
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return QStringLiteral("Databázi právě používá jiný program.");
    case SQLITE_NOMEM: return QStringLiteral("Pro práci s databází není dost paměti.");
    case SQLITE_READONLY: return QStringLiteral("Do souboru databáze nelze zapisovat.");
    case SQLITE_IOERR: return QStringLiteral("Soubor databáze nelze přečíst nebo zapsat na disk.");
    case SQLITE_CORRUPT: return QStringLiteral("Soubor databáze je poškozený.");
    case SQLITE_FULL: return QStringLiteral("Na disku není dost místa.");
    case SQLITE_CANTOPEN: return QStringLiteral("Soubor databáze nelze otevřít.");
    case SQLITE_PROTOCOL: return QStringLiteral("Soubor databáze nelze zamknout.");
    case SQLITE_SCHEMA: return QStringLiteral("Tabulky databáze se během práce změnily.");
    case SQLITE_TOOBIG: return QStringLiteral("Údaj je pro databázi příliš velký.");
    case SQLITE_CONSTRAINT:
        return QStringLiteral("Záznam odporuje pravidlům databáze (stejný záznam v ní už je, nebo chybí povinný údaj).");
    case SQLITE_MISMATCH: return QStringLiteral("Údaj nemá typ, který databáze pro něj čeká.");
    case SQLITE_NOLFS: return QStringLiteral("Soubor databáze je pro tento systém příliš velký.");
    case SQLITE_NOTADB: return QStringLiteral("Soubor není databází programu, nebo má jiné heslo.");
    default: return QStringLiteral("Databázová knihovna ohlásila chybu %1.").arg(sqliteCode);
    }
}

int errorNumberFromEngine(int sqliteCode, int systemErrno, const QString &message, bool opening) {
    const int primary = primaryCode(sqliteCode, message);
    // The engine keeps the errno of its last I/O or open failure only: elsewhere it is stale.
    if (primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN) {
        const int n = errorNumberFromErrno(systemErrno);
        if (n == ErrDiskFull || n == ErrWriteProtected) return n;
        if (primary == SQLITE_CANTOPEN && !opening) return ErrWriteProtected;
    }
    return errorNumberFromSqlite(primary);
}

namespace {

// Texts the collation calls equal: those that differ in letter case only. An order
// whose ties are exactly those texts, so in-memory sets agree with the queries.
int equalityOrder(const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive); }

}  // namespace

bool CzechEqualityLess::operator()(const QString &a, const QString &b) const { return equalityOrder(a, b) < 0; }

int compareCzech(const QString &a, const QString &b) {
    static const QCollator collator = [] {
        QCollator c(QLocale(QLocale::Czech, QLocale::CzechRepublic));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        c.setNumericMode(false);
        return c;
    }();
    if (equalityOrder(a, b) == 0) return 0;
    const int r = collator.compare(a, b);
    if (r != 0) return r;
    // The collator can call two different texts equal (ignorable characters);
    // keep the order total so indexes stay consistent.
    return a.toCaseFolded() < b.toCaseFolded() ? -1 : 1;
}

namespace {

int czechCollation(void *, int lenA, const void *a, int lenB, const void *b) {
    const QString sa = QString::fromUtf8(static_cast<const char *>(a), lenA);
    const QString sb = QString::fromUtf8(static_cast<const char *>(b), lenB);
    return compareCzech(sa, sb);
}

QString sqliteText(sqlite3 *h, int rc) {
    const char *msg = h ? sqlite3_errmsg(h) : sqlite3_errstr(rc);
    return QString::fromUtf8(msg ? msg : sqlite3_errstr(rc));
}

// The engine's own words stay with the statement, for what() and a developer's eyes only.
QString withEngineText(const QString &statement, const QString &engine) {
    return statement.isEmpty() ? engine : engine + QStringLiteral(": ") + statement;
}

void registerFunctions(sqlite3 *h) {
    sqlite3_create_collation_v2(h, "CZ", SQLITE_UTF8, nullptr, czechCollation, nullptr);
}

}  // namespace

// The statements of a connection kept prepared, most recently used first. A statement is
// lent to one run at a time; a run that finds its statement lent (a run inside a run)
// prepares one of its own.
struct Database::Pripravene {
    struct Polozka {
        QString sql;
        sqlite3_stmt *st = nullptr;
        bool pujceno = false;
    };
    std::list<Polozka> poradi;
    QHash<QString, std::list<Polozka>::iterator> podleTextu;

    ~Pripravene() {
        for (Polozka &p : poradi) sqlite3_finalize(p.st);
    }
};

Database::Database() = default;
Database::~Database() { close(); }

Database::Database(Database &&other) noexcept
    : handle_(other.handle_), pripravene_(std::move(other.pripravene_)), path_(other.path_), key_(other.key_) {
    other.handle_ = nullptr;
}

Database &Database::operator=(Database &&other) noexcept {
    if (this != &other) {
        close();
        handle_ = other.handle_;
        pripravene_ = std::move(other.pripravene_);
        path_ = other.path_;
        key_ = other.key_;
        other.handle_ = nullptr;
    }
    return *this;
}

void Database::close() {
    // The kept statements go first, so the close succeeds; should one be left, the engine
    // closes the file when that statement ends.
    pripravene_.reset();
    if (!handle_) return;
    if (sqlite3_close(handle_) != SQLITE_OK) sqlite3_close_v2(handle_);
    handle_ = nullptr;
}

void Database::restartAfterFailedRollback() noexcept {
    if (!handle_ || sqlite3_get_autocommit(handle_)) return;  // the engine ended it already
    close();
    try {
        *this = openImpl(path_, QString::fromUtf8(key_), false);
    } catch (const Error &) {
        // Left closed: the next use reports "not open" through the caller's error path.
    }
}

Database Database::openImpl(const QString &path, const QString &password, bool create) {
    const QByteArray file = QFile::encodeName(path);
    if (!create && !QFileInfo::exists(path))
        throw Error(ErrNotDatabase, QStringLiteral("Soubor '%1' nebyl nalezen.").arg(path));
    if (create && QFileInfo::exists(path))
        throw Error(ErrGeneral, QStringLiteral("Soubor '%1' již existuje.").arg(path));
    Database d;
    d.path_ = path;
    d.opening_ = true;
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    int rc = sqlite3_open_v2(file.constData(), &d.handle_, flags, nullptr);
    if (rc != SQLITE_OK) d.fail(rc);
    const QByteArray key = password.toUtf8();
    rc = sqlite3_key(d.handle_, key.constData(), key.size());
    if (rc != SQLITE_OK) d.fail(rc);
    // A plain SQLite library would accept the key silently and write clear text.
    if (!d.scalar(QStringLiteral("PRAGMA cipher_version")).isValid())
        throw Error(ErrGeneral, QStringLiteral("Databázová knihovna nepodporuje šifrování."));
    // Reading the schema proves the password (a wrong one gives "not a database"). The
    // engine's text alone: the statement is ours, not the user's concern.
    sqlite3_stmt *st = nullptr;
    rc = sqlite3_prepare_v2(d.handle_, "SELECT count(*) FROM sqlite_master", -1, &st, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(st);
    sqlite3_finalize(st);
    if (rc != SQLITE_ROW) d.fail(rc);
    sqlite3_busy_timeout(d.handle_, 200);
    registerFunctions(d.handle_);
    d.opening_ = false;
    d.key_ = key;
    return d;
}

Database Database::open(const QString &path, const QString &password) {
    return openImpl(path, password, false);
}

Database Database::create(const QString &path, const QString &password) {
    return openImpl(path, password, true);
}

Database Database::inMemory() {
    Database d;
    d.path_ = QStringLiteral(":memory:");
    const int rc = sqlite3_open_v2(":memory:", &d.handle_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) d.fail(rc);
    registerFunctions(d.handle_);
    return d;
}

void Database::fail(int rc, const QString &context) {
    const QString engine = sqliteText(handle_, rc);
    throw Error(errorNumberFromEngine(rc, handle_ ? sqlite3_system_errno(handle_) : 0, engine, opening_),
                engineReason(rc, engine), withEngineText(context, engine), primaryCode(rc, engine));
}

static int bindValue(sqlite3_stmt *st, int index, const QVariant &v) {
    if (!v.isValid() || v.isNull()) return sqlite3_bind_null(st, index);
    const auto text = [&](const QByteArray &t) {
        return sqlite3_bind_text64(st, index, t.constData(), sqlite3_uint64(t.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
    };
    switch (v.typeId()) {
    case QMetaType::Bool:
        return sqlite3_bind_int(st, index, v.toBool() ? 1 : 0);
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::Short:
        return sqlite3_bind_int64(st, index, v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(st, index, v.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        return sqlite3_bind_blob64(st, index, b.constData(), sqlite3_uint64(b.size()), SQLITE_TRANSIENT);
    }
    case QMetaType::QDateTime:
        return text(v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8());
    default:
        return text(v.toString().toUtf8());
    }
}

static QVariant columnValue(sqlite3_stmt *st, int c) {
    switch (sqlite3_column_type(st, c)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(st, c)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(st, c));
    case SQLITE_TEXT:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, c)),
                                          sqlite3_column_bytes(st, c)));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char *>(sqlite3_column_blob(st, c)),
                                   sqlite3_column_bytes(st, c)));
    default:
        return QVariant();
    }
}

// A statement lent for one run, its values bound. Given back reset and without its values
// (a password bound to it is not kept); one whose run failed is finalised.
class Database::Prikaz {
public:
    Prikaz(Database &d, const QString &sql, const Params &params) : d_(d), sql_(sql) {
        if (!d.handle_) throw Error(ErrGeneral, QStringLiteral("Databáze není otevřena."));
        if (!d.pripravene_) d.pripravene_ = std::make_unique<Pripravene>();
        Pripravene &p = *d.pripravene_;
        auto it = p.podleTextu.find(sql);
        if (it != p.podleTextu.end() && !(*it)->pujceno) {
            polozka_ = *it;
            drzen_ = true;
            p.poradi.splice(p.poradi.begin(), p.poradi, polozka_);
            st_ = polozka_->st;
        } else {
            const QByteArray q = sql.toUtf8();
            int rc = sqlite3_prepare_v2(d.handle_, q.constData(), int(q.size()), &st_, nullptr);
            if (rc != SQLITE_OK) {
                sqlite3_finalize(st_);
                d.fail(rc, sql);
            }
            if (it == p.podleTextu.end()) {
                p.poradi.push_front({sql, st_, true});
                polozka_ = p.poradi.begin();
                drzen_ = true;
                p.podleTextu.insert(sql, polozka_);
                odeberNejstarsi(p);
            }
        }
        if (drzen_) polozka_->pujceno = true;
        for (int i = 0; i < params.size(); ++i) {
            const int rc = bindValue(st_, i + 1, params[i]);
            if (rc != SQLITE_OK) selhal(rc);
        }
    }
    ~Prikaz() {
        if (!st_) return;
        if (!drzen_) {
            sqlite3_finalize(st_);
            return;
        }
        sqlite3_reset(st_);
        sqlite3_clear_bindings(st_);
        polozka_->pujceno = false;
    }
    Prikaz(const Prikaz &) = delete;
    Prikaz &operator=(const Prikaz &) = delete;

    sqlite3_stmt *st() const { return st_; }

    // Throws the failure of the run; the statement is finalised first (the connection
    // keeps the engine's message for the report).
    [[noreturn]] void selhal(int rc) {
        if (drzen_) {
            d_.pripravene_->podleTextu.remove(sql_);
            d_.pripravene_->poradi.erase(polozka_);
            drzen_ = false;
        }
        sqlite3_finalize(st_);
        st_ = nullptr;
        d_.fail(rc, sql_);
    }

private:
    static void odeberNejstarsi(Pripravene &p) {
        for (auto it = p.poradi.end(); p.poradi.size() > std::size_t(kPripravenych) && it != p.poradi.begin();) {
            --it;
            if (it->pujceno) continue;
            p.podleTextu.remove(it->sql);
            sqlite3_finalize(it->st);
            it = p.poradi.erase(it);
        }
    }

    Database &d_;
    const QString &sql_;
    sqlite3_stmt *st_ = nullptr;
    std::list<Pripravene::Polozka>::iterator polozka_;
    bool drzen_ = false;  // the statement is one of those kept (polozka_)
};

int Database::exec(const QString &sql, const Params &params) {
    Prikaz p(*this, sql, params);
    int rc;
    while ((rc = sqlite3_step(p.st())) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) p.selhal(rc);
    return sqlite3_changes(handle_);
}

int Database::execEach(const QString &sql, const QVector<Params> &rows) {
    int changed = 0;
    for (const Params &params : rows) changed += exec(sql, params);
    return changed;
}

void Database::execScript(const QString &sql) {
    if (!handle_) throw Error(ErrGeneral, QStringLiteral("Databáze není otevřena."));
    char *err = nullptr;
    const int rc = sqlite3_exec(handle_, sql.toUtf8().constData(), nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        const QString text = QString::fromUtf8(err ? err : sqlite3_errstr(rc));
        sqlite3_free(err);
        throw Error(errorNumberFromEngine(rc, sqlite3_system_errno(handle_), text), engineReason(rc, text),
                    withEngineText({}, text), primaryCode(rc, text));
    }
}

Recordset Database::query(const QString &sql, const Params &params) {
    Prikaz p(*this, sql, params);
    sqlite3_stmt *st = p.st();
    // The columns once the first step has run: a kept statement is prepared again there
    // when the tables have changed since ("SELECT *" after a new column).
    int rc = sqlite3_step(st);
    QStringList columns;
    const int n = sqlite3_column_count(st);
    for (int c = 0; c < n; ++c) columns << QString::fromUtf8(sqlite3_column_name(st, c));
    QVector<QVector<QVariant>> rows;
    for (; rc == SQLITE_ROW; rc = sqlite3_step(st)) {
        QVector<QVariant> row(n);
        for (int c = 0; c < n; ++c) row[c] = columnValue(st, c);
        rows.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE) p.selhal(rc);
    return Recordset(columns, std::move(rows));
}

QVariant Database::scalar(const QString &sql, const Params &params) {
    Prikaz p(*this, sql, params);
    QVariant out;
    const int rc = sqlite3_step(p.st());
    if (rc == SQLITE_ROW) out = columnValue(p.st(), 0);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) p.selhal(rc);
    if (rc == SQLITE_ROW && !out.isValid()) out = QVariant(QString());  // a NULL value still is a row
    return out;
}

bool Database::tableExists(const QString &table) {
    return scalar(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND lower(name)=lower(?)"),
                  {table})
        .isValid();
}

QStringList Database::tables() {
    QStringList out;
    Recordset rs = query(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' ORDER BY name"));
    for (; !rs.eof(); rs.moveNext()) out << rs.text(QStringLiteral("name"));
    return out;
}

QStringList Database::columns(const QString &table) {
    QStringList out;
    QString quoted = table;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    Recordset rs = query(QStringLiteral("PRAGMA table_info(\"%1\")").arg(quoted));
    for (; !rs.eof(); rs.moveNext()) out << rs.text(QStringLiteral("name"));
    return out;
}

void Database::compactInto(const QString &destPath, const QString &password) {
    if (QFileInfo::exists(destPath))
        throw Error(ErrGeneral, QStringLiteral("Soubor '%1' již existuje.").arg(destPath));
    // A journal without its file is left from a copy that was killed: the engine would take
    // it for the new file's own and play it back into it.
    for (const char *side : {"-journal", "-wal", "-shm"}) QFile::remove(destPath + QLatin1String(side));
    // ATTACH cannot create a file on a connection opened without the create flag, so the
    // destination starts as an empty file (an empty file is an empty database).
    const int fd = ::open(QFile::encodeName(destPath).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        const int e = errno;
        const int number = errorNumberFromErrno(e);
        throw Error(number == ErrGeneral ? ErrWriteProtected : number,
                    QStringLiteral("Soubor '%1' nelze vytvořit.").arg(destPath), QString::fromLocal8Bit(std::strerror(e)));
    }
    ::close(fd);
    try {
        exec(QStringLiteral("ATTACH DATABASE ? AS kopie KEY ?"), {destPath, password});
    } catch (const Error &) {
        QFile::remove(destPath);
        throw;
    }
    try {
        scalar(QStringLiteral("SELECT sqlcipher_export('kopie')"));
        exec(QStringLiteral("DETACH DATABASE kopie"));
    } catch (const Error &) {
        try {
            exec(QStringLiteral("DETACH DATABASE kopie"));
        } catch (const Error &) {
            // The copy's own failure is the one to report; the half-made file goes below.
        }
        QFile::remove(destPath);
        throw;
    }
}

void Database::begin() { exec(QStringLiteral("BEGIN IMMEDIATE")); }
void Database::commit() { exec(QStringLiteral("COMMIT")); }
void Database::rollback() {
    if (handle_ && !sqlite3_get_autocommit(handle_)) exec(QStringLiteral("ROLLBACK"));
}

Transaction::Transaction(Database &db) : db_(db) {
    if (db_.handle() && !sqlite3_get_autocommit(db_.handle())) {
        static quint64 next = 0;
        savepoint_ = QStringLiteral("sp%1").arg(++next);
        db_.exec(QStringLiteral("SAVEPOINT ") + savepoint_);
    } else {
        db_.begin();
    }
}

Transaction::~Transaction() {
    if (done_) return;
    try {
        if (savepoint_.isEmpty()) {
            db_.rollback();
        } else {
            db_.exec(QStringLiteral("ROLLBACK TO ") + savepoint_);
            db_.exec(QStringLiteral("RELEASE ") + savepoint_);
        }
    } catch (const Error &) {
        // A destructor cannot report; the failure that unwinds through here (or the commit
        // of an outer transaction, which finds none) is what the user is told.
        db_.restartAfterFailedRollback();
    }
}

void Transaction::commit() {
    if (savepoint_.isEmpty()) db_.commit();
    else db_.exec(QStringLiteral("RELEASE ") + savepoint_);
    done_ = true;
}

Recordset::Recordset(QStringList columns, QVector<QVector<QVariant>> rows)
    : columns_(std::move(columns)), rows_(std::move(rows)) {}

int Recordset::columnIndex(const QString &field) const {
    for (int i = 0; i < columns_.size(); ++i)
        if (columns_[i].compare(field, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QVariant Recordset::value(const QString &field) const {
    const int c = columnIndex(field);
    if (c < 0) throw Error(ErrGeneral, QStringLiteral("Položka '%1' nebyla v této kolekci nalezena.").arg(field));
    return value(c);
}

QVariant Recordset::value(int column) const {
    if (eof()) throw Error(ErrGeneral, QStringLiteral("Neexistuje žádný aktuální záznam."));
    return rows_[pos_].value(column);
}

bool Recordset::flag(const QString &field) const {
    const QVariant v = value(field);
    if (v.typeId() == QMetaType::QString) {
        const QString t = v.toString().trimmed();
        return t.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0 || t.toDouble() != 0;
    }
    return v.toLongLong() != 0 || v.toDouble() != 0;
}

}  // namespace db
