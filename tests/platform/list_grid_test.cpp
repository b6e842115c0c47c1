/*
 * Tests ListGrid, a table view fed a two-dimensional array of QVariant rows. The fixture sets
 * three columns and three rows of mixed values, including a double, an integer beyond 32 bits,
 * booleans and a short row, then shows the grid at 400 by 300. Clicks aimed at cell centres
 * therefore hit real cells. The tests check displayed texts, the current row (bookmark) and
 * column, multi-row selection, the grid's click and key signals, and per-column cell styling.
 */
#include "platform/list_grid.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

using platform::ListGrid;

namespace {

class ListGridTest : public ::testing::Test {
protected:
    // The columns are set before the array, so each row's values map onto three columns. The grid
    // is shown so visualRect returns laid-out positions.
    void SetUp() override {
        grid.setColumns({"A", "B", "C"});
        grid.resize(400, 300);
        // 4000000001 does not fit in a 32-bit int and must print whole. The third row holds only
        // one value, so its B and C cells read as empty.
        grid.setArray({{"a0", 1.5, true}, {"a1", qlonglong(4000000001), false}, {"a2"}});
        grid.show();
    }
    // Returns the centre of a cell in viewport coordinates, which is where the tests click.
    QPoint stred(int row, int col) { return grid.visualRect(grid.model()->index(row, col)).center(); }
    ListGrid grid;
};

TEST_F(ListGridTest, CellTextsOfMixedValues) {
    EXPECT_EQ(grid.rowCount(), 3);
    EXPECT_EQ(grid.cellText(0, 0), QStringLiteral("a0"));
    // Boolean cells show as "Ano" for true and "Ne" for false. isTrueText recognises the first
    // form.
    EXPECT_EQ(grid.cellText(0, 2), QStringLiteral("Ano"));
    EXPECT_EQ(grid.cellText(1, 2), QStringLiteral("Ne"));
    EXPECT_EQ(grid.cellText(1, 1), QStringLiteral("4000000001"));
    EXPECT_EQ(grid.cellText(2, 2), QString());   // short row
    EXPECT_EQ(grid.cellText(7, 0), QString());   // outside the array
    EXPECT_TRUE(ListGrid::isTrueText(grid.cellText(0, 2)));
    EXPECT_FALSE(ListGrid::isTrueText(grid.cellText(1, 2)));
    // 1e10 is a double, and it must show as plain digits without an exponent or decimals.
    EXPECT_EQ(ListGrid::displayText(QVariant(1e10)), QStringLiteral("10000000000"));
}

TEST_F(ListGridTest, BookmarkColumnAndCurrentText) {
    EXPECT_FALSE(grid.bookmark().has_value());
    grid.setCol(1);
    // Setting a column alone gives no text, because text() needs a current row.
    EXPECT_EQ(grid.text(), QString());  // no current row
    grid.setBookmark(1);
    EXPECT_EQ(grid.bookmark(), std::optional<int>(1));
    EXPECT_EQ(grid.text(), QStringLiteral("4000000001"));
    grid.setCol(0);
    EXPECT_EQ(grid.text(), QStringLiteral("a1"));
    grid.setBookmark(std::nullopt);
    EXPECT_FALSE(grid.bookmark().has_value());
    EXPECT_TRUE(grid.selectedRows().isEmpty());
    // Row 9 lies beyond the three rows, so the bookmark becomes empty instead of keeping row 1.
    grid.setBookmark(9);  // beyond the rows: none
    EXPECT_FALSE(grid.bookmark().has_value());
    // A click makes the row and column current.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, stred(2, 0));
    EXPECT_EQ(grid.bookmark(), std::optional<int>(2));
    EXPECT_EQ(grid.col(), 0);
    EXPECT_EQ(grid.text(), QStringLiteral("a2"));
}

TEST_F(ListGridTest, MultiRowSelectionByCtrlClick) {
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, stred(0, 0));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::ControlModifier, stred(2, 1));
    EXPECT_EQ(grid.selectedRows(), (QList<int>{0, 2}));
    grid.selectRows({1});
    EXPECT_EQ(grid.selectedRows(), (QList<int>{1}));
}

TEST_F(ListGridTest, SignalsOfClickDoubleClickRightClickAndKeys) {
    QSignalSpy click(&grid, &ListGrid::gridClicked);
    QSignalSpy dbl(&grid, &ListGrid::gridDoubleClicked);
    QSignalSpy right(&grid, &ListGrid::rightClicked);
    QSignalSpy key(&grid, &ListGrid::keyPressed);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, stred(0, 0));
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, stred(1, 0));
    QTest::mouseClick(grid.viewport(), Qt::RightButton, {}, stred(1, 0));
    QTest::keyClick(&grid, Qt::Key_Down);
    // The check is at least one, because the double click's own presses may report further clicks
    // on top of the single click.
    EXPECT_GE(click.count(), 1);
    EXPECT_EQ(dbl.count(), 1);
    EXPECT_EQ(right.count(), 1);
    // keyPressed carries the key code as its first argument, which is checked as an int.
    ASSERT_EQ(key.count(), 1);
    EXPECT_EQ(key.at(0).at(0).toInt(), int(Qt::Key_Down));
    // Right-clicking an empty area reports it too (context menus of empty grids).
    grid.setArray({{QString()}});
    // After the refill there is one row, so the point 250 pixels down in a 300-pixel-high grid
    // lies below every cell. rightClicked must still fire there.
    QTest::mouseClick(grid.viewport(), Qt::RightButton, {}, QPoint(200, 250));
    EXPECT_EQ(right.count(), 2);
}

TEST_F(ListGridTest, PerCellStylesOfOneColumnAndRefillKeepsNoStaleRow) {
    // The handler is registered for column 1 only. Rows 0 and 1 get red and blue there, while
    // other columns return no background role.
    grid.setCellStyleHandler(1, [](int row, ListGrid::CellStyle &s) {
        s.background = row == 0 ? QColor(Qt::red) : QColor(Qt::blue);
    });
    auto bg = [&](int row, int col) { return grid.model()->index(row, col).data(Qt::BackgroundRole); };
    EXPECT_EQ(bg(0, 1).value<QColor>(), QColor(Qt::red));
    EXPECT_EQ(bg(1, 1).value<QColor>(), QColor(Qt::blue));
    EXPECT_FALSE(bg(0, 0).isValid());
    // An empty handler removes the styling, so the background role becomes invalid again.
    grid.setCellStyleHandler(1, {});
    EXPECT_FALSE(bg(0, 1).isValid());
    grid.setBookmark(2);
    // Refilling with one row drops the bookmark at row 2, so no stale current row points past the
    // new data.
    grid.setArray({{"x"}});
    EXPECT_EQ(grid.rowCount(), 1);
    EXPECT_FALSE(grid.bookmark().has_value());
}

}  // namespace
