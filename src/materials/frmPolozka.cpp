/*
 * A dialog that adds a new price-list item (NovaPolozka) or edits the selected one
 * (UpraveniPolozky, which sets Tag to "UPoložky"). All controls sit in the frame fraNCenik, which
 * stays hidden until ukaz places it and fixes the dialog size. pravidloUlozeni runs on every edit
 * and enables Save only when code, name and price are filled and the code and price begin with
 * nonzero numbers. UlozeniPolozky then checks lengths, ranges and uniqueness, writes through
 * cenik::, refills the owning frmCenik list and selects the saved name. Picture ids are kept as
 * text in the hidden labels lblO1 and lblO2 and are set through the gallery, which a click on a
 * slot opens.
 */
#include "materials/frmPolozka.h"

#include "materials/cenik_data.h"
#include "materials/frmCenik.h"
#include "materials/frmGalerie.h"
#include "orders/vstup.h"
#include "platform/db.h"
#include "platform/enter_tlacitko.h"
#include "platform/modalni.h"
#include "platform/msgbox.h"
#include "platform/ridici_znaky.h"
#include "platform/twips.h"
#include "store/chyby_databaze.h"
#include "store/obrazky_ceniku.h"
#include "store/units.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>

namespace {

// Size of the frame, in twips, which also sets the dialog size in ukaz.
constexpr int kRamSirka = 8130;
constexpr int kRamVyska = 3495;
// A picture slot's size in twips, used for the slot widget and for fitting the picture in
// umisteniVSlotu.
constexpr double kSlotSirka = 2055;
constexpr double kSlotVyska = 1695;

// The Tag that marks edit mode; any other Tag means adding.
const QString kUpravaTag = QStringLiteral("UPoložky");
// Group codes in radio-button order: 0 is plošný materiál, 1 is hrana, 2 is příslušenství. skupina
// and UpraveniPolozky both map through this order.
const char *const kSkupiny[] = {"PM", "H", "P"};

void umisti(QWidget *w, double l, double t, double sirka, double vyska = 0) {
    // A height of 0 or less takes the widget's size hint.
    w->setGeometry(twips::toPixels(l), twips::toPixels(t), twips::toPixels(sirka),
                   vyska > 0 ? twips::toPixels(vyska) : w->sizeHint().height());
}

QChar oddelovac() {
    // Falls back to '.' when the locale gives no separator.
    const QString d = QLocale().decimalPoint();
    return d.isEmpty() ? QLatin1Char('.') : d.at(0);
}

// The number a text begins with (0 when it begins with none); the locale's decimal
// separator counts when `desetinne`.
double uvodniHodnota(const QString &text, bool desetinne) {
    QString cislo;
    bool carka = false;
    for (const QChar c : text) {
        if (c.isDigit()) {
            cislo += c;
        } else if (desetinne && !carka && c == oddelovac()) {
            cislo += QLatin1Char('.');
            carka = true;
        } else {
            break;
        }
    }
    bool ok = false;
    const double v = cislo.toDouble(&ok);
    return ok ? v : 0;
}

// Typed characters the box takes; control keys pass.
class FiltrZnaku : public QObject {
public:
    FiltrZnaku(QObject *rodic, bool desetinne) : QObject(rodic), desetinne_(desetinne) {}

protected:
    bool eventFilter(QObject *o, QEvent *e) override {
        // Returning false lets the event go on to the box.
        if (e->type() != QEvent::KeyPress) return false;
        const auto *k = static_cast<QKeyEvent *>(e);
        const QString t = k->text();
        // Keys without printable text, and keys held with Ctrl or Alt, pass, so editing keys,
        // navigation and clipboard shortcuts keep working.
        if (t.isEmpty() || !t.at(0).isPrint() || (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return false;
        const QChar c = t.at(0);
        if (c >= u'0' && c <= u'9') return false;
        // In the code box every printable character other than a digit is dropped.
        if (!desetinne_) return true;
        if (c == oddelovac()) return false;
        // The other decimal symbol goes in as the separator, never dropped from between digits.
        auto *box = qobject_cast<QLineEdit *>(o);
        // When jednotky::SjednotOddelovac maps the typed character to this locale's separator, the
        // separator is inserted in its place; any other character is dropped.
        if (box && jednotky::SjednotOddelovac(c.unicode()) == oddelovac().unicode()) box->insert(oddelovac());
        return true;
    }

private:
    bool desetinne_;
};

// A picture slot: the area with its image, a click opens the gallery.
QWidget *slot(QWidget *ram, const QString &jmeno, const QString &obrazek, QLabel *&image) {
    // The picture label lets mouse events through, so a click lands on the slot widget, which the
    // dialog's event filter watches to open the gallery.
    auto *p = new QWidget(ram);
    p->setObjectName(jmeno);
    umisti(p, 120, 240, kSlotSirka, kSlotVyska);
    p->setCursor(Qt::WhatsThisCursor);
    p->setToolTip(QStringLiteral("kliknutím zobrazíte databázi obrázků"));
    image = new QLabel(p);
    image->setObjectName(obrazek);
    image->setScaledContents(true);
    image->setToolTip(p->toolTip());
    image->setAttribute(Qt::WA_TransparentForMouseEvents);
    image->hide();
    return p;
}

}  // namespace

frmPolozka::frmPolozka(frmCenik *cenik) : QDialog(cenik), cenik_(cenik) {
    setObjectName(QStringLiteral("frmPolozka"));
    // Fixed dialog border without a control box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    fraNCenik = new QFrame(this);
    fraNCenik->setObjectName(QStringLiteral("fraNCeník"));
    fraNCenik->resize(twips::toPixels(kRamSirka), twips::toPixels(kRamVyska));
    // Hidden until ukaz moves it into place and shows it.
    fraNCenik->hide();

    auto popisek = [this](const QString &text, double l) {
        auto *p = new QLabel(text, fraNCenik);
        p->move(twips::toPixels(l), twips::toPixels(30));
        p->adjustSize();
    };
    popisek(QStringLiteral("Kód:"), 120);
    popisek(QStringLiteral("Název:"), 1550);
    popisek(QStringLiteral("Cena:"), 5340);
    popisek(QStringLiteral("Jednotka:"), 6600);
    txtKod = new QLineEdit(fraNCenik);
    txtKod->setObjectName(QStringLiteral("txtKod"));
    txtKod->setAlignment(Qt::AlignCenter);
    umisti(txtKod, 120, 240, 1270, 315);
    txtMaterial = new QLineEdit(fraNCenik);
    txtMaterial->setObjectName(QStringLiteral("txtMaterial"));
    umisti(txtMaterial, 1550, 240, 3750, 315);
    txtCenaCenik = new QLineEdit(fraNCenik);
    txtCenaCenik->setObjectName(QStringLiteral("txtCenaCenik"));
    txtCenaCenik->setAlignment(Qt::AlignCenter);
    umisti(txtCenaCenik, 5340, 240, 1095, 315);
    cmbJednotka = new UpravitelnySeznam(fraNCenik);
    cmbJednotka->setObjectName(QStringLiteral("cmbJednotka"));
    cmbJednotka->addItems({QStringLiteral("ks"), QStringLiteral("pár"), QStringLiteral("balení"), QStringLiteral("m2"),
                           QStringLiteral("bm")});
    // A new item starts with no unit until one is typed or picked.
    cmbJednotka->setCurrentIndex(-1);
    cmbJednotka->setEditText(QString());
    umisti(cmbJednotka, 6600, 240, 1335, 315);

    auto *zarazeni = new QGroupBox(QStringLiteral("Zařazení:"), fraNCenik);
    umisti(zarazeni, 120, 690, 2475, 2025);
    const char *nazvy[] = {"plošný materiál", "hrana", "příslušenství"};
    for (int i = 0; i < 3; ++i) {
        optCZ[i] = new QRadioButton(QString::fromUtf8(nazvy[i]), zarazeni);
        optCZ[i]->setObjectName(QStringLiteral("optCZ(%1)").arg(i));
        umisti(optCZ[i], 240, 360 + i * 480, 2100, 300);
    }
    // A new item starts in the first group.
    optCZ[0]->setChecked(true);

    auto *nahled = new QGroupBox(QStringLiteral("Náhled: "), fraNCenik);
    umisti(nahled, 2880, 690, 2295, 2025);
    Picture1 = slot(nahled, QStringLiteral("Picture1"), QStringLiteral("Image1"), Image1);
    auto *detail = new QGroupBox(QStringLiteral("Detail:"), fraNCenik);
    umisti(detail, 5400, 690, 2535, 2025);
    Picture3 = slot(detail, QStringLiteral("Picture3"), QStringLiteral("Image2"), Image2);
    // Hidden holders of the preview and detail picture ids, as text.
    lblO1 = new QLabel(fraNCenik);
    lblO1->setObjectName(QStringLiteral("lblO1"));
    lblO1->hide();
    lblO2 = new QLabel(fraNCenik);
    lblO2->setObjectName(QStringLiteral("lblO2"));
    lblO2->hide();

    cmdKonecC = new QPushButton(QStringLiteral("Storno"), fraNCenik);
    cmdKonecC->setObjectName(QStringLiteral("cmdKonecC"));
    cmdKonecC->setToolTip(QStringLiteral("návrat zpět bez uložení"));
    umisti(cmdKonecC, 5385, 2880, 1215, 375);
    cmdUlozitC = new QPushButton(QStringLiteral("Uložit"), fraNCenik);
    cmdUlozitC->setObjectName(QStringLiteral("cmdUložitC"));
    umisti(cmdUlozitC, 6660, 2880, 1215, 375);
    // Stays disabled until pravidloUlozeni finds the fields filled.
    cmdUlozitC->setEnabled(false);
    // Not auto-default, so Enter reaches klavesa instead of pressing a focused button.
    for (QPushButton *b : {cmdKonecC, cmdUlozitC}) b->setAutoDefault(false);

    ridici_znaky::hlidej(txtKod);
    ridici_znaky::hlidej(txtMaterial);
    ridici_znaky::hlidej(cmbJednotka);
    for (QLineEdit *b : {txtKod, txtMaterial, txtCenaCenik}) {
        vstup::oznacitPriVstupu(b);
        // Every change in these fields re-evaluates Save.
        connect(b, &QLineEdit::textChanged, this, &frmPolozka::pravidloUlozeni);
    }
    // The code box takes digits only, the price box digits and a separator; each filter is
    // parented to its box and deleted with it.
    txtKod->installEventFilter(new FiltrZnaku(txtKod, false));
    txtCenaCenik->installEventFilter(new FiltrZnaku(txtCenaCenik, true));
    connect(cmbJednotka, &QComboBox::editTextChanged, this, &frmPolozka::pravidloUlozeni);
    // Picking a unit from the list also re-evaluates Save.
    connect(cmbJednotka, &UpravitelnySeznam::vyberZeSeznamu, this, &frmPolozka::pravidloUlozeni);
    for (QRadioButton *o : optCZ) connect(o, &QRadioButton::clicked, this, &frmPolozka::pravidloUlozeni);
    // One filter on every frame child catches the slot clicks and the keys.
    for (QWidget *w : fraNCenik->findChildren<QWidget *>()) w->installEventFilter(this);
    connect(cmdUlozitC, &QPushButton::clicked, this, &frmPolozka::UlozeniPolozky);
    connect(cmdKonecC, &QPushButton::clicked, this, &QDialog::reject);
}

// Static so that the lambda in prekresliSlot needs no object.
QRectF frmPolozka::umisteniVSlotu(double w, double h) {
    return obrazky::umisteniVPlose(QSizeF(w, h), QSizeF(kSlotSirka, kSlotVyska), 1700, true);
}

void frmPolozka::nastavO1(const QString &id) {
    // An unchanged id neither rereads nor redraws. The labels start empty, so a first "0" is still
    // applied.
    if (lblO1->text() == id) return;
    lblO1->setText(id);
    pravidloUlozeni();
    prekresliSlot(lblO1, Image1);
}

void frmPolozka::nastavO2(const QString &id) {
    if (lblO2->text() == id) return;
    lblO2->setText(id);
    pravidloUlozeni();
    prekresliSlot(lblO2, Image2);
}

void frmPolozka::prekresliSlot(QLabel *id, QLabel *obrazek) {
    QByteArray bajty;
    try {
        // On a failed read the bytes stay empty and are still passed on for display.
        bajty = obrazky::BajtyObrazku(obrazky::Tabulka::Obrazky, id->text());
    } catch (const db::Error &e) {
        store::HlaseniChybyDatabaze(e, store::Operace::Cteni);
    }
    obrazky::ZobrazVeStitku(obrazek, bajty, [](QSizeF v) { return umisteniVSlotu(v.width(), v.height()); });
}

void frmPolozka::pravidloUlozeni() {
    // Code "0" or price "0,00" keeps Save disabled. Code "12" with price "3,5" enables it, and
    // UlozeniPolozky makes the final checks.
    const bool vyplneno = !txtKod->text().isEmpty() && !txtMaterial->text().isEmpty() && !txtCenaCenik->text().isEmpty();
    cmdUlozitC->setEnabled(vyplneno && uvodniHodnota(txtKod->text(), false) != 0 &&
                           uvodniHodnota(txtCenaCenik->text(), true) != 0);
}

QString frmPolozka::skupina() const {
    // The first checked button wins; with none checked the group is "PM".
    for (int i = 0; i < 3; ++i)
        if (optCZ[i]->isChecked()) return QString::fromLatin1(kSkupiny[i]);
    return QString::fromLatin1(kSkupiny[0]);
}

// After the message, focus goes back to the field through vstup::vratDoPole. Save is disabled only
// when asked, so an unchanged field cannot be saved again at once.
void frmPolozka::odmitni(const QString &text, const QString &titulek, QLineEdit *pole, bool zakazatUlozeni) {
    msgbox::show(text, msgbox::Icon::Critical, msgbox::Buttons::Ok, titulek);
    if (zakazatUlozeni) cmdUlozitC->setEnabled(false);
    vstup::vratDoPole(pole);
}

void frmPolozka::UlozeniPolozky() {
    const QString nazev = txtMaterial->text();
    // The length counts QString units; a refused name keeps Save enabled.
    if (nazev.size() > 100) {
        odmitni(QStringLiteral("nazev nového materiálu smí obsahovat maximálně 100 znaků!!!"),
                QStringLiteral("Příliš dlouhý nazev"), txtMaterial, false);
        return;
    }
    const std::optional<double> kod = jednotky::CisloZTextu(txtKod->text());
    // The code is rounded to a whole number before the range check, so it must land in 1..100000;
    // "0.4" rounds to 0 and is refused.
    const double kodCely = kod ? jednotky::ZaokrouhliNaSudou(*kod, 0) : 0;
    if (!kod || kodCely < 1 || kodCely > 100000) {
        odmitni(QStringLiteral("Do pole Kod zadejte číselnou nenulovou hodnotu v intervalu do 100 000"),
                QStringLiteral("Chyba zadání"), txtKod, true);
        return;
    }
    const std::optional<double> cena = jednotky::CisloZTextu(txtCenaCenik->text());
    // The price is rounded to two decimals and must land in (0, 10000]; 0.004 becomes 0.00 and is
    // refused, and the !(x > 0) form also refuses NaN.
    const double zaokrouhlena = cena ? jednotky::ZaokrouhliNaSudou(*cena, 2) : 0;
    if (!cena || !(zaokrouhlena > 0) || zaokrouhlena > 10000) {
        odmitni(QStringLiteral("Do pole CENA zadejte číselnou nenulovou hodnotu v intervalu do 10 000"),
                QStringLiteral("Chyba zadání"), txtCenaCenik, true);
        return;
    }
    const bool uprava = Tag == kUpravaTag;
    cenik::Polozka p;
    p.nazev = nazev;
    p.kod = qint64(kodCely);
    p.cena = zaokrouhlena;
    // Each picture id is the leading number of its hidden label; an empty label gives 0.
    p.obr1 = qint64(uvodniHodnota(lblO1->text(), false));
    p.obr2 = qint64(uvodniHodnota(lblO2->text(), false));
    p.jednotka = cmbJednotka->currentText();
    p.skupina = skupina();
    try {
        // In edit mode the item's own stored name and code do not count as taken. Editing an item
        // with code 15 and keeping 15 skips the code lookup.
        if ((!uprava || nazev != ulozenyNazev) && cenik::nazevObsazen(nazev)) {
            odmitni(QStringLiteral("Položka pod tímhle názvem již existuje, zadejte jiný nazev !!!"),
                    QStringLiteral("Špatné zadání názvu položky"), txtMaterial, true);
            return;
        }
        if ((!uprava || p.kod != ulozenyKod) && cenik::kodObsazen(p.kod)) {
            odmitni(QStringLiteral("Položka pod tímhle kódem již existuje, zadejte jiný Kod !!!"),
                    QStringLiteral("Špatné zadání kódu"), txtKod, true);
            return;
        }
        // An edit finds the item by its stored name, so the name itself can change.
        if (uprava)
            cenik::upravPolozku(ulozenyNazev, p);
        else
            cenik::pridejPolozku(p);
    } catch (const db::Error &e) {
        store::HlaseniChybyDatabaze(e);
        return;
    }
    if (cenik_) {
        // The refill selects the list's first entry, so the saved name is selected again
        // afterwards.
        cenik_->NaplneniCeniku();
        cenik_->vyberPolozku(nazev);
    }
    // Save stays off until the next change. Adding keeps the dialog open with its texts for
    // another item, with focus on the code; an edit closes it.
    cmdUlozitC->setEnabled(false);
    if (uprava) {
        accept();
    } else {
        txtKod->setFocus();
    }
}

void frmPolozka::otevriGalerii(const QString &slot) {
    // fraNCenikTag records which slot was clicked. The target gives the slot's current id as the
    // gallery's start and writes the pick back through nastavO1 or nastavO2; "0" from pick none
    // clears the slot.
    fraNCenikTag = slot;
    const bool nahled = slot == QLatin1String("N");
    QLabel *id = nahled ? lblO1 : lblO2;
    galerie::OtevriGalerii(obrazky::Tabulka::Obrazky, this,
                           galerie::Cil{[id] { return id->text(); },
                                        [this, nahled](const QString &v) { nahled ? nastavO1(v) : nastavO2(v); }});
}

bool frmPolozka::klavesa(QKeyEvent *event) {
    // Esc cancels without saving.
    if (event->key() == Qt::Key_Escape) {
        reject();
        return true;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Enter saves only while Save is enabled and not on auto-repeat, so holding Enter does not
        // add repeatedly; it is always used up.
        if (cmdUlozitC->isEnabled() && !event->isAutoRepeat()) UlozeniPolozky();
        return true;
    }
    return false;
}

bool frmPolozka::eventFilter(QObject *watched, QEvent *event) {
    // A left-button release on a slot opens the gallery for that slot.
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        if (watched == Picture1) otevriGalerii(QStringLiteral("N"));
        if (watched == Picture3) otevriGalerii(QStringLiteral("D"));
    }
    // The dialog sees the keys of every control first, but those of the unit box's open list.
    if (event->type() == QEvent::KeyPress && !enter_tlacitko::proOtevrenySeznam(watched) &&
        klavesa(static_cast<QKeyEvent *>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}

void frmPolozka::keyPressEvent(QKeyEvent *event) {
    // Keys pressed while the dialog itself has focus get the same handling.
    if (!klavesa(event)) QDialog::keyPressEvent(event);
}

namespace cenik {

namespace {

void ukaz(frmPolozka &dlg, const QString &titulek) {
    // Places the frame 100 twips from the dialog's corner.
    dlg.fraNCenik->move(twips::toPixels(100), twips::toPixels(100));
    dlg.fraNCenik->show();
    dlg.setWindowTitle(titulek);
    // Outer size frame + 200 x frame + 500; the title bar and border take 90 x 400 of it.
    dlg.setFixedSize(twips::toPixels(kRamSirka + 200 - 90), twips::toPixels(kRamVyska + 500 - 400));
}

}  // namespace

void NovaPolozka(frmCenik &cenik) {
    // The dialog lives on the stack for the modal run and is destroyed on return.
    frmPolozka dlg(&cenik);
    ukaz(dlg, QStringLiteral(" Přidání nové položky ..."));
    modalni::exec(dlg);
}

void UpraveniPolozky(frmCenik &cenik) {
    const QString nazev = cenik.vybranyNazev();
    // No selection, or an item that can no longer be found by its name, opens nothing.
    if (nazev.isEmpty()) return;
    const std::optional<Polozka> p = polozkaPodleNazvu(nazev);
    if (!p) return;
    frmPolozka dlg(&cenik);
    dlg.txtKod->setText(QString::number(p->kod));
    dlg.txtMaterial->setText(p->nazev);
    dlg.txtCenaCenik->setText(textCeny(p->cena));
    dlg.cmbJednotka->setEditText(p->jednotka);
    for (int i = 0; i < 3; ++i)
        if (p->skupina == QLatin1String(kSkupiny[i])) dlg.optCZ[i]->setChecked(true);
    dlg.Tag = kUpravaTag;
    dlg.ulozenyNazev = p->nazev;
    dlg.ulozenyKod = p->kod;
    // Even "0", no picture, differs from the empty starting label, so each slot is drawn.
    dlg.nastavO1(QString::number(p->obr1));
    dlg.nastavO2(QString::number(p->obr2));
    ukaz(dlg, QStringLiteral(" Upravení položky ..."));
    dlg.cmdUlozitC->setEnabled(false);
    modalni::exec(dlg);
}

void OdstraneniPolozky(frmCenik &cenik) {
    const QString nazev = cenik.vybranyNazev();
    if (nazev.isEmpty()) return;
    if (msgbox::show(QStringLiteral("Chcete odstranit položku: - ") + nazev + QStringLiteral(" - ?"),
                     msgbox::Icon::Question, msgbox::Buttons::YesNo,
                     QStringLiteral("Odstranění položky")) != msgbox::Answer::Yes)
        return;
    // Count and row are taken before the refill. Deleting the last row selects row 0, any other
    // row keeps its index, which then holds the next item: n = 5, i = 4 gives row 0; i = 2 gives
    // row 2. When n was 1 the list is left with no selection.
    const int n = cenik.lstCenik->count();
    const int i = cenik.lstCenik->currentRow();
    smazPolozku(nazev);
    cenik.NaplneniCeniku();
    if (n == 1) return;
    cenik.lstCenik->setCurrentRow(i == n - 1 ? 0 : i);
}

}  // namespace cenik
