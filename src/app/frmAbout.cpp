/*
 * Builds a fixed-size, white About box from pictures, a version label, a two-strip separator and a
 * web-address label, then fills the texts from the version and settings modules. The dialog tracks
 * the mouse over its own background, and an event filter on the pictures and labels takes every
 * mouse event sent to them. The pair keeps Label1 shown as a link: moving over Label1 underlines
 * it, moving over the background removes the underline. A left click released inside Label1 opens
 * the web address, and one inside lblVersion or the background closes the box. ZobrazOProgramu
 * creates the box on the heap, runs it modally and lets closing delete it.
 */
#include "app/frmAbout.h"

#include "app/obrazky_produktu.h"
#include "platform/twips.h"
#include "store/settings.h"
#include "store/verze.h"

#include <QDesktopServices>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QUrl>

namespace app {

namespace {

// Creates a named picture label at a fixed place in the parent; the caller keeps the pointer, the
// parent owns the widget.
QLabel *obrazek(QWidget *parent, const char *name, const QPixmap &pm, const QRect &r) {
    auto *l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setPixmap(pm);
    l->setGeometry(r);
    return l;
}

// The 8.25-point Arial used by both text labels, upright or italic.
QFont arial825(bool italic) {
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(8.25);
    f.setItalic(italic);
    return f;
}

// Sets only the text colour in the label's palette, keeping its other roles.
void nastavBarvu(QLabel *l, const QColor &c) {
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, c);
    l->setPalette(p);
}

const QColor kModraOdkazu(0, 0, 255);  // &H00FF0000&

}  // namespace

frmAbout::frmAbout(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("frmAbout"));
    // The size is set before the children are placed, because their positions below are derived
    // from width().
    setFixedSize(twips::toPixels(5610), twips::toPixels(3345));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setMouseTracking(true);

    const int w = width();
    // Image3 is placed from the right edge (w - 72), so it keeps a 20 px margin whatever width the
    // fixed size gives.
    Image1 = obrazek(this, "Image1", znakProduktu(QSize(80, 64)), QRect(20, 36, 80, 64));
    Image2 = obrazek(this, "Image2", napisProduktu(QSize(170, 44)), QRect(116, 38, 170, 44));
    Image3 = obrazek(this, "Image3", nacrtNarezu(QSize(52, 64)), QRect(w - 72, 36, 52, 64));

    lblVersion = new QLabel(this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblVersion->setFont(arial825(true));
    nastavBarvu(lblVersion, QColor(0, 0, 128));  // &H00800000&
    lblVersion->move(118, 84);

    // A one-pixel grey strip (Line1, y 136) with a two-pixel white strip (Line2, y 137) right
    // under it, both inset 12 px on each side.
    Line1 = new QFrame(this);
    Line1->setObjectName(QStringLiteral("Line1"));
    Line1->setFrameShape(QFrame::NoFrame);
    Line1->setAutoFillBackground(true);
    QPalette grey = Line1->palette();
    grey.setColor(QPalette::Window, QColor(128, 128, 128));
    Line1->setPalette(grey);
    Line1->setGeometry(12, 136, w - 24, 1);
    Line2 = new QFrame(this);
    Line2->setObjectName(QStringLiteral("Line2"));
    Line2->setFrameShape(QFrame::NoFrame);
    Line2->setAutoFillBackground(true);
    QPalette white = Line2->palette();
    white.setColor(QPalette::Window, Qt::white);
    Line2->setPalette(white);
    Line2->setGeometry(12, 137, w - 24, 2);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(arial825(false));
    nastavBarvu(Label1, Qt::black);
    // With tracking on, Label1 gets move events while no button is held, which the filter turns
    // into the underline.
    Label1->setMouseTracking(true);

    // Every picture and both labels are filtered, so none of their mouse events reaches the
    // dialog's own handlers.
    for (QLabel *pic : {Image1, Image2, Image3}) pic->installEventFilter(this);
    lblVersion->installEventFilter(this);
    Label1->installEventFilter(this);

    // Form_Load
    setWindowTitle(QStringLiteral("O programu ") + verze::ProductName());
    lblVersion->setText(QStringLiteral("Verze ") + nastaveni::verzeProgramu());
    lblVersion->adjustSize();
    Label1->setText(verze::Comments());
    Label1->adjustSize();
    // Centred only after setText and adjustSize, since the width used here depends on the text.
    Label1->move((w - Label1->width()) / 2, 160);

    // Centred over the owner; with no owner the window system places the box.
    if (owner) move(owner->geometry().center() - rect().center());
}

// Reached only through the dialog's own move events, so it runs while the mouse is over the
// background and not over a filtered child.
void frmAbout::Form_MouseMove() {
    QFont f = Label1->font();
    f.setUnderline(false);
    Label1->setFont(f);
    nastavBarvu(Label1, kModraOdkazu);
}

void frmAbout::Label1_MouseMove() {
    QFont f = Label1->font();
    f.setUnderline(true);
    Label1->setFont(f);
    nastavBarvu(Label1, kModraOdkazu);
    Label1->setCursor(Qt::WhatsThisCursor);
}

void frmAbout::Label1_Click() { QDesktopServices::openUrl(QUrl(verze::WebovaAdresa())); }

void frmAbout::Form_Click() { close(); }

void frmAbout::lblVersion_Click() { close(); }

void frmAbout::mouseMoveEvent(QMouseEvent *) { Form_MouseMove(); }

void frmAbout::mouseReleaseEvent(QMouseEvent *e) {
    // A release outside the box, after a press that was dragged out, closes nothing.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) Form_Click();
}

bool frmAbout::eventFilter(QObject *watched, QEvent *event) {
    const QEvent::Type t = event->type();
    const bool mouse = t == QEvent::MouseButtonPress || t == QEvent::MouseButtonRelease ||
                       t == QEvent::MouseButtonDblClick || t == QEvent::MouseMove;
    // Any event other than a mouse event goes on to the base filter unchanged.
    if (!mouse) return QDialog::eventFilter(watched, event);
    auto *me = static_cast<QMouseEvent *>(event);
    auto *w = qobject_cast<QWidget *>(watched);
    // A click is the left button released inside the watched widget's own rect, so a release after
    // dragging off the label does nothing.
    const bool click = t == QEvent::MouseButtonRelease && me->button() == Qt::LeftButton && w &&
                       w->rect().contains(me->position().toPoint());
    if (watched == Label1) {
        if (t == QEvent::MouseMove) Label1_MouseMove();
        if (click) Label1_Click();
    } else if (watched == lblVersion) {
        if (click) lblVersion_Click();
    }
    // The pictures and the labels keep their mouse events from the box's background.
    return true;
}

void ZobrazOProgramu(QWidget *owner) {
    auto *f = new frmAbout(owner);
    // The heap box deletes itself once it is closed, however that happens.
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->exec();
}

}  // namespace app
