/*
 * Builds the assembly panel: a schema box that opens the gallery on click, a name, a piece count
 * with up and down arrows, a description, and Back and Save. The chosen schema id is kept as the
 * text of the hidden lblSchema. nastavSchema writes it, re-checks Save and loads the picture into
 * imgSchema; the hint label is hidden only when a picture shows. The count is held between 1 and
 * 32767 by three means: a key filter, a stepping lambda shared by the arrows, keys and wheel, and
 * pravidloPoctu on leaving the box. Save writes through sestavy according to the dialog's Tag.
 */
#include "orders/fraTyp.h"

#include "orders/sestavy.h"
#include "orders/vstup.h"
#include "platform/ridici_znaky.h"
#include "platform/twips.h"
#include "store/obrazky_ceniku.h"
#include "store/settings.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QWheelEvent>
#include <cmath>
#include <functional>

namespace {

// Lets through digits and Backspace; other typed characters are dropped. Up and Down step
// the count, and so does the wheel while the box has the focus, a step a notch, as in any
// number box; over a box not in use the wheel passes on to the window.
class JenCislice : public QObject {
public:
    JenCislice(QObject *parent, std::function<void(int)> krok) : QObject(parent), krok_(std::move(krok)) {}

protected:
    // Returning true swallows the event; returning false lets the line edit handle it as usual.
    bool eventFilter(QObject *o, QEvent *e) override {
        if (e->type() == QEvent::Wheel) {
            // Not consuming the wheel here lets an enclosing widget scroll instead.
            if (!static_cast<QWidget *>(o)->hasFocus()) return false;
            // A fine wheel (a touchpad) sends parts of a notch: they add up to a step.
            natoceni_ += static_cast<QWheelEvent *>(e)->angleDelta().y();
            // Integer division and remainder keep the unused part. Two touchpad events of 60 give
            // 0 steps with 60 left, then 1 step with 0 left. A turn of -200 gives -1 step with -80
            // kept, since C++ truncates toward zero.
            const int kroky = natoceni_ / 120;
            natoceni_ %= 120;
            if (kroky != 0) krok_(kroky);
            e->accept();
            return true;
        }
        if (e->type() != QEvent::KeyPress) return false;
        auto *k = static_cast<QKeyEvent *>(e);
        // The arrow keys are consumed, so they step the count instead of moving the cursor.
        if (k->key() == Qt::Key_Up || k->key() == Qt::Key_Down) {
            krok_(k->key() == Qt::Key_Up ? 1 : -1);
            return true;
        }
        const QString t = k->text();
        // Keys without text (navigation, modifiers), Backspace and non-printable text such as Ctrl
        // combinations all reach the box unchanged.
        if (t.isEmpty() || k->key() == Qt::Key_Backspace) return false;
        if (!t.at(0).isPrint()) return false;
        // Any other printable input is swallowed unless it is a single digit 0 to 9.
        return !(t.size() == 1 && t.at(0) >= u'0' && t.at(0) <= u'9');
    }

private:
    std::function<void(int)> krok_;
    int natoceni_ = 0;  // the wheel's turn not yet stepped, in eighths of a degree
};

// The schema box size in twips; it is also the area umisteniSchematu fits pictures into.
constexpr int kSchemaSirka = 1920;
constexpr int kSchemaVyska = 2040;

}  // namespace

void SchemaBox::mousePressEvent(QMouseEvent *event) {
    // The base handler runs first, then klik. The labels on top are transparent for the mouse, so
    // clicks on the hint or the picture land here.
    QFrame::mousePressEvent(event);
    emit klik();
}

fraTyp::fraTyp(frmNovy *dlg) : NovyPanel(dlg, QStringLiteral("fraTyp"), 6375, 3060) {
    const QString tip = QStringLiteral("Kliknutím zobrazíte databázi schemat");
    popisek(QStringLiteral("Schema:"), 120, 120);
    Picture1 = umisti(new SchemaBox, QStringLiteral("Picture1"), 120, 360, kSchemaSirka, kSchemaVyska);
    Picture1->setFrameShape(QFrame::Box);
    Picture1->setAutoFillBackground(true);
    Picture1->setBackgroundRole(QPalette::Button);
    Picture1->setToolTip(tip);
    Picture1->setCursor(Qt::WhatsThisCursor);
    lblKlik = new QLabel(QStringLiteral("kliknutím zobrazíte galerii schémat"), Picture1);
    lblKlik->setObjectName(QStringLiteral("lblKlik"));
    lblKlik->setWordWrap(true);
    lblKlik->setAlignment(Qt::AlignCenter);
    lblKlik->setToolTip(tip);
    lblKlik->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The hint covers the whole box in pixels, with 10 px kept free on both sides.
    lblKlik->setGeometry(10, 0, twips::toPixels(kSchemaSirka) - 20, twips::toPixels(kSchemaVyska));
    imgSchema = new QLabel(Picture1);
    imgSchema->setObjectName(QStringLiteral("imgSchema"));
    imgSchema->setScaledContents(true);
    imgSchema->setToolTip(tip);
    imgSchema->setAttribute(Qt::WA_TransparentForMouseEvents);
    imgSchema->hide();
    // Never shown; its text only stores the chosen schema id.
    lblSchema = new QLabel(this);
    lblSchema->setObjectName(QStringLiteral("lblSchema"));
    lblSchema->hide();

    popisek(QStringLiteral("Název:"), 2280, 120);
    // The name holds 7 characters; the count box takes the room it needs to show 32767 whole.
    txtNT = umisti(new QLineEdit, QStringLiteral("txtNT"), 2280, 360, 2700, 315);
    popisek(QStringLiteral("Počet:"), 5100, 120);
    txtPocetElementuVSestave =
        umisti(new QLineEdit(QStringLiteral("1")), QStringLiteral("txtPocetElementuVSestave"), 5100, 360, 900, 315);
    txtPocetElementuVSestave->setAlignment(Qt::AlignCenter);
    UpDown4Nahoru = umisti(new QToolButton, QStringLiteral("UpDown4Nahoru"), 6000, 360, 255, 158);
    UpDown4Nahoru->setArrowType(Qt::UpArrow);
    UpDown4Dolu = umisti(new QToolButton, QStringLiteral("UpDown4Dolu"), 6000, 518, 255, 158);
    UpDown4Dolu->setArrowType(Qt::DownArrow);
    // The arrows are for the mouse: Tab goes from the count to the description, so blanks
    // typed there never press them.
    UpDown4Nahoru->setFocusPolicy(Qt::NoFocus);
    UpDown4Dolu->setFocusPolicy(Qt::NoFocus);
    popisek(QStringLiteral("Popis:"), 2280, 780);
    txtP = umisti(new QPlainTextEdit, QStringLiteral("txtP"), 2280, 1020, 3975, 1365);
    txtP->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab leaves the description instead of inserting a tab character.
    txtP->setTabChangesFocus(true);
    QPalette bila = txtP->palette();
    bila.setColor(QPalette::Base, Qt::white);
    txtP->setPalette(bila);
    cmdStorno = umisti(new QPushButton(QStringLiteral("Zpět")), QStringLiteral("cmdStorno"), 3600, 2580, 1215, 375);
    cmdStorno->setToolTip(QStringLiteral("Návrat zpět (bez uložení)"));
    cmdUlozitP = umisti(new QPushButton(QStringLiteral("Uložit")), QStringLiteral("cmdUlozitP"), 5040, 2580, 1215, 375);
    cmdUlozitP->setToolTip(QStringLiteral("Uložení údajů"));
    cmdUlozitP->setEnabled(false);

    ridici_znaky::hlidej(txtNT);
    ridici_znaky::hlidej(txtP);
    vstup::oznacitPriVstupu(txtNT);
    vstup::oznacitPriVstupu(txtPocetElementuVSestave);
    vstup::oznacitPriVstupu(txtP);
    // Leaving the count box normalises its text through pravidloPoctu.
    vstup::priOpusteni(txtPocetElementuVSestave, [this] { pravidloPoctu(); });

    // Save is re-evaluated first, and then vstup::zkrat keeps the name to 7 characters.
    connect(txtNT, &QLineEdit::textChanged, this, [this] {
        pravidloUlozeni();
        vstup::zkrat(txtNT, 7);
    });
    connect(txtP, &QPlainTextEdit::textChanged, this, &fraTyp::pravidloUlozeni);
    connect(txtPocetElementuVSestave, &QLineEdit::textChanged, this, &fraTyp::pravidloUlozeni);
    // Reads the leading number, caps it at 32767 before truncating and adding, so a huge text
    // cannot overflow int, then clamps the result to 1..32767. Examples: "5"+1 gives 6; "1"-1
    // gives 0, held at 1; "40000"+1 gives 32768, held at 32767; "2.7"+1 gives 3; "-5"+1 gives 1.
    auto krok = [this](int o) {
        const double n = nastaveni::uvodniCislo(txtPocetElementuVSestave->text());
        const int v = std::clamp(int(std::trunc(std::min(n, 32767.0))) + o, 1, 32767);
        txtPocetElementuVSestave->setText(QString::number(v));
    };
    // The filter is a child of the count box, so it is destroyed with it.
    txtPocetElementuVSestave->installEventFilter(new JenCislice(txtPocetElementuVSestave, krok));
    // Both arrows capture krok by value, so they step the same way as the keys and the wheel.
    connect(UpDown4Nahoru, &QToolButton::clicked, this, [krok] { krok(1); });
    connect(UpDown4Dolu, &QToolButton::clicked, this, [krok] { krok(-1); });
    connect(Picture1, &SchemaBox::klik, this, [this] {
        // The gallery opens only once the price-list side has set GalerieSchemat.
        if (GalerieSchemat) GalerieSchemat(*this);
    });
    connect(cmdStorno, &QPushButton::clicked, this, [this] {
        if (dialog()) dialog()->zavri();
    });
    connect(cmdUlozitP, &QPushButton::clicked, this, &fraTyp::uloz);
}

// Only the mode and the name decide: the schema, count and description never disable Save.
void fraTyp::pravidloUlozeni() {
    const frmNovy *dlg = dialog();
    const bool najeti = dlg && dlg->Tag == QLatin1String("Najeti");
    cmdUlozitP->setEnabled(!najeti && !txtNT->text().isEmpty());
}

// Examples: empty or "0" becomes 1, "12.9" becomes 12, "-3" clamps to 0 and becomes 1, "99999"
// becomes 32767. The text is always rewritten, which emits textChanged and re-checks Save.
void fraTyp::pravidloPoctu() {
    const double n = nastaveni::uvodniCislo(txtPocetElementuVSestave->text());
    // The count is a 16-bit whole number; anything larger is held at its top.
    const int v = int(std::trunc(std::clamp(n, 0.0, 32767.0)));
    txtPocetElementuVSestave->setText(v == 0 ? QStringLiteral("1") : QString::number(v));
}

void fraTyp::nastavSchema(const QString &id) {
    // Passing the current id again changes nothing and does not reload the picture.
    if (lblSchema->text() == id) return;
    lblSchema->setText(id);
    pravidloUlozeni();
    nactiSchema();
}

QString fraTyp::schema() const { return lblSchema->text(); }

QRectF fraTyp::umisteniSchematu(int w, int h) {
    return obrazky::umisteniVPlose(QSizeF(w, h), QSizeF(kSchemaSirka, kSchemaVyska), 1700, false);
}

// A read error only leaves the byte array empty. Whether a picture shows is decided by the result
// of ZobrazVeStitku.
void fraTyp::nactiSchema() {
    QByteArray bajty;
    try {
        bajty = obrazky::BajtyObrazku(obrazky::Tabulka::Schemata, lblSchema->text());
    } catch (const std::exception &) {
        // a schema that cannot be read shows as none; the hint invites a new choice
    }
    const bool je = obrazky::ZobrazVeStitku(
        imgSchema, bajty, [](QSizeF v) { return umisteniSchematu(int(v.width()), int(v.height())); });
    // When a picture is shown, the box takes the HighlightedText role and the hint is hidden;
    // otherwise it keeps the Button role and the hint stays visible.
    Picture1->setBackgroundRole(je ? QPalette::HighlightedText : QPalette::Button);
    lblKlik->setVisible(!je);
}

// Tags other than the two assembly modes save nothing.
void fraTyp::uloz() {
    frmNovy *dlg = dialog();
    if (!dlg) return;
    if (dlg->Tag == QLatin1String("UpraveniSestavy")) {
        sestavy::UlozUpravuSestavy(*dlg);
    } else if (dlg->Tag == QLatin1String("NovaSestava")) {
        sestavy::UlozNovouSestavu(*dlg);
    }
}
