/*
 * Builds and runs the board import dialog: a text box for pasted or loaded rows, a framed help
 * area that describes the row layout, and Cancel, Load file and Insert buttons. Loading a file
 * fills the text box, and any text enables Insert. Insert passes the text with the current order
 * and assembly to orders::import::ImportujDesky, then refreshes the edge and board grids.
 * OtevriImport runs the dialog modally unless a handler was set through nastavModalniObsluhu; in
 * that case the dialog is shown and the handler drives it.
 */
#include "orders/frmImport.h"

#include "orders/editor_okno.h"
#include "orders/import.h"
#include "orders/mrizky.h"
#include "platform/filedialog.h"
#include "platform/msgbox.h"
#include "platform/twips.h"
#include "store/hlavni_okno.h"

#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// A function-local static, so one handler is shared by all dialogs and is created on first use.
frmImport::ModalniObsluha &modalniObsluha() {
    static frmImport::ModalniObsluha h;
    return h;
}

// Converts each twip value to pixels separately.
QRect twipy(int l, int t, int w, int h) {
    return QRect(twips::toPixels(l), twips::toPixels(t), twips::toPixels(w), twips::toPixels(h));
}

// The SansSerif style hint lets a similar font be used when MS Sans Serif is absent.
QFont msSansSerif(double body, bool podtrzene = false) {
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(body);
    f.setUnderline(podtrzene);
    return f;
}

// The layout is fixed in twips; a substitute for the design font may run wider, so the
// text is made smaller until it fits its box.
void vejdiSe(QLabel *lbl) {
    QFont f = lbl->font();
    // Shrinks in 0.25 pt steps while the wrapped text needs more height than the label has, and
    // never goes below 6 pt. For example, a label that needs two steps goes from 8.25 to 7.75.
    while (f.pointSizeF() > 6 && lbl->heightForWidth(lbl->width()) > lbl->height()) {
        f.setPointSizeF(f.pointSizeF() - 0.25);
        lbl->setFont(f);
    }
}

}  // namespace

frmImport::frmImport(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("frmImport"));
    setWindowTitle(QStringLiteral("Import dat..."));
    // The dialog is fixed at 7845 x 6300 twips.
    setFixedSize(twips::toPixels(7845), twips::toPixels(6300));

    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(twipy(120, 120, 7575, 2775));
    Text1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setFont(msSansSerif(9.75));

    Shape2 = new QFrame(this);
    Shape2->setObjectName(QStringLiteral("Shape2"));
    Shape2->setGeometry(twipy(120, 3000, 7575, 2535));
    const QPalette pal = palette();
    // The fill comes from the palette's tooltip colour and the border from its button colour. The
    // #Shape2 selector applies the style to the frame alone.
    Shape2->setStyleSheet(QStringLiteral("#Shape2 { background-color: %1; border: 1px solid %2; border-radius: 8px; }")
                              .arg(pal.color(QPalette::ToolTipBase).name(), pal.color(QPalette::Button).name()));

    auto popisek = [this](const char *jmeno, const QString &text, int l, int t, int w, int h, bool podtrzeny) {
        auto *lbl = new QLabel(text, this);
        lbl->setObjectName(QLatin1String(jmeno));
        lbl->setGeometry(twipy(l, t, w, h));
        lbl->setWordWrap(true);
        lbl->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // The labels are created after the frame as its siblings, so they draw above it. Their
        // translucent background lets the frame's fill show through.
        lbl->setAttribute(Qt::WA_TranslucentBackground);
        lbl->setFont(msSansSerif(8.25, podtrzeny));
        return lbl;
    };
    Label11 = popisek("Label11", QStringLiteral("Tvar importovaných dat:"), 240, 3240, 1845, 240, true);
    Label15 = popisek("Label15",
                      QStringLiteral("Název plošného materiálu  ;  rozměr X  ;  rozměr Y  ;  počet kusů ; hrana x "
                                     "spodní ; hrana x horní ;  hrana y vlevo ;  hrana y vpravo"),
                      2280, 3240, 4965, 480, false);
    Label2 = popisek("Label2", QStringLiteral("Příklad:"), 1440, 3720, 645, 240, true);
    Label3 = popisek("Label3",
                     QStringLiteral("bok;1200;450;2;1;0;0;1 (enter)    vrch;1350;842;1;0;0;2;3 (enter)"), 2280,
                     3720, 2565, 480, false);
    Label6 = popisek("Label6", QStringLiteral("Důležité:"), 1440, 4200, 645, 240, true);
    Label1 = popisek("Label1",
                     QStringLiteral("Není nutné zadávat název plošného materiálu         ;1350;842;1 (enter)  "),
                     2280, 4200, 5205, 240, false);
    Label4 = popisek("Label4", QStringLiteral("Jako oddělovač je možné použít středník nebo tabulátor "), 2280,
                     4440, 4845, 240, false);
    Label7 = popisek("Label7",
                     QStringLiteral("Jestliže vložíte u hrany -1- pak se do hran vloží nová hrana s názvem -hrana "
                                    "1- 2=hrana 2 atd. "),
                     2280, 4680, 5205, 360, false);
    Label5 = popisek("Label5", QStringLiteral("Data lze vkládat přes schránku CTRL+V!!! (např. z excelu, wordu)"),
                     2280, 5160, 4845, 240, false);

    // One size for all labels: the largest at which each fits its box.
    const QList<QLabel *> popisky{Label11, Label15, Label2, Label3, Label6, Label1, Label4, Label7, Label5};
    // For example, if one label shrinks to 7.5 pt and all others fit at 8.25, every label is set
    // to 7.5.
    double velikost = 8.25;
    for (QLabel *lbl : popisky) {
        vejdiSe(lbl);
        velikost = std::min(velikost, lbl->font().pointSizeF());
    }
    for (QLabel *lbl : popisky) {
        QFont f = lbl->font();
        f.setPointSizeF(velikost);
        lbl->setFont(f);
    }

    auto tlacitko = [this](const char *jmeno, const QString &text, int l) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(jmeno));
        b->setGeometry(twipy(l, 5760, 1335, 375));
        // With autoDefault off, no button becomes the dialog's default when it gets focus.
        b->setAutoDefault(false);
        return b;
    };
    Command1 = tlacitko("Command1", QStringLiteral("Storno"), 1560);
    cmdSoubor = tlacitko("cmdSoubor", QStringLiteral("Načti soubor..."), 3000);
    cmdVloz = tlacitko("cmdVloz", QStringLiteral("Vlož data..."), 4440);
    cmdVloz->setEnabled(false);

    connect(Text1, &QPlainTextEdit::textChanged, this, [this] { Text1_Change(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(cmdSoubor, &QPushButton::clicked, this, [this] { cmdSoubor_Click(); });
    connect(cmdVloz, &QPushButton::clicked, this, [this] { cmdVloz_Click(); });

    // Centres the dialog over the owner's geometry.
    if (owner) move(owner->geometry().center() - rect().center());
}

// Whitespace alone counts as content and enables Insert.
void frmImport::Text1_Change() { cmdVloz->setEnabled(!Text1->document()->isEmpty()); }

void frmImport::cmdSoubor_Click() {
    filedialog::Request r;
    r.kind = filedialog::Kind::Open;
    r.title = QStringLiteral("Otevření souboru pro import...");
    r.filter = QStringLiteral("Textové dokumenty (*.txt)|*.txt");
    r.mustExist = true;
    r.hostTwips = QPoint(1700, 1100);
    // A cancelled file dialog returns an empty path, and nothing changes.
    const QString cesta = filedialog::show(r, this);
    if (cesta.isEmpty()) return;
    QFile soubor(cesta);
    // On an open or read error the message names the path, and the text box keeps its old content.
    if (!soubor.open(QIODevice::ReadOnly)) {
        msgbox::show(QStringLiteral("Soubor ") + cesta + QStringLiteral(" nelze otevřít!"), msgbox::Icon::Critical);
        return;
    }
    const QByteArray obsah = soubor.readAll();
    if (soubor.error() != QFileDevice::NoError) {
        msgbox::show(QStringLiteral("Soubor ") + cesta + QStringLiteral(" nelze přečíst!"), msgbox::Icon::Critical);
        return;
    }
    // TextSouboru turns the raw file bytes into the text shown in the box.
    Text1->setPlainText(orders::import::TextSouboru(obsah));
}

void frmImport::cmdVloz_Click() {
    const orders::import::Vysledek v =
        orders::import::ImportujDesky(Text1->toPlainText(), app::AktualniZakazka, app::AktualniSestava);
    // The dialog stays open after Insert, since nothing here accepts it.
    if (!v.dokonceno) return;
    // The rows are stored; a grid that cannot be read is reported and keeps its old content.
    if (v.novychHran > 0 && !editor::obnov(editor::Mrizka::Hrany, orders::kNovyZaznam)) return;
    editor::obnov(editor::Mrizka::Desky, orders::kNovyZaznam);
}

void frmImport::Command1_Click() { reject(); }

// The handler is moved in; setting an empty one makes OtevriImport use exec() again.
void frmImport::nastavModalniObsluhu(ModalniObsluha obsluha) { modalniObsluha() = std::move(obsluha); }

namespace orders {

void OtevriImport() {
    // The dialog lives on the stack and is destroyed when OtevriImport returns, so a handler must
    // be done with it by then.
    frmImport okno(app::rodicDialogu());
    if (modalniObsluha()) {
        okno.show();
        modalniObsluha()(okno);
        return;
    }
    okno.exec();
}

}  // namespace orders
