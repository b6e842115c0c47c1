/*
 * Builds the board panel of the edit dialog at fixed positions: sizes, count, a grain checkbox, a
 * name list, a format list, four edge lists each with a pictogram of its side, a hidden preview,
 * and the Back and Save buttons. Leaving a size, count or name box, editing or choosing an edge,
 * or clicking the grain box calls desky::NahledDesky with the whole panel, so the preview is
 * redrawn from the panel's current state. Clicks inside the preview set or clear the grain box,
 * which also redraws. Save picks a store routine by the dialog's Tag and then recomputes prices.
 */
#include "orders/fraPlMat.h"

#include "orders/desky.h"
#include "orders/nahled.h"
#include "orders/vstup.h"
#include "platform/ridici_znaky.h"
#include "platform/upravitelny_seznam.h"
#include "store/numeric_box.h"
#include "store/units.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

namespace {

// The pictogram beside an edge list: a board with the list's side marked.
class PiktogramHrany : public QWidget {
public:
    // strana_ picks the red side: 0 bottom, 1 top, 2 left, and any other value right. The
    // constructor loop passes 0 to 3 in the same order as the edge captions.
    PiktogramHrany(int strana, QWidget *parent = nullptr) : QWidget(parent), strana_(strana) {}

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        // The board is inset from the widget by 3 px on the left, 4 on top, and by the rest of the
        // 7 and 9 px on the right and bottom. This leaves a margin for the 3 px red pen on any
        // side.
        const QRectF d(3, 4, width() - 7, height() - 9);
        p.setPen(Qt::black);
        p.setBrush(QColor(222, 184, 135));
        p.drawRect(d);
        p.setPen(QPen(Qt::red, 3));
        switch (strana_) {
        case 0: p.drawLine(d.bottomLeft(), d.bottomRight()); break;
        case 1: p.drawLine(d.topLeft(), d.topRight()); break;
        case 2: p.drawLine(d.topLeft(), d.bottomLeft()); break;
        default: p.drawLine(d.topRight(), d.bottomRight()); break;
        }
    }

private:
    int strana_;
};

}  // namespace

// NovyPanel gets the panel's object name and size. popisek and umisti take left and top positions,
// and umisti also takes width and height, in the same units as that size.
fraPlMat::fraPlMat(frmNovy *dlg) : NovyPanel(dlg, QStringLiteral("fraPlMat"), 10635, 5820) {
    popisek(QStringLiteral("Délka"), 120, 120);
    txtX = umisti(new QLineEdit, QStringLiteral("txtX"), 120, 360, 1200, 315);
    popisek(QStringLiteral("Šířka"), 1440, 120);
    txtY = umisti(new QLineEdit, QStringLiteral("txtY"), 1440, 360, 1200, 315);
    popisek(QStringLiteral("Počet"), 2760, 120);
    txtPocetMaterial = umisti(new QLineEdit(QStringLiteral("1")), QStringLiteral("txtPocetMaterial"), 2760, 360, 975, 315);
    chOV = umisti(new QCheckBox(QStringLiteral("Vzor ( neotáčet )")), QStringLiteral("chOV"), 3900, 360, 1995, 315);
    popisek(QStringLiteral("Název:"), 120, 780);
    txtPM = umisti(new UpravitelnySeznam, QStringLiteral("txtPM"), 120, 1020, 2520, 315);
    txtPM->addItems({QStringLiteral("vrch"), QStringLiteral("spodek"), QStringLiteral("bok"), QStringLiteral("police"),
                     QStringLiteral("dvířka"), QStringLiteral("záda"), QStringLiteral("stojna"), QStringLiteral("sokl")});
    // With no entry selected and an empty edit text, the name starts blank while the list still
    // offers the standard names.
    txtPM->setCurrentIndex(-1);
    txtPM->setEditText(QString());
    popisek(QStringLiteral("Formát:"), 120, 1440);
    cmbMaterial = umisti(new QComboBox, QStringLiteral("cmbMaterial"), 120, 1680, 5295, 315);
    const QString popisy[4] = {QStringLiteral("Hrana X - spodní:"), QStringLiteral("Hrana X - horní:"),
                               QStringLiteral("Hrana Y - vlevo:"), QStringLiteral("Hrana Y - vpravo:")};
    for (int i = 0; i < 4; ++i) {
        // Each edge row sits 660 below the previous one, so captions are at 2100, 2760, 3420 and
        // 4080. The pictogram and list sit 240 below their caption.
        const int y = 2100 + i * 660;
        popisek(popisy[i], 480, y);
        umisti(new PiktogramHrany(i), QString(), 120, y + 240, 330, 315);
        // The object names cmbH(0) to cmbH(3) follow the same side order as the pictograms and the
        // captions.
        cmbH[i] = umisti(new UpravitelnySeznam, QStringLiteral("cmbH(%1)").arg(i), 480, y + 240, 4815, 315);
    }
    auto *ramec = umisti(new QGroupBox(QStringLiteral("Náhled ")), QString(), 5880, 60, 4710, 4350);
    pctZB = new NahledBox(QStringLiteral("pctZB"), QStringLiteral("shp1"), QStringLiteral("lblXY(0)"),
                          QStringLiteral("lblXY(1)"), QStringLiteral("imgletaX"), true);
    umisti(pctZB, QStringLiteral("pctZB"), 6000, 300, 4470, 3990);
    // The group box is created before the preview, so it is lowered to draw behind the preview
    // rather than over it.
    ramec->lower();
    pctZB->hide();
    Command4 = umisti(new QPushButton(QStringLiteral("Zpět")), QStringLiteral("Command4"), 7680, 5160, 1275, 375);
    Command4->setToolTip(QStringLiteral("Návrat zpět "));
    cmdUPM = umisti(new QPushButton(QStringLiteral("Uložit")), QStringLiteral("cmdUPM"), 9120, 5160, 1275, 375);
    cmdUPM->setToolTip(QStringLiteral("Uložení údajů"));
    for (QLineEdit *b : {txtX, txtY, txtPocetMaterial}) b->setAlignment(Qt::AlignCenter);

    // An empty count box stays empty on leaving, which keeps Save off.
    for (auto [box, druh] : {std::pair{txtX, NumericBox::Kind::Delka}, std::pair{txtY, NumericBox::Kind::Delka},
                             std::pair{txtPocetMaterial, NumericBox::Kind::Pocet}}) {
        // pripoj hands back the NumericBox whose opusteno signal fires when the box is left. Each
        // time that happens, the preview is rebuilt.
        connect(NumericBox::pripoj(box, druh), &NumericBox::opusteno, this, [this] { desky::NahledDesky(*this); });
    }
    ridici_znaky::hlidej(txtPM);
    vstup::oznacitPriVstupu(txtPM);
    vstup::priOpusteni(txtPM, [this] { desky::NahledDesky(*this); });
    // Typing in an edge list and choosing an entry both redraw. activated fires even when the same
    // entry is chosen again.
    for (QComboBox *cb : cmbH) {
        connect(cb, &QComboBox::editTextChanged, this, [this] { desky::NahledDesky(*this); });
        connect(cb, qOverload<int>(&QComboBox::activated), this, [this] { desky::NahledDesky(*this); });
    }
    connect(chOV, &QCheckBox::clicked, this, [this] { desky::NahledDesky(*this); });
    // klikBox only checks the grain box and klikVzor only clears it, so repeated clicks on the
    // same part never flip it back. click() emits clicked, which redraws the preview.
    connect(pctZB, &NahledBox::klikBox, this, [this] {
        if (!chOV->isChecked()) chOV->click();
    });
    connect(pctZB, &NahledBox::klikVzor, this, [this] {
        if (chOV->isChecked()) chOV->click();
    });
    // Back closes the dialog only while the panel still has one.
    connect(Command4, &QPushButton::clicked, this, [this] {
        if (dialog()) dialog()->zavri();
    });
    connect(cmdUPM, &QPushButton::clicked, this, &fraPlMat::uloz);
}

// Tag "UpraveniPM" stores changes to the board and "NovyPM" stores a new one. For any other Tag
// nothing is saved, yet prices are still recomputed.
void fraPlMat::uloz() {
    frmNovy *dlg = dialog();
    if (!dlg) return;
    if (dlg->Tag == QLatin1String("UpraveniPM")) {
        desky::UlozUpravuDesky(*dlg);
    } else if (dlg->Tag == QLatin1String("NovyPM")) {
        desky::UlozNovouDesku(*dlg);
    }
    desky::PrepocitejCeny();
}
