#include "platform/page_table.h"

namespace pg {

Table::Table(const QList<Length> &columnWidths, int rows) {
    setColumnWidths(columnWidths);
    setRows(rows);
}

void Table::setColumnWidths(const QList<Length> &widths) {
    widths_.clear();
    for (const Length &w : widths) widths_ << w.twips;
    columnAlign_ = QList<Align>(widths_.size(), Align::LeftMiddle);
    for (auto &row : cells_) row.resize(std::size_t(widths_.size()));
}

double Table::columnWidth(int col) const { return widths_.value(col - 1); }

double Table::width() const {
    double w = 0;
    for (double c : widths_) w += c;
    return w;
}

void Table::setRows(int rows) {
    rows = std::max(0, rows);
    cells_.resize(std::size_t(rows), std::vector<Cell>(std::size_t(widths_.size())));
    heights_.resize(std::size_t(rows));
    breaks_.resize(std::size_t(rows));
}

const Table::Cell *Table::cell(int row, int col) const {
    if (row < 1 || row > rows() || col < 1 || col > columns()) return nullptr;
    return &cells_[std::size_t(row - 1)][std::size_t(col - 1)];
}

Table::Cell *Table::cell(int row, int col) {
    return const_cast<Cell *>(std::as_const(*this).cell(row, col));
}

void Table::setText(int row, int col, const QString &text) {
    if (Cell *c = cell(row, col)) c->text = text;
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

double Table::textWidth(int row, int col) const {
    const int n = std::clamp(span(row, col), 1, columns() - col + 1);
    double w = 0;
    for (int k = col; k < col + n; ++k) w += columnWidth(k);
    return std::max(1.0, w - 2 * kCellPadding);
}

double Table::rowHeight(int row) const {
    if (row < 1 || row > rows()) return 0;
    if (const auto &h = heights_[std::size_t(row - 1)]) return *h;
    // The natural height: the tallest cell text, wrapped in its (spanned) cell.
    double need = lineHeight(font_);
    for (int c = 1; c <= columns(); c += std::clamp(span(row, c), 1, columns() - c + 1)) {
        const QString t = text(row, c);
        if (t.isEmpty()) continue;
        const Font &f = font(row, c);
        need = std::max(need, double(layoutLines(f, t, textWidth(row, c)).size()) * lineHeight(f));
    }
    return need;
}

const Font &Table::font(int row, int col) const {
    const Cell *c = cell(row, col);
    return c && c->font ? *c->font : font_;
}

bool Table::shrinkToFit(Cell &c, double width, double height, double minPoints) {
    const auto fits = [&](const Font &f) {
        const QStringList lines = layoutLines(f, c.text, width);
        if (double(lines.size()) * lineHeight(f) > height) return false;
        for (const QString &l : lines)
            if (pg::textWidth(f, l) > width) return false;
        return true;
    };
    Font f = c.font ? *c.font : font_;
    if (fits(f)) return true;
    minPoints = std::min(minPoints, f.size);
    while (f.size - 0.5 >= minPoints) {
        f.size -= 0.5;
        if (fits(f)) {
            c.font = f;
            return true;
        }
    }
    return false;
}

void Table::fitText(int row, int col, double minPoints) {
    if (row < 1 || row > rows() || !heights_[std::size_t(row - 1)]) return;
    fitTextInBand(row, col, minPoints, *heights_[std::size_t(row - 1)]);
    // A row lower than one line of the smallest size grows to that line.
    if (const Cell *c = cell(row, col); c && !c->text.isEmpty())
        heights_[std::size_t(row - 1)] = std::max(*heights_[std::size_t(row - 1)], lineHeight(font(row, col)));
}

void Table::fitTextInBand(int row, int col, double minPoints, double height) {
    Cell *c = cell(row, col);
    if (!c || c->text.isEmpty()) return;
    const double width = textWidth(row, col);
    if (shrinkToFit(*c, width, height, minPoints)) return;
    Font f = font(row, col);
    f.size = std::min(minPoints, f.size);
    c->font = f;
    c->text = elideLines(f, c->text, width, int(height / lineHeight(f) + 1e-9));
}

QString Table::shownText(int row, int col) const {
    const QString t = text(row, col);
    if (t.isEmpty()) return t;
    const Font &f = font(row, col);
    return elideLines(f, t, textWidth(row, col), int(rowHeight(row) / lineHeight(f) + 1e-9));
}

void keepSumsWithTheirRows(Document &doc, const std::function<SumPages(bool)> &compose) {
    const Document::Mark start = doc.mark();
    const int page = std::max(1, doc.pageCount());
    const bool otherOutputAbove = !doc.ops(page).empty();
    const auto alone = [](const SumPages &p) -> const SumPages::Seam * {
        for (const SumPages::Seam &s : p.seams)
            if (s.sum != s.above) return &s;
        return nullptr;
    };
    const SumPages asItFalls = compose(false);
    const SumPages::Seam *seam = alone(asItFalls);
    if (!seam) return;
    if (asItFalls.first == page && seam->above == page && otherOutputAbove) {
        doc.backTo(start);
        doc.newPage();
        if (!alone(compose(false))) return;
    }
    doc.backTo(start);
    compose(true);
}

}  // namespace pg
