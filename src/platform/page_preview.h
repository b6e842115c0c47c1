// The preview of a pg::Document: one page at a time, zoomed in percent of its real size on
// the screen. The widget owns the document it shows; composers write into document().
#pragma once

#include "platform/page_document.h"

#include <QAbstractScrollArea>

namespace pg {

class Preview : public QAbstractScrollArea {
    Q_OBJECT
public:
    enum class ZoomMode { Percentage, WholePage };

    explicit Preview(QWidget *parent = nullptr);

    Document &document() { return doc_; }
    const Document &document() const { return doc_; }

    // Shown page, 1..pageCount (0 while the document has no page). A new document shows page 1.
    int page() const;
    void setPage(int page);
    int pageCount() const { return doc_.pageCount(); }

    // Zoom in percent (fractions allowed). A requested zoom is kept within the minimum and the
    // maximum; whole-page mode fits the page into the widget and follows its size.
    double zoom() const { return zoom_; }
    void setZoom(double percent);
    void setZoomMode(ZoomMode mode);
    ZoomMode zoomMode() const { return mode_; }
    double wholePageZoom() const;
    void setMinZoom(double z) { minZoom_ = z; }
    void setMaxZoom(double z) { maxZoom_ = z; }
    double minZoom() const { return minZoom_; }
    double maxZoom() const { return maxZoom_; }

signals:
    void zoomChanged(double zoom);           // after every change of the zoom, whatever its cause
    void beforeUserPage(int newPage);        // the user pages inside the preview itself
    void gotFocus();
    void keyDown(int key, Qt::KeyboardModifiers modifiers);
    // After the widget itself took a new size; scroll bars that come or go with the zoom
    // only resize the viewport and raise nothing.
    void resized();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void documentChanged();
    void applyZoom(double z);
    void updateScrollBars();
    QSizeF pagePixels(double zoom) const;  // page size on the screen at a zoom
    QRectF pageRect() const;               // where the page stands in the viewport
    QSize areaWithoutBars() const;         // the viewport's size with no scroll bar shown

    Document doc_;
    int page_ = 1;
    double zoom_ = 100;
    double minZoom_ = 10;
    double maxZoom_ = 400;
    ZoomMode mode_ = ZoomMode::Percentage;
    int wheelAtEdge_ = 0;
    QSize size_;  // the size the last resized() was raised for
};

}  // namespace pg
