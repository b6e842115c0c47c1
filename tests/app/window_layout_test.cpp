#include "platform/twips.h"
#include "window_fixture.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTabWidget>

namespace {

using testsupport::MainWindowTest;

class WindowLayoutTest : public MainWindowTest {
protected:
    void tahni(QWidget *strip, QPoint from, QPoint to) {
        QTest::mousePress(strip, Qt::LeftButton, {}, from);
        QMouseEvent move(QEvent::MouseMove, QPointF(to), strip->mapToGlobal(QPointF(to)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(strip, &move);
        QTest::mouseRelease(strip, Qt::LeftButton, {}, to);
    }
};

TEST_F(WindowLayoutTest, ResizeAndSplitterDragsLayTheWindowOutLive) {
    auto &w = okno();
    w.resize(900, 700);
    const auto r = w.rozmery();
    const auto &l = w.rozlozeni();
    // The strip's design left comes up to the minimum tree width.
    EXPECT_EQ(l.tvzakazky.width, 2355);
    EXPECT_EQ(w.tvzakazky->geometry().width(), twips::toPixels(2355));
    EXPECT_EQ(w.stZakazky->x(), twips::toPixels(30 + 2355 + 60));
    EXPECT_EQ(l.pct1.bottom(), r.H - r.S - 40);

    // Drag the vertical strip far right: it stops at W - 4500.
    tahni(w.imgSplitter, QPoint(2, 50), QPoint(2000, 50));
    EXPECT_DOUBLE_EQ(w.rozlozeni().tvzakazky.width, r.W - 4500);
    EXPECT_FALSE(w.PosunSplitteru);
    // Widening the window keeps that tree width.
    const double sirka = w.rozlozeni().tvzakazky.width;
    w.resize(1000, 700);
    EXPECT_DOUBLE_EQ(w.rozlozeni().tvzakazky.width, sirka);

    // Drag the horizontal strip up: the picture box top stops at 2595.
    tahni(w.imgsplitter2, QPoint(20, 2), QPoint(20, -2000));
    EXPECT_EQ(w.rozlozeni().pct1.top, 2595);
    EXPECT_EQ(w.pct1->y(), twips::toPixels(2595));
    // A taller window keeps the picture box height and lengthens the tree.
    const double vyska = w.rozlozeni().pct1.height;
    const double strom = w.rozlozeni().tvzakazky.height;
    w.resize(1000, 760);
    EXPECT_EQ(w.rozlozeni().pct1.height, vyska);
    EXPECT_EQ(w.rozlozeni().tvzakazky.height, strom + twips::fromPixels(60));
    // A move over a strip without a press does nothing.
    const auto pred = w.rozlozeni();
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), w.imgSplitter->mapToGlobal(QPointF(5, 5)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w.imgSplitter, &move);
    EXPECT_EQ(w.rozlozeni(), pred);
}

}  // namespace
