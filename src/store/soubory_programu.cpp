#include "store/soubory_programu.h"

#include "platform/msgbox.h"
#include "store/database_store.h"
#include "store/paths.h"
#include "store/vymena_souboru.h"
#include "store/zamek_dat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

namespace store {

bool stejnySoubor(const QString &a, const QString &b) {
    struct stat sa {}, sb {};
    if (::stat(QFile::encodeName(a).constData(), &sa) == 0 && ::stat(QFile::encodeName(b).constData(), &sb) == 0)
        return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    return QDir::cleanPath(QFileInfo(a).absoluteFilePath()) == QDir::cleanPath(QFileInfo(b).absoluteFilePath());
}

QString souborProgramu(const QString &path) {
    const struct {
        const QString &cesta;
        const char *co;
    } soubory[] = {
        {kCenik, "cenník programu"},
        {kHlavni, "databáze zakázek programu"},
        {kPracovni, "pracovní kopie dat programu"},
        {kZamekDat, "zámek dat programu"},
    };
    for (const auto &s : soubory)
        if (stejnySoubor(path, cesty::cesta(s.cesta)))
            return QStringLiteral("%1 (%2)").arg(QString::fromUtf8(s.co), nazevProUzivatele(s.cesta));
    return {};
}

QString textOdmitnutehoCile(const QString &path, const QString &co) {
    const QString soubor = souborProgramu(path);
    if (soubor.isEmpty()) return {};
    return QStringLiteral("Vybraný soubor je %1.\nDo něj %2 nelze, zvolte jiný soubor.").arg(soubor, co);
}

bool odmitnutyCilUlozeni(const QString &path, const QString &co) {
    const QString text = textOdmitnutehoCile(path, co);
    if (text.isEmpty()) return false;
    msgbox::show(text, msgbox::Icon::Critical, msgbox::Buttons::Ok, QStringLiteral("Chyba při zápisu"));
    return true;
}

}  // namespace store
