/*
 * Checks that filesave::save either replaces a file whole or leaves the old file exactly as it
 * was. Each table row runs in its own temporary folder. testsupport::FileSizeLimit, held only for
 * the one save it surrounds, makes the write fail part way.
 */
#include "platform/file_save.h"

#include "support/file_size_limit.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

QByteArray obsah(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
}

TEST(FileSave, OldFileSurvivesEveryFailedWrite) {
    const struct {
        const char *pripad;
        int velikost;        // bytes of the new file
        const char *slozka;  // relative to the temporary folder
        rlim_t limit;        // 0: none
        filesave::Error chyba;
        const char *vysledek;
    } pripady[] = {
        {"complete write replaces the file", 64 * 1024, "", 0, filesave::Error::None, nullptr},
        {"size limit half way", 64 * 1024, "", 16 * 1024, filesave::Error::DiskFull, "stary"},
        {"size limit half way through a small file", 400, "", 200, filesave::Error::DiskFull, "stary"},
        {"folder missing", 400, "chybi/", 0, filesave::Error::Other, "<none>"},
    };
    for (const auto &p : pripady) {
        SCOPED_TRACE(p.pripad);
        const QByteArray novy(p.velikost, 'n');
        QTemporaryDir dir;
        const QString cesta = dir.filePath(QLatin1String(p.slozka) + QStringLiteral("OUT00000.VPF"));
        // An empty folder part means the target's folder exists, so an old file holding "stary" is
        // written first. With "chybi/" the folder is absent and nothing is created beforehand.
        if (!*p.slozka) {
            QFile f(cesta);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("stary");
        }
        filesave::Error e;
        // The limit object must live only through the save, so its scope is this branch alone. A
        // limit of 0 means the save runs unrestricted.
        if (p.limit) {
            testsupport::FileSizeLimit disk(p.limit);
            e = filesave::save(cesta, novy);
        } else {
            e = filesave::save(cesta, novy);
        }
        EXPECT_EQ(e, p.chyba);
        EXPECT_EQ(obsah(cesta), p.vysledek ? QByteArray(p.vysledek) : novy);
        // With the folder missing, the temporary folder must hold no files at all. Otherwise it
        // must hold only the target, so no partial or temporary file is left behind.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), *p.slozka ? 0 : 1)
            << "no temporary file stays behind";
    }
}

}  // namespace
