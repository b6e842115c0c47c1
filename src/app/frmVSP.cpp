/*
 * Shows a paged document in a maximizable dialog with a toolbar for paging, zooming, saving to PDF
 * and printing. The toolbar actions are kept in tlacitka_ in creation order and are looked up by
 * their key, which doubles as object name and data; their enabled state is the only guard against
 * paging or zooming past the ends. The preview reports zoom, page and size changes, and each
 * handler re-enables the matching buttons. Text1 is a read-only page counter laid over three blank
 * buttons and repositioned whenever the toolbar is resized, shown or relaid. An application-wide
 * event filter makes Escape, PageUp/PageDown and Left/Right work whichever child has the focus.
 */
#include "app/frmVSP.h"

#include "app/ulozeni_pdf.h"
#include "platform/msgbox.h"
#include "platform/page_preview.h"
#include "platform/page_render.h"
#include "platform/twips.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <cfenv>
#include <cmath>

namespace app {

// Rounds to the nearest integer, with ties going to the even one (62.5 gives 62, 63.5 gives 64),
// whatever rounding mode was in force. The caller's mode is restored afterwards.
int zaokrouhliZoom(double zoom) {
    const int old = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(zoom);
    std::fesetround(old);
    return int(r);
}

namespace {

// The page box: its whole text is selected whenever it gets the focus.
class PageBox : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void focusInEvent(QFocusEvent *e) override {
        QLineEdit::focusInEvent(e);
        // Selecting after the base handler runs keeps the whole counter text selected when the box
        // gets the focus.
        setSelection(0, int(text().size()));
    }
};

// Draws a 24x24 icon for a toolbar key; a key not matched below yields a fully transparent icon.
QIcon ikona(const QString &key) {
    QPixmap pm(24, 24);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink(30, 60, 120);
    if (key == QLatin1String("MINUS") || key == QLatin1String("PLUS")) {
        QPainterPath a;
        if (key == QLatin1String("MINUS")) {
            a.moveTo(5, 12); a.lineTo(15, 4); a.lineTo(15, 20);
        } else {
            a.moveTo(19, 12); a.lineTo(9, 4); a.lineTo(9, 20);
        }
        a.closeSubpath();
        p.fillPath(a, ink);
    } else if (key.startsWith(QLatin1String("Zoom"))) {
        p.setPen(QPen(ink, 2));
        p.drawEllipse(QRectF(3, 3, 13, 13));
        p.setPen(QPen(ink, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(15, 15), QPointF(21, 21));
        p.setPen(QPen(ink, 2));
        p.drawLine(QPointF(6.5, 9.5), QPointF(12.5, 9.5));
        if (key == QLatin1String("ZoomPlus")) p.drawLine(QPointF(9.5, 6.5), QPointF(9.5, 12.5));
    } else if (key == QLatin1String("Ulozeni")) {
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
    } else if (key == QLatin1String("TISK")) {
        p.setPen(QPen(Qt::darkGray, 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(7, 2, 10, 8));
        p.setBrush(QColor(120, 120, 130));
        p.drawRoundedRect(QRectF(2, 9, 20, 9), 2, 2);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(7, 15, 10, 7));
    }
    return QIcon(pm);
}

}  // namespace

frmVSP::frmVSP(QWidget *owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frmVSP"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);

    tbVardek = new QToolBar(this);
    tbVardek->setObjectName(QStringLiteral("tbVardek"));
    tbVardek->setIconSize(QSize(24, 24));
    tbVardek->setFixedHeight(twips::toPixels(480));
    tbVardek->setMovable(false);

    auto add = [this](const QString &key, const QString &tooltip) {
        // An empty key gives a blank, disabled spacer button without a handler; these spacers
        // reserve room for Text1.
        QAction *a = tbVardek->addAction(key.isEmpty() ? QIcon() : ikona(key), QString());
        a->setObjectName(key);
        a->setToolTip(tooltip);
        a->setData(key);
        // Separators are appended too, so positions in tlacitka_ count separators as well as
        // buttons.
        tlacitka_ << a;
        if (!key.isEmpty())
            connect(a, &QAction::triggered, this, [this, key] { tbVardek_ButtonClick(key); });
        else
            a->setEnabled(false);
        return a;
    };
    auto separator = [this] { tlacitka_ << tbVardek->addSeparator(); };
    add(QStringLiteral("MINUS"), QStringLiteral("posunutí o stranu zpět"));
    // Positions 2 to 4 (1-based) are these spacers, which umistiText1 relies on.
    for (int i = 0; i < 3; ++i) add(QString(), QString());
    add(QStringLiteral("PLUS"), QStringLiteral("posunutí o stranu dál"));
    separator();
    // Zoom-out starts disabled because the preview starts at its minimum, whole-page zoom.
    add(QStringLiteral("ZoomMinus"), QStringLiteral("oddálení dokumentu"))->setEnabled(false);
    add(QStringLiteral("ZoomPlus"), QStringLiteral("přiblížení dokumentu"));
    separator();
    add(QStringLiteral("Ulozeni"), QStringLiteral("uložení do *.pdf souboru"));
    add(QStringLiteral("TISK"), QStringLiteral("tisk dokumentu"));

    Text1 = new PageBox(tbVardek);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    Text1->setAlignment(Qt::AlignCenter);
    tbVardek->installEventFilter(this);

    VSP = new pg::Preview(this);
    VSP->setObjectName(QStringLiteral("VSP"));
    PDF = new pg::PdfConverter(this);
    PDF->setObjectName(QStringLiteral("PDF"));
    Picture1 = new QLabel(VSP);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->hide();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tbVardek);
    layout->addWidget(VSP, 1);

    connect(VSP, &pg::Preview::zoomChanged, this, &frmVSP::VSP_ZoomChange);
    connect(VSP, &pg::Preview::beforeUserPage, this, &frmVSP::VSP_BeforeUserPage);
    connect(VSP, &pg::Preview::resized, this, &frmVSP::Form_Resize);
    // Focus given to the preview is moved to the page box.
    connect(VSP, &pg::Preview::gotFocus, this, [this] { Text1->setFocus(Qt::OtherFocusReason); });
    connect(VSP, &pg::Preview::keyDown, this, [this](int key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Escape) close();
    });

    // Key preview: the window sees every key before the focused control.
    qApp->installEventFilter(this);
    // 9000 x 7000 twips is only the restored size; zobraz maximizes the window.
    resize(twips::toPixels(9000), twips::toPixels(7000));
}

frmVSP::~frmVSP() { qApp->removeEventFilter(this); }

pg::Document &frmVSP::dokument() { return VSP->document(); }

// 1-based position; out of range gives nullptr through QVector::value.
QAction *frmVSP::tlacitko(int pozice) const { return tlacitka_.value(pozice - 1); }

QAction *frmVSP::klavesa(const QString &key) const {
    // An empty key never matches, so spacers and separators cannot be returned. Callers
    // dereference the result without a check, so they must pass a key created in the constructor.
    for (QAction *a : tlacitka_)
        if (!key.isEmpty() && a->objectName() == key) return a;
    return nullptr;
}

int frmVSP::zobraz() {
    setWindowState(windowState() | Qt::WindowMaximized);
    // Modal; returns the exec() result once the window closes.
    return exec();
}

void frmVSP::ObnovStrankovani() {
    Text1->setText(QStringLiteral("%1 / %2").arg(VSP->page()).arg(VSP->pageCount()));
    klavesa(QStringLiteral("MINUS"))->setEnabled(VSP->page() > 1);
    klavesa(QStringLiteral("PLUS"))->setEnabled(VSP->page() < VSP->pageCount());
}

void frmVSP::obnovKlavesy() {
    ObnovStrankovani();
    // The zoom is floored before the comparison: with zoom 62.7 and minimum 62, zoom-out is
    // disabled.
    const double zoom = std::floor(VSP->zoom());
    klavesa(QStringLiteral("ZoomMinus"))->setEnabled(zoom > VSP->minZoom());
    klavesa(QStringLiteral("ZoomPlus"))->setEnabled(zoom < VSP->maxZoom());
}

void frmVSP::StranaZpetVSP() {
    // The MINUS button's enabled state is the range check: it is off on page 1.
    if (!klavesa(QStringLiteral("MINUS"))->isEnabled()) return;
    VSP->setPage(VSP->page() - 1);
    obnovKlavesy();
}

void frmVSP::StranaDalVSP() {
    if (!klavesa(QStringLiteral("PLUS"))->isEnabled()) return;
    VSP->setPage(VSP->page() + 1);
    obnovKlavesy();
}

void frmVSP::tbVardek_ButtonClick(const QString &key) {
    QAction *a = klavesa(key);
    // Disabled buttons are ignored, so paging and zooming never step beyond the limits set on the
    // buttons.
    if (!a || !a->isEnabled()) return;
    if (key == QLatin1String("TISK")) {
        dokument().setDocName(windowTitle());
        if (pg::printWithDialog(dokument()) == pg::PrintResult::Failed)
            msgbox::show(QStringLiteral("Dokument se nepodařilo vytisknout."), msgbox::Icon::Critical,
                         msgbox::Buttons::Ok, QStringLiteral("Chyba tisku"));
    } else if (key == QLatin1String("MINUS")) {
        VSP->setPage(VSP->page() - 1);
    } else if (key == QLatin1String("PLUS")) {
        VSP->setPage(VSP->page() + 1);
    } else if (key == QLatin1String("ZoomPlus")) {
        // Zoom changes in steps of 25 percentage points.
        VSP->setZoom(VSP->zoom() + 25);
    } else if (key == QLatin1String("ZoomMinus")) {
        VSP->setZoom(VSP->zoom() - 25);
    } else if (key == QLatin1String("Ulozeni")) {
        UlozVypisDoPdf();
    }
    // Runs after every action, including print and save, so the counter and all four buttons match
    // the preview.
    obnovKlavesy();
}

void frmVSP::UlozVypisDoPdf() {
    UlozDokumentDoPdf(dokument(), *PDF,
                      UlozeniPdf{QStringLiteral("\\PDF"), QStringLiteral("Uložení..."), QString(),
                                 QStringLiteral("Výpis byl uložen do ")},
                      this);
}

void frmVSP::Form_Resize() {
    // Every preview resize resets to whole-page view; that zoom, rounded, becomes the new minimum,
    // so the user can zoom in from the fitted view up to 200 but never below it.
    VSP->setZoomMode(pg::Preview::ZoomMode::WholePage);
    VSP->setMinZoom(zaokrouhliZoom(VSP->zoom()));
    VSP->setMaxZoom(200);
    klavesa(QStringLiteral("ZoomMinus"))->setEnabled(false);
}

void frmVSP::VSP_ZoomChange(double zoom) {
    // Uses the unfloored zoom, unlike obnovKlavesy.
    klavesa(QStringLiteral("ZoomMinus"))->setEnabled(VSP->minZoom() < zoom);
    klavesa(QStringLiteral("ZoomPlus"))->setEnabled(zoom < VSP->maxZoom());
}

// Receives the page the user is about to see, so the counter is filled from the argument rather
// than from VSP->page().
void frmVSP::VSP_BeforeUserPage(int page) {
    Text1->setText(QStringLiteral("%1 / %2").arg(page).arg(VSP->pageCount()));
    klavesa(QStringLiteral("MINUS"))->setEnabled(page > 1);
    klavesa(QStringLiteral("PLUS"))->setEnabled(page < VSP->pageCount());
}

void frmVSP::umistiText1() {
    // The page box lies over the three blank buttons.
    QWidget *first = tbVardek->widgetForAction(tlacitko(2));
    QWidget *last = tbVardek->widgetForAction(tlacitko(4));
    if (!first || !last) return;
    const QRect span = first->geometry().united(last->geometry());
    const int h = twips::toPixels(330);
    // Text1 spans the three spacers, is 330 twips high and is centred vertically in them.
    Text1->setGeometry(span.left(), span.top() + (span.height() - h) / 2, span.width(), h);
    // Kept above the spacer buttons so it is not covered.
    Text1->raise();
}

bool frmVSP::eventFilter(QObject *watched, QEvent *event) {
    if (watched == tbVardek && (event->type() == QEvent::Resize || event->type() == QEvent::Show ||
                                event->type() == QEvent::LayoutRequest)) {
        umistiText1();
        // Returns false so the toolbar still handles its own resize and layout events.
        return false;
    }
    if (event->type() != QEvent::KeyPress) return false;
    auto *w = qobject_cast<QWidget *>(watched);
    // Key presses aimed at other windows pass through unchanged.
    if (!w || (w != this && !isAncestorOf(w))) return false;
    switch (static_cast<QKeyEvent *>(event)->key()) {
    // Handled keys return true, so the focused control never receives them.
    case Qt::Key_Escape: close(); return true;
    case Qt::Key_PageUp:
    case Qt::Key_Right: StranaDalVSP(); return true;
    case Qt::Key_PageDown:
    case Qt::Key_Left: StranaZpetVSP(); return true;
    default: return false;
    }
}

}  // namespace app
