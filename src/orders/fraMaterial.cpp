/*
 * Builds the sheet-format panel of the edit dialog: size, name, price and "do not rotate" fields,
 * a preview box, and Back and Save buttons. Leaving a size or price field, leaving the name,
 * clicking the checkbox, or clicking the preview redraws the preview through
 * formaty::NahledFormatu. That call also decides whether Save is enabled. Save runs the new or
 * edit routine in formaty according to the dialog's Tag and then recomputes the order prices.
 */
#include "orders/fraMaterial.h"

#include "orders/cenik_combo.h"
#include "orders/formaty.h"
#include "orders/nahled.h"
#include "orders/vstup.h"
#include "platform/ridici_znaky.h"
#include "store/numeric_box.h"
#include "store/units.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

fraMaterial::fraMaterial(frmNovy *dlg) : NovyPanel(dlg, QStringLiteral("fraMaterial"), 7575, 5055) {
    popisek(QStringLiteral("Délka"), 120, 120);
    txtFX = umisti(new QLineEdit, QStringLiteral("txtFX"), 120, 360, 1215, 315);
    popisek(QStringLiteral("Šířka"), 1440, 120);
    txtFY = umisti(new QLineEdit, QStringLiteral("txtFY"), 1440, 360, 1215, 315);
    popisek(QStringLiteral("Název materiálu:"), 2760, 120);
    txtFormat = umisti(new CenikCombo(QStringLiteral("VF")), QStringLiteral("txtFormat"), 2760, 360, 3495, 315);
    cmdCenikFormat = umisti(new CenikTlacitko(txtFormat), QStringLiteral("cmdCenikFormat"), 6300, 360, 375, 315);
    popisek(QStringLiteral("Cena bez DPH:"), 2760, 780);
    txtFCena = umisti(new QLineEdit, QStringLiteral("txtFCena"), 2760, 1020, 2055, 315);
    chOVFormat = umisti(new QCheckBox(QStringLiteral("Vzor ( neotáčet )")), QStringLiteral("chOVFormat"), 5040, 1020,
                        2415, 315);
    auto *ramec = umisti(new QGroupBox(QStringLiteral("Náhled ")), QString(), 120, 1440, 5655, 3375);
    pctDF = new NahledBox(QStringLiteral("pctDF"), QStringLiteral("shpDF"), QStringLiteral("lblFX"),
                          QStringLiteral("lblFY"), QStringLiteral("imgDF"), false);
    umisti(pctDF, QStringLiteral("pctDF"), 240, 1680, 5415, 2895);
    pctDF->raise();
    // The preview is raised and the group frame lowered, so the frame never covers the preview it
    // surrounds.
    ramec->lower();
    cmdFormatStorno =
        umisti(new QPushButton(QStringLiteral("Zpět")), QStringLiteral("cmdFormatStorno"), 5940, 4080, 1455, 375);
    cmdFormatStorno->setToolTip(QStringLiteral("Návrat zpět "));
    cmdFormatUlozit =
        umisti(new QPushButton(QStringLiteral("Uložit")), QStringLiteral("cmdFormatUlozit"), 5940, 4560, 1455, 375);
    cmdFormatUlozit->setToolTip(QStringLiteral("Uložení údajů"));
    cmdFormatUlozit->setEnabled(false);
    // The preview stays hidden until NahledFormatu first shows it.
    pctDF->hide();
    ridici_znaky::hlidej(txtFormat);
    for (QLineEdit *b : {txtFX, txtFY, txtFCena}) b->setAlignment(Qt::AlignCenter);

    for (auto [box, druh] : {std::pair{txtFX, NumericBox::Kind::Delka}, std::pair{txtFY, NumericBox::Kind::Delka},
                             std::pair{txtFCena, NumericBox::Kind::CenaZaPlochu}}) {
        // Redraws come only from each box's opusteno signal, so Save's state changes then and not
        // on each keystroke.
        connect(NumericBox::pripoj(box, druh), &NumericBox::opusteno, this, [this] { formaty::NahledFormatu(*this); });
    }
    vstup::oznacitPriVstupu(txtFormat);
    vstup::priOpusteni(txtFormat, [this] { formaty::NahledFormatu(*this); });
    connect(txtFormat, &CenikCombo::vybrano, this,
            [this](const VyberCeniku &p) { txtFCena->setText(jednotky::FormatujCenuZaPlochu(p.cena)); });
    connect(chOVFormat, &QCheckBox::clicked, this, [this] { formaty::NahledFormatu(*this); });
    // A click on the box turns the checkbox on and a click on the pattern mark turns it off.
    // click() emits clicked, so the preview redraws as well.
    connect(pctDF, &NahledBox::klikBox, this, [this] {
        if (!chOVFormat->isChecked()) chOVFormat->click();
    });
    connect(pctDF, &NahledBox::klikVzor, this, [this] {
        if (chOVFormat->isChecked()) chOVFormat->click();
    });
    connect(cmdFormatStorno, &QPushButton::clicked, this, [this] {
        if (dialog()) dialog()->zavri();
    });
    connect(cmdFormatUlozit, &QPushButton::clicked, this, &fraMaterial::uloz);
}

void fraMaterial::uloz() {
    frmNovy *dlg = dialog();
    if (!dlg) return;
    if (dlg->Tag == QLatin1String("UpraveniFormatu")) {
        formaty::UlozUpravuFormatu(*dlg);
    } else if (dlg->Tag == QLatin1String("NovyFormat")) {
        formaty::UlozNovyFormat(*dlg);
    }
    // Prices are recomputed after every press of Save, even when the routine returned early or the
    // Tag matched neither case.
    formaty::PrepocitejCeny();
}
