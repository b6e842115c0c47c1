/*
 * Shows a picture at full size in a fixed-size window, whose view (Picture1) holds the picture
 * (Image1), two scroll bars and the corner between them. nactiObrazek must be called once after
 * construction: a picture that fits the standard view gets a window of its own size with the bars
 * hidden, a larger one gets a bar enabled only where it overflows. The bars run 0..10, and each
 * change moves the picture by tenths of its overflow. A right press on the picture opens the print
 * and clipboard menu, a left click on the view or the picture closes the window, as does Escape.
 * ZobrazNahled runs it on the stack through modalni::exec.
 */
#include "app/frmNahled.h"

#include "platform/modalni.h"
#include "platform/tisk_obrazku.h"
#include "platform/twips.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>

namespace app {

namespace {

// The thickness of each bar and the side of the corner square, used for both bars' geometry.
const int kPruh = twips::toPixels(255);
// The view the opener fits a picture into (the bars stand inside it).
const QSize kPohled(twips::toPixels(8240), twips::toPixels(6080));

}  // namespace

frmNahled::frmNahled(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("frmNahled"));
    setFixedSize(twips::toPixels(8175), twips::toPixels(6015));

    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    // The view takes the whole window; nactiObrazek resizes it with the window when the picture is
    // small.
    Picture1->setGeometry(rect());
    Picture1->setToolTip(QStringLiteral("kliknutím okno uzavřete"));
    Picture1->setFocusPolicy(Qt::StrongFocus);

    Image1 = new QLabel(Picture1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setToolTip(QStringLiteral("kliknutím okno uzavřete"));
    Image1->move(0, 0);

    VScroll1 = new QScrollBar(Qt::Vertical, Picture1);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    HScroll1 = new QScrollBar(Qt::Horizontal, Picture1);
    HScroll1->setObjectName(QStringLiteral("HScroll1"));
    for (QScrollBar *b : {VScroll1, HScroll1}) {
        // Ten steps of one each: HScroll1_Change and VScroll1_Change turn the value 0..10 into
        // tenths of the overflow.
        b->setRange(0, 10);
        b->setPageStep(1);
        // A disabled bar would pass its clicks on to the view, whose click closes the window.
        b->setAttribute(Qt::WA_NoMousePropagation);
    }
    // The vertical bar stands on the right edge and stops kPruh short of the bottom, where the
    // corner square sits.
    VScroll1->setGeometry(Picture1->width() - kPruh, 0, kPruh, Picture1->height() - kPruh);
    HScroll1->setGeometry(0, Picture1->height() - kPruh, Picture1->width() - kPruh, kPruh);
    Picture2 = new QWidget(Picture1);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture2->setAutoFillBackground(true);
    Picture2->setGeometry(Picture1->width() - kPruh, Picture1->height() - kPruh, kPruh, kPruh);
    Picture2->setAttribute(Qt::WA_NoMousePropagation);  // the corner between the bars, no part of the view

    connect(HScroll1, &QScrollBar::valueChanged, this, &frmNahled::HScroll1_Change);
    connect(VScroll1, &QScrollBar::valueChanged, this, &frmNahled::VScroll1_Change);

    // The context menu is built here but opened only by the event filter, on a right press over
    // the picture.
    TiskObr = new QMenu(QStringLiteral("Tisk"), this);
    TiskObr->setObjectName(QStringLiteral("TiskObr"));
    TiskObrazku = TiskObr->addAction(QStringLiteral("Tisk obrázku"));
    TiskObrazku->setObjectName(QStringLiteral("TiskObrazku"));
    UDS = TiskObr->addAction(QStringLiteral("Uložení do schránky"));
    UDS->setObjectName(QStringLiteral("UDS"));
    connect(TiskObrazku, &QAction::triggered, this, &frmNahled::TiskObrazku_Click);
    connect(UDS, &QAction::triggered, this, &frmNahled::UDS_Click);

    // Both the view and the picture are filtered, so a click anywhere on them reaches eventFilter.
    Picture1->installEventFilter(this);
    Image1->installEventFilter(this);

    if (owner) move(owner->geometry().center() - rect().center());
}

// The picture is put back at (0, 0) because the bars start at 0 and the scroll slots compute
// positions from that origin.
void frmNahled::nactiObrazek(const QPixmap &obrazek, const QString &titulek) {
    Image1->setPixmap(obrazek);
    Image1->resize(obrazek.size());
    Image1->move(0, 0);
    setWindowTitle(titulek);
    // The room left for the picture beside the bars, used only to decide which bar to enable.
    const int sirka = Picture1->width() - kPruh, vyska = Picture1->height() - kPruh;
    // Compared with the whole view, so a picture that only the bars would cover in part
    // gets a window of its own size.
    if (obrazek.width() <= kPohled.width() && obrazek.height() <= kPohled.height()) {
        VScroll1->hide();
        HScroll1->hide();
        Picture2->hide();
        // expandedTo keeps a null pixmap, whose size is 0 x 0, from giving the window a zero size:
        // it becomes 1 x 1.
        setFixedSize(obrazek.size().expandedTo(QSize(1, 1)));
        // The view follows the shrunk window, so clicks anywhere in it still close the window.
        Picture1->setGeometry(rect());
    } else {
        // A bar in the direction where the picture fits would only push it off its place.
        HScroll1->setEnabled(obrazek.width() > sirka);
        VScroll1->setEnabled(obrazek.height() > vyska);
    }
}

void frmNahled::HScroll1_Change() {
    // Overflow against the whole view width: a picture 1000 px wide in a 600 px view overflows by
    // 400, so value 3 moves it to x = -120 and value 10 to x = -400; the int cast truncates toward
    // zero.
    Image1->move(int(-(Image1->width() - Picture1->width()) / 10.0 * HScroll1->value()), Image1->y());
}

void frmNahled::VScroll1_Change() {
    // The same tenths, vertically, with the view height.
    Image1->move(Image1->x(), int(-(Image1->height() - Picture1->height()) / 10.0 * VScroll1->value()));
}

// The job is named after the picture, as the caption names it.
void frmNahled::TiskObrazku_Click() { tiskobrazku::tiskni(Image1->pixmap(), windowTitle()); }

// Passes the shown pixmap to tiskobrazku::doSchranky.
void frmNahled::UDS_Click() { tiskobrazku::doSchranky(Image1->pixmap()); }

bool frmNahled::eventFilter(QObject *watched, QEvent *event) {
    // Only the view and the picture are handled here; other watched objects go to the base filter.
    if (watched != Picture1 && watched != Image1) return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonPress) {
        auto *me = static_cast<QMouseEvent *>(event);
        // A right press over the view outside the picture opens no menu.
        if (watched == Image1 && me->button() == Qt::RightButton) {
            TiskObr->popup(me->globalPosition().toPoint());
            // Consumed, so the press reaches neither the picture nor the view.
            return true;
        }
    } else if (event->type() == QEvent::MouseButtonRelease) {
        auto *me = static_cast<QMouseEvent *>(event);
        auto *w = static_cast<QWidget *>(watched);
        // Only a left release inside the widget it happened on closes, so a press dragged off the
        // picture does not.
        if (me->button() == Qt::LeftButton && w->rect().contains(me->position().toPoint())) {
            close();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmNahled::keyPressEvent(QKeyEvent *e) {
    // Escape closes through close(); any other key gets the dialog's default handling.
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QDialog::keyPressEvent(e);
}

void ZobrazNahled(QWidget *owner, const QPixmap &obrazek, const QString &titulek) {
    // Lives on the stack, so it is destroyed when modalni::exec returns.
    frmNahled f(owner);
    f.nactiObrazek(obrazek, titulek);
    modalni::exec(f);
}

}  // namespace app
