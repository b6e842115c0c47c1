/*
 * Converts length text, legacy style and colour codes into pg values, measures and wraps text
 * through a per-font metrics cache, and records drawing operations page by page in a Document. All
 * output passes through target(): the overlay page while one is open, otherwise the last page,
 * which is created on first use, and nothing once endDoc has run outside an overlay. paragraph()
 * and table() flow content down from currentY_ and call newPage() when the bottom margin is
 * reached. mark() and backTo() undo output by truncating the pages back to recorded op counts.
 * Pictures are reduced to their printed pixels, and a copy made for one size is shared by later
 * draws at that size.
 */
#include "platform/page_document.h"

#include "platform/page_table.h"
#include "platform/picture_decoder.h"

#include <QFontMetricsF>
#include <QCoreApplication>
#include <QHash>
#include <QtDebug>
#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace pg {

// Accepts blanks around the number, a comma as the decimal point and a trailing "mm" in any case,
// with blanks before it. For example " 12,5 mm" gives mm(12.5). Without "mm" the number is taken
// as it stands. On bad text it returns 0 and sets *ok to false; ok may be null.
double parseLength(const QString &text, bool *ok) {
    QString t = text.trimmed();
    bool millimetres = false;
    if (t.endsWith(QLatin1String("mm"), Qt::CaseInsensitive)) {
        millimetres = true;
        t.chop(2);
        t = t.trimmed();
    }
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool good = false;
    const double v = t.toDouble(&good);
    if (ok) *ok = good;
    if (!good) return 0;
    return millimetres ? mm(v) : v;
}

// Only codes 6, 7 and 8 give the middle row; every other code gives LeftTop.
Align alignFromCode(int code) {
    switch (code) {
    case 6: return Align::LeftMiddle;
    case 7: return Align::CenterMiddle;
    case 8: return Align::RightMiddle;
    default: return Align::LeftTop;
    }
}

// Any value not listed below, including the Left ones, falls to Left; vertical() does the same
// with Top.
HAlign horizontal(Align a) {
    switch (a) {
    case Align::CenterTop: case Align::CenterMiddle: case Align::CenterBottom: return HAlign::Center;
    case Align::RightTop: case Align::RightMiddle: case Align::RightBottom: return HAlign::Right;
    default: return HAlign::Left;
    }
}

VAlign vertical(Align a) {
    switch (a) {
    case Align::LeftMiddle: case Align::CenterMiddle: case Align::RightMiddle: return VAlign::Middle;
    case Align::LeftBottom: case Align::CenterBottom: case Align::RightBottom: return VAlign::Bottom;
    default: return VAlign::Top;
    }
}

// Codes outside 1 to 5 fall back to Solid.
PenStyle penStyleFromCode(int code) {
    switch (code) {
    case 1: return PenStyle::Dash;
    case 2: return PenStyle::Dot;
    case 3: return PenStyle::DashDot;
    case 4: return PenStyle::DashDotDot;
    case 5: return PenStyle::None;
    default: return PenStyle::Solid;
    }
}

BrushStyle brushStyleFromCode(int code) {
    return code == 1 ? BrushStyle::Transparent : BrushStyle::Solid;
}

// With bit 31 set, the low byte picks one of the fixed colours below, and unknown ones give black.
// Otherwise red is the low byte, green the next and blue the third. For example 0x0000FF gives
// (255, 0, 0) and 0xFF0000 gives (0, 0, 255).
QColor vbColor(qint64 value) {
    if (value & 0x80000000LL) {
        // Fixed stand-ins for the desktop colours of the original platform.
        switch (int(value & 0xFF)) {
        case 5: return QColor(255, 255, 255);   // window
        case 8: return QColor(0, 0, 0);         // window text
        case 13: return QColor(0, 120, 215);    // highlight
        case 15: return QColor(240, 240, 240);  // button face
        case 19: return QColor(212, 208, 200);  // inactive caption text
        default: return QColor(0, 0, 0);
        }
    }
    // Bits above the low 24 are dropped.
    const auto v = quint32(value & 0xFFFFFF);
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

// ---------------------------------------------------------------- fonts and measurement

QFont Font::toQFont() const {
    QFont f(name);
    // Points times 20: a 10.5 point font gets a pixel size of 210, and never less than 1.
    f.setPixelSize(std::max(1, int(std::lround(size * 20.0))));  // 1 pixel = 1 twip
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    f.setStrikeOut(strikeout);
    // No hinting, so widths scale with the size instead of being snapped to a pixel grid.
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::PreferOutline);
    return f;
}

namespace {

// What tells two fonts apart at the reference resolution: the name, the pixel size and the
// styles (the size in whole twips, as toQFont() sets it).
struct KlicPisma {
    QString name;
    long pixels = 0;
    unsigned styles = 0;
    bool operator==(const KlicPisma &) const = default;
};

KlicPisma klic(const Font &font) {
    // Rounded as toQFont() rounds, so 10.01 and 10.02 points both map to 200 pixels and share one
    // entry. The style bits are bold 1, italic 2, underline 4 and strikeout 8, so bold with
    // underline gives 5.
    return {font.name, std::max(1L, std::lround(font.size * 20.0)),
            unsigned(font.bold) | unsigned(font.italic) << 1 | unsigned(font.underline) << 2 |
                unsigned(font.strikeout) << 3};
}

struct HashPisma {
    size_t operator()(const KlicPisma &k) const noexcept { return qHashMulti(0, k.name, k.pixels, k.styles); }
};

// The metrics of every font measured, kept for the whole run: a plan measures thousands of
// texts in a few fonts. Emptied when the application ends, while its fonts still exist.
std::unordered_map<KlicPisma, QFontMetricsF, HashPisma> &pametMetrik() {
    static std::unordered_map<KlicPisma, QFontMetricsF, HashPisma> pamet;
    return pamet;
}

// Returns a reference into the cache. std::unordered_map keeps references to its elements valid
// across later inserts, so the static shortcut to the last entry stays good until the cache is
// cleared.
const QFontMetricsF &metrics(const Font &font) {
    auto &pamet = pametMetrik();
    // Most measurements are made in the font of the one before.
    static const QFontMetricsF *posledni = nullptr;
    static KlicPisma posledniKlic;
    KlicPisma k = klic(font);
    if (posledni && k == posledniKlic) return *posledni;
    auto it = pamet.find(k);
    if (it == pamet.end()) {
        // The cleanup is registered only with the first entry. At application end it clears both
        // the map and the shortcut, so neither outlives the fonts.
        if (pamet.empty())
            qAddPostRoutine([] {
                posledni = nullptr;
                pametMetrik().clear();
            });
        it = pamet.emplace(k, QFontMetricsF(font.toQFont())).first;
    }
    posledniKlic = std::move(k);
    posledni = &it->second;
    return it->second;
}

bool jeZlom(QChar c) { return c == QLatin1Char('\n') || c == QLatin1Char('\r'); }

// Lines of a text broken at CR LF, LF or CR; a break at the end opens no line.
QStringList splitBreaks(const QString &text) {
    QStringList lines;
    qsizetype od = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!jeZlom(text[i])) continue;
        lines << text.mid(od, i - od);
        // CR LF counts as one break, not two.
        if (text[i] == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) ++i;
        od = i + 1;
    }
    lines << text.mid(od);
    // Only one trailing empty line is dropped, and never the only line.
    if (lines.size() > 1 && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

// Lets the callers skip the split in the common case of one line.
bool maZlomy(const QString &text) { return std::any_of(text.begin(), text.end(), jeZlom); }

}  // namespace

double lineHeight(const Font &font) { return metrics(font).height(); }
double ascent(const Font &font) { return metrics(font).ascent(); }

// With breaks, the width is that of the widest line.
double textWidth(const Font &font, const QString &text) {
    const QFontMetricsF &fm = metrics(font);
    if (!maZlomy(text)) return fm.horizontalAdvance(text);
    double w = 0;
    for (const QString &l : splitBreaks(text)) w = std::max(w, fm.horizontalAdvance(l));
    return w;
}

// A text without breaks counts as one line, even when it is empty.
double textHeight(const Font &font, const QString &text) {
    return lineHeight(font) * double(maZlomy(text) ? splitBreaks(text).size() : 1);
}

// A width of zero or less wraps nothing and keeps only the hard breaks. Traced: "aa bb cc", where
// "aa bb" fits the width but the whole does not, gives "aa bb" and "cc".
QStringList layoutLines(const Font &font, const QString &text, double width) {
    const QStringList hard = splitBreaks(text);
    if (width <= 0) return hard;
    const QFontMetricsF &fm = metrics(font);
    QStringList out;
    for (const QString &para : hard) {
        if (fm.horizontalAdvance(para) <= width) {
            out << para;
            continue;
        }
        // Greedy fill at blanks; a word longer than the width stands on its own line.
        const QStringList words = para.split(QLatin1Char(' '));
        QString line;
        for (const QString &w : words) {
            const QString candidate = line.isEmpty() ? w : line + QLatin1Char(' ') + w;
            // A word is always put on an empty line, even one too wide for it.
            if (!line.isEmpty() && fm.horizontalAdvance(candidate) > width) {
                out << line;
                line = w;
            } else {
                line = candidate;
            }
        }
        out << line;
    }
    return out;
}

namespace {

// How many characters from the start of a line fit the width with `mark` after them, found
// by halving: a long text measured once per character would cost its length squared. A
// character pair of one code point is never parted.
qsizetype fittingPrefix(const QFontMetricsF &fm, const QString &line, double width, const QString &mark,
                        bool trimEnd) {
    // The search assumes that a longer prefix is never narrower. It returns 0 when even the mark
    // alone is too wide.
    const auto fits = [&](qsizetype n) {
        const QString start = line.left(n);
        return fm.horizontalAdvance((trimEnd ? start.trimmed() : start) + mark) <= width;
    };
    qsizetype lo = 0, hi = line.size();
    while (lo < hi) {
        // Rounding mid up makes lo grow on every success, so the loop ends. With 10 characters the
        // first probe is 5, then 8 or 2, and so on.
        const qsizetype mid = lo + (hi - lo + 1) / 2;
        if (fits(mid)) lo = mid;
        else hi = mid - 1;
    }
    // A cut just after a high surrogate would split a pair, so it moves back one.
    if (lo > 0 && lo < line.size() && line.at(lo - 1).isHighSurrogate()) --lo;
    return lo;
}

// A line cut short so as to end in the mark within the width; a blank before the mark
// would read as a gap.
QString cutShort(const QFontMetricsF &fm, const QString &line, double width) {
    // U+2026, the one-character ellipsis. The prefix is measured without its trailing blanks and
    // trimmed again, so the mark follows the last visible character.
    const QString ellipsis(QChar(0x2026));
    const QString l = line.trimmed();
    if (width <= 0) return l + ellipsis;  // no width to keep within
    return l.left(fittingPrefix(fm, l, width, ellipsis, true)).trimmed() + ellipsis;
}

}  // namespace

// When everything fits, it returns the original text, not its wrapped lines. maxLines below 1 is
// taken as 1. Only lines wider than the width, which are single long words, and the last kept line
// when lines below were dropped get the mark. The result is joined with LF, so wrap points become
// hard breaks.
QString elideLines(const Font &font, const QString &text, double width, int maxLines) {
    const QStringList lines = layoutLines(font, text, width);
    const QFontMetricsF &fm = metrics(font);
    const auto tooWide = [&](const QString &l) { return width > 0 && fm.horizontalAdvance(l) > width; };
    const bool cutBelow = lines.size() > std::max(1, maxLines);
    if (!cutBelow && std::none_of(lines.begin(), lines.end(), tooWide)) return text;

    QStringList kept = lines.mid(0, std::max(1, maxLines));
    for (qsizetype i = 0; i < kept.size(); ++i) {
        QString &l = kept[i];
        if (tooWide(l) || (cutBelow && i == kept.size() - 1)) l = cutShort(fm, l, width);
    }
    return kept.join(QLatin1Char('\n'));
}

// Keeps the last wholeEnd characters intact and shortens only the text before them, putting the
// mark between the two parts. A wholeEnd of 0 after clamping behaves as the overload above.
QString elideLines(const Font &font, const QString &text, double width, int maxLines, qsizetype wholeEnd) {
    wholeEnd = std::clamp<qsizetype>(wholeEnd, 0, text.size());
    if (!wholeEnd) return elideLines(font, text, width, maxLines);
    const int lines = std::max(1, maxLines);
    const QFontMetricsF &fm = metrics(font);
    const auto tooWide = [&](const QString &l) { return width > 0 && fm.horizontalAdvance(l) > width; };
    const auto fits = [&](const QString &t) {
        const QStringList l = layoutLines(font, t, width);
        return l.size() <= lines && std::none_of(l.begin(), l.end(), tooWide);
    };
    if (fits(text)) return text;

    const QString head = text.chopped(wholeEnd), whole = text.right(wholeEnd);
    const auto cut = [&](qsizetype n) {
        if (n > 0 && head.at(n - 1).isHighSurrogate()) --n;
        QString start = head.left(n);
        while (!start.isEmpty() && start.back().isSpace()) start.chop(1);
        return start + QChar(0x2026) + whole;
    };
    // When even the mark plus the kept end does not fit, the end cannot be kept whole, so plain
    // eliding is used.
    if (!fits(cut(0))) return elideLines(font, text, width, maxLines);
    // The kept head is no longer than its own first lines and the next one, so the halving
    // measures short texts however long the head is.
    const QStringList alone = layoutLines(font, head, width);
    qsizetype hi = 0;
    // Sums the lengths of the head's first lines + 1 wrapped lines, plus 2 per line for the blank
    // or CR LF lost at each break. With maxLines 2 that is three lines; a longer head cannot fit
    // anyway.
    for (qsizetype i = 0; i < alone.size() && i <= lines; ++i) hi += alone[i].size() + 2;
    hi = std::min(hi, head.size());
    qsizetype lo = 0;
    while (lo < hi) {
        const qsizetype mid = lo + (hi - lo + 1) / 2;
        if (fits(cut(mid))) lo = mid;
        else hi = mid - 1;
    }
    return cut(lo);
}

// Never wraps. With a width of zero or less, any non-empty text gets the mark appended.
QString elideLine(const Font &font, const QString &text, double width) {
    const QFontMetricsF &fm = metrics(font);
    return fm.horizontalAdvance(text) <= width ? text : cutShort(fm, text, width);
}

// Like layoutLines, but a word wider than the width is split over several lines instead of
// overflowing.
QStringList layoutWholeLines(const Font &font, const QString &text, double width) {
    const QStringList lines = layoutLines(font, text, width);
    if (width <= 0) return lines;
    const QFontMetricsF &fm = metrics(font);
    QStringList out;
    for (QString l : lines) {
        while (fm.horizontalAdvance(l) > width) {
            // At least one character a line, however narrow the width.
            const qsizetype n = std::max<qsizetype>(fittingPrefix(fm, l, width, QString(), false),
                                                    l.size() > 1 && l.at(0).isHighSurrogate() ? 2 : 1);
            // When even the smallest piece is the whole rest, for example one character wider than
            // the width, the rest stays one overflowing line instead of looping.
            if (n >= l.size()) break;
            out << l.left(n);
            l = l.mid(n);
        }
        out << l;
    }
    return out;
}

// Tries the given size, then steps down by half a point. From 12 with a minimum of 10 it tries 12,
// 11.5, 11, 10.5 and 10, and returns nullopt if none fits. A minimum above the start size tries
// only the start size.
std::optional<Font> largestFitting(Font font, double minPoints, const std::function<bool(const Font &)> &fits) {
    if (fits(font)) return font;
    minPoints = std::min(minPoints, font.size);
    while (font.size - 0.5 >= minPoints) {
        font.size -= 0.5;
        if (fits(font)) return font;
    }
    return std::nullopt;
}

// ---------------------------------------------------------------- document

Document::Document() = default;

// A4, 210 by 297 mm, rounded to whole units; landscape swaps width and height, as pageHeight()
// does too.
double Document::pageWidth() const {
    const double w = std::round(mm(210)), h = std::round(mm(297));
    return orientation_ == Orientation::Portrait ? w : h;
}

double Document::pageHeight() const {
    const double w = std::round(mm(210)), h = std::round(mm(297));
    return orientation_ == Orientation::Portrait ? h : w;
}

void Document::setMargins(Length left, Length top, Length right, Length bottom) {
    marginLeft_ = left;
    marginTop_ = top;
    marginRight_ = right;
    marginBottom_ = bottom;
}

// Opens no page; the first output creates page 1 through target(). Picture copies of the earlier
// document are dropped as well.
void Document::startDoc() {
    pages_.clear();
    printCopies_.clear();
    finished_ = false;
    overlayPage_ = 0;
    currentX_ = marginLeft_;
    currentY_ = marginTop_;
    notify();
}

// Ignored after endDoc and while an overlay is open. Called before any output, it leaves an empty
// page 1 ahead of the new page 2.
void Document::newPage() {
    if (finished_ || overlayPage_) return;
    if (pages_.empty()) pages_.emplace_back();
    pages_.emplace_back();
    currentX_ = marginLeft_;
    currentY_ = marginTop_;
}

void Document::endDoc() {
    overlayPage_ = 0;
    finished_ = true;
    notify();
}

// Records only op counts per page and the drawing state: picture copies and any open overlay are
// not part of a mark.
Document::Mark Document::mark() const {
    Mark m;
    for (const std::vector<Op> &page : pages_) m.opsOnPage_.push_back(page.size());
    m.finished_ = finished_;
    m.font_ = font_;
    m.pen_ = pen_;
    m.brush_ = brush_;
    m.textColor_ = textColor_;
    m.textAngle_ = textAngle_;
    m.align_ = align_;
    m.currentX_ = currentX_;
    m.currentY_ = currentY_;
    m.tableBorders_ = tableBorders_;
    return m;
}

void Document::backTo(const Mark &m) {
    // Pages added since the mark are dropped and the rest cut to their recorded counts. The min()
    // calls cover a mark that recorded more pages or ops than exist now. Unlike the other state
    // changes, this sends no notification.
    pages_.resize(std::min(pages_.size(), m.opsOnPage_.size()));
    for (std::size_t i = 0; i < pages_.size(); ++i) pages_[i].resize(std::min(pages_[i].size(), m.opsOnPage_[i]));
    finished_ = m.finished_;
    overlayPage_ = 0;
    font_ = m.font_;
    pen_ = m.pen_;
    brush_ = m.brush_;
    textColor_ = m.textColor_;
    textAngle_ = m.textAngle_;
    align_ = m.align_;
    currentX_ = m.currentX_;
    currentY_ = m.currentY_;
    tableBorders_ = m.tableBorders_;
}

// Pages are numbered from 1. Only the first call saves the position, so moving the overlay to
// another page still returns to where the document flow was.
bool Document::beginOverlay(int page) {
    if (page < 1 || page > pageCount()) return false;
    if (!overlayPage_) {
        savedX_ = currentX_;
        savedY_ = currentY_;
    }
    overlayPage_ = page;
    return true;
}

void Document::endOverlay() {
    if (!overlayPage_) return;
    overlayPage_ = 0;
    currentX_ = savedX_;
    currentY_ = savedY_;
    notify();
}

void Document::notify() {
    if (listener_) listener_();
}

// Returns null only after endDoc with no overlay open, which is why paragraph() and table() check
// it before laying anything out. An overlay writes to an existing page even after endDoc.
std::vector<Op> *Document::target() {
    if (overlayPage_) return &pages_[std::size_t(overlayPage_ - 1)];
    if (finished_) {
        qWarning("pg::Document: output after endDoc outside an overlay is ignored");
        return nullptr;
    }
    if (pages_.empty()) pages_.emplace_back();
    return &pages_.back();
}

void Document::add(Op op) {
    if (auto *page = target()) page->push_back(std::move(op));
}

// A page number out of range yields a shared empty list.
const std::vector<Op> &Document::ops(int page) const {
    static const std::vector<Op> none;
    if (page < 1 || page > pageCount()) return none;
    return pages_[std::size_t(page - 1)];
}

void Document::line(Length x1, Length y1, Length x2, Length y2) {
    add(op::Line{QPointF(x1, y1), QPointF(x2, y2), pen_});
}

void Document::rectangle(Length left, Length top, Length right, Length bottom) {
    // Corners may come in any order: left 100 with right 50 gives x 50 and width 50.
    add(op::Rect{QRectF(QPointF(left, top), QPointF(right, bottom)).normalized(), pen_, brush_});
}

void Document::printText(const QString &text) {
    // Draws at the current position without moving it.
    add(op::Text{QPointF(currentX_, currentY_), text, font_, textColor_, textAngle_});
}

void Document::textBox(const QString &text, Length left, Length top, Length width, Length height,
                       bool wrap, bool paint) {
    op::TextBox b;
    b.ref = QPointF(left, top);
    b.size = QSizeF(width, height);
    b.text = text;
    b.font = font_;
    b.color = textColor_;
    b.angle = textAngle_;
    b.align = align_;
    b.wrap = wrap;
    b.paint = paint;
    b.pen = pen_;
    b.brush = brush_;
    add(std::move(b));
}

QSizeF Document::measureTextBox(const QString &text, Length width, bool wrap) const {
    // Without wrap, only hard breaks make lines.
    const QStringList lines = layoutLines(font_, text, wrap ? double(width) : 0.0);
    double w = 0;
    for (const QString &l : lines) w = std::max(w, pg::textWidth(font_, l));
    return QSizeF(w, lineHeight(font_) * double(lines.size()));
}

// Wraps to the area between the side margins. The current angle is not used: every line is drawn
// at angle 0.
void Document::paragraph(const QString &text) {
    if (!target()) return;
    const double left = marginLeft_;
    const double width = pageWidth() - marginLeft_ - marginRight_;
    const double limit = pageHeight() - marginBottom_;
    const double h = lineHeight(font_);
    const HAlign ha = horizontal(align_);
    for (const QString &l : layoutLines(font_, text, width)) {
        // A page break needs something already placed below the top margin, so a line taller than
        // the whole area is placed anyway instead of opening pages without end. In an overlay,
        // lines run on past the margin.
        if (currentY_ + h > limit && currentY_ > marginTop_ && !overlayPage_) newPage();
        const double w = pg::textWidth(font_, l);
        double x = left;
        if (ha == HAlign::Center) x = left + (width - w) / 2;
        else if (ha == HAlign::Right) x = left + width - w;
        if (!l.isEmpty()) add(op::Text{QPointF(x, currentY_), l, font_, textColor_, 0});
        else target();  // an empty line still opens the page
        currentY_ += h;
    }
    currentX_ = marginLeft_;
}

namespace {

pictures::Fit printFit(PictureFit fit) {
    return fit == PictureFit::KeepAspect ? pictures::Fit::KeepAspect : pictures::Fit::EachSide;
}

QSize printBound(double width, double height) {
    // Absolute values, so a negative width or height still gives a print size.
    return pictures::printPixels(QSizeF(std::fabs(width), std::fabs(height)));
}

}  // namespace

// A photo goes to paper at the pixels it prints at, not whole. A picture drawn again at the
// same size (a pattern on every page) keeps one copy, which a PDF then holds once.
QImage Document::printCopy(const QImage &image, QSizeF size, PictureFit fit) {
    const QSize bound = printBound(size.width(), size.height());
    const pictures::Fit f = printFit(fit);
    // An image already at its fitted size is used as it is. Other copies are found by the source's
    // cache key and the print size, and kept until startDoc.
    if (pictures::fitted(image.size(), bound, f) == image.size()) return image;
    for (const PrintCopy &c : printCopies_)
        if (c.source == image.cacheKey() && c.size == bound) return c.image;
    printCopies_.push_back({image.cacheKey(), bound, pictures::reduced(image, bound, f)});
    return printCopies_.back().image;
}

void Document::picture(const QImage &image, Length left, Length top, Length width, Length height,
                       PictureFit fit) {
    if (image.isNull()) return;
    const QRectF r(left, top, width, height);
    add(op::Picture{r, printCopy(image, r.size(), fit), fit});
}

void Document::picture(const QImage &image, Length left, Length top) {
    // Natural size: kTwipsPerPicturePixel per pixel on each side.
    picture(image, left, top, pictureSize(image).width(), pictureSize(image).height());
}

bool Document::picture(const QByteArray &bytes, Length left, Length top, Length width,
                       Length height, PictureFit fit) {
    // Decoded straight to the print size. Bytes that give no image return false and draw nothing.
    const QImage image = pictures::image(bytes, printBound(width, height), printFit(fit));
    if (image.isNull()) return false;
    picture(image, left, top, width, height, fit);
    return true;
}

QSizeF Document::pictureSize(const QImage &image) {
    return QSizeF(image.width() * kTwipsPerPicturePixel, image.height() * kTwipsPerPicturePixel);
}

// ---------------------------------------------------------------- tables

Table Document::startTable(const QList<Length> &columnWidths, int rows) const {
    // The new table takes the document's current font and border setting.
    Table t(columnWidths, rows);
    t.setFont(font_);
    t.setBorders(tableBorders_);
    return t;
}

TablePlacement Document::table(const Table &given) {
    // A figure the composer left too wide for its cell is fitted here: it is never cut.
    Table t = given;
    t.fitNumbers(Table::kSmallestPoints);
    TablePlacement placed;
    // Rows are numbered from 1; element 0 stays unused.
    placed.rows.resize(std::size_t(t.rows() + 1));
    if (!target()) return placed;

    const double areaLeft = marginLeft_;
    const double areaWidth = pageWidth() - marginLeft_ - marginRight_;
    double left = areaLeft;
    switch (horizontal(align_)) {
    // A centred table wider than the area starts left of the left margin.
    case HAlign::Center: left = areaLeft + (areaWidth - t.width()) / 2; break;
    case HAlign::Right: left = areaLeft + areaWidth - t.width(); break;
    case HAlign::Left: break;
    }
    placed.left = left;
    double x = left;
    for (int c = 1; c <= t.columns(); ++c) {
        placed.columnLefts << x;
        x += t.columnWidth(c);
    }

    const double limit = pageHeight() - marginBottom_;
    const Pen borderPen{Qt::black, PenStyle::Solid, 1};

    // Rows are drawn one after another; a row that does not fit goes to the next page,
    // headed by the repeated header rows.
    const int header = std::min(t.headerRows(), t.rows());
    // A row never runs past the foot of a page: one taller than a whole page under the
    // repeated headers stops there, its texts cut short at their last whole line.
    double room = limit - marginTop_;
    // When the header rows alone fill the page, room is 0 or less and no row height is clamped.
    for (int hr = 1; hr <= header; ++hr) room -= t.rowHeight(hr);
    for (int r = header + 1; r <= t.rows() && room > 0; ++r)
        if (t.rowHeight(r) > room) t.setRowHeight(r, room);
    auto emitRow = [&](int r, double top) {
        const double h = t.rowHeight(r);
        for (int c = 1; c <= t.columns();) {
            // Clamped so a span never runs past the last column. Advancing c by the span skips the
            // cells it covers.
            const int span = std::clamp(t.span(r, c), 1, t.columns() - c + 1);
            const QRectF cell(left + t.cellLeft(r, c), top, t.cellWidth(r, c), h);
            const std::optional<QColor> bg = t.background(r, c);
            // The background is added first so that the text and border are drawn over it.
            if (bg) add(op::Rect{cell, Pen{*bg, PenStyle::None, 0}, Brush{*bg, BrushStyle::Solid}});
            const QString text = t.shownText(r, c);
            if (!text.isEmpty()) {
                op::TextBox b;
                const double pad = Table::kCellPadding;
                b.ref = QPointF(cell.left() + pad, cell.top());
                b.size = QSizeF(std::max(0.0, cell.width() - 2 * pad), cell.height());
                b.text = text;
                b.font = t.font(r, c);
                b.color = textColor_;
                b.align = t.align(r, c);
                b.wrap = true;
                add(std::move(b));
            }
            if (t.borders() == TableBorders::All)
                add(op::Rect{cell, borderPen, Brush{Qt::white, BrushStyle::Transparent}});
            c += span;
        }
        return h;
    };

    double y = currentY_;
    for (int r = 1; r <= t.rows(); ++r) {
        const double h = t.rowHeight(r);
        // A requested break is honoured only when the current page already holds output, so it
        // never leaves a blank page. target() is known to be non-null here.
        const bool asked = t.pageBreakBefore(r) && !target()->empty();
        // The y > marginTop_ test keeps a row at the top of a page from breaking again.
        if ((y + h > limit || asked) && y > marginTop_) {
            newPage();
            y = marginTop_;
            // Headers are repeated only before body rows, not when a header row itself moves to
            // the next page.
            if (r > header)
                for (int hr = 1; hr <= header; ++hr) y += emitRow(hr, y);
        }
        // pageCount() is read after any break, so it gives the page that the row lands on.
        placed.rows[std::size_t(r)] = TablePlacement::Row{pageCount(), QRectF(left, y, t.width(), h)};
        y += emitRow(r, y);
    }
    currentY_ = y;
    currentX_ = marginLeft_;
    return placed;
}

}  // namespace pg
