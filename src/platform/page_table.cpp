/*
 * Keeps a table's columns, its grid of cells and its per-row settings, and fits cell texts into
 * their cells before the document draws them. Cells sit in a row-by-column grid counted from 1,
 * and a cell's own kind, alignment or font falls back to its column's and then to the table's.
 * Fitting runs in order: figures first, which shrink or borrow width from a neighbouring text cell
 * through per-row border shifts, then texts, which shrink or are cut to their rows' set heights.
 * rowHeight, cellWidth and shownText read the result. keepSumsWithTheirRows takes a composed block
 * back from the document and composes it again when a sum would begin a page alone.
 */
#include "platform/page_table.h"

namespace pg {

// Columns are set before rows, so each row that setRows adds is created with one cell per column.
Table::Table(const QList<Length> &columnWidths, int rows) {
    setColumnWidths(columnWidths);
    setRows(rows);
}

// New widths reset every column's alignment and kind to the defaults and drop every row's moved
// borders, which were measured against the old widths. Cells keep their contents and are cut or
// padded to the new column count.
void Table::setColumnWidths(const QList<Length> &widths) {
    widths_.clear();
    for (const Length &w : widths) widths_ << w.twips;
    columnAlign_ = QList<Align>(widths_.size(), Align::LeftMiddle);
    columnKind_ = QList<CellKind>(widths_.size(), CellKind::Text);
    for (auto &row : cells_) row.resize(std::size_t(widths_.size()));
    for (auto &row : shifts_) row.clear();
}

// A column outside the table gives width 0 through QList::value.
double Table::columnWidth(int col) const { return widths_.value(col - 1); }

double Table::width() const {
    double w = 0;
    for (double c : widths_) w += c;
    return w;
}

// A negative count is taken as 0. Added rows get empty cells, no set height, no moved borders and
// no page break; a smaller count drops rows from the end.
void Table::setRows(int rows) {
    rows = std::max(0, rows);
    cells_.resize(std::size_t(rows), std::vector<Cell>(std::size_t(widths_.size())));
    heights_.resize(std::size_t(rows));
    shifts_.resize(std::size_t(rows));
    breaks_.resize(std::size_t(rows));
}

// Every accessor goes through this bounds check, so setters ignore cells outside the table and
// getters return their defaults.
const Table::Cell *Table::cell(int row, int col) const {
    if (row < 1 || row > rows() || col < 1 || col > columns()) return nullptr;
    return &cells_[std::size_t(row - 1)][std::size_t(col - 1)];
}

Table::Cell *Table::cell(int row, int col) {
    return const_cast<Cell *>(std::as_const(*this).cell(row, col));
}

void Table::setText(int row, int col, const QString &text) { setText(row, col, text, QString()); }

// The cached one-line width belongs to the old text, so it is dropped. For example, text "Board "
// and whole "40x20" store "Board 40x20" with wholeEnd 5.
void Table::setText(int row, int col, const QString &text, const QString &whole) {
    if (Cell *c = cell(row, col)) {
        c->text = text + whole;
        c->wholeEnd = whole.size();
        c->measured.reset();
    }
}

QString Table::text(int row, int col) const {
    const Cell *c = cell(row, col);
    return c ? c->text : QString();
}

void Table::setBackground(int row, int col, const QColor &color) {
    if (Cell *c = cell(row, col)) c->background = color;
}

std::optional<QColor> Table::background(int row, int col) const {
    const Cell *c = cell(row, col);
    return c ? c->background : std::nullopt;
}

void Table::setSpan(int row, int col, int n) {
    if (Cell *c = cell(row, col)) c->span = std::max(1, n);
}

int Table::span(int row, int col) const {
    const Cell *c = cell(row, col);
    return c ? c->span : 1;
}

// Keeps a span inside the table: with 3 columns, a span of 5 from column 2 gives 2. The outer max
// keeps the result at least 1 even when col lies beyond the last column.
int Table::spanIn(int row, int col) const { return std::clamp(span(row, col), 1, std::max(1, columns() - col + 1)); }

void Table::setColumnKind(int col, CellKind k) {
    if (col >= 1 && col <= columns()) columnKind_[col - 1] = k;
}

void Table::setCellKind(int row, int col, CellKind k) {
    if (Cell *c = cell(row, col)) c->kind = k;
}

// A cell's own kind wins over its column's; a column outside the table gives Text.
CellKind Table::kind(int row, int col) const {
    const Cell *c = cell(row, col);
    if (c && c->kind) return *c->kind;
    return columnKind_.value(col - 1, CellKind::Text);
}

void Table::setCellAlign(int row, int col, Align a) {
    if (Cell *c = cell(row, col)) c->align = a;
}

void Table::setColumnAlign(int col, Align a) {
    if (col >= 1 && col <= columns()) columnAlign_[col - 1] = a;
}

Align Table::align(int row, int col) const {
    const Cell *c = cell(row, col);
    if (c && c->align) return *c->align;
    return columnAlign_.value(col - 1, Align::LeftMiddle);
}

void Table::setRowHeight(int row, Length h) {
    if (row >= 1 && row <= rows()) heights_[std::size_t(row - 1)] = h.twips;
}

void Table::setPageBreakBefore(int row, bool on) {
    if (row >= 1 && row <= rows()) breaks_[std::size_t(row - 1)] = on;
}

bool Table::pageBreakBefore(int row) const { return row >= 1 && row <= rows() && breaks_[std::size_t(row - 1)]; }

// Sums the widths of the columns before col, then adds the row's shift for that border if any
// border was moved. With widths 100, 200, 300, col 3 gives 300 and col 4 gives the right edge,
// 600. A shift vector has columns()+1 entries, one per border, including both outer ones.
double Table::edge(int row, int col) const {
    double x = 0;
    for (int k = 1; k < col && k <= columns(); ++k) x += columnWidth(k);
    if (row >= 1 && row <= rows()) {
        const std::vector<double> &shift = shifts_[std::size_t(row - 1)];
        if (!shift.empty()) x += shift[std::size_t(std::clamp(col, 1, columns() + 1) - 1)];
    }
    return x;
}

double Table::cellLeft(int row, int col) const { return edge(row, col); }

// The width is measured between the row's own borders, so a cell whose borders lendRoom moved
// reports its changed width.
double Table::cellWidth(int row, int col) const { return edge(row, col + spanIn(row, col)) - edge(row, col); }

// The result never falls below 1 twip, so layout always gets a positive width: a 100-twip cell
// would otherwise leave -20.
double Table::textWidth(int row, int col) const { return std::max(1.0, cellWidth(row, col) - 2 * kCellPadding); }

// The cache is keyed by font, so measuring the same figure again in the same font reuses the
// width; every change of text resets it.
double Table::oneLineWidth(const Cell &c, const Font &f) const {
    if (!c.measured || c.measured->first != f) c.measured = std::pair{f, pg::textWidth(f, c.text)};
    return c.measured->second;
}

// A figure with no line breaks that fits its width stays on one line; any other figure is broken
// with layoutWholeLines.
QStringList Table::numberLines(int row, int col) const {
    const Cell *c = cell(row, col);
    if (!c) return {};
    const double width = textWidth(row, col);
    // Most figures stand on one line as they are.
    const bool breaks = c->text.contains(QLatin1Char('\n')) || c->text.contains(QLatin1Char('\r'));
    if (!breaks && oneLineWidth(*c, font(row, col)) <= width) return {c->text};
    return layoutWholeLines(font(row, col), c->text, width);
}

// A set height always wins, even when the texts would need more.
double Table::rowHeight(int row) const {
    if (row < 1 || row > rows()) return 0;
    if (const auto &h = heights_[std::size_t(row - 1)]) return *h;
    // The natural height: the tallest cell text, wrapped in its (spanned) cell.
    double need = lineHeight(font_);
    // Stepping by the clamped span skips the cells a span covers. An empty row still gets one line
    // of the table's font.
    for (int c = 1; c <= columns(); c += spanIn(row, c)) {
        const QString t = text(row, c);
        if (t.isEmpty()) continue;
        const Font &f = font(row, c);
        const qsizetype lines =
            kind(row, c) == CellKind::Number ? numberLines(row, c).size() : layoutLines(f, t, textWidth(row, c)).size();
        // For example, three lines at a line height of 240 twips need 720.
        need = std::max(need, double(lines) * lineHeight(f));
    }
    return need;
}

void Table::setRowHeightToTexts(int row, Length extra) {
    if (row < 1 || row > rows()) return;
    // Figures are fitted at kSmallestPoints, whatever size the caller later fits with. When the
    // row already has a set height, rowHeight returns it and extra is added on top.
    for (int c = 1; c <= columns(); c += spanIn(row, c))
        if (kind(row, c) == CellKind::Number) fitNumber(row, c, kSmallestPoints);
    setRowHeight(row, rowHeight(row) + extra);
}

const Font &Table::font(int row, int col) const {
    const Cell *c = cell(row, col);
    return c && c->font ? *c->font : font_;
}

// largestFitting gets a test that lays the text out in a candidate font. The test fails when the
// lines outgrow height, or when any single line, such as one long word, is wider than the cell.
// The font is stored only when it differs, so a text that fits as it is keeps following the
// table's font.
bool Table::shrinkToFit(int row, int col, double height, double minPoints) {
    Cell *c = cell(row, col);
    const double width = textWidth(row, col);
    const std::optional<Font> f = largestFitting(font(row, col), minPoints, [&](const Font &g) {
        const QStringList lines = layoutLines(g, c->text, width);
        if (double(lines.size()) * lineHeight(g) > height) return false;
        for (const QString &l : lines)
            if (pg::textWidth(g, l) > width) return false;
        return true;
    });
    if (!f) return false;
    if (*f != font(row, col)) c->font = *f;
    return true;
}

void Table::fitText(int row, int col, double minPoints) {
    if (kind(row, col) == CellKind::Number) return fitNumber(row, col, minPoints);
    // Only a row with a set height has a height to fit into; rows that grow with their texts are
    // left alone.
    if (row < 1 || row > rows() || !heights_[std::size_t(row - 1)]) return;
    fitTextInBand(row, col, minPoints, *heights_[std::size_t(row - 1)]);
    // A row lower than one line of the smallest size grows to that line.
    if (const Cell *c = cell(row, col); c && !c->text.isEmpty())
        heights_[std::size_t(row - 1)] = std::max(*heights_[std::size_t(row - 1)], lineHeight(font(row, col)));
}

void Table::fitTextInBand(int row, int col, double minPoints, double height) {
    if (kind(row, col) == CellKind::Number) return fitNumber(row, col, minPoints);
    Cell *c = cell(row, col);
    if (!c || c->text.isEmpty()) return;
    if (shrinkToFit(row, col, height, minPoints)) return;
    // No size fits, so the text drops to minPoints (or keeps a smaller size it already has) and is
    // cut to the lines the band holds.
    Font f = font(row, col);
    f.size = std::min(minPoints, f.size);
    c->font = f;
    const QString whole = c->text.right(c->wholeEnd);
    // The line count is the height divided by the line height, rounded down. The 1e-9 keeps a
    // quotient such as 2.9999999, from a 720-twip band and 240-twip lines, counting as 3 rather
    // than 2. The cut text replaces the cell's text, so any later fitting starts from it.
    c->text = elideLines(f, c->text, textWidth(row, col), int(height / lineHeight(f) + 1e-9), c->wholeEnd);
    // If the cut reached into the protected ending, that ending is gone, so wholeEnd is cleared.
    if (!c->text.endsWith(whole)) c->wholeEnd = 0;
    c->measured.reset();
}

void Table::fitNumber(int row, int col, double minPoints) {
    Cell *c = cell(row, col);
    if (!c || c->text.isEmpty()) return;
    // A figure fits when its one-line width in the candidate font stays within its cell.
    const auto oneLine = [&](const Font &f) { return oneLineWidth(*c, f) <= textWidth(row, col); };
    if (const std::optional<Font> f = largestFitting(font(row, col), minPoints, oneLine)) {
        if (*f != font(row, col)) c->font = *f;
    } else {
        // Too wide even at minPoints, the figure takes the smallest size and asks a text cell of
        // its row for the width it still lacks.
        Font smallest = font(row, col);
        smallest.size = std::min(minPoints, smallest.size);
        c->font = smallest;
        lendRoom(row, col, oneLineWidth(*c, smallest) - textWidth(row, col), minPoints);
    }
    // A figure still too wide after borrowing breaks into lines, and a set height grows to hold
    // them; a row without a set height grows through rowHeight.
    if (auto &h = heights_[std::size_t(row - 1)])
        h = std::max(*h, double(numberLines(row, col).size()) * lineHeight(font(row, col)));
}

void Table::lendRoom(int row, int col, double lacking, double minPoints) {
    // The nearest text cell before the figure, else after it.
    int lender = 0;
    // The loop keeps overwriting lender, so the last text cell before the figure, the nearest one,
    // wins.
    for (int c = 1; c < col; c += spanIn(row, c))
        if (kind(row, c) == CellKind::Text) lender = c;
    if (!lender)
        for (int c = col + spanIn(row, col); c <= columns() && !lender; c += spanIn(row, c))
            if (kind(row, c) == CellKind::Text) lender = c;
    if (!lender) return;

    // What the text needs: its widest line as it wraps now, at the smallest size where the
    // row has a set height (at its own in a row that grows with its texts), when its lines
    // fit the row; all it has when they do not.
    const QString t = text(row, lender);
    const auto &h = heights_[std::size_t(row - 1)];
    double needs = 0;
    if (!t.isEmpty()) {
        Font f = font(row, lender);
        // With a set height, the text is measured at minPoints, the size it may fall to when it is
        // refitted in a narrower cell.
        if (h) f.size = std::min(minPoints, f.size);
        const QStringList lines = layoutLines(f, t, textWidth(row, lender));
        // If the lines overflow the set height even at that size, the text needs its whole width
        // and can give nothing.
        needs = textWidth(row, lender);
        if (!h || double(lines.size()) * lineHeight(f) <= *h) {
            needs = 0;
            for (const QString &l : lines) needs = std::max(needs, pg::textWidth(f, l));
        }
    }
    // For example, a figure lacks 300 twips and the lender has 1000 twips of room, of which its
    // widest line takes 800. It gives 200, and the figure stays 100 short.
    const double given = std::min(lacking, textWidth(row, lender) - needs);
    if (given <= 0) return;

    std::vector<double> &shift = shifts_[std::size_t(row - 1)];
    // resize keeps shifts already made, so a second figure borrowing in the same row adds to them.
    // With lender 1 and figure 3, borders 2 and 3 move left: column 1 narrows, column 2 keeps its
    // width and column 3 widens.
    shift.resize(std::size_t(columns() + 1));
    // The borders between the two cells move by what is given; the cells between keep
    // their widths.
    if (lender < col)
        for (int e = lender + spanIn(row, lender); e <= col; ++e) shift[std::size_t(e - 1)] -= given;
    else
        for (int e = col + spanIn(row, col); e <= lender; ++e) shift[std::size_t(e - 1)] += given;
    // The text keeps the largest size it reads whole at in its narrower cell.
    if (h) shrinkToFit(row, lender, *h, minPoints);
}

void Table::fitNumbers(double minPoints) {
    for (int r = 1; r <= rows(); ++r)
        for (int c = 1; c <= columns(); c += spanIn(r, c))
            if (kind(r, c) == CellKind::Number) fitNumber(r, c, minPoints);
}

void Table::fitCells(double minPoints) {
    // Figures go first, so the room they take from text cells is settled before those texts are
    // fitted to their narrowed cells. The text loop visits every column, stepping by 1 rather than
    // by span.
    fitNumbers(minPoints);
    for (int r = 1; r <= rows(); ++r)
        for (int c = 1; c <= columns(); ++c)
            if (kind(r, c) == CellKind::Text) fitText(r, c, minPoints);
}

// The cell is left unchanged. A text is elided to the lines rowHeight allows, keeping its last
// wholeEnd characters. A figure is never elided: it comes back as its lines joined by newlines, or
// as its text when it takes one line.
QString Table::shownText(int row, int col) const {
    const QString t = text(row, col);
    if (t.isEmpty()) return t;
    if (kind(row, col) == CellKind::Number) {
        const QStringList lines = numberLines(row, col);
        return lines.size() > 1 ? lines.join(QLatin1Char('\n')) : t;
    }
    const Font &f = font(row, col);
    return elideLines(f, t, textWidth(row, col), int(rowHeight(row) / lineHeight(f) + 1e-9), cell(row, col)->wholeEnd);
}

// start is taken before anything is composed, so every backTo returns to the same position.
void keepSumsWithTheirRows(Document &doc, const std::function<SumPages(bool)> &compose) {
    const Document::Mark start = doc.mark();
    const int page = std::max(1, doc.pageCount());
    // page is the page the output currently reaches, and otherOutputAbove says whether that page
    // already holds something before the block.
    const bool otherOutputAbove = !doc.ops(page).empty();
    // Finds the first seam whose sum begins on a different page than the row above it, that is, a
    // sum cut off alone.
    const auto alone = [](const SumPages &p) -> const SumPages::Seam * {
        for (const SumPages::Seam &s : p.seams)
            if (s.sum != s.above) return &s;
        return nullptr;
    };
    const SumPages asItFalls = compose(false);
    const SumPages::Seam *seam = alone(asItFalls);
    if (!seam) return;
    // A retry on a fresh page is made only when the block began on the current page, the split
    // fell on that page and other output stood above the block. The retry is kept when no sum
    // stands alone in it.
    if (asItFalls.first == page && seam->above == page && otherOutputAbove) {
        doc.backTo(start);
        doc.newPage();
        if (!alone(compose(false))) return;
    }
    // The output returns to the mark taken before any new page, and the block is composed with the
    // summed table's last row carried over to the next page.
    doc.backTo(start);
    compose(true);
}

}  // namespace pg
