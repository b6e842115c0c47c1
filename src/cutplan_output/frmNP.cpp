/*
 * A maximizable dialog that previews a cut plan page by page and offers commands for it. It has a
 * toolbar of buttons keyed by name, a page box laid over blank buttons, zoom, PDF export,
 * printing, labels, booking offcuts into the store, and CNC output. sloz renders a plan into the
 * preview and keeps a copy of it; the label and CNC buttons stay disabled until then. zobraz
 * either runs the dialog modally or hands it to a handler registered with nastavModalniObsluhu.
 * Closing the dialog closes the working database once. An application-wide event filter gives the
 * window every key first.
 */
#include "cutplan_output/frmNP.h"

#include "cutplan/rezimy.h"
#include "cutplan_output/tisk_stitku.h"
#include "cutplan_output/ulozeni_cnc.h"
#include "cutplan_output/vykresleni_np.h"
#include "platform/msgbox.h"
#include "platform/page_preview.h"
#include "platform/page_render.h"
#include "platform/twips.h"
#include "store/database_store.h"
#include "store/frmVSP.h"
#include "store/nahled_ovladani.h"
#include "store/settings.h"
#include "store/ulozeni_pdf.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QToolBar>
#include <QVBoxLayout>
#include <cmath>

namespace np {

PrikazyNP &prikazyNP() {
    // A function-local static, so every window shares the same registered commands.
    static PrikazyNP p;
    return p;
}

QString titulekNP(const QString &rezim) {
    const cutplan::PopisRezimu *r = cutplan::popisRezimu(rezim);
    // An unknown mode name falls back to the generic plan title.
    return r ? cutplan::titulekPlanu(r->rezim) : QStringLiteral("Nářezový plán");
}

QString navrhNazvuPdf(const QString &zakazka, const QString &rezim) {
    QString nazev = zakazka;
    // Both kinds of slash would split the name into folders. For example, order "A/1" gives "A_1",
    // then the mode's suffix, then ".pdf".
    nazev.replace(QLatin1Char('/'), QLatin1Char('_'));
    nazev.replace(QLatin1Char('\\'), QLatin1Char('_'));
    if (const cutplan::PopisRezimu *r = cutplan::popisRezimu(rezim)) nazev += QString::fromUtf8(r->pripona);
    return nazev + QStringLiteral(".pdf");
}

namespace {

QIcon ikona(const QString &key) {
    QPixmap pm(24, 24);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink(30, 60, 120);
    auto list = [&](QRectF r) {
        p.setPen(QPen(Qt::darkGray, 1));
        p.setBrush(Qt::white);
        p.drawRect(r);
    };
    // Keys not listed here fall through to the shared preview icons, and the label and PDF buttons
    // use them too.
    if (key == QLatin1String("UNP")) {
        app::kresliIkonuNahledu(p, QStringLiteral("PDF"));
    } else if (key == QLatin1String("TiskNP")) {
        app::kresliIkonuNahledu(p, QStringLiteral("TISK"));
    } else if (key == QLatin1String("TiskStitku")) {
        for (int i = 0; i < 3; ++i) list(QRectF(3, 3 + i * 6.5, 18, 5));
    } else if (key == QLatin1String("Sklad")) {
        p.setPen(QPen(QColor(120, 80, 30), 1));
        p.setBrush(QColor(210, 170, 110));
        p.drawRect(QRectF(3, 8, 18, 13));
        p.drawLine(QPointF(3, 12), QPointF(21, 12));
        p.fillRect(QRectF(9, 2, 6, 8), ink);
    } else if (key == QLatin1String("CNC")) {
        p.setPen(QPen(ink, 2));
        p.drawEllipse(QRectF(5, 5, 14, 14));
        // Eight short ticks, one every 45 degrees, run from radius 7 to radius 10 around the point
        // (12, 12).
        for (int i = 0; i < 8; ++i) {
            const double a = i * M_PI / 4;
            p.drawLine(QPointF(12 + 7 * std::cos(a), 12 + 7 * std::sin(a)),
                       QPointF(12 + 10 * std::cos(a), 12 + 10 * std::sin(a)));
        }
    } else {
        app::kresliIkonuNahledu(p, key);
    }
    return QIcon(pm);
}

}  // namespace

frmNP::frmNP(QWidget *owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frmNP"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    setBackgroundRole(QPalette::Base);

    tbvardek = app::novyPanelNahledu(this, QStringLiteral("tbvardek"));

    // Each button remembers its key, and a click goes through tbvardek_ButtonClick with that key.
    // An empty key adds a blank button with no icon.
    auto add = [this](const QString &key, const QString &tooltip) {
        return app::pridejTlacitko(tbvardek, tlacitka_, key, tooltip, key.isEmpty() ? QIcon() : ikona(key), this,
                              [this, key] { tbvardek_ButtonClick(key); });
    };
    auto separator = [this] { tlacitka_ << tbvardek->addSeparator(); };
    add(QStringLiteral("MINUS"), QStringLiteral("posunutí o stranu zpět (šipka doleva]"))->setEnabled(false);
    // These three blank buttons sit at positions 2 to 4 (MINUS is 1, PLUS is 5). umistiText1 lays
    // the page box over them.
    for (int i = 0; i < 3; ++i) add(QString(), QString());
    add(QStringLiteral("PLUS"), QStringLiteral("posunutí o stranu dál  (šipka doprava]"))->setEnabled(false);
    separator();
    add(QStringLiteral("ZoomMinus"), QStringLiteral("oddálení nářezového plánu"))->setEnabled(false);
    add(QStringLiteral("ZoomPlus"), QStringLiteral("přiblížení nářezového plánu"));
    separator();
    add(QStringLiteral("UNP"), QStringLiteral("uložení NP do *.pdf souboru"));
    separator();
    // Labels and CNC need a stored plan, so sloz enables them. Sklad is enabled only when a
    // handler for booking offcuts has been registered.
    add(QStringLiteral("TiskStitku"), QStringLiteral("tisk štítků"))->setEnabled(false);
    add(QStringLiteral("Sklad"), QStringLiteral("uložení vzniklých odřezků do skladu"))
        ->setEnabled(bool(prikazyNP().UlozeniOdrezkuDoSkladu));
    add(QStringLiteral("CNC"), QStringLiteral("vygenerování CNC kódu"))->setEnabled(false);
    add(QStringLiteral("TiskNP"), QStringLiteral("tisk nářezového plánu"));

    Text1 = app::novePoleStranky(tbvardek);
    tbvardek->installEventFilter(this);

    VSP = new pg::Preview(this);
    VSP->setObjectName(QStringLiteral("VSP"));
    nastavOkrajeOknaNP(VSP->document());
    PDF = new pg::PdfConverter(this);
    PDF->setObjectName(QStringLiteral("PDF"));
    Picture1 = new QLabel(VSP);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    // A hidden label that holds the sheet pattern image. sloz replaces it with the plan's pattern.
    Picture1->setPixmap(QPixmap::fromImage(PlanNP::vychoziVzorTabule()));
    Picture1->adjustSize();
    Picture1->hide();

    app::rozvrhniNahled(this, tbvardek, VSP, Text1);

    connect(VSP, &pg::Preview::zoomChanged, this, &frmNP::VSP_ZoomChange);
    connect(VSP, &pg::Preview::beforeUserPage, this, &frmNP::VSP_BeforeUserPage);
    connect(VSP, &pg::Preview::resized, this, &frmNP::Form_Resize);

    // Key preview: the window sees every key before the focused control.
    qApp->installEventFilter(this);
    // The event filter is installed before anything can call close(). The destructor removes it,
    // so the application never calls a destroyed window.
    resize(twips::toPixels(9000), twips::toPixels(7000));
}

frmNP::~frmNP() { qApp->removeEventFilter(this); }

pg::Document &frmNP::dokument() { return VSP->document(); }

bool frmNP::sloz(PlanNP &plan) {
    const bool ok = VykresleniNP(dokument(), plan);
    Picture1->setPixmap(QPixmap::fromImage(plan.vzor));
    Picture1->adjustSize();
    ObnovStrankovani();
    // The window keeps its own copy of the plan. The labels and CNC commands use this copy after
    // rendering.
    plan_ = std::make_unique<PlanNP>(plan);
    plan_->prerusit = nullptr;  // the window's commands are no part of the run
    klavesa(QStringLiteral("TiskStitku"))->setEnabled(true);
    klavesa(QStringLiteral("CNC"))->setEnabled(true);
    return ok;
}

// Positions count from 1 and include separators. An out-of-range position gives a null action.
QAction *frmNP::tlacitko(int pozice) const { return tlacitka_.value(pozice - 1); }

QAction *frmNP::klavesa(const QString &key) const { return app::najdiKlavesu(tlacitka_, key); }

namespace {
frmNP::ModalniObsluha &modalniObsluha() {
    static frmNP::ModalniObsluha h;
    return h;
}
}  // namespace

void frmNP::nastavModalniObsluhu(ModalniObsluha obsluha) { modalniObsluha() = std::move(obsluha); }

int frmNP::zobraz() {
    setWindowState(windowState() | Qt::WindowMaximized);
    // Without a handler the dialog runs modally. With one, the handler works with the visible
    // window, and the window is closed afterwards if the handler left it open.
    if (!modalniObsluha()) return exec();
    show();
    activateWindow();
    QApplication::processEvents();
    modalniObsluha()(*this);
    if (isVisible()) close();
    return result();
}

void frmNP::done(int result) {
    // Runs before QDialog::done, so every way of closing the dialog through done closes the
    // working database first.
    Form_Unload();
    QDialog::done(result);
}

void frmNP::Form_Unload() {
    // The flag makes a second close do nothing, whichever path calls it.
    if (zavreno_) return;
    zavreno_ = true;
    // The plan ends with its window; a copy that is already closed is no failure.
    try {
        store::PracovniDatabaze.close();
    } catch (...) {
    }
}

void frmNP::ObnovStrankovani() {
    app::ukazStranu(Text1, VSP, VSP->page(), klavesa(QStringLiteral("MINUS")), klavesa(QStringLiteral("PLUS")));
}

void frmNP::obnovKlavesy() {
    ObnovStrankovani();
    app::obnovZoomKlavesy(VSP, klavesa(QStringLiteral("ZoomMinus")), klavesa(QStringLiteral("ZoomPlus")));
}

void frmNP::StranaZpetNP() {
    if (app::listuj(VSP, klavesa(QStringLiteral("MINUS")), -1)) obnovKlavesy();
}

void frmNP::StranaDalNP() {
    if (app::listuj(VSP, klavesa(QStringLiteral("PLUS")), 1)) obnovKlavesy();
}

void frmNP::tbvardek_ButtonClick(const QString &key) {
    QAction *a = klavesa(key);
    // Unknown keys and disabled buttons are ignored, so a click on a disabled command does
    // nothing.
    if (!a || !a->isEnabled()) return;
    if (key == QLatin1String("MINUS")) {
        StranaZpetNP();
    } else if (key == QLatin1String("PLUS")) {
        StranaDalNP();
    } else if (key == QLatin1String("ZoomPlus")) {
        // Zoom changes in steps of 25. VSP_ZoomChange then updates the state of both zoom buttons.
        VSP->setZoom(VSP->zoom() + 25);
    } else if (key == QLatin1String("ZoomMinus")) {
        VSP->setZoom(VSP->zoom() - 25);
    } else if (key == QLatin1String("UNP")) {
        UlozNarezovyPlanPdf();
    } else if (key == QLatin1String("TiskNP")) {
        TiskNarezovehoPlanu();
    } else if (key == QLatin1String("TiskStitku")) {
        TiskStitkuDesek();
    } else if (key == QLatin1String("Sklad")) {
        // The handler is told whether the offcuts are already booked. Once it returns true, the
        // window keeps them marked as booked.
        if (prikazyNP().UlozeniOdrezkuDoSkladu && prikazyNP().UlozeniOdrezkuDoSkladu(zakazka, idFormat, zauctovano_))
            zauctovano_ = true;
    } else if (key == QLatin1String("CNC")) {
        UlozCncKod();
    }
}

void frmNP::UlozNarezovyPlanPdf() {
    app::UlozDokumentDoPdf(dokument(), *PDF,
                           app::UlozeniPdf{QStringLiteral("\\Nářezové plány"),
                                           QStringLiteral("Uložení nářezového plánu..."),
                                           navrhNazvuPdf(zakazka, rezim),
                                           QStringLiteral("Nářezový plán byl uložen do "),
                                           QStringLiteral("Nářezový plán nemá žádnou stranu, není co uložit.")},
                           this);
}

void frmNP::TiskNarezovehoPlanu() {
    app::tiskniDokument(dokument(), windowTitle(),
                        QStringLiteral("Nářezový plán nemá žádnou stranu, není co tisknout."),
                        QStringLiteral("Nářezový plán se nepodařilo vytisknout."));
}

void frmNP::TiskStitkuDesek() {
    // Does nothing until sloz has stored a plan.
    if (plan_) np::TiskStitkuDesek(*plan_, mrizkaStitkuZNastaveni(), this);
}

void frmNP::UlozCncKod() {
    if (plan_) np::UlozCncKod(*plan_, nastaveni::minimalniDelkaOdrezku(), nastaveni::minimalniSirkaOdrezku(), this);
}

void frmNP::Form_Resize() { app::zoomNaCelouStranu(VSP, klavesa(QStringLiteral("ZoomMinus"))); }

void frmNP::VSP_ZoomChange(double zoom) {
    app::zoomZmenen(VSP, zoom, klavesa(QStringLiteral("ZoomMinus")), klavesa(QStringLiteral("ZoomPlus")));
}

void frmNP::VSP_BeforeUserPage(int page) {
    Text1->setText(QStringLiteral("%1 / %2").arg(page).arg(VSP->pageCount()));
    // On a one-page plan both page buttons are disabled.
    klavesa(QStringLiteral("MINUS"))->setEnabled(page != 1);
    klavesa(QStringLiteral("PLUS"))->setEnabled(page != VSP->pageCount());
}

void frmNP::umistiText1() {
    // The page box lies over the three blank buttons.
    app::umistiPoleStranky(tbvardek, tlacitko(2), tlacitko(4), Text1);
}

bool frmNP::eventFilter(QObject *watched, QEvent *event) {
    if (watched == tbvardek && app::zmenaPanelu(event)) {
        umistiText1();
        // Returns false so the toolbar still handles its own resize or layout event.
        return false;
    }
    switch (app::klavesaNahledu(this, watched, event)) {
    // Each recognised key is consumed, so the focused control never receives it.
    case app::KlavesaNahledu::Zavrit: close(); return true;
    case app::KlavesaNahledu::Dal: StranaDalNP(); return true;
    case app::KlavesaNahledu::Zpet: StranaZpetNP(); return true;
    case app::KlavesaNahledu::Zadna: break;
    }
    return false;
}

}  // namespace np
