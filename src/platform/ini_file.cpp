#include "platform/ini_file.h"

#include "platform/file_save.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>
#include <QSet>
#include <QSettings>
#include <QStringList>
#include <sys/stat.h>

namespace inifile {

namespace {

// A version of a file: a save puts a new file in the old one's place, so its inode changes
// even within the tick of the file system's clock.
struct Version {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{}, changed{};

    bool operator==(const Version &o) const {
        return device == o.device && inode == o.inode && size == o.size && modified.tv_sec == o.modified.tv_sec &&
               modified.tv_nsec == o.modified.tv_nsec && changed.tv_sec == o.changed.tv_sec &&
               changed.tv_nsec == o.changed.tv_nsec;
    }
};

std::optional<Version> version(const QString &path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return std::nullopt;
    return Version{st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
}

// The values of the version of each file read or written last. QSettings keeps its own copy
// of a file it has read and trusts it while the size and the modification time (to the
// millisecond) stay the same, so after a quick save of the same size it would give the old
// values: it is asked only about a version not known here.
struct Known {
    Version version;
    Values values;
};

QHash<QString, Known> &known() {
    static QHash<QString, Known> files;
    return files;
}

// How long a write waits for the lock of another writer. A lock that cannot be had in that
// time (a folder in its place, a stale lock in a folder the user cannot write) is not waited
// for again until a write of the file succeeds: every setting is written on its own, and
// the options dialog writes 35 at once.
constexpr int kLockWaitMs = 3000;

QSet<QString> &lockMissed() {
    static QSet<QString> files;
    return files;
}

bool isHexDigit(char16_t c) {
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

void escapedKey(const QString &key, QByteArray &out) {
    static const char hex[] = "0123456789ABCDEF";
    for (const QChar qc : key) {
        const char16_t c = qc.unicode();
        if (c == u'/') {
            out += '\\';
        } else if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_' ||
                   c == u'-' || c == u'.') {
            out += char(c);
        } else if (c <= 0xFF) {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0xF];
        } else {
            out += "%U";
            for (int shift = 12; shift >= 0; shift -= 4) out += hex[(c >> shift) & 0xF];
        }
    }
}

// QSettings' escaping of a string value: a leading "@" doubled (it would start a type), C
// escapes for control characters, and quotes where the reader would split the value or drop
// its blanks.
void escapedValue(const QString &value, QByteArray &out) {
    const QString v = value.startsWith(u'@') ? u'@' + value : value;
    QString r;
    r.reserve(v.size());
    bool quotes = false;
    bool escapeNextIfHex = false;  // a digit after "\x1f" would be read as part of the escape
    for (const QChar qc : v) {
        const char16_t c = qc.unicode();
        if (c == u';' || c == u',' || c == u'=') quotes = true;
        if (escapeNextIfHex && isHexDigit(c)) {
            r += QStringLiteral("\\x") + QString::number(c, 16);
            continue;
        }
        escapeNextIfHex = false;
        switch (c) {
        case u'\0': r += QStringLiteral("\\0"); escapeNextIfHex = true; break;
        case u'\a': r += QStringLiteral("\\a"); break;
        case u'\b': r += QStringLiteral("\\b"); break;
        case u'\f': r += QStringLiteral("\\f"); break;
        case u'\n': r += QStringLiteral("\\n"); break;
        case u'\r': r += QStringLiteral("\\r"); break;
        case u'\t': r += QStringLiteral("\\t"); break;
        case u'\v': r += QStringLiteral("\\v"); break;
        case u'"':
        case u'\\':
            r += u'\\';
            r += qc;
            break;
        default:
            if (c <= 0x1F) {
                r += QStringLiteral("\\x") + QString::number(c, 16);
                escapeNextIfHex = true;
            } else {
                r += qc;
            }
        }
    }
    if (quotes || r.startsWith(u' ') || r.endsWith(u' ')) r = u'"' + r + u'"';
    out += r.toUtf8();
}

}  // namespace

Values read(const QSettings &s) {
    Values values;
    for (const QString &path : s.allKeys()) {
        const qsizetype slash = path.indexOf(u'/');
        const QString section = slash < 0 ? QString() : path.left(slash);
        const QVariant v = s.value(path);
        values[section][path.mid(slash + 1)] = v.typeId() == QMetaType::QStringList
                                                   ? v.toStringList().join(QLatin1Char(','))
                                                   : v.toString();
    }
    return values;
}

std::optional<Values> read(const QString &path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    const std::optional<Version> now = version(absolute);
    if (!now) return Values{};
    const auto it = known().constFind(absolute);
    if (it != known().constEnd() && it->version == *now) return it->values;
    if (QFile file(absolute); !file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QSettings s(absolute, QSettings::IniFormat);
    Values values = read(s);
    known().insert(absolute, Known{*now, values});
    return values;
}

QByteArray text(const Values &values) {
    QByteArray out;
    for (auto section = values.cbegin(); section != values.cend(); ++section) {
        QByteArray name;
        escapedKey(section.key(), name);
        if (name.isEmpty())
            name = "General";
        else if (name.compare("general", Qt::CaseInsensitive) == 0)
            name = "%General";  // the name that QSettings gives the keys outside any section
        if (!out.isEmpty()) out += '\n';
        out += '[' + name + "]\n";
        for (auto key = section->cbegin(); key != section->cend(); ++key) {
            escapedKey(key.key(), out);
            out += '=';
            escapedValue(key.value(), out);
            out += '\n';
        }
    }
    return out;
}

std::optional<Values> update(const QString &path, const Values &changes) {
    const QFileInfo info(path);
    const QString absolute = info.absoluteFilePath();
    if (!QDir().mkpath(info.absolutePath())) return std::nullopt;
    QLockFile lock(absolute + QStringLiteral(".lock"));
    if (!lock.tryLock(lockMissed().contains(absolute) ? 0 : kLockWaitMs)) {
        lockMissed().insert(absolute);
        return std::nullopt;
    }
    std::optional<Values> values = read(absolute);
    if (!values) return std::nullopt;
    for (auto section = changes.cbegin(); section != changes.cend(); ++section)
        for (auto key = section->cbegin(); key != section->cend(); ++key) (*values)[section.key()][key.key()] = *key;
    const bool fresh = !QFileInfo::exists(absolute);
    if (filesave::save(absolute, text(*values)) != filesave::Error::None) return std::nullopt;
    // As QSettings makes a new file: the owner may always read and write it.
    if (fresh) QFile::setPermissions(absolute, QFile::permissions(absolute) | QFile::ReadOwner | QFile::WriteOwner);
    if (const std::optional<Version> v = version(absolute)) known().insert(absolute, Known{*v, *values});
    lockMissed().remove(absolute);
    return values;
}

}  // namespace inifile
