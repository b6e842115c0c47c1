/*
 * Builds the edge-material panel of the edit dialog: a price-list name combo, a price, a colour
 * box and an overhang length, with a drawing that shows what the overhang is. Typing in the name,
 * price or overhang, picking from the list, or choosing a colour re-runs the rule that decides
 * whether Save is enabled. A pick from the price list also fills the price. Save passes the dialog
 * to the new or edit routine in hrany according to the dialog's Tag, and Back closes the dialog.
 */
#include "orders/fraHrana.h"

#include "orders/cenik_combo.h"
#include "orders/hrany.h"
#include "orders/vstup.h"
#include "platform/ridici_znaky.h"
#include "store/numeric_box.h"
#include "store/units.h"

#include <QColorDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

namespace {

// A board whose red edge band runs past its end, with the overhang dimensioned.
class ObrazekPresahu : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // Every measure comes from the widget's size, so the drawing scales: the board is 60% of the
    // width and 45% of the height, starting a quarter of the way down.
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const int w = width(), h = height();
        const QRectF deska(10, h * 0.25, w * 0.6, h * 0.45);
        p.setPen(Qt::black);
        p.setBrush(QColor(222, 184, 135));
        p.drawRect(deska);
        // The band along the board's top, longer than the board on the right.
        const double konec = deska.right() + w * 0.18;
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::red);
        p.drawRect(QRectF(deska.left(), deska.top() - 5, konec - deska.left(), 5));
        // Dimension arrow between the board's end and the band's end.
        p.setPen(QPen(Qt::black, 1));
        const double y = deska.top() - 16;
        p.drawLine(QPointF(deska.right(), deska.top() - 22), QPointF(deska.right(), deska.top() - 6));
        p.drawLine(QPointF(konec, deska.top() - 22), QPointF(konec, deska.top() - 6));
        p.drawLine(QPointF(deska.right(), y), QPointF(konec, y));
        // Each head's tip sits on an extension line, and its two strokes run 5 px back into the
        // span; s turns the strokes round at the band's end.
        for (double x : {deska.right(), konec}) {
            const double s = x == konec ? -1 : 1;
            p.drawLine(QPointF(x, y), QPointF(x + 5 * s, y - 3));
            p.drawLine(QPointF(x, y), QPointF(x + 5 * s, y + 3));
        }
    }
};

}  // namespace

// The colour is kept in the palette's Window role, which the box paints because fraHrana turns on
// autoFillBackground.
QColor BarvaBox::barva() const { return palette().color(QPalette::Window); }

void BarvaBox::nastavBarvu(const QColor &c) {
    QPalette p = palette();
    p.setColor(QPalette::Window, c);
    setPalette(p);
}

void BarvaBox::mousePressEvent(QMouseEvent *event) {
    // The base handler runs first, then klik lets the panel open the colour choice.
    QFrame::mousePressEvent(event);
    emit klik();
}

fraHrana::fraHrana(frmNovy *dlg) : NovyPanel(dlg, QStringLiteral("fraHrana"), 4455, 4695) {
    popisek(QStringLiteral("Název:"), 120, 120);
    cmbHrana = umisti(new CenikCombo(QStringLiteral("VH")), QStringLiteral("cmbHrana"), 120, 360, 3975, 315);
    cmdCenikHrana = umisti(new CenikTlacitko(cmbHrana), QStringLiteral("cmdCenikHrana"), 4110, 360, 300, 315);
    popisek(QStringLiteral("Cena bez DPH:"), 120, 780);
    txtCenaHrany = umisti(new QLineEdit, QStringLiteral("txtCenaHrany"), 120, 1020, 1935, 315);
    popisek(QStringLiteral("Barva v NP:"), 2280, 780);
    pctBarvaHrany = umisti(new BarvaBox, QStringLiteral("pctBarvaHrany"), 2280, 1020, 1335, 315);
    pctBarvaHrany->setFrameShape(QFrame::Box);
    pctBarvaHrany->setAutoFillBackground(true);
    pctBarvaHrany->setBackgroundRole(QPalette::Window);
    // A new box starts in the palette's Button colour until a colour is chosen.
    pctBarvaHrany->nastavBarvu(pctBarvaHrany->palette().color(QPalette::Button));
    auto *ramec = umisti(new QGroupBox(QStringLiteral("Přesah hranovací pásky ")), QString(), 120, 1500, 4215, 2400);
    umisti(new ObrazekPresahu, QStringLiteral("obrPresah"), 240, 1860, 2520, 1800);
    txtPresahHrany = umisti(new QLineEdit(QStringLiteral("0")), QStringLiteral("txtPresahHrany"), 2880, 2520, 1215, 315);
    // The frame is put below its siblings so that the drawing and the overhang field placed inside
    // it stay visible.
    ramec->lower();
    cmdZpetHrany = umisti(new QPushButton(QStringLiteral("Zpět")), QStringLiteral("cmdZpetHrany"), 1560, 4140, 1275, 375);
    cmdZpetHrany->setToolTip(QStringLiteral("návrat zpět "));
    cmdUlozeniHrany =
        umisti(new QPushButton(QStringLiteral("Uložit")), QStringLiteral("cmdUlozeniHrany"), 2940, 4140, 1275, 375);
    // Save starts off until pravidloUlozeni finds the fields complete.
    cmdUlozeniHrany->setEnabled(false);
    for (QLineEdit *b : {txtCenaHrany, txtPresahHrany}) b->setAlignment(Qt::AlignCenter);

    ridici_znaky::hlidej(cmbHrana);
    connect(cmbHrana, &QComboBox::editTextChanged, this, &fraHrana::pravidloUlozeni);
    connect(cmbHrana, &UpravitelnySeznam::vyberZeSeznamu, this, &fraHrana::pravidloUlozeni);
    // A price-list pick writes the price per length. That fires textChanged and so re-runs the
    // Save rule.
    connect(cmbHrana, &CenikCombo::vybrano, this,
            [this](const VyberCeniku &p) { txtCenaHrany->setText(jednotky::FormatujCenuZaDelku(p.cena)); });
    connect(txtCenaHrany, &QLineEdit::textChanged, this, &fraHrana::pravidloUlozeni);
    connect(txtPresahHrany, &QLineEdit::textChanged, this, &fraHrana::pravidloUlozeni);
    NumericBox::pripoj(txtCenaHrany, NumericBox::Kind::CenaZaDelku);
    NumericBox::pripoj(txtPresahHrany, NumericBox::Kind::Delka);
    connect(pctBarvaHrany, &BarvaBox::klik, this, &fraHrana::vyberBarvu);
    connect(cmdZpetHrany, &QPushButton::clicked, this, [this] {
        // The panel may have no dialog, and then Back does nothing.
        if (dialog()) dialog()->zavri();
    });
    connect(cmdUlozeniHrany, &QPushButton::clicked, this, &fraHrana::uloz);
}

void fraHrana::pravidloUlozeni() {
    const frmNovy *dlg = dialog();
    // While the Tag is "Najeti", Save stays off whatever the fields hold. Among the price texts,
    // only the exact "0" counts as no price; the overhang is not checked at all.
    const bool najeti = dlg && dlg->Tag == QLatin1String("Najeti");
    const QString cena = txtCenaHrany->text();
    cmdUlozeniHrany->setEnabled(!najeti && !cmbHrana->currentText().isEmpty() && !cena.isEmpty() &&
                                cena != QLatin1String("0"));
}

void fraHrana::vyberBarvu() {
    std::optional<QColor> c;
    // A VyberBarvy set from outside replaces the Qt colour dialog. From QColorDialog, an invalid
    // colour means Cancel.
    if (VyberBarvy) {
        c = VyberBarvy(pctBarvaHrany->barva());
    } else {
        const QColor v = QColorDialog::getColor(pctBarvaHrany->barva(), this);
        if (v.isValid()) c = v;
    }
    // An invalid colour from either path leaves the box unchanged.
    if (!c || !c->isValid()) return;
    pctBarvaHrany->nastavBarvu(*c);
    pravidloUlozeni();
}

void fraHrana::uloz() {
    frmNovy *dlg = dialog();
    if (!dlg) return;
    // Any other Tag, such as "Najeti", makes Save do nothing.
    if (dlg->Tag == QLatin1String("UpraveniHrany")) {
        hrany::UlozUpravuHrany(*dlg);
    } else if (dlg->Tag == QLatin1String("NovaHrana")) {
        hrany::UlozNovouHranu(*dlg);
    }
}
