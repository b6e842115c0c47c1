/*
 * Builds the order panel: a name line, a note box without wrapping, and Back and Save. Save is on
 * whenever the name is non-empty, and that is re-checked on each edit of either box. Saving calls
 * one of two static routines chosen by the dialog's Tag, and only if that routine has been set.
 */
#include "orders/fraZakazka.h"

#include "orders/vstup.h"
#include "platform/ridici_znaky.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

fraZakazka::fraZakazka(frmNovy *dlg) : NovyPanel(dlg, QStringLiteral("fraZakázka"), 4740, 4455) {
    popisek(QStringLiteral("Název zakázky:"), 120, 60);
    txtZakazka = umisti(new QLineEdit, QStringLiteral("txtZakazka"), 120, 300, 4455, 315);
    popisek(QStringLiteral("Poznámka:"), 120, 720);
    txtPoznamka = umisti(new QPlainTextEdit, QStringLiteral("txtPoznamka"), 120, 960, 4455, 2520);
    // Long note lines stay unwrapped, so both scroll bars are always shown.
    txtPoznamka->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Tab moves on as in any other box; Enter starts a new line.
    txtPoznamka->setTabChangesFocus(true);
    txtPoznamka->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtPoznamka->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    cmdZakazkaZpet = umisti(new QPushButton(QStringLiteral("Zpět")), QStringLiteral("cmdZakazkaZpet"), 1920,
                            3840, 1215, 375);
    cmdZakazkaZpet->setToolTip(QStringLiteral("Návrat zpět (bez uložení)"));
    cmdZakazkaPouzit = umisti(new QPushButton(QStringLiteral("Uložit")), QStringLiteral("cmdZakazkaPouzit"),
                              3360, 3840, 1215, 375);
    cmdZakazkaPouzit->setEnabled(false);

    ridici_znaky::hlidej(txtZakazka);
    ridici_znaky::hlidej(txtPoznamka);
    vstup::oznacitPriVstupu(txtZakazka);
    vstup::oznacitPriVstupu(txtPoznamka);
    // Save is re-checked before vstup::zkrat keeps the name to 30 characters.
    connect(txtZakazka, &QLineEdit::textChanged, this, [this] {
        pravidloUlozeni();
        vstup::zkrat(txtZakazka, 30);
    });
    connect(txtPoznamka, &QPlainTextEdit::textChanged, this, &fraZakazka::pravidloUlozeni);
    connect(cmdZakazkaZpet, &QPushButton::clicked, this, [this] {
        if (dialog()) dialog()->zavri();
    });
    connect(cmdZakazkaPouzit, &QPushButton::clicked, this, &fraZakazka::uloz);
}

// Unlike the other panels, there is no "Najeti" check here, and the note never affects Save.
void fraZakazka::pravidloUlozeni() { cmdZakazkaPouzit->setEnabled(!txtZakazka->text().isEmpty()); }

// For any other Tag, or when the matching routine is not set, nothing is saved.
void fraZakazka::uloz() {
    frmNovy *dlg = dialog();
    if (!dlg) return;
    if (dlg->Tag == QLatin1String("UpraveniZakazky")) {
        if (UlozUpravuZakazky) UlozUpravuZakazky(*dlg);
    } else if (dlg->Tag == QLatin1String("NovaZakazka")) {
        if (UlozNovouZakazku) UlozNovouZakazku(*dlg);
    }
}
