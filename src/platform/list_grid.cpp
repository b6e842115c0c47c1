/*
 * Shows a caller-owned array of values in a read-only table. ListGridModel keeps the array, the
 * captions, per-column style handlers, caption colours and this grid's yes/no words, and ListGrid
 * forwards its setters to it, resetting the model or emitting change signals so the view re-reads.
 * The delegate asks the model through a private role whether a cell shows its background colour
 * alone. col_ is the current column, updated by setCol and by currentChanged, and used by
 * setBookmark and text(); the mouse and key overrides add signals around the base handling.
 */
#include "platform/list_grid.h"

#include "platform/twips.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QSet>
#include <QStyledItemDelegate>
#include <algorithm>
#include <map>

namespace platform {

namespace {
// Private role through which the delegate asks whether a cell is colour-only; UserRole + 1 stays
// clear of Qt's own roles.
constexpr int kColourOnlyRole = Qt::UserRole + 1;
}  // namespace

class ListGridModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // A default style unless the column has a handler; the handler is called on every data
    // request, so it is asked again at each repaint.
    ListGrid::CellStyle style(const QModelIndex &index) const {
        ListGrid::CellStyle s;
        auto it = styles.find(index.column());
        if (it != styles.end() && it->second) it->second(index.row(), s);
        return s;
    }

    // A valid parent gets no rows: the model is a flat table.
    int rowCount(const QModelIndex &parent = {}) const override {
        return parent.isValid() ? 0 : int(array.size());
    }
    int columnCount(const QModelIndex &parent = {}) const override {
        return parent.isValid() ? 0 : int(captions.size());
    }
    // Rows may be shorter than the caption count: in a row of 2 cells under 3 captions, column 2
    // yields an invalid value, which displays as "".
    QVariant value(int row, int column) const {
        if (row < 0 || row >= array.size() || column < 0) return {};
        const auto &r = array.at(row);
        return column < r.size() ? r.at(column) : QVariant();
    }
    QVariant data(const QModelIndex &index, int role) const override {
        if (!index.isValid()) return {};
        switch (role) {
        case Qt::DisplayRole:
            return text(value(index.row(), index.column()));
        case Qt::ToolTipRole:
            // A colour-only cell has no tooltip, though its text is still given for display.
            if (style(index).colourOnly) return {};
            return text(value(index.row(), index.column()));
        case Qt::BackgroundRole:
        case Qt::ForegroundRole: {
            const ListGrid::CellStyle s = style(index);
            const auto &c = role == Qt::BackgroundRole ? s.background : s.foreground;
            // An invalid value leaves the view's default colour in place.
            return c ? QVariant(*c) : QVariant();
        }
        case kColourOnlyRole:
            return style(index).colourOnly;
        default:
            return {};
        }
    }
    // Colours may be stored for any column, but only columns with a caption return one.
    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        if (o != Qt::Horizontal || section < 0 || section >= captions.size()) return {};
        if (role == Qt::DisplayRole) return captions.at(section);
        if (role == Qt::ForegroundRole) {
            auto it = captionColors.find(section);
            if (it != captionColors.end()) return it->second;
        }
        return {};
    }
    // No ItemIsEditable, so cells cannot be edited even if edit triggers are changed.
    Qt::ItemFlags flags(const QModelIndex &index) const override {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }
    // A full reset, because the row count and every cell may change.
    void reset(const ListGrid::Array &a) {
        beginResetModel();
        array = a;
        endResetModel();
    }
    void setCaptions(const QStringList &c) {
        beginResetModel();
        captions = c;
        endResetModel();
    }
    // Bool cells use this grid's words, whereas displayText always gives "Ano"/"Ne".
    QString text(const QVariant &v) const {
        if (v.typeId() == QMetaType::Bool) return v.toBool() ? ano : ne;
        return ListGrid::displayText(v);
    }

    ListGrid::Array array;
    QStringList captions;
    std::map<int, ListGrid::CellStyleHandler> styles;
    std::map<int, QColor> captionColors;
    // Start as displayText's words, so an untouched grid shows "Ano"/"Ne".
    QString ano = ListGrid::displayText(true), ne = ListGrid::displayText(false);
};

namespace {
// Paints the cells that show a colour alone; every other cell as usual.
class ListGridDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // For a colour-only cell the base paint is skipped, so no text, selection highlight or focus
    // frame is drawn; without a background colour the cell is left unpainted.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override {
        if (!index.data(kColourOnlyRole).toBool()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        const QVariant c = index.data(Qt::BackgroundRole);
        if (c.isValid()) painter->fillRect(option.rect, c.value<QColor>());
    }
};
}  // namespace

ListGrid::ListGrid(QWidget *parent) : QTableView(parent), model_(new ListGridModel(this)) {
    setModel(model_);
    setItemDelegate(new ListGridDelegate(this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    verticalHeader()->hide();
    // Row height: the font's line height plus 6 pixels.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(true);
    // Default column width: 12 average characters.
    horizontalHeader()->setDefaultSectionSize(fontMetrics().averageCharWidth() * 12);
    setWordWrap(false);
}

void ListGrid::setColumns(const QStringList &captions) {
    model_->setCaptions(captions);
    if (!designWidths_) resizeColumnsToContents();
}

void ListGrid::setColumnWidths(const QList<double> &twips) {
    // Set before the widths are applied and never cleared, so later setColumns and setArray calls
    // stop resizing columns to their contents.
    designWidths_ = true;
    for (int c = 0; c < twips.size(); ++c) setColumnWidth(c, twips::toPixels(twips.at(c)));
}

void ListGrid::setCaption(int column, const QString &caption) {
    if (column < 0 || column >= model_->captions.size()) return;
    model_->captions[column] = caption;
    // Only the header is re-read, so the data, selection and widths stay; a column outside the
    // captions is ignored.
    emit model_->headerDataChanged(Qt::Horizontal, column, column);
}

QString ListGrid::caption(int column) const { return model_->captions.value(column); }

void ListGrid::setCaptionColor(int column, std::optional<QColor> color) {
    if (color) model_->captionColors[column] = *color;
    else model_->captionColors.erase(column);
    emit model_->headerDataChanged(Qt::Horizontal, column, column);
}

std::optional<QColor> ListGrid::captionColor(int column) const {
    auto it = model_->captionColors.find(column);
    if (it == model_->captionColors.end()) return std::nullopt;
    return it->second;
}

int ListGrid::columnCount() const { return int(model_->captions.size()); }

void ListGrid::setArray(const Array &array) {
    model_->reset(array);
    if (!designWidths_) resizeColumnsToContents();
    // Explicit repaint after the reset and any resize.
    viewport()->update();
}

const ListGrid::Array &ListGrid::array() const { return model_->array; }

int ListGrid::rowCount() const { return int(model_->array.size()); }

std::optional<int> ListGrid::bookmark() const {
    const QModelIndex cur = currentIndex();
    if (!cur.isValid()) return std::nullopt;
    return cur.row();
}

void ListGrid::setBookmark(std::optional<int> row) {
    // No row, or a row outside the array, clears both the selection and the current index; col_
    // keeps its value.
    if (!row || *row < 0 || *row >= rowCount()) {
        selectionModel()->clearSelection();
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        return;
    }
    // col_ is clamped into the columns: col_ 5 with 3 columns selects column 2.
    const int column = std::clamp(col_, 0, std::max(0, columnCount() - 1));
    const QModelIndex idx = model_->index(*row, column);
    // The whole row is selected, replacing any earlier selection.
    selectionModel()->setCurrentIndex(
        idx, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(idx);
}

void ListGrid::setCol(int column) {
    // Stored even when no row is current or the column is out of range, so a later setBookmark
    // uses it.
    col_ = column;
    const QModelIndex cur = currentIndex();
    if (cur.isValid() && column >= 0 && column < columnCount())
        selectionModel()->setCurrentIndex(model_->index(cur.row(), column),
                                          QItemSelectionModel::NoUpdate);
}

QString ListGrid::text() const {
    const auto row = bookmark();
    if (!row) return {};
    // Reads col_, not the current index; a column outside the row gives "".
    return cellText(*row, col_);
}

QString ListGrid::cellText(int row, int column) const { return model_->text(model_->value(row, column)); }

void ListGrid::setYesNoTexts(const QString &yes, const QString &no) {
    model_->ano = yes.isEmpty() ? displayText(true) : yes;
    model_->ne = no.isEmpty() ? displayText(false) : no;
    // Every cell is marked changed so bool cells repaint with the new words; an empty table would
    // give invalid indexes, so it is skipped.
    if (model_->rowCount() > 0 && model_->columnCount() > 0)
        emit model_->dataChanged(model_->index(0, 0), model_->index(model_->rowCount() - 1, model_->columnCount() - 1));
}

QString ListGrid::yesText() const { return model_->ano; }

QString ListGrid::noText() const { return model_->ne; }

bool ListGrid::isYesText(const QString &text) const {
    // Only the given text is trimmed; the stored yes word is compared as it stands, ignoring case.
    return isTrueText(text) || text.trimmed().compare(model_->ano, Qt::CaseInsensitive) == 0;
}

QString ListGrid::displayText(const QVariant &value) {
    // Invalid and null values display as "".
    if (!value.isValid() || value.isNull()) return {};
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("Ano") : QStringLiteral("Ne");
    case QMetaType::Double:
    case QMetaType::Float: {
        // Plain text in the user's locale: no group separators, no exponent for IDs.
        QLocale loc;
        loc.setNumberOptions(QLocale::OmitGroupSeparator);
        // Fixed notation with the shortest exact digits: 1e7 shows as "10000000", and 0.5 as "0,5"
        // under a locale with a decimal comma.
        return loc.toString(value.toDouble(), 'f', QLocale::FloatingPointShortest);
    }
    default:
        return value.toString();
    }
}

bool ListGrid::isTrueText(const QString &text) {
    const QString t = text.trimmed();
    // "Ano" and "True" match ignoring case; "-1" and "1" must match exactly after trimming.
    return t.compare(QStringLiteral("Ano"), Qt::CaseInsensitive) == 0 ||
           t.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0 ||
           t == QStringLiteral("-1") || t == QStringLiteral("1");
}

QList<int> ListGrid::selectedRows() const {
    QSet<int> rows;
    // selectedIndexes lists every selected cell, so the set collapses them to rows: 2 rows of 3
    // columns give 6 indexes and 2 rows.
    for (const QModelIndex &i : selectionModel()->selectedIndexes()) rows.insert(i.row());
    QList<int> out(rows.begin(), rows.end());
    std::sort(out.begin(), out.end());
    return out;
}

void ListGrid::selectRows(const QList<int> &rows) {
    QItemSelection sel;
    // Rows outside the array are skipped, and nothing is selected while there are no columns; an
    // empty list clears the selection and the current index is not moved.
    for (int r : rows)
        if (r >= 0 && r < rowCount() && columnCount() > 0)
            sel.select(model_->index(r, 0), model_->index(r, columnCount() - 1));
    selectionModel()->select(sel, QItemSelectionModel::ClearAndSelect);
}

void ListGrid::setCellStyleHandler(int column, CellStyleHandler handler) {
    if (handler)
        model_->styles[column] = std::move(handler);
    else
        model_->styles.erase(column);
    // Styles are read at paint time, so a repaint is enough.
    viewport()->update();
}

void ListGrid::mousePressEvent(QMouseEvent *event) {
    QTableView::mousePressEvent(event);
    // Base handling first, so the row under the pointer is current when the signal is sent.
    if (event->button() == Qt::RightButton) emit rightClicked(event->globalPosition().toPoint());
}

void ListGrid::mouseReleaseEvent(QMouseEvent *event) {
    QTableView::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton) emit gridClicked();
}

void ListGrid::mouseDoubleClickEvent(QMouseEvent *event) {
    QTableView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton) emit gridDoubleClicked();
}

void ListGrid::keyPressEvent(QKeyEvent *event) {
    // Sent before the base handling, so listeners see the current row before the key moves it.
    emit keyPressed(event->key(), event->modifiers());
    QTableView::keyPressEvent(event);
}

void ListGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous) {
    QTableView::currentChanged(current, previous);
    // An invalid current index (a cleared bookmark) leaves col_ as it was.
    if (current.isValid()) col_ = current.column();
}

}  // namespace platform
