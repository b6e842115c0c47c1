/*
 * Builds the shared print preview: a toolbar of paging, zoom, PDF and print keys with the page box
 * laid over three blank buttons, above a pg::Preview that holds the document. Every button click
 * goes through tbVardek_ButtonClick, which acts on the preview and then refreshes the paging and
 * zoom key states. The preview's zoom, page and resize signals keep those states and the least
 * zoom in step. An application-wide event filter lets the window take Escape and the paging keys
 * before the focused control, and lays the page box out again whenever the toolbar changes.
 */
#include "store/frmVSP.h"

#include "platform/modalni.h"
#include "platform/msgbox.h"
#include "platform/page_preview.h"
#include "platform/page_render.h"
#include "platform/twips.h"
#include "store/nahled_ovladani.h"
#include "store/ulozeni_pdf.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <cfenv>
#include <cmath>

namespace app {

// std::nearbyint follows the current floating-point rounding mode, so the mode is set to nearest
// for this one call and the caller's mode is put back before returning.
int zaokrouhliZoom(double zoom) {
    const int old = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(zoom);
    std::fesetround(old);
    return int(r);
}

namespace {

// Draws on a transparent 24 × 24 pixmap; the save key "Ulozeni" gets the PDF drawing, and a key
// kresliIkonuNahledu does not know leaves the icon transparent.
QIcon ikona(const QString &key) {
    QPixmap pm(24, 24);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    if (key == QLatin1String("Ulozeni"))
        kresliIkonuNahledu(p, QStringLiteral("PDF"));
    else
        kresliIkonuNahledu(p, key);
    return QIcon(pm);
}

}  // namespace

frmVSP::frmVSP(QWidget *owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frmVSP"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);

    tbVardek = novyPanelNahledu(this, QStringLiteral("tbVardek"));

    // Each button is appended to tlacitka_ in this order, which fixes the positions tlacitko()
    // takes: MINUS 1, blanks 2–4, PLUS 5, separator 6, ZoomMinus 7, ZoomPlus 8, separator 9,
    // Ulozeni 10, TISK 11. An empty key gets no icon and stays disabled.
    auto add = [this](const QString &key, const QString &tooltip) {
        return pridejTlacitko(tbVardek, tlacitka_, key, tooltip, key.isEmpty() ? QIcon() : ikona(key), this,
                              [this, key] { tbVardek_ButtonClick(key); });
    };
    // Separators go into tlacitka_ as well, so they count in the positions.
    auto separator = [this] { tlacitka_ << tbVardek->addSeparator(); };
    add(QStringLiteral("MINUS"), QStringLiteral("posunutí o stranu zpět"));
    for (int i = 0; i < 3; ++i) add(QString(), QString());
    add(QStringLiteral("PLUS"), QStringLiteral("posunutí o stranu dál"));
    separator();
    // Starts disabled; Form_Resize keeps it so by making the whole-page zoom the least one.
    add(QStringLiteral("ZoomMinus"), QStringLiteral("oddálení dokumentu"))->setEnabled(false);
    add(QStringLiteral("ZoomPlus"), QStringLiteral("přiblížení dokumentu"));
    separator();
    add(QStringLiteral("Ulozeni"), QStringLiteral("uložení do *.pdf souboru"));
    add(QStringLiteral("TISK"), QStringLiteral("tisk dokumentu"));

    Text1 = novePoleStranky(tbVardek);
    // Watching the toolbar lets eventFilter lay the page box over buttons 2..4 again after each
    // resize, show or relayout.
    tbVardek->installEventFilter(this);

    VSP = new pg::Preview(this);
    VSP->setObjectName(QStringLiteral("VSP"));
    PDF = new pg::PdfConverter(this);
    PDF->setObjectName(QStringLiteral("PDF"));
    Picture1 = new QLabel(VSP);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->hide();

    rozvrhniNahled(this, tbVardek, VSP, Text1);

    connect(VSP, &pg::Preview::zoomChanged, this, &frmVSP::VSP_ZoomChange);
    connect(VSP, &pg::Preview::beforeUserPage, this, &frmVSP::VSP_BeforeUserPage);
    connect(VSP, &pg::Preview::resized, this, &frmVSP::Form_Resize);

    // Key preview: the window sees every key before the focused control.
    qApp->installEventFilter(this);
    // 9000 × 7000 twips is only the size before zobraz maximises the window.
    resize(twips::toPixels(9000), twips::toPixels(7000));
}

// The filter was installed on the whole application, so it is removed here; otherwise the
// application would keep calling into the destroyed window.
frmVSP::~frmVSP() { qApp->removeEventFilter(this); }

pg::Document &frmVSP::dokument() { return VSP->document(); }

// Positions start at 1; QList::value gives nullptr for a position outside 1..11.
QAction *frmVSP::tlacitko(int pozice) const { return tlacitka_.value(pozice - 1); }

QAction *frmVSP::klavesa(const QString &key) const { return najdiKlavesu(tlacitka_, key); }

int frmVSP::zobraz() {
    setWindowState(windowState() | Qt::WindowMaximized);
    return modalni::exec(*this);
}

void frmVSP::ObnovStrankovani() {
    ukazStranu(Text1, VSP, VSP->page(), klavesa(QStringLiteral("MINUS")), klavesa(QStringLiteral("PLUS")));
}

void frmVSP::obnovKlavesy() {
    ObnovStrankovani();
    obnovZoomKlavesy(VSP, klavesa(QStringLiteral("ZoomMinus")), klavesa(QStringLiteral("ZoomPlus")));
}

// listuj turns only when the key is enabled, so on the first page nothing happens and the keys are
// left as they are.
void frmVSP::StranaZpetVSP() {
    if (listuj(VSP, klavesa(QStringLiteral("MINUS")), -1)) obnovKlavesy();
}

void frmVSP::StranaDalVSP() {
    if (listuj(VSP, klavesa(QStringLiteral("PLUS")), 1)) obnovKlavesy();
}

void frmVSP::tbVardek_ButtonClick(const QString &key) {
    QAction *a = klavesa(key);
    // A missing or disabled key is ignored, so a click that reaches here by the keyboard or from
    // code obeys the same enabled state as the toolbar.
    if (!a || !a->isEnabled()) return;
    if (key == QLatin1String("TISK")) {
        tiskniDokument(dokument(), windowTitle(), QStringLiteral("Dokument nemá žádnou stranu, není co tisknout."),
                       QStringLiteral("Dokument se nepodařilo vytisknout."));
    } else if (key == QLatin1String("MINUS")) {
        VSP->setPage(VSP->page() - 1);
    } else if (key == QLatin1String("PLUS")) {
        VSP->setPage(VSP->page() + 1);
    } else if (key == QLatin1String("ZoomPlus")) {
        // Zoom moves in steps of 25 percent; the preview's zoomChanged then updates the zoom keys.
        VSP->setZoom(VSP->zoom() + 25);
    } else if (key == QLatin1String("ZoomMinus")) {
        VSP->setZoom(VSP->zoom() - 25);
    } else if (key == QLatin1String("Ulozeni")) {
        UlozVypisDoPdf();
    }
    // Runs after every action, printing and saving included, so the page box and all four paging
    // and zoom keys match the preview again.
    obnovKlavesy();
}

void frmVSP::UlozVypisDoPdf() {
    UlozDokumentDoPdf(dokument(), *PDF,
                      UlozeniPdf{QStringLiteral("\\PDF"), QStringLiteral("Uložení..."), QString(),
                                 QStringLiteral("Výpis byl uložen do "),
                                 QStringLiteral("Dokument nemá žádnou stranu, není co uložit.")},
                      this);
}

// Each resize of the preview sets the zoom to the whole page and makes that zoom the least one.
void frmVSP::Form_Resize() { zoomNaCelouStranu(VSP, klavesa(QStringLiteral("ZoomMinus"))); }

void frmVSP::VSP_ZoomChange(double zoom) {
    zoomZmenen(VSP, zoom, klavesa(QStringLiteral("ZoomMinus")), klavesa(QStringLiteral("ZoomPlus")));
}

// Uses the page number the preview passes with beforeUserPage, not VSP->page().
void frmVSP::VSP_BeforeUserPage(int page) {
    ukazStranu(Text1, VSP, page, klavesa(QStringLiteral("MINUS")), klavesa(QStringLiteral("PLUS")));
}

void frmVSP::umistiText1() {
    // The page box lies over the three blank buttons.
    umistiPoleStranky(tbVardek, tlacitko(2), tlacitko(4), Text1);
}

bool frmVSP::eventFilter(QObject *watched, QEvent *event) {
    if (watched == tbVardek && zmenaPanelu(event)) {
        umistiText1();
        // False so the toolbar still handles its own resize and layout events.
        return false;
    }
    switch (klavesaNahledu(this, watched, event)) {
    // True consumes the key, so the focused control does not also act on it.
    case KlavesaNahledu::Zavrit: close(); return true;
    case KlavesaNahledu::Dal: StranaDalVSP(); return true;
    case KlavesaNahledu::Zpet: StranaZpetVSP(); return true;
    case KlavesaNahledu::Zadna: break;
    }
    return false;
}

}  // namespace app
