/*
 * Builds the two gallery dialogs, frmObr and frmSchema. Both have one picture area with a position
 * label and a name label, a scroll bar that pages through the table's pictures by position 1..n,
 * and buttons to add, delete, pick none, pick the shown picture and go back. The subclasses differ
 * only in texts and in the back button's place, which nastav applies from a RozdilyGalerie. The
 * scroll bar's valueChanged drives ukaz, which loads the picture at that position and keeps its id
 * in HScroll1Tag_; deleting, copying and picking all use that id. An empty table or a failed read
 * goes through prazdna, which clears the id and disables paging, deleting and picking.
 */
#include "materials/frmGalerie.h"

#include "materials/galerie_data.h"
#include "platform/db.h"
#include "platform/filedialog.h"
#include "platform/modalni.h"
#include "platform/msgbox.h"
#include "platform/picture_decoder.h"
#include "platform/ridici_znaky.h"
#include "platform/tisk_obrazku.h"
#include "platform/twips.h"
#include "store/chyby_databaze.h"
#include "store/settings.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <cmath>

namespace {

// Side of the square picture area, in twips; the scroll bar takes the same width, and umisteni
// fits pictures into this square.
constexpr double kPlocha = 4935;

// Each of the four twip values is converted on its own, so neighbouring edges can round a pixel
// apart.
void umisti(QWidget *w, double l, double t, double sirka, double vyska) {
    w->setGeometry(twips::toPixels(l), twips::toPixels(t), twips::toPixels(sirka), twips::toPixels(vyska));
}

// Every button gets the same 2415 x 375 twips; cmdS is placed again by nastav. Without
// auto-default, a focused button does not become the dialog's Enter default.
QPushButton *tlacitko(QWidget *rodic, const QString &jmeno, const QString &text, double l, double t) {
    auto *b = new QPushButton(text, rodic);
    b->setObjectName(jmeno);
    b->setAutoDefault(false);
    umisti(b, l, t, 2415, 375);
    return b;
}

// The labels lie over the picture but let mouse events through, so a right-click on a label still
// reaches Image1 and opens its clipboard menu.
QLabel *popisekObrazku(QWidget *rodic, const QString &jmeno) {
    auto *l = new QLabel(rodic);
    l->setObjectName(jmeno);
    l->setAlignment(Qt::AlignCenter);
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(8.25);
    f.setBold(true);
    l->setFont(f);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, QColor(0x40, 0x40, 0x40));
    l->setPalette(p);
    return l;
}

// The formats this program can show, for the refusal of a file it cannot.
QString citelneFormaty() {
    // Names only those of BMP, JPEG, GIF and PNG that the running Qt reports as readable; without
    // a GIF plugin the text is "BMP, JPEG, PNG".
    QStringList f;
    const QList<QByteArray> umi = QImageReader::supportedImageFormats();
    for (const char *n : {"bmp", "jpeg", "gif", "png"})
        if (umi.contains(QByteArray(n))) f << QString::fromLatin1(n).toUpper();
    return f.join(QStringLiteral(", "));
}

// Only the file's name, not its folder, goes into the message.
QString neniObrazek(const QString &soubor) {
    return QStringLiteral("Soubor ") + QFileInfo(soubor).fileName() +
           QStringLiteral(" nelze zobrazit jako obrázek, nebyl uložen.\nProgram zobrazí obrázky ") + citelneFormaty() +
           QLatin1Char('.');
}

// The size is the decoded picture's width and height in pixels, shown next to the limit in
// pictures::kLimitMegapixels.
QString prilisVelky(const QString &soubor, QSize velikost) {
    return QStringLiteral("Obrázek ze souboru %1 je příliš velký (%2 × %3 bodů), nebyl uložen.\n"
                          "Program zobrazí obrázky do %4 milionů bodů; zmenšete jej a vložte znovu.")
        .arg(QFileInfo(soubor).fileName())
        .arg(velikost.width())
        .arg(velikost.height())
        .arg(pictures::kLimitMegapixels);
}

}  // namespace

// Builds only what both galleries share; the title, button texts, tooltips, the back button's
// place and the fixed size come from nastav, which each subclass constructor calls.
frmGalerie::frmGalerie(obrazky::Tabulka tabulka, QWidget *owner) : QDialog(owner), tabulka_(tabulka) {
    // A title bar with only a close button and a fixed-size border.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setAutoFillBackground(true);
    Picture1->setBackgroundRole(QPalette::Window);
    umisti(Picture1, 120, 120, kPlocha, kPlocha);
    Image1 = new QLabel(Picture1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setScaledContents(true);
    Image1->setContextMenuPolicy(Qt::CustomContextMenu);
    // Stays hidden until a picture is shown in it.
    Image1->hide();
    lblN = popisekObrazku(Picture1, QStringLiteral("lblN"));
    lblN->setGeometry(0, 2, Picture1->width(), 20);
    lblN1 = popisekObrazku(Picture1, QStringLiteral("lblN1"));
    lblN1->setGeometry(0, Picture1->height() - 22, Picture1->width(), 20);

    HScroll1 = new QScrollBar(Qt::Horizontal, this);
    HScroll1->setObjectName(QStringLiteral("HScroll1"));
    // A single position until nacti sets 1..n. A page step of 1 makes a click on the track move by
    // one picture.
    HScroll1->setRange(1, 1);
    HScroll1->setPageStep(1);
    umisti(HScroll1, 120, 5160, kPlocha, 255);

    cmdN = tlacitko(this, QStringLiteral("cmdN"), QStringLiteral("Přidat"), 120, 5640);
    Command2 = tlacitko(this, QStringLiteral("Command2"), QStringLiteral("Smazat"), 2640, 5640);
    Command1 = tlacitko(this, QStringLiteral("Command1"), QString(), 120, 6120);
    cmdV = tlacitko(this, QStringLiteral("cmdV"), QStringLiteral("Vložit"), 2640, 6120);
    // Placed at 0,0 here; nastav moves and sizes it per gallery.
    cmdS = tlacitko(this, QStringLiteral("cmdS"), QStringLiteral("Zpět"), 0, 0);
    cmdS->setToolTip(QStringLiteral("návrat zpět"));

    menuSchranka = new QMenu(this);
    UDS = menuSchranka->addAction(QStringLiteral("Uložení do schránky"));
    UDS->setObjectName(QStringLiteral("UDS"));

    // Any value change by arrow, drag, track click or an unblocked setValue shows the picture at
    // the new position.
    connect(HScroll1, &QScrollBar::valueChanged, this, &frmGalerie::ukaz);
    connect(cmdN, &QPushButton::clicked, this, &frmGalerie::cmdN_Click);
    connect(Command2, &QPushButton::clicked, this, &frmGalerie::Command2_Click);
    connect(Command1, &QPushButton::clicked, this, &frmGalerie::Command1_Click);
    connect(cmdV, &QPushButton::clicked, this, &frmGalerie::cmdV_Click);
    // Closes without writing anything back, so the opener keeps its current id.
    connect(cmdS, &QPushButton::clicked, this, &QDialog::reject);
    // The menu opens only over the shown picture, at the click point mapped to screen coordinates.
    connect(Image1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { menuSchranka->popup(Image1->mapToGlobal(p)); });
    connect(UDS, &QAction::triggered, this, &frmGalerie::UDS_Click);
    // The filter goes on every child that exists at this point, so Esc closes the dialog whichever
    // control has focus.
    for (QWidget *w : findChildren<QWidget *>()) w->installEventFilter(this);
}

// What the twin galleries do not share.
struct RozdilyGalerie {
    // jmeno is the dialog's object name, titulek its title and menu the clipboard menu's object
    // name. The next fields are the pick-none button's text and the tooltips.
    const char *jmeno, *titulek, *menu;
    const char *bezVyberu, *tipBezVyberu, *tipPridat, *tipSmazat, *tipVlozit;
    QRect zpet;  // cmdS, twips
};

namespace {

// The back button's rectangle also sets the dialog's height in nastav: 6600 + 375 gives a bottom
// edge of 6974 twips.
const RozdilyGalerie kObrazky{"frmObr", "Databáze obrázků ", "Schránka", "Zpět bez obrázku", "návrat zpět bez obrázku",
                       "vložení nového obrázku do databáze", "smazání obrázku z databáze", "vložení obrázku do ceníku",
                       QRect(2040, 6600, 1095, 375)};
// The schema gallery's back button sits lower, at 6720, so this dialog ends up 120 twips taller.
const RozdilyGalerie kSchemata{"frmSchema", "Databáze schemat sestav", "Tlačítko", "Zpět bez schematu",
                        "návrat zpět bez schematu", "vložení nového schema do databáze", "smazání schema z databáze",
                        "vložení schematu do sestavy", QRect(1920, 6720, 1335, 375)};

}  // namespace

// The height follows the back button's rectangle: QRect::bottom is top + height - 1, hence the +
// 1, and 120 more leaves a margin. For frmObr that is 6974 + 1 + 120 = 7095 twips.
void frmGalerie::nastav(const RozdilyGalerie &r) {
    setObjectName(QString::fromUtf8(r.jmeno));
    setWindowTitle(QString::fromUtf8(r.titulek));
    menuSchranka->setObjectName(QString::fromUtf8(r.menu));
    Command1->setText(QString::fromUtf8(r.bezVyberu));
    Command1->setToolTip(QString::fromUtf8(r.tipBezVyberu));
    cmdN->setToolTip(QString::fromUtf8(r.tipPridat));
    Command2->setToolTip(QString::fromUtf8(r.tipSmazat));
    cmdV->setToolTip(QString::fromUtf8(r.tipVlozit));
    umisti(cmdS, r.zpet.left(), r.zpet.top(), r.zpet.width(), r.zpet.height());
    // Tall enough for every button (the outer width less the border).
    setFixedSize(twips::toPixels(5205 - 90), twips::toPixels(r.zpet.bottom() + 1 + 120));
}

// Each subclass passes its own table and then its own set of texts and places.
frmObr::frmObr(QWidget *owner) : frmGalerie(obrazky::Tabulka::Obrazky, owner) { nastav(kObrazky); }

frmSchema::frmSchema(QWidget *owner) : frmGalerie(obrazky::Tabulka::Schemata, owner) { nastav(kSchemata); }

// Static so that the placement lambda in priprav needs no object.
QRectF frmGalerie::umisteni(double w, double h) {
    return obrazky::umisteniVPlose(QSizeF(w, h), QSizeF(kPlocha, kPlocha), kPlocha - 1000, false);
}

void frmGalerie::nacti() {
    try {
        const int n = galerie::pocetObrazku(tabulka_);
        // An empty table opens with nothing to page, pick or delete.
        if (n == 0) {
            prazdna();
            return;
        }
        int start = 0;
        if (cil_) {
            // The opener's id counts only when its leading number is nonzero, whole and below
            // 9e15, where a double still holds an integer exactly and qint64(id) is defined. "0",
            // "2.5" or a huge value keep start 0.
            const double id = nastaveni::uvodniCislo(cil_->id());
            if (id != 0 && id == std::trunc(id) && std::fabs(id) < 9e15)
                start = galerie::poziceObrazku(tabulka_, qint64(id));
        }
        // The blocker keeps setRange and setValue from calling ukaz here; ukaz runs once, after
        // the try, even when the value did not change.
        const QSignalBlocker b(HScroll1);
        HScroll1->setEnabled(true);
        HScroll1->setRange(1, n);
        // A start of 0 or less opens at the first picture.
        HScroll1->setValue(start > 0 ? start : 1);
    } catch (const db::Error &e) {
        // A failed read is reported as a read and the gallery opens empty.
        store::HlaseniChybyDatabaze(e, store::Operace::Cteni);
        prazdna();
        return;
    }
    ukaz(HScroll1->value());
}

void frmGalerie::ukaz(int k) {
    // A failed read or a missing picture at position k leaves the previous picture, labels and id
    // as they were.
    std::optional<galerie::Obrazek> o;
    try {
        o = galerie::obrazekNaPozici(tabulka_, k);
    } catch (const db::Error &e) {
        store::HlaseniChybyDatabaze(e, store::Operace::Cteni);
        return;
    }
    if (!o) return;
    // This id is what Command2, UDS and cmdV act on.
    HScroll1Tag_ = QString::number(o->ide);
    // For example "3 / 12", the maximum being the table's picture count.
    lblN->setText(QStringLiteral("%1 / %2").arg(k).arg(HScroll1->maximum()));
    lblN1->setText(o->nazev);
    Command2->setEnabled(true);
    // Without a target the pick button stays as OtevriGalerii disabled it.
    if (cil_) cmdV->setEnabled(true);
    obrazky::Zobraz(Image1, priprav(o->bajty));
}

obrazky::Zobrazeni frmGalerie::priprav(const QByteArray &bajty) const {
    // Used for pictures from the table and for the file candidate in cmdN_Click alike, so both are
    // placed the same way.
    return obrazky::PripravZobrazeni(bajty, [](QSizeF v) { return umisteni(v.width(), v.height()); }, Image1);
}

// An empty table: nothing to show, page, pick or delete.
void frmGalerie::prazdna() {
    // With the id cleared, Command2 and UDS do nothing and cmdV writes "0".
    HScroll1Tag_.clear();
    lblN->setText(QStringLiteral("0 / 0"));
    lblN1->clear();
    obrazky::Zobraz(Image1, {});
    const QSignalBlocker b(HScroll1);
    HScroll1->setRange(1, 1);
    HScroll1->setEnabled(false);
    Command2->setEnabled(false);
    cmdV->setEnabled(false);
}

void frmGalerie::zapis(const QString &id) {
    // Without a target, or a target without a write function, nothing is written.
    if (cil_ && cil_->zapis) cil_->zapis(id);
}

void frmGalerie::cmdN_Click() {
    filedialog::Request r;
    r.kind = filedialog::Kind::Open;
    r.title = tabulka_ == obrazky::Tabulka::Obrazky ? QStringLiteral("Vložení nového obrázku")
                                                    : QStringLiteral("Vložení nového schematu");
    r.filter = QStringLiteral("Soubory obrázků  (*.jpg,*.bmp,*.gif,*.wmf)|*.jpg;*.bmp;*.gif;*.wmf");
    r.mustExist = true;
    const QString soubor = filedialog::show(r, this);
    // An empty name means the file dialog was cancelled.
    if (soubor.isEmpty()) return;

    QFile f(soubor);
    QByteArray bajty;
    // A file that cannot be opened leaves the bytes empty, and they go through the same status
    // check as any other file.
    if (f.open(QIODevice::ReadOnly)) bajty = f.readAll();
    const obrazky::Zobrazeni nahled = priprav(bajty);
    const pictures::Decoded &obrazek = nahled.obrazek;
    if (obrazek.status != pictures::Status::Loaded) {
        // Stored, it would be a picture nobody can see.
        const QString proc =
            obrazek.status == pictures::Status::TooLarge ? prilisVelky(soubor, obrazek.size) : neniObrazek(soubor);
        msgbox::show(proc, msgbox::Icon::Critical, msgbox::Buttons::Ok, QStringLiteral("Uložení nového obrázku"));
        return;
    }
    // Shown again when the picture cannot be stored: read afresh, a table that could not be
    // written would report itself a second time.
    const QPixmap predtim = Image1->isHidden() ? QPixmap() : Image1->pixmap();
    const QRect predtimKde = Image1->geometry();
    obrazky::Zobraz(Image1, nahled);
    // Paints the preview now, before the modal question blocks the event loop.
    repaint();
    if (msgbox::show(QStringLiteral("Chcete obrázek uložit do databáze?  "), msgbox::Icon::Question,
                     msgbox::Buttons::YesNo, QStringLiteral("Uložení nového obrázku")) != msgbox::Answer::Yes) {
        // On No, the picture at the current position is read again, or the empty state is shown
        // when there was none.
        if (HScroll1Tag_.isEmpty())
            prazdna();
        else
            ukaz(HScroll1->value());
        return;
    }
    try {
        // A file name may hold a line end or a TAB; the stored name takes none.
        galerie::ulozObrazek(tabulka_, ridici_znaky::bez(QFileInfo(soubor).fileName()), bajty);
        const int n = galerie::pocetObrazku(tabulka_);
        const QSignalBlocker b(HScroll1);
        HScroll1->setEnabled(true);
        HScroll1->setRange(1, n);
        // Shows the last position, n, once the blocker ends and ukaz below runs.
        HScroll1->setValue(n);
    } catch (const db::Error &e) {
        // A failed write is reported and the preview replaced by what was shown before, without
        // reading the table again.
        store::HlaseniChybyDatabaze(e);
        Image1->setPixmap(predtim);
        Image1->setGeometry(predtimKde);
        Image1->setVisible(!predtim.isNull());
        return;
    }
    ukaz(HScroll1->value());
}

void frmGalerie::Command2_Click() {
    // Nothing shown means nothing to delete.
    if (HScroll1Tag_.isEmpty()) return;
    if (msgbox::show(QStringLiteral("Chcete opravdu obrázek smazat z databáze? "), msgbox::Icon::Question,
                     msgbox::Buttons::YesNo, QStringLiteral("Smazání obrázku")) != msgbox::Answer::Yes)
        return;
    int n = 0;
    try {
        galerie::smazObrazek(tabulka_, HScroll1Tag_.toLongLong());
        n = galerie::pocetObrazku(tabulka_);
    } catch (const db::Error &e) {
        store::HlaseniChybyDatabaze(e);
        return;
    }
    // Deleting the last picture leaves the empty state.
    if (n == 0) {
        prazdna();
        return;
    }
    {
        // The blocker holds back the signal so that ukaz runs exactly once below. With 5 pictures
        // at position 3, a delete gives n = 4, the value stays 3 and the former 4th picture is
        // shown.
        const QSignalBlocker b(HScroll1);
        HScroll1->setRange(1, n);  // a position above it becomes the last one
    }
    ukaz(HScroll1->value());
}

void frmGalerie::UDS_Click() {
    if (HScroll1Tag_.isEmpty()) return;
    // Copies the whole stored picture found by id, not the scaled label; a null result copies
    // nothing.
    const QPixmap obrazek = obrazky::CelyObrazek(tabulka_, HScroll1Tag_);
    if (!obrazek.isNull()) tiskobrazku::doSchranky(obrazek);
}

void frmGalerie::Command1_Click() {
    // "0" tells the opener that no picture was chosen.
    zapis(QStringLiteral("0"));
    accept();
}

void frmGalerie::cmdV_Click() {
    // The id goes back as a plain number through toLongLong, such as "42"; "0" when nothing is
    // shown.
    zapis(HScroll1Tag_.isEmpty() ? QStringLiteral("0") : QString::number(HScroll1Tag_.toLongLong()));
    accept();
}

bool frmGalerie::eventFilter(QObject *watched, QEvent *event) {
    // Esc from any child closes the dialog like Back and is used up there.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        reject();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmGalerie::keyPressEvent(QKeyEvent *event) {
    // Esc pressed while the dialog itself has focus.
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

namespace galerie {

// Builds the matching subclass on the heap, and modalni::exec blocks until it closes; the window
// is destroyed on return.
void OtevriGalerii(obrazky::Tabulka tabulka, QWidget *owner, std::optional<Cil> cil) {
    std::unique_ptr<frmGalerie> okno;
    if (tabulka == obrazky::Tabulka::Obrazky)
        okno = std::make_unique<frmObr>(owner);
    else
        okno = std::make_unique<frmSchema>(owner);
    if (!cil) {
        okno->Command1->setEnabled(false);
        okno->cmdV->setEnabled(false);
    }
    // The target must be set before nacti, which reads the target's id to choose the start
    // position.
    okno->setCil(std::move(cil));
    okno->nacti();
    modalni::exec(*okno);
}

}  // namespace galerie
