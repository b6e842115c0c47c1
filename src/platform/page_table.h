// A table for pg::Document::table: columns of given widths, rows of cells with text,
// alignment, background and column spans. Rows and columns are counted from 1.
//
//     pg::Table t = doc.startTable({"82mm", "45mm", "10mm"}, rowCount);  // doc's font and borders
//     t.setText(1, 1, "Deska"); t.setSpan(1, 2, 2);
//     t.setRowHeight(1, t.rowHeight(1) + 80); // natural height + 80 twips
//     t.setColumnAlign(3, pg::Align::RightMiddle);
//     t.setColumnKind(3, pg::CellKind::Number);  // a figure: never cut
//     t.fitCells(pg::Table::kSmallestPoints);    // long texts set smaller where rows are set
//     doc.setTextAlign(pg::Align::RightMiddle);  // table against the right margin
//     pg::TablePlacement where = doc.table(t);
#pragma once

#include "platform/page_document.h"

#include <functional>
#include <optional>
#include <utility>

namespace pg {

// What a cell holds: a name or a free text, which may end cut short with "…" where it does
// not fit, or a figure (an amount, quantity, area, length, count or number), which is shown
// whole and never loses a character.
enum class CellKind { Text, Number };

class Table {
public:
    Table() = default;
    Table(const QList<Length> &columnWidths, int rows);

    void setColumnWidths(const QList<Length> &widths);
    int columns() const { return int(widths_.size()); }
    double columnWidth(int col) const;
    double width() const;  // all columns

    void setRows(int rows);
    int rows() const { return int(cells_.size()); }

    void setFont(const Font &f) { font_ = f; }
    Font &font() { return font_; }
    const Font &font() const { return font_; }
    void setBorders(TableBorders b) { borders_ = b; }
    TableBorders borders() const { return borders_; }
    // The first n rows are repeated at the top of every further page the table runs onto.
    void setHeaderRows(int n) { headerRows_ = n; }
    int headerRows() const { return headerRows_; }

    void setText(int row, int col, const QString &text);
    // The cell shows `text` followed by `whole` (the sizes after a board's name): where the
    // cell cuts it short, the cut falls in `text` and `whole` stays as it is.
    void setText(int row, int col, const QString &text, const QString &whole);
    QString text(int row, int col) const;
    std::optional<QColor> background(int row, int col) const;
    void setBackground(int row, int col, const QColor &c);
    // The cell spans n columns from col; the cells it covers are not drawn.
    void setSpan(int row, int col, int n);
    int span(int row, int col) const;
    // Every cell of the column is of that kind unless it has its own (default Text).
    void setColumnKind(int col, CellKind k);
    void setCellKind(int row, int col, CellKind k);
    CellKind kind(int row, int col) const;
    void setCellAlign(int row, int col, Align a);
    // Alignment of every cell of the column that has none of its own (default LeftMiddle).
    void setColumnAlign(int col, Align a);
    Align align(int row, int col) const;

    // A set height, or else the height the row's texts need (wrapped in their cells).
    void setRowHeight(int row, Length h);
    double rowHeight(int row) const;
    // Sets the row's height to what its texts take as they will be set, and `extra` more:
    // its figures are fitted first (fitText at kSmallestPoints), so one set smaller to stand
    // on one line counts as that line, not as the lines it would have wrapped into.
    void setRowHeightToTexts(int row, Length extra);
    // A cell as it stands in its row: its left edge from the table's and its (spanned)
    // width. A figure that took room from its row's label moved the border between them in
    // that row.
    double cellLeft(int row, int col) const;
    double cellWidth(int row, int col) const;
    // The row begins a new page, unless nothing stands on its page above it.
    void setPageBreakBefore(int row, bool on = true);
    bool pageBreakBefore(int row) const;

    // The font a cell's text is drawn in: its own, or else the table's.
    const Font &font(int row, int col) const;
    // Gives a text too large for its cell at the row's set height a smaller font of its own,
    // in steps of half a point down to minPoints, the largest at which its lines, wrapped at
    // blanks, fit the cell. When none does, the text takes minPoints and is cut short at the
    // last line the row holds (at least one, the row growing to it), ending in "…" at a whole
    // character. A text that fits, or a row without a set height, is left as it is.
    //
    // A figure is never cut: it is set smaller down to minPoints to stand on one line; where
    // even that is too wide, it takes the room it lacks from its row's nearest text cell
    // (the one before it, else the one after it), as much as that text can give and still
    // read whole at minPoints; what is still lacking it gets by breaking into more lines,
    // the row growing to hold them.
    void fitText(int row, int col, double minPoints);
    // The same for a text kept to a band `height` twips high at the top or the bottom of its
    // cell (as the cell's alignment places it), the rest of the cell being another's: when no
    // size fits the band, the text is cut short at the band's last line; the row keeps its
    // height. A figure is fitted as fitText fits it.
    void fitTextInBand(int row, int col, double minPoints, double height);
    // fitText for every figure of the table, then for every other text.
    void fitCells(double minPoints);
    // fitText for every figure of the table.
    void fitNumbers(double minPoints);
    // The text as its cell shows it: where a line is wider than the cell or the lines are
    // more than the row holds, cut short at a whole character with "…", so that no letter is
    // drawn across the cell's border. A figure is shown whole, broken into lines where it
    // is wider than its cell.
    QString shownText(int row, int col) const;

    // Room left and right of a cell's text (twips).
    static constexpr double kCellPadding = 60;
    // The smallest size a text is set in to fit its cell.
    static constexpr double kSmallestPoints = 5;

private:
    struct Cell {
        QString text;
        std::optional<QColor> background;
        std::optional<Align> align;
        std::optional<Font> font;
        std::optional<CellKind> kind;
        int span = 1;
        qsizetype wholeEnd = 0;  // how many of the text's last characters are never cut
        // The text's width on one line in the font it was last measured in: a figure is
        // measured when it is fitted, again when the page fits it, and when it is drawn.
        mutable std::optional<std::pair<Font, double>> measured;
    };
    const Cell *cell(int row, int col) const;
    Cell *cell(int row, int col);
    int spanIn(int row, int col) const;  // the span, kept inside the table
    // The room for a cell's text: its (spanned) width less the padding.
    double textWidth(int row, int col) const;
    // x of the row's border before column col (col = columns() + 1: the right edge).
    double edge(int row, int col) const;
    // Gives the cell's text the largest size from its own down to minPoints at which its
    // lines fit `height`; false, the font untouched, when none does.
    bool shrinkToFit(int row, int col, double height, double minPoints);
    void fitNumber(int row, int col, double minPoints);
    // Moves room from the row's text cell nearest to a figure over to the figure, as much of
    // `lacking` as the text can give and still read whole at minPoints.
    void lendRoom(int row, int col, double lacking, double minPoints);
    // The lines a figure takes in its cell.
    QStringList numberLines(int row, int col) const;
    // The width of a cell's text on one line in the font given (its own by default).
    double oneLineWidth(const Cell &c, const Font &f) const;

    QList<double> widths_;
    QList<Align> columnAlign_;
    QList<CellKind> columnKind_;
    std::vector<std::vector<Cell>> cells_;
    // Per row: how far its borders stand from the columns' (empty while none moved).
    std::vector<std::vector<double>> shifts_;
    std::vector<std::optional<double>> heights_;
    std::vector<bool> breaks_;
    Font font_;
    TableBorders borders_ = TableBorders::All;
    int headerRows_ = 0;
};

// Where a table landed: per row (1-based, index 0 unused) its page and rectangle.
struct TablePlacement {
    struct Row {
        int page = 0;
        QRectF rect;
    };
    std::vector<Row> rows;
    QList<double> columnLefts;  // x of each column's left edge, index 0 = column 1
    double left = 0;
    double columnLeft(int col) const { return columnLefts.value(col - 1); }
    const Row &row(int r) const { return rows.at(std::size_t(r)); }
};

// Where a block of tables that ends in sums went: the page of its first row, and for every
// sum the page of the row above it and the page of the sum's first row.
struct SumPages {
    struct Seam {
        int above = 0, sum = 0;
    };
    int first = 0;
    std::vector<Seam> seams;
};
// Composes a block that ends in sums (a sum under the table it sums, a total under that) so
// that no sum begins a page alone. compose(lastRowAlong) draws the block from the current
// position and tells where its rows went; lastRowAlong asks it to begin a new page with the
// last row of the summed table, which takes the sums along. A block whose sum would begin a
// page is taken back and composed again: whole from the top of the next page when it stood
// whole on its page below other output and fits there, else with its last row along.
void keepSumsWithTheirRows(Document &doc, const std::function<SumPages(bool lastRowAlong)> &compose);

}  // namespace pg
