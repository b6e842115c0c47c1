/*
 * Builds the accessory panel: a price-list name box with its button, quantity, unit, price without
 * VAT, and Back and Save. Save starts disabled; every edit of name, quantity, price or unit
 * re-runs pravidloUlozeni, which decides whether it may be pressed. Choosing a name from the list
 * calls prislusenstvi::PolozkaZCeniku with the panel, and CenikCombo::vybrano writes the price and
 * unit it carries. Save stores through prislusenstvi and then recomputes prices.
 */
#include "orders/fraPris.h"

#include "orders/cenik_combo.h"
#include "orders/prislusenstvi.h"
#include "orders/vstup.h"
#include "platform/ridici_znaky.h"
#include "store/numeric_box.h"
#include "store/units.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

fraPris::fraPris(frmNovy *dlg) : NovyPanel(dlg, QStringLiteral("fraPřís"), 4095, 2280) {
    popisek(QStringLiteral("Název:"), 120, 60);
    txtNPrislusenstvi =
        umisti(new CenikCombo(QStringLiteral("EP")), QStringLiteral("txtNPrislusenstvi"), 120, 300, 3435, 315);
    cmdCenikPrislusenstvi =
        umisti(new CenikTlacitko(txtNPrislusenstvi), QStringLiteral("cmdCenikPrislusenstvi"), 3600, 300, 375, 315);
    popisek(QStringLiteral("Množství:"), 120, 720);
    txtPocetPrislusenstvi =
        umisti(new QLineEdit(QStringLiteral("1")), QStringLiteral("txtPocetPrislusenstvi"), 120, 960, 1095, 315);
    popisek(QStringLiteral("Jednotka:"), 1320, 720);
    txtJednotka = umisti(new UpravitelnySeznam, QStringLiteral("txtJednotka"), 1320, 960, 1095, 315);
    txtJednotka->addItems({QStringLiteral("balení"), QStringLiteral("bm"), QStringLiteral("hod."), QStringLiteral("ks"),
                           QStringLiteral("m2"), QStringLiteral("pár(y)")});
    // No entry is selected, but the edit text is set, so the unit starts as "ks" without picking
    // that item.
    txtJednotka->setCurrentIndex(-1);
    txtJednotka->setEditText(QStringLiteral("ks"));
    popisek(QStringLiteral("Cena bez DPH:"), 2520, 720);
    txtCena = umisti(new QLineEdit, QStringLiteral("txtCena"), 2520, 960, 1455, 315);
    cmdKP = umisti(new QPushButton(QStringLiteral("Zpět")), QStringLiteral("cmdKP"), 1320, 1680, 1215, 375);
    cmdKP->setToolTip(QStringLiteral("Návrat zpět "));
    cmdUP = umisti(new QPushButton(QStringLiteral("Uložit")), QStringLiteral("cmdUP"), 2760, 1680, 1215, 375);
    cmdUP->setToolTip(QStringLiteral("Uložení údajů"));
    // The constructor never calls pravidloUlozeni, so Save stays off until one of the connected
    // fields changes.
    cmdUP->setEnabled(false);
    for (QLineEdit *b : {txtPocetPrislusenstvi, txtCena}) b->setAlignment(Qt::AlignCenter);

    ridici_znaky::hlidej(txtNPrislusenstvi);
    ridici_znaky::hlidej(txtJednotka);
    vstup::oznacitPriVstupu(txtNPrislusenstvi);
    // The quantity is a bare number, so stripping on focus leaves it as it is.
    NumericBox::pripoj(txtPocetPrislusenstvi, NumericBox::Kind::Cislo, 3);
    NumericBox::pripoj(txtCena, NumericBox::Kind::Cislo, 2);
    connect(txtNPrislusenstvi, &QComboBox::editTextChanged, this, &fraPris::pravidloUlozeni);
    // Only a real pick from the list fills the price: leaving the box with a text that equals
    // an entry keeps the accessory's own price.
    connect(txtNPrislusenstvi, &UpravitelnySeznam::vyberZeSeznamu, this,
            [this] { prislusenstvi::PolozkaZCeniku(*this, txtNPrislusenstvi->currentText()); });
    // Setting the price and the unit text emits textChanged and editTextChanged, so Save is
    // re-evaluated after a pick.
    connect(txtNPrislusenstvi, &CenikCombo::vybrano, this, [this](const VyberCeniku &p) {
        txtCena->setText(p.cena);
        txtJednotka->setEditText(p.jednotka);
    });
    connect(txtPocetPrislusenstvi, &QLineEdit::textChanged, this, &fraPris::pravidloUlozeni);
    connect(txtCena, &QLineEdit::textChanged, this, &fraPris::pravidloUlozeni);
    connect(txtJednotka, &QComboBox::editTextChanged, this, &fraPris::pravidloUlozeni);
    connect(txtJednotka, &UpravitelnySeznam::vyberZeSeznamu, this, &fraPris::pravidloUlozeni);
    connect(cmdKP, &QPushButton::clicked, this, [this] {
        if (dialog()) dialog()->zavri();
    });
    connect(cmdUP, &QPushButton::clicked, this, &fraPris::uloz);
}

// Save needs four things: the dialog is not in "Najeti" mode (a missing dialog counts as allowed),
// all four texts are non-empty, and both price and quantity parse to numbers above zero. For
// example, quantity "3" with price "0" gives c = 0, so Save stays off.
void fraPris::pravidloUlozeni() {
    const frmNovy *dlg = dialog();
    bool ok = !(dlg && dlg->Tag == QLatin1String("Najeti"));
    const QString nazev = txtNPrislusenstvi->currentText();
    const QString pocet = txtPocetPrislusenstvi->text();
    const QString cena = txtCena->text();
    const QString jednotka = txtJednotka->currentText();
    ok = ok && !nazev.isEmpty() && !pocet.isEmpty() && !cena.isEmpty() && !jednotka.isEmpty();
    if (ok) {
        // A text that is no number (pasted) keeps Save off.
        const auto c = jednotky::CisloZTextu(cena);
        const auto p = jednotky::CisloZTextu(pocet);
        ok = c && p && *c > 0 && *p > 0;
    }
    cmdUP->setEnabled(ok);
}

// Unlike the other panels, this one saves without checking the dialog's Tag.
void fraPris::uloz() {
    frmNovy *dlg = dialog();
    if (!dlg) return;
    prislusenstvi::UlozPrislusenstvi(*dlg);
    prislusenstvi::PrepocitejCeny();
}
