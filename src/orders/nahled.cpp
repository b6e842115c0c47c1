/*
 * Lays out and draws the preview of a piece in a box. The layout is computed in twips: where a
 * scaled rectangle and its two dimension labels go, and the four edge strips along its sides.
 * NahledBox converts that layout to pixels and places child widgets there. geometrieDesky and
 * geometrieFormatu differ only in margins and label gap. letaX is a generated wood-grain picture
 * laid over the rectangle in pattern mode. A press on that picture emits klikVzor; a press on the
 * box itself emits klikBox.
 */
#include "orders/nahled.h"

#include "platform/twips.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRandomGenerator>
#include <cmath>

namespace nahled {

namespace {

// w and h are the box, wa and ha the area for the piece, x and y the piece. Example via
// geometrieDesky with a 5000 × 3000 box: the area is 3600 × 2300. A 2000 × 1000 piece has 0.5 <
// 2300/3600, so it fills the width at 3600 × 1800. It is placed at l = 690, t = 590.
Geometrie rozloz(double w, double h, double wa, double ha, double x, double y, QSizeF lblX, QSizeF lblY,
                 double odstup) {
    Geometrie g;
    // The area leaves room in the box for the width label left of the piece and the length
    // label under it, however long their texts.
    wa = std::min(wa, w - 20 - 2 * (lblY.width() + odstup));
    ha = std::min(ha, h + 20 - 2 * (lblX.height() + odstup));
    double ow, oh;
    // A piece at least as tall (relative to the area) as the area fills its height.
    if (y / x >= ha / wa) {
        oh = ha;
        ow = ha / (y / x);
    } else {
        ow = wa;
        oh = wa / (x / y);
    }
    // The piece is centred in the box, then moved 10 twips left and up.
    const double l = (w - ow) / 2 - 10;
    const double t = (h - oh) / 2 - 10;
    g.obdelnik = QRectF(l, t, ow, oh);
    // The length label is centred under the piece at odstup below it; the width label sits odstup
    // left of it, centred vertically.
    g.popisekX = QPointF(l + (ow - lblX.width()) / 2, t + oh + odstup);
    g.popisekY = QPointF(l - lblY.width() - odstup, t + (oh - lblY.height()) / 2);
    return g;
}

}  // namespace

Geometrie geometrieDesky(double w, double h, double x, double y, QSizeF lblX, QSizeF lblY) {
    return rozloz(w, h, w - 1400, h - 700, x, y, lblX, lblY, 100);
}

Geometrie geometrieFormatu(double w, double h, double x, double y, QSizeF lblX, QSizeF lblY) {
    return rozloz(w, h, w - 1200, h - 500, x, y, lblX, lblY, 30);
}

// Strips in the order bottom, top, left, right, each t thick and lying inside the rectangle.
std::array<QRectF, 4> pruhyHran(const QRectF &o, double t) {
    return {QRectF(o.left(), o.top() + o.height() - t, o.width(), t), QRectF(o.left(), o.top(), o.width(), t),
            QRectF(o.left(), o.top(), t, o.height()), QRectF(o.left() + o.width() - t, o.top(), t, o.height())};
}

// Built once on first call; the fixed seed 7 draws the same grain on every run. It is a square
// 4500 twips wide with 60 evenly spaced wavy lines, each with its own amplitude of 2–7 px, phase,
// opacity and a width of 1–2.
const QPixmap &letaX() {
    static const QPixmap pix = [] {
        const int n = twips::toPixels(4500);
        QPixmap p(n, n);
        p.fill(QColor(222, 184, 135));
        QPainter pt(&p);
        pt.setRenderHint(QPainter::Antialiasing);
        QRandomGenerator gen(7);
        for (int i = 0; i < 60; ++i) {
            const double y0 = i * n / 60.0;
            const double amp = 2 + gen.bounded(6);
            const double faze = gen.bounded(628) / 100.0;
            QPainterPath path(QPointF(0, y0));
            for (int x = 0; x <= n; x += 4) path.lineTo(x, y0 + amp * std::sin(x / 37.0 + faze));
            pt.setPen(QPen(QColor(160, 110, 60, 90 + gen.bounded(100)), 1 + gen.bounded(2)));
            pt.drawPath(path);
        }
        return p;
    }();
    return pix;
}

}  // namespace nahled

// The rectangle and the strips let presses through to the box, which then emits klikBox; the
// picture's presses are caught by eventFilter instead. The box starts in plain mode with its parts
// hidden.
NahledBox::NahledBox(const QString &jmeno, const QString &jmenoObdelniku, const QString &jmenoX, const QString &jmenoY,
                     const QString &jmenoObrazku, bool sPruhy, QWidget *parent)
    : QFrame(parent) {
    setObjectName(jmeno);
    setFrameShape(QFrame::NoFrame);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
    obrazek = new QLabel(this);
    obrazek->setObjectName(jmenoObrazku);
    obrazek->setPixmap(nahled::letaX());
    obrazek->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    obrazek->installEventFilter(this);
    obdelnik = new QFrame(this);
    obdelnik->setObjectName(jmenoObdelniku);
    obdelnik->setAttribute(Qt::WA_TransparentForMouseEvents);
    popisekX = new QLabel(this);
    popisekX->setObjectName(jmenoX);
    popisekY = new QLabel(this);
    popisekY->setObjectName(jmenoY);
    for (QLabel *l : {popisekX, popisekY}) l->setAttribute(Qt::WA_TranslucentBackground);
    if (sPruhy) {
        for (int i = 0; i < 4; ++i) {
            pruhy[i] = new QFrame(this);
            pruhy[i]->setObjectName(QStringLiteral("pctLine(%1)").arg(i));
            pruhy[i]->setAutoFillBackground(true);
            // Children take the box's button-face role unless told otherwise.
            pruhy[i]->setBackgroundRole(QPalette::Window);
            pruhy[i]->setAttribute(Qt::WA_TransparentForMouseEvents);
            pruhy[i]->hide();
        }
    }
    nastavVzor(false);
    skryjCasti();
}

double NahledBox::sirkaTw() const { return twips::fromPixels(width()); }
double NahledBox::vyskaTw() const { return twips::fromPixels(height()); }

QSizeF NahledBox::velikostPopisku(const QString &text) const {
    const QSize s = popisekX->fontMetrics().size(Qt::TextSingleLine, text);
    return QSizeF(twips::fromPixels(s.width()), twips::fromPixels(s.height()));
}

void NahledBox::ukaz(const nahled::Geometrie &g, const QString &textX, const QString &textY) {
    geometrie_ = g;
    auto px = [](double tw) { return twips::toPixels(tw); };
    const QRectF &o = g.obdelnik;
    // Each size is at least one pixel, so a very thin piece still shows.
    obdelnik->setGeometry(px(o.left()), px(o.top()), std::max(1, px(o.width())), std::max(1, px(o.height())));
    popisekX->setText(textX);
    popisekY->setText(textY);
    // Each label is resized to its new text before being moved to its twips position.
    popisekX->adjustSize();
    popisekY->adjustSize();
    popisekX->move(px(g.popisekX.x()), px(g.popisekX.y()));
    popisekY->move(px(g.popisekY.x()), px(g.popisekY.y()));
    obrazek->setGeometry(obdelnik->geometry());
    // Strips exist only when the box was built with them; they are raised above the rectangle and
    // the picture.
    if (pruhy[0]) {
        const auto r = nahled::pruhyHran(o);
        for (int i = 0; i < 4; ++i) {
            pruhy[i]->setGeometry(px(r[i].left()), px(r[i].top()), std::max(1, px(r[i].width())),
                                  std::max(1, px(r[i].height())));
            pruhy[i]->raise();
        }
    }
    obdelnik->show();
    popisekX->show();
    popisekY->show();
}

// Pattern mode shows the picture over the rectangle without a frame; plain mode shows a framed
// rectangle filled with Base. The strips are raised last, so they stay on top in both modes.
void NahledBox::nastavVzor(bool vzor) {
    if (vzor) {
        obrazek->setGeometry(obdelnik->geometry());
        obrazek->show();
        obrazek->raise();
        obdelnik->setFrameShape(QFrame::NoFrame);
        obdelnik->setAutoFillBackground(false);
    } else {
        obrazek->hide();
        obdelnik->setFrameShape(QFrame::Box);
        obdelnik->setAutoFillBackground(true);
        obdelnik->setBackgroundRole(QPalette::Base);
    }
    for (QFrame *p : pruhy)
        if (p) p->raise();
}

void NahledBox::skryjCasti() {
    obdelnik->hide();
    popisekX->hide();
    popisekY->hide();
    obrazek->hide();
}

void NahledBox::nastavPruh(int i, bool viditelny, QColor barva) {
    if (!pruhy[i]) return;
    // An invalid colour keeps the current one and changes only the visibility.
    if (barva.isValid()) {
        QPalette p = pruhy[i]->palette();
        p.setColor(QPalette::Window, barva);
        pruhy[i]->setPalette(p);
    }
    pruhy[i]->setVisible(viditelny);
}

QColor NahledBox::barvaPruhu(int i) const {
    // A box without strips gives an invalid QColor.
    return pruhy[i] ? pruhy[i]->palette().color(pruhy[i]->backgroundRole()) : QColor();
}

bool NahledBox::eventFilter(QObject *watched, QEvent *event) {
    // The press is consumed here, so it is not passed on to the label and its parent, and a press
    // on the picture emits klikVzor alone.
    if (watched == obrazek && event->type() == QEvent::MouseButtonPress) {
        emit klikVzor();
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

void NahledBox::mousePressEvent(QMouseEvent *event) {
    // The base handling runs first, then the signal.
    QFrame::mousePressEvent(event);
    emit klikBox();
}
