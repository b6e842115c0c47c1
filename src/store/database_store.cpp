#include "store/database_store.h"

#include "store/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// The resources live in a static library: without this call the linker may drop them.
static void initSchemaResource() { Q_INIT_RESOURCE(schema); }

namespace store {

db::Database HlavniDatabaze;
db::Database DatabazeCeniku;
db::Database PracovniDatabaze;
db::Database OverovaciDatabaze;
QString HesloDatabaze;

static QString readResource(const QString &name) {
    static const bool initialised = (initSchemaResource(), true);
    (void)initialised;
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly) || f.size() == 0)
        throw db::Error(db::ErrGeneral, QStringLiteral("Chybí definice tabulek '%1'.").arg(name));
    return QString::fromUtf8(f.readAll());
}

QString schemaHlavni() { return readResource(QStringLiteral(":/schema/main.sql")); }
QString schemaCeniku() { return readResource(QStringLiteral(":/schema/cenik.sql")); }

db::Database otevri(const QString &relativePath) {
    return db::Database::open(cesty::cesta(relativePath), HesloDatabaze);
}

static void createIfMissing(const QString &relativePath, const QString &schema, const QString &password) {
    const QString path = cesty::cesta(relativePath);
    if (QFileInfo::exists(path)) return;
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Build under a temporary name so a half-made file never passes for a database.
    const QString temp = path + QStringLiteral(".new");
    QFile::remove(temp);
    {
        db::Database d = db::Database::create(temp, password);
        d.execScript(schema);
    }
    if (!QFile::rename(temp, path)) {
        QFile::remove(temp);
        throw db::Error(db::ErrWriteProtected, QStringLiteral("Nelze vytvořit soubor '%1'.").arg(path));
    }
}

void vytvorDatabazeKdyzChybi(const QString &password) {
    createIfMissing(kHlavni, schemaHlavni(), password);
    createIfMissing(kCenik, schemaCeniku(), password);
}

}  // namespace store
