/*
 * Helpers shared by both preview windows build the toolbar, its buttons and the page box, and lay
 * the toolbar above the preview. They also draw the key icons and enable the paging and zoom keys
 * to match the preview's page and zoom. Buttons are found again by their object name, which
 * pridejTlacitko sets to the key. Printing and the empty-document check wrap pg and printsys
 * calls, and klavesaNahledu turns a key press inside a window into the preview action it stands
 * for.
 */
#include "store/nahled_ovladani.h"

#include "store/soubory_programu.h"

#include "store/frmVSP.h"

#include "platform/msgbox.h"
#include "platform/page_preview.h"
#include "platform/page_render.h"
#include "platform/print_system.h"
#include "platform/pravidla_vstupu.h"
#include "platform/twips.h"

#include <QAction>
#include <QDialog>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolBar>
#include <QVBoxLayout>
#include <cmath>

namespace app {

PoleStranky::PoleStranky(QWidget *parent) : QLineEdit(parent) {}

void PoleStranky::focusInEvent(QFocusEvent *e) {
    QLineEdit::focusInEvent(e);
    // Runs after the base handler so the selection is not undone by it; whether to select is left
    // to pravidla_vstupu by the focus reason.
    if (pravidla_vstupu::oznacitPriFokusu(e->reason())) setSelection(0, int(text().size()));
}

QToolBar *novyPanelNahledu(QWidget *okno, const QString &name) {
    auto *panel = new QToolBar(okno);
    panel->setObjectName(name);
    panel->setIconSize(QSize(24, 24));
    // 480 twips fixed height, whatever the icons need.
    panel->setFixedHeight(twips::toPixels(480));
    panel->setMovable(false);
    return panel;
}

QAction *pridejTlacitko(QToolBar *panel, QList<QAction *> &tlacitka, const QString &key, const QString &tooltip,
                        const QIcon &icon, QObject *kontext, std::function<void()> klik) {
    // The key becomes both the object name, by which najdiKlavesu finds the button, and its data.
    // A blank button is still appended to the list so the positions count it.
    QAction *a = panel->addAction(icon, QString());
    a->setObjectName(key);
    a->setToolTip(tooltip);
    a->setData(key);
    tlacitka << a;
    if (!key.isEmpty())
        QObject::connect(a, &QAction::triggered, kontext, std::move(klik));
    else
        a->setEnabled(false);
    return a;
}

QLineEdit *novePoleStranky(QToolBar *panel) {
    auto *pole = new PoleStranky(panel);
    pole->setObjectName(QStringLiteral("Text1"));
    pole->setReadOnly(true);
    pole->setAlignment(Qt::AlignCenter);
    return pole;
}

void rozvrhniNahled(QDialog *okno, QToolBar *panel, pg::Preview *nahled, QLineEdit *pole) {
    auto *layout = new QVBoxLayout(okno);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(panel);
    layout->addWidget(nahled, 1);
    // The page box takes the focus with a reason other than a mouse click, so PoleStranky may
    // select its text.
    QObject::connect(nahled, &pg::Preview::gotFocus, okno, [pole] { pole->setFocus(Qt::OtherFocusReason); });
    QObject::connect(nahled, &pg::Preview::keyDown, okno, [okno](int key, Qt::KeyboardModifiers) {
        // Escape closes the window whatever modifiers are held; other keys are ignored here.
        if (key == Qt::Key_Escape) okno->close();
    });
}

// Coordinates assume the 24 × 24 pixmap of the toolbar icons. The pen, brush and font of p are
// changed and not restored.
bool kresliIkonuNahledu(QPainter &p, const QString &druh) {
    const QColor ink(30, 60, 120);
    // MINUS is a triangle pointing left, PLUS one pointing right.
    if (druh == QLatin1String("MINUS") || druh == QLatin1String("PLUS")) {
        QPainterPath a;
        if (druh == QLatin1String("MINUS")) {
            a.moveTo(5, 12);
            a.lineTo(15, 4);
            a.lineTo(15, 20);
        } else {
            a.moveTo(19, 12);
            a.lineTo(9, 4);
            a.lineTo(9, 20);
        }
        a.closeSubpath();
        p.fillPath(a, ink);
    } else if (druh == QLatin1String("ZoomMinus") || druh == QLatin1String("ZoomPlus")) {
        p.setPen(QPen(ink, 2));
        p.drawEllipse(QRectF(3, 3, 13, 13));
        p.setPen(QPen(ink, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(15, 15), QPointF(21, 21));
        p.setPen(QPen(ink, 2));
        p.drawLine(QPointF(6.5, 9.5), QPointF(12.5, 9.5));
        // The lens has a horizontal bar for both keys; ZoomPlus adds the vertical one.
        if (druh == QLatin1String("ZoomPlus")) p.drawLine(QPointF(9.5, 6.5), QPointF(9.5, 12.5));
    } else if (druh == QLatin1String("PDF")) {
        p.setPen(QPen(Qt::darkGray, 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(5, 2, 14, 20));
        p.fillRect(QRectF(3, 12, 18, 8), QColor(200, 30, 30));
        QFont f = p.font();
        f.setPixelSize(7);
        f.setBold(true);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(QRectF(3, 12, 18, 8), Qt::AlignCenter, QStringLiteral("PDF"));
    } else if (druh == QLatin1String("TISK")) {
        p.setPen(QPen(Qt::darkGray, 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(7, 2, 10, 8));
        p.setBrush(QColor(120, 120, 130));
        p.drawRoundedRect(QRectF(2, 9, 20, 9), 2, 2);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(7, 15, 10, 7));
    } else {
        return false;
    }
    return true;
}

QAction *najdiKlavesu(const QList<QAction *> &tlacitka, const QString &key) {
    for (QAction *a : tlacitka)
        if (!key.isEmpty() && a->objectName() == key) return a;
    return nullptr;
}

bool listuj(pg::Preview *nahled, const QAction *klavesa, int smer) {
    // klavesa must not be null.
    if (!klavesa->isEnabled()) return false;
    nahled->setPage(nahled->page() + smer);
    return true;
}

void ukazStranu(QLineEdit *pole, const pg::Preview *nahled, int strana, QAction *minus, QAction *plus) {
    pole->setText(QStringLiteral("%1 / %2").arg(strana).arg(nahled->pageCount()));
    // For page 1 of 3 MINUS is off and PLUS on; a one-page document has both off.
    minus->setEnabled(strana > 1);
    plus->setEnabled(strana < nahled->pageCount());
}

void obnovZoomKlavesy(const pg::Preview *nahled, QAction *zoomMinus, QAction *zoomPlus) {
    // Whole percent only: with least zoom 37 and zoom 37.4 the floor 37 is not above 37, so
    // ZoomMinus goes off.
    const double zoom = std::floor(nahled->zoom());
    zoomMinus->setEnabled(zoom > nahled->minZoom());
    zoomPlus->setEnabled(zoom < nahled->maxZoom());
}

void zoomZmenen(const pg::Preview *nahled, double zoom, QAction *zoomMinus, QAction *zoomPlus) {
    // Unlike obnovZoomKlavesy, the raw zoom is compared here, not its floor.
    zoomMinus->setEnabled(nahled->minZoom() < zoom);
    zoomPlus->setEnabled(zoom < nahled->maxZoom());
}

void zoomNaCelouStranu(pg::Preview *nahled, QAction *zoomMinus) {
    nahled->setZoomMode(pg::Preview::ZoomMode::WholePage);
    // The least zoom is the whole-page zoom rounded by zaokrouhliZoom; the largest is always 200.
    // ZoomMinus goes off because the zoom now stands at its least.
    nahled->setMinZoom(zaokrouhliZoom(nahled->zoom()));
    nahled->setMaxZoom(200);
    zoomMinus->setEnabled(false);
}

void umistiPoleStranky(QToolBar *panel, QAction *first, QAction *last, QLineEdit *pole) {
    QWidget *a = panel->widgetForAction(first);
    QWidget *b = panel->widgetForAction(last);
    // Nothing is placed while either button has no widget yet.
    if (!a || !b) return;
    const QRect span = a->geometry().united(b->geometry());
    const int h = twips::toPixels(330);
    // The box is 330 twips high, centred vertically across the span of the first and last button.
    pole->setGeometry(span.left(), span.top() + (span.height() - h) / 2, span.width(), h);
    // Raised so it lies above the blank buttons it covers.
    pole->raise();
}

bool nemaStrany(const pg::Document &doc, const QString &hlaseni) {
    if (doc.pageCount() > 0) return false;
    msgbox::show(hlaseni, msgbox::Icon::Information, msgbox::Buttons::Ok, QStringLiteral("Upozornění"));
    return true;
}

void tiskniDokument(pg::Document &doc, const QString &uloha, const QString &prazdny, const QString &chyba) {
    if (nemaStrany(doc, prazdny)) return;
    // The job name is set before the print dialog so the print job carries it.
    doc.setDocName(uloha);
    const pg::PrintOutcome tisk = pg::printWithDialog(
        doc, [](const QString &soubor) { return store::textOdmitnutehoCile(soubor, QStringLiteral("tisknout")); });
    // Only a failed job is reported; any other outcome of printWithDialog passes silently.
    if (tisk.result == pg::PrintResult::Failed) printsys::reportFailure(chyba, tisk.answer, tisk.job);
}

bool zmenaPanelu(QEvent *event) {
    return event->type() == QEvent::Resize || event->type() == QEvent::Show ||
           event->type() == QEvent::LayoutRequest;
}

KlavesaNahledu klavesaNahledu(QDialog *okno, QObject *watched, QEvent *event) {
    if (event->type() != QEvent::KeyPress) return KlavesaNahledu::Zadna;
    auto *w = qobject_cast<QWidget *>(watched);
    // The filter is application-wide, so presses aimed outside this window and its children are
    // left alone.
    if (!w || (w != okno && !okno->isAncestorOf(w))) return KlavesaNahledu::Zadna;
    switch (static_cast<QKeyEvent *>(event)->key()) {
    case Qt::Key_Escape: return KlavesaNahledu::Zavrit;
    case Qt::Key_PageUp:
    // PageUp and Right both go forward, PageDown and Left both go back.
    case Qt::Key_Right: return KlavesaNahledu::Dal;
    case Qt::Key_PageDown:
    case Qt::Key_Left: return KlavesaNahledu::Zpet;
    default: return KlavesaNahledu::Zadna;
    }
}

}  // namespace app
