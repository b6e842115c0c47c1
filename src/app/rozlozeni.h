// Placement of the main window's controls, in twips, as pure functions of the client
// size and the two splitter positions. A size that would come out negative is not
// applied: the control keeps its previous value (the caller passes the previous layout).
#pragma once

namespace app {

struct Obdelnik {
    double left = 0, top = 0, width = 0, height = 0;
    double right() const { return left + width; }
    double bottom() const { return top + height; }
    bool operator==(const Obdelnik &) const = default;
};

// What the layout reads and never sets.
struct RozmeryOkna {
    double W = 0;  // client width
    double H = 0;  // client height
    double T = 510;  // toolbar holder height (cbvardek)
    double S = 0;    // status bar height
    double vyskaNapisu = 195;    // lblNapis1 height
    double sirkaTlacitka = 1095;  // width of the buttons beside the grids
};

// Every placed control; positions of frames are relative to their tab page, grids and
// buttons relative to their frame.
struct RozlozeniOkna {
    Obdelnik lblNapis1;
    Obdelnik tvzakazky;
    Obdelnik pct1{30, 0, 2355, 2595};
    Obdelnik imgSplitter{1920, 0, 150, 0};
    Obdelnik picSplitter{1920, 0, 150, 0};
    Obdelnik imgsplitter2;
    Obdelnik picSplitter2;
    Obdelnik stZakazky;
    Obdelnik fraFormat, fraHrany, fraPM, fraPrislusenstvi;
    Obdelnik GridFormaty, GridHrany, GPM, GPR;
    double leftTlacitekStrana0 = 0;  // left of the six buttons of page 0
    double leftTlacitekStrana1 = 0;  // left of the seven buttons of page 1
    bool operator==(const RozlozeniOkna &) const = default;
};

// Lower and upper bounds of the tree width.
constexpr double kMinSirkaStromu = 2355;
constexpr double kMinVyskaObrazku = 2595;

// Clamps the tree width: at least 2355, at most W - 2355 (the upper bound wins).
double omezSirkuStromu(double x, double W);
// Clamps the picture box top: at least 2595, at most H - (S + 2595 + 40) (upper wins).
double omezHorniOkrajObrazku(double y, double H, double S);

// Places every control for the tree width x (clamped in place).
RozlozeniOkna SizeControls(double &x, const RozmeryOkna &r, RozlozeniOkna l);
// Moves the horizontal splitter: the picture box top y (clamped in place).
RozlozeniOkna SizeControls2(double &y, const RozmeryOkna &r, RozlozeniOkna l);

// Splitter drags: the new position from the strip's position and the pointer offset.
// The vertical drag stops at W - 4500 on the right (narrower than a resize allows).
double posunSvislehoSplitteru(double stripLeft, double X, double W);
double posunVodorovnehoSplitteru(double stripTop, double Y, double H, double S);

}  // namespace app
