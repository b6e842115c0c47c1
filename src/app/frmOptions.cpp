/*
 * Edits the program's settings across five pages (calculation, offcuts, cutting plans, labels,
 * CNC). Form_Load reads the two settings sections into the controls and leaves "Použít" disabled.
 * Edits re-enable it through the connected rules. "Použít" converts every control value with
 * hodnotyKZapisu before writing any, writes them in order, notifies the main form and loads again.
 * Leaving a label-size box redraws a miniature of the label page in NahledStranky. Clicks on the
 * colour swatches and font samples open pickers whose choice is written to the settings at once,
 * apart from "Použít" and not undone by "Zpět".
 */
#include "app/frmOptions.h"

#include "app/frmVardek.h"
#include "cutplan_output/nahled_stitku.h"
#include "platform/msgbox.h"
#include "platform/page_render.h"
#include "platform/pickers.h"
#include "platform/ridici_znaky.h"
#include "platform/twips.h"
#include "platform/upravitelny_seznam.h"
#include "store/numeric_box.h"
#include "store/settings.h"
#include "store/units.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <functional>
#include <memory>

namespace app {

using nastaveni::CteniNastaveni;
using nastaveni::ZapisNastaveni;

namespace {

// The two settings sections; which keys live in which is fixed by Form_Load and hodnotyKZapisu and
// must match between them.
const QString S1 = QStringLiteral("Setting");
const QString S2 = QStringLiteral("Setting2");

// The sample captions keep the size they were built with.
constexpr double kVelikostVzorku = 9.75;

// Object names in the "name(index)" form, for example jmenoPole("txtS", 7) gives "txtS(7)".
QString jmenoPole(const char *jmeno, int index) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(jmeno)).arg(index);
}

// A centred line edit of fixed width, 70 px unless the caller asks otherwise.
QLineEdit *pole(QWidget *parent, const QString &jmeno, int sirka = 70) {
    auto *e = new QLineEdit(parent);
    e->setObjectName(jmeno);
    e->setAlignment(Qt::AlignCenter);
    e->setFixedWidth(sirka);
    return e;
}

QLabel *popisek(const QString &text, QWidget *parent = nullptr) { return new QLabel(text, parent); }

QString textCisla(double v) { return jednotky::TextCisla(v); }

// Stored texts into control values: a value out of its range, or no number, shows as the
// value the program works with (the key's default).
double uvodni(const QString &section, const QString &key) { return nastaveni::cislo(section, key); }

// A stored number rounded through jednotky::ZaokrouhliNaSudou to no decimals, so the checkboxes
// and the unit code compare whole numbers.
int cele(const QString &section, const QString &key) {
    return int(jednotky::ZaokrouhliNaSudou(uvodni(section, key), 0));
}

// A box that shows the stored text as typed: an empty text stays empty.
QString jakoZapsano(const QString &section, const QString &key) {
    // A text of blanks counts as empty; anything else shows as the number uvodni works with.
    return CteniNastaveni(section, key).trimmed().isEmpty() ? QString() : textCisla(uvodni(section, key));
}

// A stored length in millimetres as the box shows it.
QString delkaZobrazena(const QString &section, const QString &key) {
    return jednotky::FormatujDelku(uvodni(section, key));
}

// The box's length in millimetres, as NumericBox::delkaMm reads it, written as number text; any
// jednotky::ChybaPrevodu thrown while the values are read is caught in cmdPouzit_Click.
QString delkaUlozena(const QLineEdit *box) { return jednotky::TextCisla(NumericBox::delkaMm(box)); }

// A discount box: an empty one is stored as 0.
QString slevaUlozena(const QLineEdit *box) {
    // CisloZTextu gives no value for an empty or unreadable text, which becomes 0 here.
    return textCisla(jednotky::CisloZTextu(NumericBox::cislo(box)).value_or(0));
}


// The flag texts written for the font settings, which Form_Load reads back through
// nastaveni::logickaHodnota.
QString pravdaText(bool on) { return on ? QStringLiteral("True") : QStringLiteral("False"); }

void nastavPozadi(QWidget *w, const QColor &c) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    w->setPalette(p);
}

void nastavBarvuTextu(QWidget *w, const QColor &c) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, c);
    w->setPalette(p);
}

// A bold, centred column heading with its own filled background, used over the paper and print
// columns of the label table.
QLabel *zahlavi(const QString &text, const QColor &pozadi, const QColor &pismo) {
    auto *l = new QLabel(text);
    l->setAlignment(Qt::AlignCenter);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->setAutoFillBackground(true);
    nastavPozadi(l, pozadi);
    nastavBarvuTextu(l, pismo);
    return l;
}

}  // namespace

// ------------------------------------------------------------------- label-page preview

NahledStranky::NahledStranky(QWidget *parent) : QWidget(parent) { setObjectName(QStringLiteral("VSP")); }

// Fits the page into the widget with a 6 px margin, keeping its proportions and centring it: a 150
// x 212 widget and a 210 x 297 page give k = min(138/210, 200/297) = 0.657, a 138 x 195 page at
// (6, 8.4).
QRectF NahledStranky::oblastStranky() const {
    const double sirka = dokument_.pageWidth(), vyska = dokument_.pageHeight();
    const double okraj = 6;
    const double k = std::min((width() - 2 * okraj) / sirka, (height() - 2 * okraj) / vyska);
    const QSizeF s(sirka * k, vyska * k);
    return QRectF(QPointF((width() - s.width()) / 2, (height() - s.height()) / 2), s);
}

// The grey background, the 2 px shadow and the white sheet are drawn even with no pages, so an
// empty document shows a blank sheet.
void NahledStranky::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.fillRect(rect(), QColor(128, 128, 128));
    const QRectF stranka = oblastStranky();
    p.fillRect(stranka.translated(2, 2), QColor(64, 64, 64));
    p.fillRect(stranka, Qt::white);
    if (dokument_.pageCount() < 1) return;
    // One scale for both directions, taken from the width, which is valid because oblastStranky
    // keeps the page's proportions.
    const double k = stranka.width() / dokument_.pageWidth();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // Only page 1 is drawn, clipped to the sheet and scaled from the page's own units to the
    // widget.
    p.setClipRect(stranka);
    p.translate(stranka.topLeft());
    p.scale(k, k);
    pg::paintPage(dokument_, 1, p, k);
    p.restore();
}

// ------------------------------------------------------------------------- the dialog

frmOptions::frmOptions(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(QStringLiteral("Možnosti..."));

    tabNastaveni = new QTabWidget(this);
    tabNastaveni->setObjectName(QStringLiteral("tabNastaveni"));
    // The page order fixes the indices used by the vytvor* calls below and by the cases of
    // tabNastaveni_Switch.
    const char *stranky[] = {"Kalkulace", "Odřezky", "Nářezové plány", "Štítky", "CNC"};
    QVector<QWidget *> panely;
    for (const char *s : stranky) {
        auto *w = new QWidget;
        panely << w;
        tabNastaveni->addTab(w, QString::fromUtf8(s));
    }
    // The pages are built before any connect below, since the connects use the controls these
    // calls create.
    vytvorKalkulaci(panely[0]);
    vytvorOdrezky(panely[1]);
    vytvorNarezovePlany(panely[2]);
    vytvorStitky(panely[3]);
    vytvorCnc(panely[4]);

    cmdStorno = new QPushButton(QStringLiteral("Zpět"));
    cmdStorno->setObjectName(QStringLiteral("cmdStorno"));
    cmdStorno->setToolTip(QStringLiteral("Návrat zpět (bez uložení)"));
    // Neither button turns default through autoDefault when it takes the focus.
    cmdStorno->setAutoDefault(false);
    cmdPouzit = new QPushButton(QStringLiteral("Použít"));
    cmdPouzit->setObjectName(QStringLiteral("cmdPouzit"));
    cmdPouzit->setToolTip(QStringLiteral("Uložení údajů"));
    cmdPouzit->setAutoDefault(false);
    auto *tlacitka = new QHBoxLayout;
    tlacitka->addStretch();
    tlacitka->addWidget(cmdStorno);
    tlacitka->addWidget(cmdPouzit);
    auto *hlavni = new QVBoxLayout(this);
    hlavni->setContentsMargins(6, 6, 6, 6);
    hlavni->addWidget(tabNastaveni);
    hlavni->addLayout(tlacitka);

    connect(cmdStorno, &QPushButton::clicked, this, &frmOptions::cmdStorno_Click);
    connect(cmdPouzit, &QPushButton::clicked, this, &frmOptions::cmdPouzit_Click);

    // The rules of the controls.
    auto pravidlo = [this] { PravidloPouzit(); };
    // The label boxes only enable "Použít" and apply no rule of the calculation page.
    auto povol = [this] { cmdPouzit->setEnabled(true); };
    connect(cmbMena, QOverload<int>::of(&QComboBox::activated), this, pravidlo);
    connect(cmbRozmery, QOverload<int>::of(&QComboBox::activated), this, pravidlo);
    for (QCheckBox *c : {chOdrezky, chZCR, chZF, chZHran}) connect(c, &QCheckBox::clicked, this, pravidlo);
    for (QRadioButton *o : optVT) connect(o, &QRadioButton::clicked, this, pravidlo);
    // textChanged also fires on the setText calls of Form_Load, which is why Form_Load disables
    // "Použít" as its last step.
    for (QLineEdit *e : {txtDPH, txtCR, txtSR}) connect(e, &QLineEdit::textChanged, this, pravidlo);
    for (QLineEdit *e : txtSleva) connect(e, &QLineEdit::textChanged, this, pravidlo);
    for (QLineEdit *e : {txtXZbytku, txtYZbytku})
        connect(e, &QLineEdit::textChanged, this, [this](const QString &t) {
            // An emptied offcut size disables "Použít" whatever the other boxes hold; any other
            // text falls back to the common rule.
            if (t.isEmpty())
                cmdPouzit->setEnabled(false);
            else
                PravidloPouzit();
        });
    // txtS has a null slot at index 6, so every loop over it checks the pointer.
    for (QLineEdit *e : txtS)
        if (e) connect(e, &QLineEdit::textChanged, this, povol);
    for (QLineEdit *e : txtPS) connect(e, &QLineEdit::textChanged, this, povol);

    // Numeric boxes: whole numbers of two digits, lengths in the display unit.
    for (QLineEdit *e : QVector<QLineEdit *>{txtDPH} + txtSleva + txtPS)
        NumericBox::pripoj(e, NumericBox::Kind::CeleCislo, 2);
    for (QLineEdit *e : QVector<QLineEdit *>{txtSR, txtXZbytku, txtYZbytku}) NumericBox::pripoj(e, NumericBox::Kind::Delka);
    // pripoj returns the attached NumericBox, whose opusteno signal redraws the label preview when
    // the box is left.
    for (QLineEdit *e : txtS)
        if (e) connect(NumericBox::pripoj(e, NumericBox::Kind::Delka), &NumericBox::opusteno, this,
                       &frmOptions::NahledRozvrzeniStitku);
    for (QLineEdit *e : txtPS)
        connect(e->findChild<NumericBox *>(), &NumericBox::opusteno, this, &frmOptions::NahledRozvrzeniStitku);

    // The design's page, so that opening on it is no page change.
    tabNastaveni->setCurrentIndex(2);
    // Connected after the page was set above, so that setCurrentIndex calls no
    // tabNastaveni_Switch.
    connect(tabNastaveni, &QTabWidget::currentChanged, this, &frmOptions::tabNastaveni_Switch);

    // Runs after every connect, so the last step of Form_Load can undo the enabling its own
    // setText calls cause.
    Form_Load();

    const QSize navrh(twips::toPixels(6735), twips::toPixels(4965));
    // Never smaller than the design size, larger if the layout needs more.
    setFixedSize(sizeHint().expandedTo(navrh));
    if (owner) move(owner->geometry().center() - rect().center());
}

void frmOptions::vytvorKalkulaci(QWidget *page) {
    auto *g = new QGridLayout(page);
    // The currency is kept as typed: "k" stays "k", never completed to "Kč".
    cmbMena = new UpravitelnySeznam;
    cmbMena->setObjectName(QStringLiteral("cmbMena"));
    cmbMena->addItems({QStringLiteral("Kč"), QStringLiteral("Sk"), QStringLiteral("€"), QStringLiteral("$")});
    cmbMena->lineEdit()->setAlignment(Qt::AlignCenter);
    ridici_znaky::hlidej(cmbMena);
    cmbMena->setFixedWidth(90);
    txtDPH = pole(page, QStringLiteral("txtDPH"), 90);
    g->addWidget(popisek(QStringLiteral("Měna:")), 0, 0);
    g->addWidget(cmbMena, 0, 1);
    g->addWidget(popisek(QStringLiteral("DPH [%]:")), 1, 0);
    g->addWidget(txtDPH, 1, 1);

    auto *slevy = new QGroupBox(QStringLiteral("Materiálové slevy:"));
    auto *gs = new QGridLayout(slevy);
    const char *popisy[] = {"plošný mat. [%]:", "hrany [%]:", "příslušenství [%]:"};
    // Index 0 is the board discount, 1 the edge discount and 2 the accessory discount, the order
    // of the keys SlevaPM, SlevaHrana and SlevaPris.
    for (int i = 0; i < 3; ++i) {
        txtSleva << pole(slevy, jmenoPole("txtSleva", i));
        gs->addWidget(popisek(QString::fromUtf8(popisy[i])), i, 0);
        gs->addWidget(txtSleva[i], i, 1);
    }
    gs->setColumnStretch(2, 1);
    g->addWidget(slevy, 2, 0, 1, 3);

    // Carried through every load and apply, never shown.
    chZCR = new QCheckBox(QStringLiteral("započítat cenu řezání"), page);
    chZCR->setObjectName(QStringLiteral("chZCR"));
    lblCR = new QLabel(QStringLiteral("Cena řezu:"), page);
    lblCR->setObjectName(QStringLiteral("lblCR"));
    txtCR = pole(page, QStringLiteral("txtCR"));
    for (QWidget *w : {static_cast<QWidget *>(chZCR), static_cast<QWidget *>(lblCR), static_cast<QWidget *>(txtCR)})
        w->hide();

    g->setColumnStretch(2, 1);
    g->setRowStretch(3, 1);
}

void frmOptions::vytvorOdrezky(QWidget *page) {
    auto *v = new QVBoxLayout(page);
    auto *ramec = new QGroupBox(QStringLiteral("Minimální rozměry odřezku "));
    auto *g = new QGridLayout(ramec);
    txtXZbytku = pole(ramec, QStringLiteral("txtXZbytku"), 90);
    txtYZbytku = pole(ramec, QStringLiteral("txtYZbytku"), 90);
    g->addWidget(popisek(QStringLiteral("Délka =")), 0, 0);
    g->addWidget(txtXZbytku, 0, 1);
    g->addWidget(popisek(QStringLiteral("Šířka = ")), 1, 0);
    g->addWidget(txtYZbytku, 1, 1);
    g->setColumnStretch(2, 1);
    chOdrezky = new QCheckBox(QStringLiteral("Využívat odřezky ze skladu"));
    chOdrezky->setObjectName(QStringLiteral("chOdrezky"));
    v->addWidget(ramec);
    v->addWidget(chOdrezky);
    v->addStretch();
}

// Three swatches for boards, offcuts and waste; only the first two get a sample caption, and both
// swatches and captions are filtered so their clicks reach eventFilter.
void frmOptions::vytvorNarezovePlany(QWidget *page) {
    auto *g = new QGridLayout(page);
    auto *znaceni = new QGroupBox(QStringLiteral("Grafické značení v nářezovém plánu "));
    auto *gz = new QGridLayout(znaceni);
    const char *nadpisy[] = {"Desky", "Využitelné odřezky", "Odpad"};
    const char *tipy[] = {"Změnit barvu desek? ", "Změnit barvu odřezků?", "Změnit barvu odpadu?"};
    const char *tipyPisma[] = {"Změnit písmo popisu desky?", "Změnit písmo popisu odřezku?"};
    for (int i = 0; i < 3; ++i) {
        auto *vzorek = new QFrame;
        vzorek->setObjectName(jmenoPole("pct", i));
        vzorek->setFrameShape(QFrame::Box);
        vzorek->setAutoFillBackground(true);
        vzorek->setFixedSize(120, 56);
        vzorek->setToolTip(QString::fromUtf8(tipy[i]));
        vzorek->setCursor(Qt::WhatsThisCursor);
        vzorek->installEventFilter(this);
        // pct and lblRozmer share indices 0 and 1, which vycentrujPopis, lblRozmer_Click and the
        // key tables of Form_Load rely on.
        pct << vzorek;
        gz->addWidget(popisek(QString::fromUtf8(nadpisy[i])), 0, i, Qt::AlignHCenter);
        gz->addWidget(vzorek, 1, i, Qt::AlignHCenter);
        if (i < 2) {
            auto *l = new QLabel(QStringLiteral("225 x 400"), vzorek);
            l->setObjectName(jmenoPole("lblRozmer", i));
            l->setToolTip(QString::fromUtf8(tipyPisma[i]));
            l->setCursor(Qt::ArrowCursor);
            // The caption lets its swatch's colour show through, and its arrow cursor sets it
            // apart from the swatch's cursor.
            l->setAttribute(Qt::WA_TranslucentBackground);
            l->installEventFilter(this);
            lblRozmer << l;
        }
    }
    g->addWidget(znaceni, 0, 0, 1, 3);

    auto *rez = new QGroupBox(QStringLiteral("Šířka řezu"));
    auto *vr = new QVBoxLayout(rez);
    txtSR = pole(rez, QStringLiteral("txtSR"), 90);
    vr->addWidget(txtSR);
    g->addWidget(rez, 1, 0);

    auto *rozmery = new QGroupBox(QStringLiteral("Rozměry ve tvaru:"));
    auto *vro = new QVBoxLayout(rozmery);
    cmbRozmery = new QComboBox;
    cmbRozmery->setObjectName(QStringLiteral("cmbRozmery"));
    cmbRozmery->setEditable(false);
    vro->addWidget(cmbRozmery);
    g->addWidget(rozmery, 1, 1);

    auto *tisk = new QGroupBox(QStringLiteral("Tisk: "));
    auto *vt = new QVBoxLayout(tisk);
    const char *volby[] = {"1 tabule na A4", "2 tabule na A4", "4 tabule na A4"};
    for (int i = 0; i < 3; ++i) {
        auto *o = new QRadioButton(QString::fromUtf8(volby[i]));
        o->setObjectName(jmenoPole("optVT", i));
        optVT << o;
        vt->addWidget(o);
    }
    // The first choice stands until Form_Load finds 2 or 4 stored.
    optVT[0]->setChecked(true);
    g->addWidget(tisk, 1, 2, 2, 1);

    chZHran = new QCheckBox(QStringLiteral("Zobrazovat hrany"));
    chZHran->setObjectName(QStringLiteral("chZHran"));
    chZF = new QCheckBox(QStringLiteral("Zarovnávat formáty"));
    chZF->setObjectName(QStringLiteral("chZF"));
    auto *volbyPlanu = new QVBoxLayout;
    volbyPlanu->addWidget(chZHran);
    volbyPlanu->addWidget(chZF);
    g->addLayout(volbyPlanu, 2, 0, 1, 2);
    g->setRowStretch(3, 1);
}

void frmOptions::vytvorStitky(QWidget *page) {
    auto *h = new QHBoxLayout(page);
    auto *levy = new QVBoxLayout;
    auto *g = new QGridLayout;
    g->setVerticalSpacing(2);
    g->addWidget(zahlavi(QStringLiteral("papír"), QColor(0, 255, 0), Qt::black), 0, 1);
    g->addWidget(zahlavi(QStringLiteral("tisk"), QColor(0, 0, 255), Qt::white), 0, 2);
    // Seventeen slots: 0-5 the paper column, 7-12 the print column and 13-16 the printer margins;
    // slot 6 stays null.
    txtS.fill(nullptr, 17);
    const char *radky[] = {"Délka štítku:", "Šířka štítku:", "Okraj zleva:", "Okraj shora:",
                           "Mezera X mezi štítky:", "Mezera Y mezi štítky:"};
    for (int i = 0; i < 6; ++i) {
        txtS[i] = pole(page, jmenoPole("txtS", i), 64);
        txtS[i + 7] = pole(page, jmenoPole("txtS", i + 7), 64);
        g->addWidget(popisek(QString::fromUtf8(radky[i])), i + 1, 0);
        g->addWidget(txtS[i], i + 1, 1);
        g->addWidget(txtS[i + 7], i + 1, 2);
    }
    // txtPS 0 is the paper's column count, 1 the print's column count and 2 the print's row count;
    // the paper has no row box.
    for (int i = 0; i < 3; ++i) txtPS << pole(page, jmenoPole("txtPS", i), 64);
    g->addWidget(popisek(QStringLiteral("Počet sloupců:")), 7, 0);
    g->addWidget(txtPS[0], 7, 1);
    g->addWidget(txtPS[1], 7, 2);
    g->addWidget(popisek(QStringLiteral("Počet řad:")), 8, 0);
    g->addWidget(txtPS[2], 8, 2);
    levy->addLayout(g);

    auto *okraje = new QGroupBox(QStringLiteral("Okraje tiskárny:"));
    auto *go = new QGridLayout(okraje);
    go->setVerticalSpacing(2);
    const char *strany[] = {"Shora:", "Zdola:", "Zleva:", "Zprava:"};
    for (int i = 0; i < 4; ++i) {
        txtS[13 + i] = pole(okraje, jmenoPole("txtS", 13 + i), 64);
        // Two margins per row: Shora and Zdola in row 0, Zleva and Zprava in row 1, each label
        // with its box in the next column.
        go->addWidget(popisek(QString::fromUtf8(strany[i])), i / 2, (i % 2) * 2);
        go->addWidget(txtS[13 + i], i / 2, (i % 2) * 2 + 1);
    }
    levy->addWidget(okraje);
    levy->addStretch();
    h->addLayout(levy);

    VSP = new NahledStranky;
    VSP->setToolTip(QStringLiteral("kliknutím zvětšíte náhled"));
    VSP->setMinimumSize(150, 212);
    h->addWidget(VSP, 1);
}

// One free-text box and five explanatory texts; no rule or numeric box is attached to txtSamovani.
void frmOptions::vytvorCnc(QWidget *page) {
    auto *v = new QVBoxLayout(page);
    auto *ramec = new QGroupBox(QStringLiteral("Sámování [mm] "));
    auto *hr = new QHBoxLayout(ramec);
    txtSamovani = pole(ramec, QStringLiteral("txtSamovani"), 90);
    hr->addWidget(txtSamovani);
    hr->addStretch();
    v->addWidget(ramec);
    const char *texty[] = {"Velikost posuvu v 0.1 m/min 200=20m/min", "Otáčky řezného nástroje v ot/min",
                           "Tloušťka materiálu v 0,1mm 180=18mm",
                           "Zkratka nebo identifikátor materiálu - pro zbytky např. MO",
                           "Tisk štítků 0=netiskne; 1=na všechny díly; 2=na první a poslední díl; 3=jeden štítek od typu"};
    for (const char *t : texty) {
        auto *l = popisek(QString::fromUtf8(t));
        l->setWordWrap(true);
        v->addWidget(l);
    }
    v->addStretch();
}

// --------------------------------------------------------------------------- load, apply

void frmOptions::Form_Load() {
    // 1. One metre in each display unit; the inch entry in the locale's number text.
    cmbRozmery->clear();
    // The item order is the stored unit code 0-4 read in step 5; the inch item is 1000 / 25.4 ≈
    // 39.370, rounded to three decimals.
    cmbRozmery->addItems({QStringLiteral("1000 mm"), QStringLiteral("100 cm"), QStringLiteral("10 dm"),
                          QStringLiteral("1 m"),
                          textCisla(jednotky::ZaokrouhliNaSudou(1000 / 25.4, 3)) + QLatin1Char('"')});
    // 2.
    chZCR->setChecked(cele(S2, QStringLiteral("ZCR")) == 1);
    chOdrezky->setChecked(cele(S2, QStringLiteral("POdrezky")) == 1);
    chZHran->setChecked(cele(S2, QStringLiteral("ZobrazeniHran")) == 1);
    chZF->setChecked(cele(S2, QStringLiteral("ZarovnaniFormatu")) == 1);
    // 3.
    txtSR->setText(delkaZobrazena(S2, QStringLiteral("Srez")));
    txtSamovani->setText(jakoZapsano(S2, QStringLiteral("Samovani")));
    txtCR->setText(jakoZapsano(S2, QStringLiteral("CRez")));
    txtDPH->setText(textCisla(uvodni(S2, QStringLiteral("DPH"))));
    txtXZbytku->setText(delkaZobrazena(S2, QStringLiteral("XZ")));
    txtYZbytku->setText(delkaZobrazena(S2, QStringLiteral("YZ")));
    // 4. Any other value leaves the selection as it is.
    const double vt = uvodni(S2, QStringLiteral("VykresleniTabule"));
    // Compared exactly with 1, 2 and 4, the values hodnotyKZapisu writes for the three choices.
    if (vt == 1) optVT[0]->setChecked(true);
    else if (vt == 2) optVT[1]->setChecked(true);
    else if (vt == 4) optVT[2]->setChecked(true);
    // 5. A code outside the list shows lengths unconverted, as millimetres are.
    const int kod = cele(S1, QStringLiteral("Jednotky"));
    // The code picks the combo item by index, so its range must match the five items of step 1.
    cmbRozmery->setCurrentIndex(kod >= 0 && kod <= 4 ? kod : 0);
    // 6.
    const char *klice[2][6] = {
        {"PismoDesky", "BarvaPismaDesky", "TucnePismoDesky", "KurzivaDesky", "PodtrzeniPismaDesky", "PreskrtnutniPismaDesky"},
        {"PismoOdrezku", "BarvaPismaOdrezku", "TucnePismoOdrezku", "KurzivaOdrezku", "PodtrzeniPismaOdrezku",
         "PreskrtnutniPismaOdrezku"}};
    for (int i = 0; i < 2; ++i) {
        auto klic = [&](int k) { return QString::fromLatin1(klice[i][k]); };
        // The family comes from the stored name; the sample always gets kVelikostVzorku, while the
        // real size stays under the VelikostFontu keys read in lblRozmer_Click.
        QFont f(CteniNastaveni(S1, klic(0)));
        f.setPointSizeF(kVelikostVzorku);
        f.setBold(nastaveni::logickaHodnota(CteniNastaveni(S1, klic(2))));
        f.setItalic(nastaveni::logickaHodnota(CteniNastaveni(S1, klic(3))));
        f.setUnderline(nastaveni::logickaHodnota(CteniNastaveni(S1, klic(4))));
        f.setStrikeOut(nastaveni::logickaHodnota(CteniNastaveni(S1, klic(5))));
        lblRozmer[i]->setFont(f);
        nastavBarvuTextu(lblRozmer[i], nastaveni::naQColor(nastaveni::barva(S1, klic(1))));
        lblRozmer[i]->adjustSize();
    }
    // 7.
    const char *barvy[] = {"BarvaDesky", "BarvaOdrezku", "BarvaOdpadu"};
    // The swatch order matches the keys: boards, offcuts, waste.
    for (int i = 0; i < 3; ++i)
        nastavPozadi(pct[i], nastaveni::naQColor(nastaveni::barva(S1, QString::fromLatin1(barvy[i]))));
    // 8.
    const char *slevy[] = {"SlevaPM", "SlevaHrana", "SlevaPris"};
    for (int i = 0; i < 3; ++i) txtSleva[i]->setText(textCisla(uvodni(S1, QString::fromLatin1(slevy[i]))));
    // setEditText shows the stored currency as it is, even when it is none of the listed items.
    cmbMena->setEditText(CteniNastaveni(S2, QStringLiteral("Mena")));
    // 9.
    vycentrujPopis(0);
    vycentrujPopis(1);
    // 10.
    const char *stitky[17] = {"DelkaStitku", "SirkaStitku", "OkrajZleva", "OkrajShora", "MezeraXMeziStitky",
                              "MezeraYMeziStitky", nullptr, "DelkaStitkuTisk", "SirkaStitkuTisk", "OkrajZlevaTisk",
                              "OkrajShoraTisk", "MezeraXMeziStitkyTisk", "MezeraYMeziStitkyTisk", "OkrajStrankyShora",
                              "OkrajStrankyZdola", "OkrajStrankyZleva", "OkrajStrankyZprava"};
    // Indexes both txtS and stitky with the same i; the loops skip 6, whose key is null.
    auto delka = [&](int i) { txtS[i]->setText(delkaZobrazena(S1, QString::fromLatin1(stitky[i]))); };
    for (int i = 0; i <= 5; ++i) delka(i);
    txtPS[0]->setText(jakoZapsano(S1, QStringLiteral("PocetSloupcuStitku")));
    for (int i = 7; i <= 12; ++i) delka(i);
    txtPS[1]->setText(jakoZapsano(S1, QStringLiteral("PocetSloupcuStitkuTisk")));
    txtPS[2]->setText(jakoZapsano(S1, QStringLiteral("PocetRadkuStitkuTisk")));
    for (int i = 13; i <= 16; ++i) delka(i);
    // 11.
    NahledRozvrzeniStitku();
    // 12.
    cmdPouzit->setEnabled(false);
}

// Only reads the controls into section, key and value triples, writing nothing, so a conversion
// failure in any of them leaves the settings untouched.
std::vector<frmOptions::Zapis> frmOptions::hodnotyKZapisu() const {
    std::vector<Zapis> zapisy;
    auto pridej = [&](const QString &s, const char *k, const QString &v) { zapisy.push_back({s, QString::fromLatin1(k), v}); };
    auto delka = [&](const QString &s, const char *k, QLineEdit *box) { pridej(s, k, delkaUlozena(box)); };
    auto stav = [](QCheckBox *c) { return c->isChecked() ? QStringLiteral("1") : QStringLiteral("0"); };
    pridej(S1, "SlevaPM", slevaUlozena(txtSleva[0]));
    pridej(S1, "SlevaHrana", slevaUlozena(txtSleva[1]));
    pridej(S1, "SlevaPris", slevaUlozena(txtSleva[2]));
    // Any state with neither of the first two choices checked is stored as 4.
    pridej(S2, "VykresleniTabule",
           optVT[0]->isChecked() ? QStringLiteral("1") : optVT[1]->isChecked() ? QStringLiteral("2") : QStringLiteral("4"));
    pridej(S2, "ZCR", stav(chZCR));
    pridej(S2, "POdrezky", stav(chOdrezky));
    pridej(S2, "Mena", cmbMena->currentText());
    pridej(S2, "ZobrazeniHran", stav(chZHran));
    pridej(S2, "ZarovnaniFormatu", stav(chZF));
    delka(S2, "XZ", txtXZbytku);
    delka(S2, "YZ", txtYZbytku);
    delka(S2, "Srez", txtSR);
    // Stored as the raw box text, so a blank box stays blank and Form_Load shows it empty again
    // through jakoZapsano.
    pridej(S2, "Samovani", txtSamovani->text());
    pridej(S2, "CRez", txtCR->text());
    pridej(S2, "DPH", NumericBox::cislo(txtDPH));
    delka(S1, "DelkaStitku", txtS[0]);
    delka(S1, "SirkaStitku", txtS[1]);
    delka(S1, "OkrajZleva", txtS[2]);
    delka(S1, "OkrajShora", txtS[3]);
    delka(S1, "MezeraXMeziStitky", txtS[4]);
    delka(S1, "MezeraYMeziStitky", txtS[5]);
    pridej(S1, "PocetSloupcuStitku", NumericBox::cislo(txtPS[0]));
    delka(S1, "DelkaStitkuTisk", txtS[7]);
    delka(S1, "SirkaStitkuTisk", txtS[8]);
    delka(S1, "OkrajZlevaTisk", txtS[9]);
    delka(S1, "OkrajShoraTisk", txtS[10]);
    delka(S1, "MezeraXMeziStitkyTisk", txtS[11]);
    delka(S1, "MezeraYMeziStitkyTisk", txtS[12]);
    pridej(S1, "PocetSloupcuStitkuTisk", NumericBox::cislo(txtPS[1]));
    pridej(S1, "PocetRadkuStitkuTisk", NumericBox::cislo(txtPS[2]));
    delka(S1, "OkrajStrankyShora", txtS[13]);
    delka(S1, "OkrajStrankyZdola", txtS[14]);
    delka(S1, "OkrajStrankyZleva", txtS[15]);
    delka(S1, "OkrajStrankyZprava", txtS[16]);
    // Last: every length above was converted with the unit it is shown in.
    pridej(S1, "Jednotky", textCisla(cmbRozmery->currentIndex()));
    return zapisy;
}

// On a conversion failure the message is shown and nothing is written, the button stays enabled
// and the boxes keep what was typed.
void frmOptions::cmdPouzit_Click() {
    // Everything is converted before anything is written, so a text pasted into a length
    // box stops the whole apply instead of half of it.
    std::vector<Zapis> zapisy;
    try {
        zapisy = hodnotyKZapisu();
    } catch (const jednotky::ChybaPrevodu &e) {
        msgbox::show(e.text(), msgbox::Icon::Critical);
        return;
    }
    // Written one by one in the order of hodnotyKZapisu, so Jednotky comes last.
    for (const Zapis &z : zapisy) ZapisNastaveni(z.section, z.key, z.value);

    // The main form, when hlavniFormular returns one, gets its order and assembly change handlers
    // run after the new values are stored.
    if (frmVardek *w = hlavniFormular()) {
        w->txtzakazka_Change();
        w->txtSestava_Change();
    }
    cmdPouzit->setEnabled(false);
    // Reloads from the stored values, so the boxes show what was written as Form_Load formats it
    // and "Použít" ends disabled.
    Form_Load();
}

void frmOptions::cmdStorno_Click() { reject(); }

// Only an empty DPH or cutting-price text disables the button; the value itself is not checked.
void frmOptions::PravidloPouzit() { cmdPouzit->setEnabled(!txtDPH->text().isEmpty() && !txtCR->text().isEmpty()); }

void frmOptions::NahledRozvrzeniStitku() {
    cutplan_output::TextyStitku texty;
    // The null slot 6 keeps the default text in TextyStitku.
    for (int i = 0; i < 17; ++i)
        if (txtS[i]) texty.txtS[i] = txtS[i]->text();
    for (int i = 0; i < 3; ++i) texty.txtPS[i] = txtPS[i]->text();
    // The layout is built into the preview's own document, and update() repaints it through
    // paintEvent.
    cutplan_output::NahledRozvrzeniStitku(texty, VSP->dokument());
    VSP->update();
}

// ------------------------------------------------------------------------------ pickers

void frmOptions::vycentrujPopis(int i) {
    QLabel *l = lblRozmer[i];
    l->adjustSize();
    // Centres the caption in its swatch: a 120 x 56 swatch and a 60 x 16 caption give (30, 20).
    l->move(pct[i]->width() / 2 - l->width() / 2, pct[i]->height() / 2 - l->height() / 2);
}

void frmOptions::lblRozmer_Click(int i) {
    const QString velikostKlic = i == 0 ? QStringLiteral("VelikostFontuPismaDesky") : QStringLiteral("VelikostFontuPismaOdrezku");
    // The starting size comes from the settings, because the sample always shows kVelikostVzorku.
    const std::optional<double> velikost = nastaveni::cisloTextu(CteniNastaveni(S1, velikostKlic));
    if (!velikost) return;  // a size that is no number: no dialog
    QLabel *l = lblRozmer[i];
    pickers::FontChoice start;
    start.name = l->font().family();
    start.size = *velikost;
    start.color = l->palette().color(QPalette::WindowText);
    start.bold = l->font().bold();
    start.italic = l->font().italic();
    start.strikeout = l->font().strikeOut();
    start.underline = l->font().underline();
    // Cancelling the font dialog changes nothing, on screen or in the settings.
    const std::optional<pickers::FontChoice> volba = pickers::chooseFont(start, this);
    if (!volba) return;

    nastavBarvuTextu(l, volba->color);
    QFont f(volba->name);
    // The chosen size goes to the settings only; the sample keeps its fixed size.
    f.setPointSizeF(kVelikostVzorku);
    f.setBold(volba->bold);
    f.setItalic(volba->italic);
    f.setStrikeOut(volba->strikeout);
    f.setUnderline(volba->underline);
    l->setFont(f);
    vycentrujPopis(i);

    const char *klice[2][7] = {
        {"PismoDesky", "BarvaPismaDesky", "TucnePismoDesky", "KurzivaDesky", "PodtrzeniPismaDesky",
         "PreskrtnutniPismaDesky", "VelikostFontuPismaDesky"},
        {"PismoOdrezku", "BarvaPismaOdrezku", "TucnePismoOdrezku", "KurzivaOdrezku", "PodtrzeniPismaOdrezku",
         "PreskrtnutniPismaOdrezku", "VelikostFontuPismaOdrezku"}};
    auto klic = [&](int k) { return QString::fromLatin1(klice[i][k]); };
    // All seven keys are written at once, apart from "Použít", so "Zpět" does not undo them.
    ZapisNastaveni(S1, klic(0), volba->name);
    // The colour is stored as the number nastaveni::zQColor gives for it.
    ZapisNastaveni(S1, klic(1), QString::number(nastaveni::zQColor(volba->color)));
    ZapisNastaveni(S1, klic(2), pravdaText(volba->bold));
    ZapisNastaveni(S1, klic(3), pravdaText(volba->italic));
    ZapisNastaveni(S1, klic(4), pravdaText(volba->underline));
    ZapisNastaveni(S1, klic(5), pravdaText(volba->strikeout));
    ZapisNastaveni(S1, klic(6), textCisla(volba->size));
}

void frmOptions::pct_Click(int i) {
    // The picker starts from the swatch's current colour; cancelling it leaves swatch and settings
    // unchanged.
    const std::optional<QColor> volba = pickers::chooseColor(pct[i]->palette().color(QPalette::Window), this);
    if (!volba) return;
    nastavPozadi(pct[i], *volba);
    const char *klice[] = {"BarvaDesky", "BarvaOdrezku", "BarvaOdpadu"};
    ZapisNastaveni(S1, QString::fromLatin1(klice[i]), QString::number(nastaveni::zQColor(*volba)));
}

// ------------------------------------------------------------------------ window events

void frmOptions::Form_Activate() { tabNastaveni->setCurrentIndex(2); }

void frmOptions::showEvent(QShowEvent *e) {
    QDialog::showEvent(e);
    // Only the first showing does this; later showings keep the page and focus the user left.
    if (!aktivovano_) {
        aktivovano_ = true;
        Form_Activate();
        // The first box of the page takes the first keys. It gets the focus as the window is
        // activated, and entering it shows its bare number: that is no change of the user's,
        // so "Použít" stays as the load left it.
        auto prvni = std::make_shared<QMetaObject::Connection>();
        *prvni = connect(qApp, &QApplication::focusChanged, this, [this, prvni](QWidget *, QWidget *ted) {
            // Focus moving into no widget or into another window leaves the connection in place.
            if (!ted || ted->window() != this) return;
            disconnect(*prvni);
            cmdPouzit->setEnabled(false);
        });
        // Called directly, because no page change happened that would call it through
        // currentChanged.
        tabNastaveni_Switch(tabNastaveni->currentIndex());
    }
}

void frmOptions::tabNastaveni_Switch(int page) {
    // The CNC page (4) sets no focus.
    switch (page) {
    case 0: cmbMena->setFocus(Qt::TabFocusReason); break;
    case 1: txtXZbytku->setFocus(Qt::TabFocusReason); break;
    case 2: txtSR->setFocus(Qt::TabFocusReason); break;
    case 3: txtS[0]->setFocus(Qt::TabFocusReason); break;
    default: break;
    }
}

bool frmOptions::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        auto *me = static_cast<QMouseEvent *>(event);
        auto *w = qobject_cast<QWidget *>(watched);
        if (me->button() == Qt::LeftButton && w && w->rect().contains(me->position().toPoint())) {
            // Captions are tested first; qobject_cast of a swatch to QLabel gives null, which no
            // list holds, so indexOf returns -1.
            if (const int i = int(lblRozmer.indexOf(qobject_cast<QLabel *>(w))); i >= 0) {
                lblRozmer_Click(i);
                // Consumed, so the caption's release never reaches it and cannot pass on to its
                // swatch as well.
                return true;
            }
            if (const int i = int(pct.indexOf(qobject_cast<QFrame *>(w))); i >= 0) {
                pct_Click(i);
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ZobrazMoznosti(QWidget *owner) {
    // Created on the heap and deleted once closed, like the About box.
    auto *f = new frmOptions(owner);
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->exec();
}

}  // namespace app
