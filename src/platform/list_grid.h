// Read-only list grid fed from a two-dimensional array of values owned by the caller:
// the caller fills the array, hands it over, and says which row is current (the
// "bookmark": a row index, or none). Cells may hold texts, numbers or yes/no values.
#pragma once

#include <QColor>
#include <QStringList>
#include <QTableView>
#include <QVariant>
#include <QVector>
#include <functional>
#include <optional>

namespace platform {

class ListGridModel;

class ListGrid : public QTableView {
    Q_OBJECT
public:
    using Array = QVector<QVector<QVariant>>;  // rows of cells

    struct CellStyle {
        std::optional<QColor> background;
        std::optional<QColor> foreground;
        // The cell shows its background colour alone: no text, no tooltip, and a selected
        // row does not paint over it.
        bool colourOnly = false;
    };
    // Asked for every cell of one column: (row, style to fill).
    using CellStyleHandler = std::function<void(int row, CellStyle &style)>;

    explicit ListGrid(QWidget *parent = nullptr);

    // Column captions; their count is the number of columns shown. Without design widths
    // the columns take the width of what they hold at every fill.
    void setColumns(const QStringList &captions);
    // Design widths in twips, one per column: the columns keep them whatever the cells
    // hold (a long text is cut off and readable in its tooltip); the user may drag them.
    void setColumnWidths(const QList<double> &twips);
    void setCaption(int column, const QString &caption);
    QString caption(int column) const;
    // Text colour of a column's caption (a sort mark); an empty colour gives the default.
    void setCaptionColor(int column, std::optional<QColor> color);
    std::optional<QColor> captionColor(int column) const;
    int columnCount() const;

    // Takes the array, re-reads and repaints it. The current row is left to setBookmark.
    void setArray(const Array &array);
    const Array &array() const;
    int rowCount() const;

    // Current row: a row index, or none.
    std::optional<int> bookmark() const;
    void setBookmark(std::optional<int> row);
    // Current column (kept even while no row is current).
    int col() const { return col_; }
    void setCol(int column);
    // Text of the current cell; "" when no row is current or the cell is outside the array.
    QString text() const;
    // Text of any cell as shown; "" outside the array.
    QString cellText(int row, int column) const;
    // The display text of a cell value (yes/no values read "Ano"/"Ne").
    static QString displayText(const QVariant &value);
    // True for "Ano", "True", "-1" and "1".
    static bool isTrueText(const QString &text);
    // The words this grid shows for yes/no values (an empty word: "Ano" or "Ne").
    void setYesNoTexts(const QString &yes, const QString &no);
    QString yesText() const;
    QString noText() const;
    // True for this grid's yes word and for what isTrueText takes.
    bool isYesText(const QString &text) const;

    // Rows selected by the user (multi-row selection), ascending.
    QList<int> selectedRows() const;
    void selectRows(const QList<int> &rows);

    // Per-cell colours of one column; an empty handler switches it off.
    void setCellStyleHandler(int column, CellStyleHandler handler);

signals:
    void gridClicked();
    void gridDoubleClicked();
    void rightClicked(const QPoint &globalPos);
    void keyPressed(int key, Qt::KeyboardModifiers modifiers);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    ListGridModel *model_;
    int col_ = 0;
    bool designWidths_ = false;
};

}  // namespace platform
