#include "app/rozlozeni.h"

#include <gtest/gtest.h>

using namespace app;

namespace {

RozmeryOkna okno(double W, double H) {
    RozmeryOkna r;
    r.W = W;
    r.H = H;
    r.T = 510;
    r.S = 300;
    r.vyskaNapisu = 195;
    r.sirkaTlacitka = 1095;
    return r;
}

TEST(SizeControls, TreeWidthClamps) {
    struct Case {
        double x, W, expected;
    } cases[] = {
        {1920, 12000, 2355},   // design left of the strip comes up to the minimum
        {5000, 12000, 5000},   // inside the bounds: unchanged
        {11000, 12000, 9645},  // upper bound W - 2355
        {3000, 4000, 1645},    // window narrower than 4710: the upper bound wins
        {0, 4000, 1645},
    };
    for (const auto &c : cases) {
        double x = c.x;
        SizeControls(x, okno(c.W, 9000), {});
        EXPECT_DOUBLE_EQ(x, c.expected) << "x=" << c.x << " W=" << c.W;
    }
}

TEST(SizeControls, PlacesLeftColumnAndTabContainer) {
    double x = 3000;
    const RozmeryOkna r = okno(12000, 9000);
    const RozlozeniOkna l = SizeControls(x, r, {});
    EXPECT_EQ(l.lblNapis1.left, 30);
    EXPECT_EQ(l.lblNapis1.top, 670);
    EXPECT_EQ(l.tvzakazky.left, 30);
    EXPECT_EQ(l.tvzakazky.top, 965);  // label top + label height + 100
    EXPECT_EQ(l.tvzakazky.width, 3000);
    // The picture box keeps its 2595 and sits 40 above the status bar; the tree ends 60 above it.
    EXPECT_EQ(l.pct1, (Obdelnik{30, 9000 - 300 - 2595 - 40, 3000, 2595}));
    EXPECT_EQ(l.tvzakazky.height, l.pct1.top - 965 - 60);
    EXPECT_EQ(l.imgSplitter, (Obdelnik{3000, 965, 150, 9000 - 965 - 300}));
    EXPECT_EQ(l.picSplitter, l.imgSplitter);
    EXPECT_EQ(l.imgsplitter2, (Obdelnik{30, l.tvzakazky.bottom(), 3000, 60}));
    EXPECT_EQ(l.picSplitter2, l.imgsplitter2);
    EXPECT_EQ(l.stZakazky, (Obdelnik{3090, 550, 12000 - 3090 - 30, 9000 - 550 - 300 - 30}));
}

TEST(SizeControls, PlacesFramesGridsAndButtonsOnBothPages) {
    double x = 3000;
    const RozlozeniOkna l = SizeControls(x, okno(12000, 9000), {});
    const double cw = 12000 - 3090 - 30, ch = 9000 - 550 - 300 - 30;
    const double fh = (ch - 400) / 2 - 200;
    EXPECT_EQ(l.fraFormat, (Obdelnik{100, 150, cw - 200, fh}));
    EXPECT_EQ(l.fraHrany, (Obdelnik{100, 150 + fh, cw - 200, fh}));
    EXPECT_EQ(l.fraPM, l.fraFormat);
    EXPECT_EQ(l.fraPrislusenstvi, l.fraHrany);
    const double buttons = 100 + cw - 200 - 1095 - 400;
    EXPECT_EQ(l.leftTlacitekStrana0, buttons);
    EXPECT_EQ(l.leftTlacitekStrana1, buttons);
    const Obdelnik grid{160, 300, buttons - 160 - 200, fh - 600};
    EXPECT_EQ(l.GridFormaty, grid);
    EXPECT_EQ(l.GridHrany, grid);
    EXPECT_EQ(l.GPM, grid);
    EXPECT_EQ(l.GPR, grid);
}

TEST(SizeControls, NegativeSizesKeepThePreviousValue) {
    double x = 3000;
    const RozlozeniOkna dobre = SizeControls(x, okno(12000, 9000), {});
    // A tiny client area: every width or height that would be negative is skipped.
    double y = 3000;
    const RozlozeniOkna male = SizeControls(y, okno(1000, 1000), dobre);
    EXPECT_EQ(male.tvzakazky.width, dobre.tvzakazky.width);    // x = 1000 - 2355 < 0
    EXPECT_EQ(male.tvzakazky.height, dobre.tvzakazky.height);
    EXPECT_EQ(male.stZakazky.width, dobre.stZakazky.width);
    EXPECT_EQ(male.stZakazky.height, 1000 - 550 - 300 - 30);  // still positive: applied
    EXPECT_EQ(male.fraFormat.height, dobre.fraFormat.height);
    EXPECT_EQ(male.GridFormaty.width, dobre.GridFormaty.width);
    // Positions are applied even when negative.
    EXPECT_EQ(male.imgSplitter.left, -1355);
    EXPECT_EQ(male.pct1.top, 1000 - 300 - 2595 - 40);
}

TEST(SizeControls2, PictureTopClampsAndTreeFollows) {
    const RozmeryOkna r = okno(12000, 9000);
    double x = 3000;
    const RozlozeniOkna start = SizeControls(x, r, {});
    struct Case {
        double y, expectedTop;
    } cases[] = {
        {1000, 2595},                    // never above 2595
        {4000, 4000},
        {8000, 9000 - (300 + 2595 + 40)},  // picture box at least 2595 high
    };
    for (const auto &c : cases) {
        double y = c.y;
        const RozlozeniOkna l = SizeControls2(y, r, start);
        EXPECT_EQ(y, c.expectedTop);
        EXPECT_EQ(l.pct1.top, c.expectedTop);
        EXPECT_EQ(l.pct1.height, 9000 - c.expectedTop - 300 - 40);
        EXPECT_EQ(l.tvzakazky.height, c.expectedTop - start.tvzakazky.top - 60);
        EXPECT_EQ(l.imgsplitter2.top, l.tvzakazky.bottom());
        EXPECT_EQ(l.imgsplitter2.bottom(), l.pct1.top);
        EXPECT_EQ(l.picSplitter2, l.imgsplitter2);
    }
}

TEST(SizeControls2, TallerWindowKeepsPictureHeightAndLengthensTree) {
    double y = 4000, x = 3000;
    RozlozeniOkna l = SizeControls(x, okno(12000, 9000), {});
    l = SizeControls2(y, okno(12000, 9000), l);
    const double vyska = l.pct1.height;
    const double strom = l.tvzakazky.height;
    x = l.imgSplitter.left;
    l = SizeControls(x, okno(12000, 10500), l);
    EXPECT_EQ(l.pct1.height, vyska);
    EXPECT_EQ(l.tvzakazky.height, strom + 1500);
}

TEST(SplitterDrag, BoundsOfBothStrips) {
    struct Case {
        double strip, offset, W, expected;
    } vertical[] = {
        {3000, -2000, 12000, 2355},
        {3000, 500, 12000, 3500},
        {3000, 9000, 12000, 7500},  // W - 4500, tighter than a resize's W - 2355
    };
    for (const auto &c : vertical)
        EXPECT_EQ(posunSvislehoSplitteru(c.strip, c.offset, c.W), c.expected);
    struct Case2 {
        double strip, offset, expected;
    } horizontal[] = {
        {5000, -4000, 2595},
        {5000, 100, 5100},
        {5000, 4000, 9000 - (300 + 2595 + 40)},
    };
    for (const auto &c : horizontal)
        EXPECT_EQ(posunVodorovnehoSplitteru(c.strip, c.offset, 9000, 300), c.expected);
}

// Ten starts and closes: the window is placed from the stored outer bounds, the window
// manager adds its frame (at once, only after the window is shown, or never), and the
// close stores the outer bounds it then has. The frame sits where the window was moved,
// the client inside it.
TEST(UmisteniOkna, AStartAndACloseStoreWhatTheyRestoredWhenEverTheFrameArrives) {
    const struct {
        const char *kdy;
        QMargins ram;
        bool azPoZobrazeni;
    } pripady[] = {
        {"a frame known when shown", QMargins(2, 2, 2, 2), false},
        {"a frame added after the window is shown", QMargins(1, 25, 1, 4), true},
        {"no frame", QMargins(), false},
    };
    const UmisteniOkna::Hodnoty ulozene{1000, 1000, 10000, 13000};
    for (const auto &p : pripady) {
        SCOPED_TRACE(p.kdy);
        UmisteniOkna::Hodnoty h = ulozene;
        for (int start = 0; start < 10; ++start) {
            UmisteniOkna u(h);
            const QRect vnejsi = u.vnejsi();
            // Before it is shown the window has no frame yet.
            QSize klient = u.klient(QMargins());
            QMargins ram;  // as the window reads it
            if (!p.azPoZobrazeni) ram = p.ram;
            if (const auto s = u.ramZnamy(ram)) klient = *s;  // right after showing
            if (p.azPoZobrazeni) {
                ram = p.ram;  // a move event brings it
                const auto s = u.ramZnamy(ram);
                ASSERT_TRUE(s);
                klient = *s;
            }
            EXPECT_FALSE(u.ramZnamy(ram)) << "set once";
            if (!ram.isNull()) {
                EXPECT_FALSE(u.ramZnamy(QMargins(9, 9, 9, 9))) << "a later frame leaves the size";
            }
            const QRect klientKde(vnejsi.topLeft() + QPoint(ram.left(), ram.top()), klient);
            h = u.kUlozeni(klientKde.marginsAdded(ram));
        }
        EXPECT_EQ(h, ulozene);
    }
}

// What the user changed is stored in twips of whole pixels; what stands where it was
// restored keeps its stored value.
TEST(UmisteniOkna, OnlyTheValuesTheUserChangedAreStoredAnew) {
    const UmisteniOkna u(UmisteniOkna::Hodnoty{1000, 1000, 10000, 13000});
    EXPECT_EQ(u.vnejsi(), QRect(67, 67, 667, 867));
    EXPECT_EQ(u.klient(QMargins(1, 25, 1, 4)), QSize(665, 838));
    EXPECT_EQ(u.kUlozeni(QRect(67, 67, 667, 867)), (UmisteniOkna::Hodnoty{1000, 1000, 10000, 13000}));
    EXPECT_EQ(u.kUlozeni(QRect(100, 67, 667, 900)), (UmisteniOkna::Hodnoty{1500, 1000, 10000, 13500}));
    EXPECT_EQ(UmisteniOkna::vTwipech(QRect(-10, 0, 1, 2)), (UmisteniOkna::Hodnoty{-150, 0, 15, 30}));
    EXPECT_EQ(UmisteniOkna(UmisteniOkna::Hodnoty{0, 0, 0, -50}).vnejsi(), QRect(0, 0, 1, 1));
}

// A placement that lies in the screen's available area is used as stored; one that does not
// is moved in, and shrunk where it is larger than the area.
TEST(UmisteniOkna, APlacementIsFittedIntoTheScreensAvailableArea) {
    const QRect plocha(0, 0, 1024, 740);  // 1024 x 768 with a panel at the foot
    const struct {
        const char *pripad;
        QRect ulozene, okno;
    } pripady[] = {
        {"fits", QRect(67, 67, 667, 533), QRect(67, 67, 667, 533)},
        {"fills the area exactly", QRect(0, 0, 1024, 740), QRect(0, 0, 1024, 740)},
        {"left edge at 27 000 twips", QRect(1800, 67, 667, 533), QRect(357, 67, 667, 533)},
        {"foot below the area", QRect(100, 500, 600, 400), QRect(100, 340, 600, 400)},
        {"above and left of the area", QRect(-200, -30, 600, 400), QRect(0, 0, 600, 400)},
        {"maximised on a larger screen", QRect(-4, -4, 1928, 1088), QRect(0, 0, 1024, 740)},
        {"wider only", QRect(300, 100, 1200, 500), QRect(0, 100, 1024, 500)},
    };
    for (const auto &c : pripady) {
        SCOPED_TRACE(c.pripad);
        EXPECT_EQ(vejdiSe(c.ulozene, plocha), c.okno);
    }
    // An area placed right of the primary screen, as a second monitor is.
    EXPECT_EQ(vejdiSe(QRect(2900, 100, 600, 400), QRect(1024, 0, 1920, 1050)), QRect(2344, 100, 600, 400));
    EXPECT_EQ(vejdiSe(QRect(5, 5, 50, 50), QRect()), QRect(5, 5, 50, 50)) << "no screen: left as it is";
}

// The window opens on the screen it overlaps most; one stored on a monitor that is gone opens
// on the primary screen.
TEST(UmisteniOkna, TheScreenAWindowOpensOn) {
    const QRect hlavni(0, 0, 1024, 740), druha(1024, 0, 1920, 1050);
    EXPECT_EQ(plochaObrazovky(QRect(1200, 100, 600, 400), {hlavni, druha}), druha);
    EXPECT_EQ(plochaObrazovky(QRect(900, 100, 600, 400), {hlavni, druha}), druha);
    EXPECT_EQ(plochaObrazovky(QRect(600, 100, 600, 400), {hlavni, druha}), hlavni);
    EXPECT_EQ(plochaObrazovky(QRect(1200, 100, 600, 400), {hlavni}), hlavni);
    EXPECT_EQ(plochaObrazovky(QRect(-3000, -3000, 600, 400), {hlavni, druha}), hlavni);
    EXPECT_EQ(plochaObrazovky(QRect(0, 0, 600, 400), {}), QRect());
}

// What fitting moved or shrank is what the window restored; a value it left keeps its stored
// twips, so a fitted placement is stored once and then stays.
TEST(UmisteniOkna, AFittedPlacementIsStoredAsShown) {
    UmisteniOkna u(UmisteniOkna::Hodnoty{27000, 1000, 10000, 13000});
    u.vejdiSeDo(QRect(0, 0, 1024, 740));
    EXPECT_EQ(u.vnejsi(), QRect(357, 0, 667, 740));
    EXPECT_EQ(u.kUlozeni(u.vnejsi()), (UmisteniOkna::Hodnoty{5355, 0, 10000, 11100}));
    UmisteniOkna vejde(UmisteniOkna::Hodnoty{1000, 1000, 10000, 8000});
    vejde.vejdiSeDo(QRect(0, 0, 1024, 740));
    EXPECT_EQ(vejde.kUlozeni(vejde.vnejsi()), (UmisteniOkna::Hodnoty{1000, 1000, 10000, 8000}));
}

}  // namespace
