// Peak memory of the program with a phone's 48-megapixel photo: the photo as a price-list
// picture and an assembly schema, shown in both galleries, the price list, the item editor,
// the main window and the assembly panel, then printed in three documents saved as PDF.
// The windows and documents are driven as the user opens them; each step prints the
// process's resident and peak memory, and screenshots and PDFs go to the output folder.
//
//   pamet_fotek --fotka foto.jpg       makes the photo (run it on its own: making it is large)
//   pamet_fotek foto.jpg vystup/       the measured run
#include "app/frmVardek.h"
#include "app/propojeni.h"
#include "materials/cenik_data.h"
#include "materials/frmCenik.h"
#include "materials/frmGalerie.h"
#include "materials/frmPolozka.h"
#include "materials/galerie_data.h"
#include "orders/data_model.h"
#include "orders/fraTyp.h"
#include "orders/frmNovy.h"
#include "orders/sestavy.h"
#include "platform/modalni.h"
#include "platform/page_render.h"
#include "reports/vyber_sestav.h"
#include "store/database_store.h"
#include "store/frmVSP.h"
#include "store/paths.h"
#include "store/prikazy.h"
#include "store/settings.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextStream>
#include <cstdio>
#include <deque>
#include <functional>

namespace {

// Reads VmRSS (current resident memory) and VmHWM (peak resident memory) from the Linux
// /proc/self/status. If a line is missing, its value stays empty. Returns the printed line so it
// can go into the summary.
QString stav(const char *nazev) {
    QFile f(QStringLiteral("/proc/self/status"));
    f.open(QIODevice::ReadOnly);
    QString rss, hwm;
    for (const QByteArray &r : f.readAll().split('\n')) {
        // mid(6) drops the "VmRSS:" tag and simplified() trims the padding, leaving for example
        // "123456 kB".
        if (r.startsWith("VmRSS:")) rss = QString::fromLatin1(r.mid(6)).simplified();
        if (r.startsWith("VmHWM:")) hwm = QString::fromLatin1(r.mid(6)).simplified();
    }
    const QString s = QStringLiteral("%1: RSS %2, peak %3").arg(QString::fromUtf8(nazev), rss, hwm);
    std::printf("%s\n", qPrintable(s));
    std::fflush(stdout);
    return s;
}

// A portrait photo as a phone stores it: 8000 x 6000 landscape pixels with the EXIF tag 6
// that turns them upright. The scene says which way is up.
int udelejFotku(const QString &soubor) {
    // Drawn upright: 6000 × 8000 = 48 million pixels, at 4 bytes each in RGB32 about 192 MB.
    QImage upright(6000, 8000, QImage::Format_RGB32);
    {
        QPainter p(&upright);
        QLinearGradient nebe(0, 0, 0, 8000);
        nebe.setColorAt(0, QColor(120, 170, 230));
        nebe.setColorAt(0.6, QColor(230, 230, 220));
        nebe.setColorAt(1, QColor(120, 90, 60));
        p.fillRect(upright.rect(), nebe);
        p.setBrush(QColor(150, 100, 50));
        p.setPen(QPen(Qt::black, 40));
        p.drawRect(1200, 3400, 3600, 4000);  // a cabinet standing on the floor
        p.drawLine(3000, 3400, 3000, 7400);
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPixelSize(900);
        f.setBold(true);
        p.setFont(f);
        p.setPen(Qt::darkRed);
        p.drawText(QRect(0, 300, 6000, 2500), Qt::AlignCenter, QStringLiteral("NAHOŘE ↑"));
    }
    // Grain, as a sensor gives it: what makes photo files large.
    QRandomGenerator g(48);
    // Adds one offset in -12..11 (bounded(24) gives 0..23) to all three channels of each pixel,
    // clamped to 0..255. The fixed seed 48 makes every run write the same photo.
    for (int y = 0; y < upright.height(); ++y) {
        auto *r = reinterpret_cast<QRgb *>(upright.scanLine(y));
        for (int x = 0; x < upright.width(); ++x) {
            const int n = int(g.bounded(24u)) - 12;
            const QRgb c = r[x];
            r[x] = qRgb(qBound(0, qRed(c) + n, 255), qBound(0, qGreen(c) + n, 255), qBound(0, qBlue(c) + n, 255));
        }
    }
    // Turning it by -90 degrees stores it as 8000 × 6000 landscape, which tag 6 turns upright
    // again. The upright image is released at once, so only one full-size copy is alive while
    // encoding.
    const QImage ulozeny = upright.transformed(QTransform().rotate(-90));
    upright = QImage();
    QByteArray jpeg;
    QBuffer b(&jpeg);
    b.open(QIODevice::WriteOnly);
    ulozeny.save(&b, "JPG", 90);
    // EXIF with the one tag: big-endian TIFF, Orientation (0x0112) = 6.
    const QByteArray tiff("MM\0\x2a\0\0\0\x08\0\x01\x01\x12\0\x03\0\0\0\x01\0\x06\0\0\0\0\0\0", 26);
    // The APP1 payload is 6 + 26 = 32 bytes. The segment length counts its own two bytes, giving
    // 34, written big-endian as 0x00, 0x22.
    const QByteArray obsah = QByteArray("Exif\0\0", 6) + tiff;
    QByteArray app1("\xff\xe1", 2);
    app1 += char((obsah.size() + 2) >> 8);
    app1 += char((obsah.size() + 2) & 0xff);
    app1 += obsah;
    QFile f(soubor);
    if (!f.open(QIODevice::WriteOnly)) return 1;
    // The APP1 segment goes right after the first two bytes of the JPEG (its start marker), ahead
    // of the segments Qt wrote.
    f.write(jpeg.left(2) + app1 + jpeg.mid(2));
    std::printf("%s: %lld bytes\n", qPrintable(soubor), static_cast<long long>(f.size()));
    return 0;
}

void snimek(QWidget *w, const QString &soubor) {
    // Pending layout and paint events are processed first so the grab shows the finished widget.
    QApplication::processEvents();
    w->grab().save(soubor);
}

}  // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    // The --fotka mode only writes the photo and returns, so the measured run does not include the
    // memory of making it.
    if (argc == 3 && QByteArray(argv[1]) == "--fotka") return udelejFotku(QString::fromLocal8Bit(argv[2]));
    if (argc != 3) {
        std::fprintf(stderr, "pamet_fotek --fotka foto.jpg | pamet_fotek foto.jpg vystup/\n");
        return 2;
    }
    QFile foto(QString::fromLocal8Bit(argv[1]));
    if (!foto.open(QIODevice::ReadOnly)) return 1;
    const QByteArray bajty = foto.readAll();
    foto.close();
    const QDir vystup(QString::fromLocal8Bit(argv[2]));
    QDir().mkpath(vystup.path());
    stav("start");

    // The program folder and settings file live in a temporary folder that is removed when main
    // returns.
    QTemporaryDir slozka;
    cesty::setProgramFolder(slozka.path());
    nastaveni::setSettingsFile(slozka.path() + QStringLiteral("/settings.ini"));
    nastaveni::ZapisVychozichNastaveni();
    nastaveni::ZapisNastaveni(QStringLiteral("Setting2"), QStringLiteral("Mena"), QStringLiteral("Kč"));
    store::HesloDatabaze = nastaveni::hesloDatabaze();
    store::vytvorDatabazeKdyzChybi(store::HesloDatabaze);
    store::HlavniDatabaze = store::otevri(store::kHlavni);
    store::DatabazeCeniku = store::otevri(store::kCenik);

    const QString nazev = QStringLiteral("IMG_20240611_0931.jpg");
    // The same bytes are stored twice, once as a picture and once as a schema. The returned ids
    // link them to the price-list item and to the assembly.
    const qint64 obrazek = galerie::ulozObrazek(obrazky::Tabulka::Obrazky, nazev, bajty);
    const qint64 schema = galerie::ulozObrazek(obrazky::Tabulka::Schemata, nazev, bajty);
    cenik::pridejPolozku(cenik::Polozka{1, QStringLiteral("dub masiv"), 900, QStringLiteral("m2"), QStringLiteral("PM"),
                                        obrazek, obrazek});
    namespace m = orders::model;
    const QString zakazka = QStringLiteral("Kuchyň");
    m::NovaZakazka(zakazka, QStringLiteral("fotka skříně"));
    const qint64 format = m::PridejMaterial(zakazka, {.id = 100, .material = QStringLiteral("dub masiv"),
                                                      .pouziti = QStringLiteral("format"), .rozmerX = 2800,
                                                      .rozmerY = 2070, .cenaBezDph = 900});
    m::NovaSestava(zakazka, {QStringLiteral("Skříň"), QStringLiteral("horní"), 2, schema});
    m::Polozka bok;
    bok.oznaceni = QStringLiteral("Bok");
    bok.idFormat = format;
    bok.x = 720;
    bok.y = 560;
    bok.pocet = 2;
    bok.cas = 1001;
    m::NovaPolozka(zakazka, QStringLiteral("Skříň"), bok);
    stav("photo stored");

    // Commands are reset and reconnected. The start-window hooks are cleared so no start window
    // opens.
    prikazy::prikazy() = {};
    prikazy::propojDokumenty();
    prikazy::propojPrikazy();
    prikazy::prikazy().UkazUvodniOkno = nullptr;
    prikazy::prikazy().ZavriUvodniOkno = nullptr;
    app::frmVardek okno;
    okno.Form_Load({0});
    okno.show();
    QStringList souhrn;
    souhrn << stav("main window");

    // Every modal window takes the next step, which looks at it; then it is closed.
    std::deque<std::function<void(QDialog &)>> kroky;
    // Each modal dialog takes the front step. With an empty queue it is just closed. The step is
    // moved out and popped before it runs, so it can queue further steps for dialogs it opens, as
    // the price-list step does.
    modalni::setHandler([&](QDialog &d) {
        if (kroky.empty()) return;
        const auto krok = std::move(kroky.front());
        kroky.pop_front();
        krok(d);
    });
    // The screenshot is named after the dialog's objectName.
    const auto snimekOkna = [&](QDialog &d) { snimek(&d, vystup.filePath(d.objectName() + QStringLiteral(".png"))); };

    // Each step is queued before its gallery opens, because the handler runs while the modal
    // dialog is open.
    for (auto t : {obrazky::Tabulka::Obrazky, obrazky::Tabulka::Schemata}) {
        kroky.push_back(snimekOkna);
        galerie::OtevriGalerii(t, &okno, std::nullopt);
    }
    souhrn << stav("both galleries");

    // Inside the price-list dialog the step selects the item, takes a screenshot and queues one
    // more screenshot step. Then it opens the item editor, a modal dialog of its own.
    kroky.push_back([&](QDialog &d) {
        auto *cenik = qobject_cast<frmCenik *>(&d);
        if (!cenik) return;
        cenik->vyberPolozku(QStringLiteral("dub masiv"));
        snimek(cenik, vystup.filePath(QStringLiteral("frmCenik.png")));
        kroky.push_back(snimekOkna);
        cenik::UpraveniPolozky(*cenik);
    });
    cenik::OtevreniCeniku(&okno);
    souhrn << stav("price list and item editor");

    okno.nastavZakazku(zakazka);
    okno.nastavSestavu(QStringLiteral("Skříň"));
    snimek(&okno, vystup.filePath(QStringLiteral("frmVardek.png")));
    // The assembly panel is shown through frmNovy's own modal hook, which only takes a screenshot
    // as fraTyp.png.
    frmNovy::nastavModalniObsluhu([&](frmNovy &d) { snimek(&d, vystup.filePath(QStringLiteral("fraTyp.png"))); });
    sestavy::OtevriUpravuSestavy();
    souhrn << stav("main window's picture and assembly panel");

    const struct {
        reports::Vypis vypis;
        const char *soubor;
    } dokumenty[] = {
        {reports::Vypis::KalkulaceSestav, "kalkulace_sestav"},
        {reports::Vypis::SoupisProDilnuSeSchematy, "soupis_se_schematy"},
        {reports::Vypis::CenovaNabidka, "cenova_nabidka"},
    };
    for (const auto &dok : dokumenty) {
        // For each report, the frmNovy dialog that comes up is answered by clicking cmdKalkulace
        // in its fraKalkulace panel, when that panel is found.
        frmNovy::nastavModalniObsluhu([](frmNovy &d) {
            if (auto *panel = d.findChild<fraKalkulace *>(QStringLiteral("fraKalkulace"))) panel->cmdKalkulace->click();
        });
        const QString pdf = vystup.filePath(QString::fromLatin1(dok.soubor) + QStringLiteral(".pdf"));
        // Queued before the report command runs. When the report's preview opens as a modal
        // dialog, the step saves its screenshot and its document as PDF.
        kroky.push_back([&](QDialog &d) {
            auto *nahled = qobject_cast<app::frmVSP *>(&d);
            if (!nahled) return;
            snimek(nahled, vystup.filePath(QString::fromLatin1(dok.soubor) + QStringLiteral(".png")));
            pg::savePdf(nahled->dokument(), pdf);
        });
        reports::prikazVypisu(dok.vypis)();
        // QFileInfo gives size 0 if the PDF was not written.
        souhrn << stav(dok.soubor) + QStringLiteral(", PDF %1 bytes").arg(QFileInfo(pdf).size());
    }
    // Both hooks are cleared before the final measurement.
    modalni::setHandler({});
    frmNovy::nastavModalniObsluhu({});
    souhrn << stav("end");
    // The summary lines, one per step, are also written to souhrn.txt in the output folder.
    QFile f(vystup.filePath(QStringLiteral("souhrn.txt")));
    if (f.open(QIODevice::WriteOnly)) QTextStream(&f) << souhrn.join(QLatin1Char('\n')) << '\n';
    return 0;
}
