// Placement of the main window's controls, in twips, as pure functions of the client
// size and the two splitter positions. A size that would come out negative is not
// applied: the control keeps its previous value (the caller passes the previous layout).
#pragma once

#include <QList>
#include <QMargins>
#include <QRect>
#include <QSize>
#include <array>
#include <optional>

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

// The available area (pixels) of the screen a window of these outer bounds opens on: the
// screen it overlaps most, or the first (the primary screen) when it overlaps none, as when
// it was stored on a monitor that is gone. An empty rectangle when there is no screen.
QRect plochaObrazovky(const QRect &vnejsi, const QList<QRect> &plochy);
// The outer bounds moved, and shrunk where they are larger than the area, so that the whole
// window lies in it. Bounds that lie in it already come back unchanged; so does anything
// when the area is empty.
QRect vejdiSe(const QRect &vnejsi, const QRect &plocha);

// The main window's placement as the settings keep it: outer left, top, width and height in
// twips, the frame included. A window manager frames a window some time after it is shown,
// and until then the frame reads as nothing: the client size is set once more when the
// frame is first known, so that the outer size is the stored one and a start and a close
// store what they restored.
class UmisteniOkna {
public:
    using Hodnoty = std::array<double, 4>;  // left, top, width, height in twips

    explicit UmisteniOkna(const Hodnoty &twipy);
    // The outer bounds in pixels, at least one pixel wide and high.
    QRect vnejsi() const;
    // Fits the outer bounds into the screen's available area (vejdiSe): a value moved or
    // shrunk is then the restored one, what stays keeps its stored twips.
    void vejdiSeDo(const QRect &plocha);
    // The client size that makes those outer bounds with the frame read now.
    QSize klient(const QMargins &ram) const;
    // The first time the frame reads as something: the client size to set then. Nothing
    // before and after (a frame that changes later leaves the window as it is).
    std::optional<QSize> ramZnamy(const QMargins &ram);
    // What to store for the outer bounds (pixels) the window has now: each value as it was
    // restored while it stands on the same pixel, so a value between two pixels stays.
    Hodnoty kUlozeni(const QRect &vnejsi) const;
    // Outer bounds in pixels as twips.
    static Hodnoty vTwipech(const QRect &vnejsi);

private:
    Hodnoty twipy_;
    bool ramZnam_ = false;
};

}  // namespace app
