#include "orders/desky.h"

#include "orders/data_model.h"
#include "orders/editor_okno.h"
#include "orders/fraPlMat.h"
#include "orders/frmNovy.h"
#include "orders/identita.h"
#include "orders/nahled.h"
#include "orders/polozky.h"
#include "orders/vstup.h"
#include "platform/list_grid.h"
#include "platform/msgbox.h"
#include "store/chyby_databaze.h"
#include "store/database_store.h"
#include "store/meze.h"
#include "store/numeric_box.h"
#include "store/settings.h"
#include "store/units.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace desky {

namespace {

db::Database &hlavni() { return store::HlavniDatabaze; }

void naplnSeznamy(fraPlMat &p, const QString &zakazka) {
    identita::naplnSeznam(p.cmbMaterial, identita::formaty(zakazka));
    const auto hrany = identita::hrany(zakazka);
    for (QComboBox *cb : p.cmbH) {
        // Filling by program is no edit: the preview and Save stay as they are.
        const QSignalBlocker ticho(cb);
        identita::naplnSeznam(cb, hrany);
        cb->setCurrentIndex(-1);
        cb->setEditText(QString());
    }
}

void ukaz(frmNovy &dlg, const QString &caption) { dlg.ukazPanel(dlg.panelPlMat(), 50, 0, 200, 400, caption); }

// The first name "deska n" that no row of the assembly carries.
QString volnyNazev(const QString &zakazka, const QString &sestava) {
    for (int n = 1;; ++n) {
        const QString kandidat = QStringLiteral("deska ") + QString::number(n);
        if (!polozky::nazevObsazen(zakazka, sestava, kandidat)) return kandidat;
    }
}

struct Deska {
    double x = 0, y = 0, pocet = 0;
};

// A save that cannot go on for a reason of the input, not of the database ("Špatné zadání").
struct SpatneZadani {};

// Sizes and count as the panel holds them; nullopt (after the message) when a box holds
// text that is no number or a length the cut plan cannot take.
std::optional<Deska> prectiDesku(const fraPlMat &p) {
    Deska d;
    if (NumericBox::delkaMimoPlan(p.txtX, QStringLiteral("Délka")) ||
        NumericBox::delkaMimoPlan(p.txtY, QStringLiteral("Šířka")))
        return std::nullopt;
    try {
        d.x = NumericBox::delkaMm(p.txtX);
        d.y = NumericBox::delkaMm(p.txtY);
        const QString pocet = NumericBox::cislo(p.txtPocetMaterial);
        if (!pocet.isEmpty()) {
            const auto n = jednotky::CisloZTextu(pocet);
            if (!n) throw jednotky::ChybaPrevodu(pocet);
            d.pocet = *n;
        }
        // A count beyond the bounds as text that is no number; a length of 0 or below and a
        // count of 0 stay the silent stop of the save.
        if (d.pocet != 0 && !meze::pocetVMezich(d.pocet)) throw jednotky::ChybaPrevodu(QString());
    } catch (const jednotky::ChybaPrevodu &) {
        msgbox::show(QStringLiteral("Špatné zadání"), msgbox::Icon::Critical);
        return std::nullopt;
    }
    return d;
}

// Settles the name; "" (after the message) when it clashes with another item.
QString nazevDesky(fraPlMat &p, const QString &zakazka, const QString &sestava, const QString *stary) {
    QString nazev = p.txtPM->currentText();
    if (nazev.isEmpty()) return volnyNazev(zakazka, sestava);
    const bool testovat = !stary || nazev != *stary;
    // A change of letter case alone renames the board itself; its own row is no clash.
    if (testovat && polozky::nazevObsazen(zakazka, sestava, nazev, stary ? *stary : QString())) {
        msgbox::show(QStringLiteral("Název desky již v sestavě existuje"), msgbox::Icon::Critical);
        vstup::vratDoPole(p.txtPM);
        p.cmdUPM->setEnabled(false);
        return {};
    }
    return nazev;
}

orders::model::Polozka polozkaDesky(const fraPlMat &p, const QString &nazev, const Deska &d) {
    orders::model::Polozka v;
    v.oznaceni = nazev;
    v.idFormat = identita::idVyberu(p.cmbMaterial);
    v.idhx1 = identita::idVyberu(p.cmbH[0]);
    v.idhx2 = identita::idVyberu(p.cmbH[1]);
    v.idhy1 = identita::idVyberu(p.cmbH[2]);
    v.idhy2 = identita::idVyberu(p.cmbH[3]);
    v.x = d.x;
    v.y = d.y;
    v.pocet = d.pocet;
    v.ov = p.chOV->isChecked();
    // A board without one of the order's formats would read as an accessory.
    if (!v.deska()) throw SpatneZadani{};
    return v;
}

// The format and edge lists of the edit panel, each showing the board's own material.
void vyplnSeznamyDesky(fraPlMat &p, const QString &zakazka, const QString &sestava, const QString &nazev,
                       const QString &idFormatu, const QString &format) {
    naplnSeznamy(p, zakazka);
    // The board's own format by its ID; two formats may read alike.
    if (!identita::vyberId(p.cmbMaterial, idFormatu.toLongLong()))
        p.cmbMaterial->setCurrentIndex(p.cmbMaterial->findText(format));
    db::Recordset rs = hlavni().query(
        QStringLiteral(
            "SELECT IDHX1, IDHX2, IDHY1, IDHY2 FROM Zakazky WHERE Zakazka = ? COLLATE CZ AND Sestava = ? COLLATE CZ AND Oznaceni = ? COLLATE CZ "
            "ORDER BY rowid LIMIT 1"),
        {zakazka, sestava, nazev});
    if (!rs.eof()) {
        const char *pole[4] = {"IDHX1", "IDHX2", "IDHY1", "IDHY2"};
        for (int i = 0; i < 4; ++i) {
            const qint64 id = rs.integer(QString::fromLatin1(pole[i]));
            if (id == 0 || identita::vyberId(p.cmbH[i], id)) continue;
            // A reference to a material that is not an edge still shows its edge text.
            db::Recordset m = hlavni().query(
                QStringLiteral(
                    "SELECT Material, CenaBezDPH, PresahHrany FROM ZakazkyMaterialy WHERE Zakazka = ? COLLATE CZ AND ID = ?"),
                {zakazka, id});
            if (!m.eof())
                p.cmbH[i]->setEditText(identita::textHrany(m.text(QStringLiteral("Material")),
                                                           m.number(QStringLiteral("CenaBezDPH")),
                                                           m.number(QStringLiteral("PresahHrany"))));
        }
    }
}

}  // namespace

void OtevriNovouDesku() {
    editor::stranka(1);
    frmNovy dlg(editor::okno());
    fraPlMat &p = *dlg.panelPlMat();
    // Without the order's formats no board could be saved: the panel does not open.
    if (!store::proved([&p] { naplnSeznamy(p, editor::zakazka()); }, store::Operace::Cteni)) return;
    p.cmbMaterial->setCurrentIndex(p.cmbMaterial->count() > 0 ? 0 : -1);
    ukaz(dlg, QStringLiteral(" Přidání nového plošného materiálu"));
    p.txtPocetMaterial->setText(jednotky::TextPoctu(1));
    dlg.Tag = QStringLiteral("NovyPM");
    dlg.nastavVychoziTlacitko(p.cmdUPM);
    dlg.zobrazModalne();
}

void OtevriUpravuDesky() {
    editor::stranka(1);
    if (editor::bunka(editor::Mrizka::Desky, 0).isEmpty()) return;
    const QString idFormatu = editor::bunka(editor::Mrizka::Desky, 0);
    const QString nazev = editor::bunka(editor::Mrizka::Desky, 1);
    const QString delka = editor::bunka(editor::Mrizka::Desky, 2);
    const QString sirka = editor::bunka(editor::Mrizka::Desky, 3);
    const platform::ListGrid *gpm = editor::mrizka(editor::Mrizka::Desky);
    const bool vzor = gpm && gpm->isYesText(editor::bunka(editor::Mrizka::Desky, 4));
    const QString pocet = editor::bunka(editor::Mrizka::Desky, 5);
    const QString format = editor::bunka(editor::Mrizka::Desky, 6);
    const QString zakazka = editor::zakazka();
    const QString sestava = editor::sestava();

    frmNovy dlg(editor::okno());
    fraPlMat &p = *dlg.panelPlMat();
    dlg.Tag = QStringLiteral("Najeti");
    p.txtPM->setEditText(nazev);
    p.txtX->setText(delka);
    p.txtY->setText(sirka);
    p.chOV->setChecked(vzor);
    p.txtPocetMaterial->setText(pocet);
    if (!store::proved([&] { vyplnSeznamyDesky(p, zakazka, sestava, nazev, idFormatu, format); },
                       store::Operace::Cteni))
        return;
    ukaz(dlg, QStringLiteral(" Upravení plošného materiálu"));
    nastaveni::ZapisNastaveni(QStringLiteral("Editor"), QStringLiteral("PM"), nazev);
    dlg.Tag = QStringLiteral("UpraveniPM");
    dlg.nastavVychoziTlacitko(p.cmdUPM);
    NahledDesky(p);
    dlg.zobrazModalne();
}

void UlozNovouDesku(frmNovy &dlg) {
    fraPlMat &p = *dlg.panelPlMat();
    const auto d = prectiDesku(p);
    if (!d || !(d->x > 0) || !(d->y > 0) || d->pocet == 0) return;
    const QString zakazka = editor::zakazka();
    const QString sestava = editor::sestava();
    try {
        const QString nazev = nazevDesky(p, zakazka, sestava, nullptr);
        if (nazev.isEmpty()) return;
        orders::model::NovaPolozka(zakazka, sestava, polozkaDesky(p, nazev, *d));
    } catch (const SpatneZadani &) {
        msgbox::show(QStringLiteral("Špatné zadání"), msgbox::Icon::Critical);
        return;
    } catch (const db::Error &e) {
        // The panel keeps what was typed; nothing has been written.
        store::HlaseniChybyDatabaze(e);
        return;
    }
    editor::obnov(editor::Mrizka::Desky, QStringLiteral("Novy zaznam"));
    p.txtX->clear();
    p.txtY->clear();
    p.txtPM->setEditText(QString());
    p.txtPocetMaterial->setText(QStringLiteral("1"));
    p.txtX->setFocus();
    for (QComboBox *cb : p.cmbH) {
        cb->setCurrentIndex(-1);
        cb->setEditText(QString());
    }
    p.cmdUPM->setEnabled(false);
    p.pctZB->hide();
}

void UlozUpravuDesky(frmNovy &dlg) {
    fraPlMat &p = *dlg.panelPlMat();
    const auto d = prectiDesku(p);
    if (!d || !(d->x > 0) || !(d->y > 0) || d->pocet == 0) return;
    const QString zakazka = editor::zakazka();
    const QString sestava = editor::sestava();
    try {
        const QString aktualni = editor::bunka(editor::Mrizka::Desky, 1);
        const QString nazev = nazevDesky(p, zakazka, sestava, &aktualni);
        if (nazev.isEmpty()) return;
        const QString ulozeny = nastaveni::CteniNastaveni(QStringLiteral("Editor"), QStringLiteral("PM"));
        const qint64 radek = polozky::radekPolozky(zakazka, sestava, ulozeny);
        if (radek < 0) throw SpatneZadani{};
        orders::model::UpravPolozku(radek, polozkaDesky(p, nazev, *d), hlavni());
    } catch (const SpatneZadani &) {
        msgbox::show(QStringLiteral("Špatné zadání"), msgbox::Icon::Critical);
        return;
    } catch (const db::Error &e) {
        store::HlaseniChybyDatabaze(e);
        return;
    }
    editor::obnov(editor::Mrizka::Desky, QStringLiteral("Upravení záznamu"));
    dlg.zavri();
}

void SmazDesku() {
    editor::stranka(1);
    if (editor::bunka(editor::Mrizka::Desky, 0).isEmpty()) return;
    const QString nazev = editor::bunka(editor::Mrizka::Desky, 1);
    const QString delka = editor::bunka(editor::Mrizka::Desky, 2);
    const QString sirka = editor::bunka(editor::Mrizka::Desky, 3);
    if (msgbox::show(QStringLiteral("Chcete odstranit tuto desku - ") + nazev + QStringLiteral(" (") + delka +
                         QStringLiteral(" x ") + sirka + QStringLiteral(")") + QStringLiteral(" - ?"),
                     msgbox::Icon::Question, msgbox::Buttons::YesNo,
                     QStringLiteral("Odstranění desky")) != msgbox::Answer::Yes)
        return;
    // A failure leaves the board and the grid as they were.
    if (!store::proved([&] { orders::model::SmazPolozku(editor::zakazka(), editor::sestava(), nazev); })) return;
    editor::obnov(editor::Mrizka::Desky, QStringLiteral("Odstraneni zaznamu"));
}

void NahledDesky(fraPlMat &p) {
    NahledBox &box = *p.pctZB;
    if (p.txtX->text().isEmpty() || p.txtY->text().isEmpty()) {
        p.cmdUPM->setEnabled(false);
        box.hide();
        return;
    }
    const QString pocet = p.txtPocetMaterial->text();
    p.cmdUPM->setEnabled(!p.cmbMaterial->currentText().isEmpty() && !pocet.isEmpty() &&
                         nastaveni::uvodniCislo(pocet) != 0);
    const auto x = jednotky::CisloZTextu(jednotky::CisloZPole(p.txtX));
    const auto y = jednotky::CisloZTextu(jednotky::CisloZPole(p.txtY));
    if ((x && *x == 0) || (y && *y == 0)) {
        box.hide();
        p.cmdUPM->setEnabled(false);
        return;
    }
    // A pasted text that is no number ("nan", "1e309") has no drawing; Save says what is wrong.
    if (!x || !y) {
        box.hide();
        return;
    }
    box.show();
    const QString textX = jednotky::TextCisla(*x);
    const QString textY = jednotky::TextCisla(*y);
    const auto g = nahled::geometrieDesky(4470, 3990, *x, *y, box.velikostPopisku(textX), box.velikostPopisku(textY));
    box.ukaz(g, textX, textY);
    box.nastavVzor(p.chOV->isChecked());
    QVector<identita::Material> hrany;
    bool nacteno = false;
    for (int i = 0; i < 4; ++i) {
        if (p.cmbH[i]->currentText().isEmpty()) {
            box.nastavPruh(i, false);
            continue;
        }
        if (!nacteno) {
            try {
                hrany = identita::hrany(editor::zakazka());
            } catch (const db::Error &) {
                // The drawing follows every change of a box: it goes without its colours
                // rather than with a message at each key. The save reports a failure.
            }
            nacteno = true;
        }
        const qint64 id = identita::idVyberu(p.cmbH[i]);
        // A text that names no edge leaves the strip as it was.
        for (const auto &h : hrany)
            if (id != 0 && h.id == id) box.nastavPruh(i, true, nastaveni::naQColor(h.barva));
    }
}

void PrepocitejCeny() { editor::prepocitejCeny(); }

}  // namespace desky
