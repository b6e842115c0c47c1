// A document of pages recorded as drawing operations: what every printed document of the
// program (cut plan, labels, lists) is composed on, then shown in a preview, printed or
// written as PDF (page_render.h, page_preview.h).
//
// Units. Positions and sizes are twips (1440 to the inch, about 56.69 to the millimetre),
// measured from the top-left corner of the paper, x to the right, y downwards. Wherever a
// length is a pg::Length it may also be given as text: "198mm" is millimetres, a plain
// number ("30", "0,1" or "0.1") is twips. Font sizes are points; text angles are tenths of
// a degree (900 reads upwards).
//
// Usage, without any window:
//     pg::Document d;
//     d.setOrientation(pg::Orientation::Landscape);
//     d.setMargins("10mm", "20mm", "10mm", "20mm");
//     d.startDoc();
//     d.setFontSize(10); d.setBold(true);
//     d.setCurrentX(1000); d.setCurrentY("30mm");
//     d.printText("Zakázka");                    // top-left corner of the text at current x, y
//     d.setPenWidth("1mm"); d.line("10mm", "30mm", "200mm", "30mm");
//     d.newPage(); ...
//     d.endDoc();
//     for (int p = 1; p <= d.pageCount(); ++p) {  // footers once the page count is known
//         d.beginOverlay(p); d.textBox(...); d.endOverlay();
//     }
// The drawing state (font, pen, brush, text colour, angle, alignment) runs on from call to
// call and from page to page; set what the next output needs. Page 1 comes into being with
// the first output, so a document that draws nothing has no page.
//
// Text is measured with fonts resolved at one reference resolution (1 pixel = 1 twip) and
// without hinting, and replayed with the same fonts, so a width measured here is the width
// drawn on every device. The recorded operations can be read back (ops()) to check a
// composition without rendering it.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <variant>
#include <vector>

namespace pg {

constexpr double kTwipsPerInch = 1440.0;
constexpr double kTwipsPerMm = kTwipsPerInch / 25.4;
// A picture drawn at its own size: 15 twips to the pixel (96 pixels to the inch).
constexpr double kTwipsPerPicturePixel = 15.0;

inline double mm(double millimetres) { return millimetres * kTwipsPerMm; }

// "12mm" -> millimetres; "30", "0,1", "0.1" -> twips. ok (when given) tells whether the text
// was a length at all; a text that is not gives 0.
double parseLength(const QString &text, bool *ok = nullptr);

// A length in twips, or a text that parseLength understands.
struct Length {
    double twips = 0;
    Length(double tw) : twips(tw) {}
    Length(int tw) : twips(tw) {}
    Length(const char *text) : twips(parseLength(QString::fromUtf8(text))) {}
    Length(const QString &text) : twips(parseLength(text)) {}
    operator double() const { return twips; }
};

enum class Orientation { Portrait, Landscape };
enum class Paper { A4 };

// Placement of a text inside its box (text boxes, table cells) and of a table or paragraph
// between the margins (its horizontal part).
enum class Align {
    LeftTop, CenterTop, RightTop,
    LeftMiddle, CenterMiddle, RightMiddle,
    LeftBottom, CenterBottom, RightBottom
};
// The numeric alignment codes documents are written with: 0 left and top, 6 left,
// 7 centred, 8 right (the last three vertically centred). Other codes give LeftTop.
Align alignFromCode(int code);
enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };
HAlign horizontal(Align a);
VAlign vertical(Align a);

enum class PenStyle { Solid, Dash, Dot, DashDot, DashDotDot, None };
enum class BrushStyle { Solid, Transparent };
// Codes: pen 0 solid .. 5 none; brush 0 solid, 1 transparent.
PenStyle penStyleFromCode(int code);
BrushStyle brushStyleFromCode(int code);

// A colour of the settings and tables (0x00BBGGRR); 0x80000000 + n is system colour n, of
// which the documents use 5 (window), 8 (window text), 13 (highlight), 15 (button face)
// and 19 (inactive caption text).
QColor vbColor(qint64 value);

struct Font {
    QString name = QStringLiteral("Arial");
    double size = 11.25;  // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;

    // The font at the reference resolution: pixel size in twips, no hinting.
    QFont toQFont() const;
    bool operator==(const Font &) const = default;
};

struct Pen {
    QColor color = Qt::black;
    PenStyle style = PenStyle::Solid;
    double width = 1;  // twips
    bool operator==(const Pen &) const = default;
};

struct Brush {
    QColor color = Qt::white;
    BrushStyle style = BrushStyle::Solid;
    bool operator==(const Brush &) const = default;
};

// Text measurement in twips, the same for every output device.
double lineHeight(const Font &font);
double ascent(const Font &font);
double textWidth(const Font &font, const QString &text);   // widest line
double textHeight(const Font &font, const QString &text);  // lines x line height
// Lines of a text: split at line breaks (CR LF, LF or CR; a final break ends the last line)
// and, when width > 0, wrapped at blanks so that each line fits the width where it can.
QStringList layoutLines(const Font &font, const QString &text, double width);
// The text as it reads in no more than maxLines lines of that width (wrapped as layoutLines
// does): unchanged when it fits; otherwise its first lines, one to a line, a line too wide
// and the last one kept cut short so as to end in "…" within the width.
QString elideLines(const Font &font, const QString &text, double width, int maxLines);
// elideLines for a text whose last `wholeEnd` characters (the sizes after a board's name)
// are never cut: where the text does not fit, the part before them is cut short with "…"
// and they follow it whole. Where even they do not fit after the mark, the whole text is
// cut as elideLines cuts it.
QString elideLines(const Font &font, const QString &text, double width, int maxLines, qsizetype wholeEnd);
// The text on one line: unchanged when it fits the width, else cut short at a whole
// character so as to end in "…" within it.
QString elideLine(const Font &font, const QString &text, double width);
// Lines of a text that is shown whole (a figure): wrapped as layoutLines does, and a word
// wider than the width broken between two characters, so every line fits and no character
// is lost.
QStringList layoutWholeLines(const Font &font, const QString &text, double width);
// The font at the largest size, from its own down to minPoints in steps of half a point,
// at which fits(font) holds; nothing when no size does.
std::optional<Font> largestFitting(Font font, double minPoints, const std::function<bool(const Font &)> &fits);

enum class PictureFit { Stretch, KeepAspect };

// Recorded operations; all geometry in twips on the page.
namespace op {
struct Line {
    QPointF from, to;
    Pen pen;
};
struct Rect {
    QRectF rect;
    Pen pen;
    Brush brush;
};
// A text whose reference point (the top-left corner of its first line, in the text's own
// frame) is at ref; turned by angle tenths of a degree anticlockwise about ref.
struct Text {
    QPointF ref;
    QString text;
    Font font;
    QColor color;
    double angle = 0;
};
// A box of size (along the text, across it) whose top-left corner in the text's frame is at
// ref, turned like Text. A painted box is filled with the brush and outlined with the pen
// before its text; the text is clipped to the box.
struct TextBox {
    QPointF ref;
    QSizeF size;
    QString text;
    Font font;
    QColor color;
    double angle = 0;
    Align align = Align::LeftTop;
    bool wrap = true;
    bool paint = false;
    Pen pen;
    Brush brush;
};
struct Picture {
    QRectF rect;
    QImage image;
    PictureFit fit = PictureFit::Stretch;
};
}  // namespace op
using Op = std::variant<op::Line, op::Rect, op::Text, op::TextBox, op::Picture>;

class Table;
struct TablePlacement;
enum class TableBorders { None, All };

class Document {
public:
    Document();

    // Page set-up; it holds for every page of the document.
    void setOrientation(Orientation o) { orientation_ = o; }
    Orientation orientation() const { return orientation_; }
    void setPaper(Paper p) { paper_ = p; }
    Paper paper() const { return paper_; }
    double pageWidth() const;   // twips, whole numbers: A4 is 11906 x 16838 upright
    double pageHeight() const;
    void setMargins(Length left, Length top, Length right, Length bottom);
    void setMarginLeft(Length v) { marginLeft_ = v; }
    void setMarginTop(Length v) { marginTop_ = v; }
    void setMarginRight(Length v) { marginRight_ = v; }
    void setMarginBottom(Length v) { marginBottom_ = v; }
    double marginLeft() const { return marginLeft_; }
    double marginTop() const { return marginTop_; }
    double marginRight() const { return marginRight_; }
    double marginBottom() const { return marginBottom_; }

    // The name a print job of this document carries.
    void setDocName(const QString &name) { docName_ = name; }
    QString docName() const { return docName_; }

    // Discards every page and starts anew (the drawing state stays as it is).
    void startDoc();
    // Closes the current page (making it if nothing was drawn yet) and opens the next one;
    // the current position goes to the top-left margin corner.
    void newPage();
    void endDoc();
    bool isFinished() const { return finished_; }
    int pageCount() const { return int(pages_.size()); }

    // A point of the composition to come back to. backTo takes back whatever was drawn
    // since, on any page, and the pages begun since, and sets the drawing state and the
    // current position as they were: a composition tried and found wanting is done again.
    class Mark {
        friend class Document;
        std::vector<std::size_t> opsOnPage_;
        bool finished_ = false;
        Font font_;
        Pen pen_;
        Brush brush_;
        QColor textColor_;
        double textAngle_ = 0;
        Align align_ = Align::LeftTop;
        double currentX_ = 0, currentY_ = 0;
        TableBorders tableBorders_ = TableBorders::All;
    };
    Mark mark() const;
    void backTo(const Mark &m);

    // Draws over finished page n (1-based) until endOverlay; the current position is kept
    // aside meanwhile. Returns false (and draws nowhere) for a page that does not exist.
    bool beginOverlay(int page);
    void endOverlay();
    bool inOverlay() const { return overlayPage_ > 0; }

    // Drawing state.
    void setFont(const Font &f) { font_ = f; }
    const Font &font() const { return font_; }
    void setFontName(const QString &name) { font_.name = name; }
    void setFontSize(double points) { font_.size = points; }
    void setBold(bool on) { font_.bold = on; }
    void setItalic(bool on) { font_.italic = on; }
    void setUnderline(bool on) { font_.underline = on; }
    void setStrikeout(bool on) { font_.strikeout = on; }
    void setPenColor(const QColor &c) { pen_.color = c; }
    void setPenStyle(PenStyle s) { pen_.style = s; }
    void setPenWidth(Length w) { pen_.width = w; }
    double penWidth() const { return pen_.width; }
    const Pen &pen() const { return pen_; }
    void setBrushColor(const QColor &c) { brush_.color = c; }
    void setBrushStyle(BrushStyle s) { brush_.style = s; }
    const Brush &brush() const { return brush_; }
    void setTextColor(const QColor &c) { textColor_ = c; }
    QColor textColor() const { return textColor_; }
    void setTextAngle(double tenthsOfDegree) { textAngle_ = tenthsOfDegree; }
    double textAngle() const { return textAngle_; }
    void setTextAlign(Align a) { align_ = a; }
    Align textAlign() const { return align_; }

    // Current position, the reference point of printText and where flowing output goes.
    void setCurrentX(Length x) { currentX_ = x; }
    void setCurrentY(Length y) { currentY_ = y; }
    double currentX() const { return currentX_; }
    double currentY() const { return currentY_; }

    // Extent of a text in the current font (twips), along and across the text.
    double textWidth(const QString &text) const { return pg::textWidth(font_, text); }
    double textHeight(const QString &text) const { return pg::textHeight(font_, text); }

    // Drawing.
    void line(Length x1, Length y1, Length x2, Length y2);
    // Filled with the brush (unless transparent), outlined with the pen (unless style None).
    void rectangle(Length left, Length top, Length right, Length bottom);
    // A text at the current position in the current font, colour and angle: at angle 0 its
    // top-left corner, at 900 its bottom-left corner is the current position. Line breaks
    // start further lines under the first.
    void printText(const QString &text);
    // A text box: at angle 0 (left, top) is its top-left corner, at 900 its bottom-left
    // corner, with width along the text and height across it. The text is placed by the
    // alignment in force, wrapped at blanks when wrap is on; paint fills the box with the
    // brush and outlines it with the pen first.
    void textBox(const QString &text, Length left, Length top, Length width, Length height,
                 bool wrap = true, bool paint = false);
    // The size a text needs in a box of that width (the measuring-only form of textBox).
    QSizeF measureTextBox(const QString &text, Length width, bool wrap = true) const;
    // Flowing text between the margins at the current y, placed by the horizontal part of
    // the alignment, wrapped at the text width; moves the current y below it and starts new
    // pages as needed. A final line break ends the last line: "\r\n\r\n" is two empty lines.
    void paragraph(const QString &text);
    // A picture stretched (or fitted, keeping its proportions, and centred) into a rectangle.
    // It is kept at no more pixels than it prints at (pictures::kPrintPixelsPerInch).
    void picture(const QImage &image, Length left, Length top, Length width, Length height,
                 PictureFit fit = PictureFit::Stretch);
    // A picture at its own size (pictureSize) with its top-left corner at (left, top).
    void picture(const QImage &image, Length left, Length top);
    // Bytes of a picture file (BMP, JPEG, PNG, GIF); false, and nothing drawn, when they
    // hold no picture.
    bool picture(const QByteArray &bytes, Length left, Length top, Length width, Length height,
                 PictureFit fit = PictureFit::Stretch);
    static QSizeF pictureSize(const QImage &image);  // twips

    // Table borders that tables started from here get (the setting runs on like the font).
    void setTableBorders(TableBorders b) { tableBorders_ = b; }
    TableBorders tableBorders() const { return tableBorders_; }
    // A new table in the current font and table borders; fill it, then hand it to table().
    Table startTable(const QList<Length> &columnWidths, int rows) const;

    // A table at the current y, placed between the margins by the horizontal part of the
    // alignment in force; rows that do not fit above the bottom margin go to the next page
    // (a row is never split), as does a row marked to begin one. A cell shows as much of its
    // text as it holds (Table::shownText); a figure is first fitted whole (Table::fitText at
    // Table::kSmallestPoints), its row growing where it must. The current y ends below the
    // last row.
    TablePlacement table(const Table &table);

    // What has been drawn on page n (1-based), in drawing order.
    const std::vector<Op> &ops(int page) const;

    // Called after startDoc, endDoc and endOverlay, so a preview can follow the document.
    void setChangeListener(std::function<void()> listener) { listener_ = std::move(listener); }

private:
    std::vector<Op> *target();  // the page output goes to, made when needed; null after end
    void add(Op op);
    void notify();
    QImage printCopy(const QImage &image, QSizeF size, PictureFit fit);

    Orientation orientation_ = Orientation::Portrait;
    Paper paper_ = Paper::A4;
    double marginLeft_ = 1440, marginTop_ = 1440, marginRight_ = 1440, marginBottom_ = 1440;
    QString docName_;
    std::vector<std::vector<Op>> pages_;
    bool finished_ = false;
    int overlayPage_ = 0;
    double savedX_ = 0, savedY_ = 0;

    Font font_;
    Pen pen_;
    Brush brush_;
    QColor textColor_ = Qt::black;
    double textAngle_ = 0;
    Align align_ = Align::LeftTop;
    double currentX_ = 1440, currentY_ = 1440;
    TableBorders tableBorders_ = TableBorders::All;
    std::function<void()> listener_;
    struct PrintCopy {
        qint64 source;
        QSize size;
        QImage image;
    };
    std::vector<PrintCopy> printCopies_;
};

}  // namespace pg
