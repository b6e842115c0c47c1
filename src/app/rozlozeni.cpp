/*
 * Computes where the main window's controls go, in twips, and keeps the window's stored placement
 * in step with the screens. SizeControls places every control from the tree width; SizeControls2
 * then moves only the picture box and what hangs on its top, so it expects a layout SizeControls
 * already filled. The splitter drag functions turn a pointer offset into the position these two
 * take. For the window itself, plochaObrazovky picks a screen area, vejdiSe fits the bounds into
 * it, and UmisteniOkna converts between stored twips and pixels.
 */
#include "app/rozlozeni.h"

#include "platform/twips.h"

#include <algorithm>

namespace app {

namespace {

// Sets a width or height unless it would be negative.
void nastavRozmer(double &target, double value) {
    // Zero is applied; only a negative value leaves the previous size.
    if (value >= 0) target = value;
}

}  // namespace

double omezSirkuStromu(double x, double W) {
    if (x < kMinSirkaStromu) x = kMinSirkaStromu;
    // The upper bound is applied last, so it wins on a narrow window: W = 4000 gives 4000 - 2355 =
    // 1645.
    if (x > W - kMinSirkaStromu) x = W - kMinSirkaStromu;
    return x;
}

double omezHorniOkrajObrazku(double y, double H, double S) {
    if (y < kMinVyskaObrazku) y = kMinVyskaObrazku;
    // With H = 10000 and S = 300 the top can go no lower than 10000 - 2935 = 7065.
    if (y > H - (S + kMinVyskaObrazku + 40)) y = H - (S + kMinVyskaObrazku + 40);
    return y;
}

RozlozeniOkna SizeControls(double &x, const RozmeryOkna &r, RozlozeniOkna l) {
    x = omezSirkuStromu(x, r.W);

    // Left column. The picture box keeps its height 40 above the status bar; the tree
    // takes the rest, measured to the picture box's new top.
    l.lblNapis1.left = 30;
    l.lblNapis1.top = r.T + 160;
    l.lblNapis1.height = r.vyskaNapisu;

    l.pct1.left = 30;
    nastavRozmer(l.pct1.width, x);
    // The picture box keeps its height and hangs from the status bar: H = 9000, S = 300 and a
    // height of 2595 give a top of 6065.
    l.pct1.top = r.H - r.S - l.pct1.height - 40;

    l.tvzakazky.left = 30;
    nastavRozmer(l.tvzakazky.width, x);
    l.tvzakazky.top = l.lblNapis1.top + l.lblNapis1.height + 100;
    nastavRozmer(l.tvzakazky.height, l.pct1.top - l.tvzakazky.top - 60);

    l.imgSplitter.left = x;
    l.imgSplitter.top = l.tvzakazky.top;
    nastavRozmer(l.imgSplitter.height, r.H - l.imgSplitter.top - r.S);
    l.picSplitter.left = l.imgSplitter.left;
    l.picSplitter.top = l.imgSplitter.top;
    l.picSplitter.height = l.imgSplitter.height;

    l.imgsplitter2.left = l.pct1.left;
    nastavRozmer(l.imgsplitter2.width, x);
    // The lower strip fills the gap between the tree's bottom and the picture box's top, 60 when
    // the tree height was applied.
    l.imgsplitter2.top = l.tvzakazky.bottom();
    nastavRozmer(l.imgsplitter2.height, l.pct1.top - l.imgsplitter2.top);
    l.picSplitter2 = l.imgsplitter2;

    // Tab container.
    l.stZakazky.left = l.tvzakazky.left + l.tvzakazky.width + 60;
    l.stZakazky.top = r.T + 40;
    nastavRozmer(l.stZakazky.width, r.W - l.stZakazky.left - 30);
    nastavRozmer(l.stZakazky.height, r.H - l.stZakazky.top - r.S - 30);

    // Page 0.
    l.fraFormat.left = 100;
    l.fraFormat.top = 150;
    nastavRozmer(l.fraFormat.width, l.stZakazky.width - 2 * l.fraFormat.left);
    // The two frames share the tab height: a height of 6000 gives each (6000 - 400) / 2 - 200 =
    // 2600.
    nastavRozmer(l.fraFormat.height, (l.stZakazky.height - 400) / 2 - 200);
    l.fraHrany.left = l.fraFormat.left;
    l.fraHrany.width = l.fraFormat.width;
    l.fraHrany.height = l.fraFormat.height;
    l.fraHrany.top = l.fraFormat.top + l.fraFormat.height;
    // The button column ends 400 inside the frame's right edge, and the grid stops 200 before it.
    l.leftTlacitekStrana0 = l.fraFormat.left + l.fraFormat.width - r.sirkaTlacitka - 400;
    l.GridFormaty.left = 160;
    l.GridFormaty.top = 300;
    nastavRozmer(l.GridFormaty.width, l.leftTlacitekStrana0 - l.GridFormaty.left - 200);
    // Grids sit 300 below the frame's top and leave as much below.
    nastavRozmer(l.GridFormaty.height, l.fraFormat.height - 2 * l.GridFormaty.top);
    l.GridHrany.left = l.GridFormaty.left;
    l.GridHrany.top = 300;
    l.GridHrany.width = l.GridFormaty.width;
    l.GridHrany.height = l.GridFormaty.height;

    // Page 1.
    l.fraPM.left = 100;
    l.fraPM.top = l.fraFormat.top;
    l.fraPM.height = l.fraFormat.height;
    nastavRozmer(l.fraPM.width, l.stZakazky.width - 200);
    l.fraPrislusenstvi.left = l.fraPM.left;
    l.fraPrislusenstvi.width = l.fraPM.width;
    l.fraPrislusenstvi.height = l.fraPM.height;
    l.fraPrislusenstvi.top = l.fraPM.top + l.fraPM.height;
    l.leftTlacitekStrana1 = l.fraPM.left + l.fraPM.width - r.sirkaTlacitka - 400;
    l.GPM.top = l.GridFormaty.top;
    l.GPM.left = 160;
    nastavRozmer(l.GPM.height, l.fraPM.height - 2 * l.GPM.top);
    nastavRozmer(l.GPM.width, l.leftTlacitekStrana1 - l.GPM.left - 200);
    l.GPR.top = l.GridHrany.top;
    l.GPR.left = l.GPM.left;
    l.GPR.height = l.GPM.height;
    l.GPR.width = l.GPM.width;
    return l;
}

RozlozeniOkna SizeControls2(double &y, const RozmeryOkna &r, RozlozeniOkna l) {
    y = omezHorniOkrajObrazku(y, r.H, r.S);
    l.pct1.top = y;
    // Only the tree height, the picture box and the lower strip follow the new top; the rest of
    // the layout stays as passed in.
    nastavRozmer(l.tvzakazky.height, l.pct1.top - l.tvzakazky.top - 60);
    nastavRozmer(l.pct1.height, r.H - l.pct1.top - r.S - 40);
    l.imgsplitter2.top = l.tvzakazky.bottom();
    nastavRozmer(l.imgsplitter2.height, l.pct1.top - l.imgsplitter2.top);
    l.picSplitter2.top = l.imgsplitter2.top;
    l.picSplitter2.height = l.imgsplitter2.height;
    return l;
}

double posunSvislehoSplitteru(double stripLeft, double X, double W) {
    double p = stripLeft + X;
    // The lower bound is tested first and the upper only otherwise; on a wide window, stripLeft
    // 3000 and X = 200 give 3200.
    if (p < kMinSirkaStromu)
        p = kMinSirkaStromu;
    else if (p > W - 4500)
        p = W - 4500;
    return p;
}

double posunVodorovnehoSplitteru(double stripTop, double Y, double H, double S) {
    double p = stripTop + Y;
    const double horni = H - (S + kMinVyskaObrazku + 40);
    if (p < kMinVyskaObrazku)
        p = kMinVyskaObrazku;
    else if (p > horni)
        p = horni;
    return p;
}

QRect plochaObrazovky(const QRect &vnejsi, const QList<QRect> &plochy) {
    QRect nejvic;
    qint64 nejvicPixelu = 0;
    for (const QRect &p : plochy) {
        const QRect spolecne = p.intersected(vnejsi);
        // A screen the window does not touch counts as zero; the product is taken in 64 bits so a
        // large area cannot overflow int.
        const qint64 pixelu = spolecne.isEmpty() ? 0 : qint64(spolecne.width()) * spolecne.height();
        // Only a strictly larger overlap replaces the best, so of two equal screens the earlier is
        // kept.
        if (pixelu > nejvicPixelu) {
            nejvicPixelu = pixelu;
            nejvic = p;
        }
    }
    if (nejvicPixelu > 0) return nejvic;
    return plochy.isEmpty() ? QRect() : plochy.first();
}

QRect vejdiSe(const QRect &vnejsi, const QRect &plocha) {
    if (plocha.isEmpty() || plocha.contains(vnejsi)) return vnejsi;
    const int w = std::min(vnejsi.width(), plocha.width());
    const int h = std::min(vnejsi.height(), plocha.height());
    // The clamp's upper end is never below its lower, since w is at most the area's width; an area
    // 0,0,1920,1040 and a window at x 1800, 400 wide, give x = 1520.
    const int x = std::clamp(vnejsi.left(), plocha.left(), plocha.left() + plocha.width() - w);
    const int y = std::clamp(vnejsi.top(), plocha.top(), plocha.top() + plocha.height() - h);
    return QRect(x, y, w, h);
}

UmisteniOkna::UmisteniOkna(const Hodnoty &twipy) : twipy_(twipy) {}

void UmisteniOkna::vejdiSeDo(const QRect &plocha) {
    const QRect puvodni = vnejsi();
    const QRect nove = vejdiSe(puvodni, plocha);
    const int pred[] = {puvodni.left(), puvodni.top(), puvodni.width(), puvodni.height()};
    const int po[] = {nove.left(), nove.top(), nove.width(), nove.height()};
    for (int i = 0; i < 4; ++i)
        if (po[i] != pred[i]) twipy_[i] = twips::fromPixels(po[i]);
}

QRect UmisteniOkna::vnejsi() const {
    return QRect(twips::toPixels(twipy_[0]), twips::toPixels(twipy_[1]), std::max(1, twips::toPixels(twipy_[2])),
                 std::max(1, twips::toPixels(twipy_[3])));
}

QSize UmisteniOkna::klient(const QMargins &ram) const {
    return vnejsi().marginsRemoved(ram).size().expandedTo(QSize(1, 1));
}

std::optional<QSize> UmisteniOkna::ramZnamy(const QMargins &ram) {
    // Null margins mean the frame is not yet known; once a frame is seen, later calls return
    // nothing.
    if (ramZnam_ || ram.isNull()) return std::nullopt;
    ramZnam_ = true;
    return klient(ram);
}

UmisteniOkna::Hodnoty UmisteniOkna::kUlozeni(const QRect &vnejsi) const {
    const QRect obnovene = this->vnejsi();
    const Hodnoty ted = vTwipech(vnejsi);
    const int puvodni[] = {obnovene.left(), obnovene.top(), obnovene.width(), obnovene.height()};
    const int pixely[] = {vnejsi.left(), vnejsi.top(), vnejsi.width(), vnejsi.height()};
    Hodnoty h;
    // A value that still stands on its restored pixel keeps its stored twips; a moved one is taken
    // from the new pixels.
    for (int i = 0; i < 4; ++i) h[i] = pixely[i] == puvodni[i] ? twipy_[i] : ted[i];
    return h;
}

UmisteniOkna::Hodnoty UmisteniOkna::vTwipech(const QRect &vnejsi) {
    return {twips::fromPixels(vnejsi.left()), twips::fromPixels(vnejsi.top()), twips::fromPixels(vnejsi.width()),
            twips::fromPixels(vnejsi.height())};
}

}  // namespace app
