/*
 * Shows one page of the widget's own Document in a scroll area, where 100 % zoom gives 96 screen
 * pixels to the inch. The document's change listener sends every startDoc, endDoc and endOverlay
 * to documentChanged, which keeps the shown page in range, refits a whole-page zoom and redraws.
 * Every zoom change goes through applyZoom, which resets the scroll ranges before repainting.
 * pageRect then places the page from those ranges, and paintEvent hands paintPage a painter
 * already moved and scaled into twips.
 */
#include "platform/page_preview.h"

#include "platform/page_render.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

namespace pg {

namespace {
constexpr double kGap = 12;                  // pixels of grey around the page
constexpr double kTwipsPerScreenPixel = 15;  // 96 pixels to the inch at 100 %
}  // namespace

Preview::Preview(QWidget *parent) : QAbstractScrollArea(parent) {
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAutoFillBackground(false);
    doc_.setChangeListener([this] { documentChanged(); });
}

void Preview::documentChanged() {
    // A document begun anew (not finished, not in an overlay, no page yet) goes back to page 1, so
    // its next composition opens at the start.
    if (!doc_.isFinished() && !doc_.inOverlay() && doc_.pageCount() == 0) page_ = 1;
    // When pages were taken back or discarded, the shown page drops to the last one left, and to 1
    // when none is left; page() reports 0 in that case.
    if (page_ > doc_.pageCount()) page_ = std::max(1, doc_.pageCount());
    if (mode_ == ZoomMode::WholePage) applyZoom(wholePageZoom());
    updateScrollBars();
    viewport()->update();
}

int Preview::page() const { return doc_.pageCount() == 0 ? 0 : page_; }

void Preview::setPage(int page) {
    if (doc_.pageCount() == 0) return;
    page_ = std::clamp(page, 1, doc_.pageCount());
    // A newly chosen page is shown from its top.
    verticalScrollBar()->setValue(0);
    viewport()->update();
}

QSizeF Preview::pagePixels(double zoom) const {
    // Screen pixels per twip at that zoom: an upright A4 page 11906 twips wide is 11906 / 15 ≈
    // 793.7 pixels at 100 %.
    const double f = zoom / 100.0 / kTwipsPerScreenPixel;
    return QSizeF(doc_.pageWidth() * f, doc_.pageHeight() * f);
}

QSize Preview::areaWithoutBars() const { return contentsRect().size(); }

double Preview::wholePageZoom() const {
    // Measured without scroll bars: a fitted page needs none, whether they still show or not.
    const QSizeF full = pagePixels(100);
    const QSize area = areaWithoutBars();
    // The gap is kept on both sides, and the floor of 1 keeps the ratio positive on a tiny widget.
    // Example: an 800 x 600 area and upright A4 (793.7 x 1122.5) give min(776 / 793.7, 576 /
    // 1122.5) ≈ 51.3 %.
    const double w = std::max(1.0, area.width() - 2 * kGap);
    const double h = std::max(1.0, area.height() - 2 * kGap);
    return 100.0 * std::min(w / full.width(), h / full.height());
}

void Preview::applyZoom(double z) {
    // Returning early on an unchanged zoom means zoomChanged is raised only for a real change.
    if (z == zoom_) return;
    zoom_ = z;
    updateScrollBars();
    viewport()->update();
    emit zoomChanged(zoom_);
}

void Preview::setZoom(double percent) {
    mode_ = ZoomMode::Percentage;
    // The lower bound is the smaller of the two limits, so the clamp range is never inverted even
    // if the minimum was set above the maximum.
    applyZoom(std::clamp(percent, std::min(minZoom_, maxZoom_), maxZoom_));
}

void Preview::setZoomMode(ZoomMode mode) {
    mode_ = mode;
    if (mode == ZoomMode::WholePage) applyZoom(wholePageZoom());
}

void Preview::updateScrollBars() {
    const QSizeF s = pagePixels(zoom_);
    // Whole pixels only: a fitted page must not call up a scroll bar for a fraction.
    const int needX = int(std::floor(s.width() + 2 * kGap));
    const int needY = int(std::floor(s.height() + 2 * kGap));
    const QSize area = areaWithoutBars();
    const bool fits = needX <= area.width() && needY <= area.height();
    // A page that fits the bar-free area gets zero ranges, so any shown bars go away. Otherwise
    // each range is measured against the viewport as it is now, bars included: a need of 1146 in a
    // 600-pixel-high viewport gives 546.
    const int rangeX = fits ? 0 : std::max(0, needX - viewport()->width());
    const int rangeY = fits ? 0 : std::max(0, needY - viewport()->height());
    horizontalScrollBar()->setRange(0, rangeX);
    horizontalScrollBar()->setPageStep(viewport()->width());
    verticalScrollBar()->setRange(0, rangeY);
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setSingleStep(40);
    horizontalScrollBar()->setSingleStep(40);
}

QRectF Preview::pageRect() const {
    const QSizeF s = pagePixels(zoom_);
    double x = kGap - horizontalScrollBar()->value();
    double y = kGap - verticalScrollBar()->value();
    // On an axis where the page and its gaps are narrower than the viewport, the page is centred
    // and the scroll value is ignored; otherwise it starts one gap in, shifted by the scroll
    // position.
    if (s.width() + 2 * kGap < viewport()->width()) x = (viewport()->width() - s.width()) / 2;
    if (s.height() + 2 * kGap < viewport()->height()) y = (viewport()->height() - s.height()) / 2;
    return QRectF(QPointF(x, y), s);
}

void Preview::paintEvent(QPaintEvent *) {
    QPainter p(viewport());
    p.fillRect(viewport()->rect(), QColor(128, 128, 128));
    if (doc_.pageCount() == 0) return;
    const QRectF r = pageRect();
    // A dark shadow offset by 3 pixels, drawn before the white page covers all of it but its right
    // and bottom edges.
    p.fillRect(r.translated(3, 3), QColor(64, 64, 64));
    p.fillRect(r, Qt::white);
    // Clipping to the page keeps operations drawn past the paper's edge off the grey surround.
    p.setClipRect(r);
    const double scale = zoom_ / 100.0 / kTwipsPerScreenPixel;
    p.translate(r.topLeft());
    p.scale(scale, scale);
    // The scale is passed on so that pens thinner than one screen pixel are drawn as hairlines.
    paintPage(doc_, page_, p, scale);
}

void Preview::resizeEvent(QResizeEvent *event) {
    QAbstractScrollArea::resizeEvent(event);
    if (mode_ == ZoomMode::WholePage) applyZoom(wholePageZoom());
    updateScrollBars();
    // Also called for the viewport alone, which shrinks and grows as scroll bars come and go.
    if (size() == size_) return;
    size_ = size();
    emit resized();
}

void Preview::wheelEvent(QWheelEvent *event) {
    const int delta = event->angleDelta().y();
    if (delta == 0) return;
    if (event->modifiers() & Qt::ControlModifier) {
        setZoom(zoom_ + (delta > 0 ? 10 : -10));
        return;
    }
    QScrollBar *bar = verticalScrollBar();
    // Turning towards the next page (negative delta) is at the edge at the scroll maximum; turning
    // towards the previous page is at the edge at the minimum.
    const bool atEnd = delta < 0 ? bar->value() >= bar->maximum() : bar->value() <= bar->minimum();
    if (!atEnd) {
        wheelAtEdge_ = 0;
        QAbstractScrollArea::wheelEvent(event);
        return;
    }
    // A further turn of the wheel past the edge of the page turns the page.
    if (++wheelAtEdge_ < 2) return;
    wheelAtEdge_ = 0;
    const int target = page() + (delta < 0 ? 1 : -1);
    if (target < 1 || target > pageCount()) return;
    emit beforeUserPage(target);
    setPage(target);
    // Paging backwards lands at the bottom of the previous page, so reading runs on across the
    // turn.
    if (delta > 0) bar->setValue(bar->maximum());
}

void Preview::focusInEvent(QFocusEvent *event) {
    QAbstractScrollArea::focusInEvent(event);
    emit gotFocus();
}

void Preview::keyPressEvent(QKeyEvent *event) {
    // Every key goes out as keyDown and is accepted, so the scroll area's own key handling never
    // runs.
    emit keyDown(event->key(), event->modifiers());
    event->accept();
}

}  // namespace pg
