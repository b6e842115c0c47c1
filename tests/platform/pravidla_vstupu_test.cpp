/*
 * Tests how the boxes on a tall scrollable form react to the mouse wheel. A box without focus lets
 * the enclosing QScrollArea scroll and keeps its value and the focus where they were. A box given
 * focus, and any scroll bar, take the wheel themselves. Formular builds a fresh, shown and active
 * form per test with focus on the line edit. Each check then calls testsupport::otocKoleckem with
 * a delta of ±120 and compares values, the scroll position and focus.
 */
#include "platform/pravidla_vstupu.h"

#include "platform/upravitelny_seznam.h"
#include "support/kolecko.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A tall form in a scroll area, as a list of boxes taller than its window.
class Formular {
public:
    // Widgets are made without parents and become children of obsah through the layout; setWidget
    // gives obsah to oblast, so the member scroll area owns them and the raw pointers stay valid
    // while Formular lives.
    Formular() {
        auto *obsah = new QWidget;
        auto *l = new QVBoxLayout(obsah);
        pole = new QLineEdit;
        seznam = new QComboBox;
        seznam->addItems({QStringLiteral("kombinovaně"), QStringLiteral("podélné řezy"), QStringLiteral("příčné řezy")});
        upravitelny = new UpravitelnySeznam;
        upravitelny->addItems({QStringLiteral("Madlo"), QStringLiteral("Pant"), QStringLiteral("Pant B")});
        upravitelny->setEditText(QStringLiteral("Pant"));
        cislo = new QSpinBox;
        cislo->setRange(0, 10);
        cislo->setValue(5);
        jezdec = new QSlider(Qt::Horizontal);
        jezdec->setRange(0, 10);
        jezdec->setValue(5);
        posuvnik = new QScrollBar(Qt::Horizontal);
        posuvnik->setRange(0, 100);
        posuvnik->setValue(50);
        for (QWidget *w : std::initializer_list<QWidget *>{pole, seznam, upravitelny, cislo, jezdec, posuvnik})
            l->addWidget(w);
        // 2000 pixels of spacing make the content far taller than the 250-pixel window, giving the
        // vertical scroll bar room to move.
        l->addSpacing(2000);
        oblast.setWidget(obsah);
        oblast.resize(300, 250);
        oblast.show();
        // The window is made active and pending events processed so that pole really holds the
        // focus before a test checks hasFocus.
        QApplication::setActiveWindow(&oblast);
        pole->setFocus();
        QCoreApplication::processEvents();
    }
    int posunuti() const { return oblast.verticalScrollBar()->value(); }

    QScrollArea oblast;
    QLineEdit *pole;
    QComboBox *seznam;
    UpravitelnySeznam *upravitelny;
    QSpinBox *cislo;
    QSlider *jezdec;
    QScrollBar *posuvnik;
};

// A box that is not in use passes the wheel on: the form scrolls, the value stays, and the
// focus stays where the user left it.
TEST(PravidlaVstupu, TheWheelOverABoxNotInUseScrollsTheFormAround) {
    Formular f;
    ASSERT_TRUE(f.pole->hasFocus());
    struct Pripad {
        const char *co;
        QWidget *kde;
        std::function<QString()> hodnota;
    };
    const Pripad pripady[] = {
        {"a list", f.seznam, [&] { return f.seznam->currentText(); }},
        {"an editable list", f.upravitelny, [&] { return f.upravitelny->currentText(); }},
        {"a spin box", f.cislo, [&] { return f.cislo->text(); }},
        {"a slider", f.jezdec, [&] { return QString::number(f.jezdec->value()); }},
    };
    for (const Pripad &c : pripady) {
        SCOPED_TRACE(c.co);
        // Each case starts at the top, so a position above zero proves that this case's wheel
        // reached the scroll area.
        f.oblast.verticalScrollBar()->setValue(0);
        const QString pred = c.hodnota();
        testsupport::otocKoleckem(c.kde, -120);
        EXPECT_EQ(c.hodnota(), pred);
        EXPECT_GT(f.posunuti(), 0) << "the wheel never reached the scroll area";
        EXPECT_TRUE(f.pole->hasFocus());
    }
}

// The box in use takes the wheel; a scroll bar always scrolls.
TEST(PravidlaVstupu, TheBoxInUseAndAScrollBarTakeTheWheel) {
    Formular f;
    // TabFocusReason gives focus as keyboard navigation would, making this box the one in use.
    f.seznam->setFocus(Qt::TabFocusReason);
    testsupport::otocKoleckem(f.seznam, -120);
    // One notch down (−120) moves from the first entry to the second, and the position staying 0
    // shows the wheel was not passed on.
    EXPECT_EQ(f.seznam->currentText(), QStringLiteral("podélné řezy"));
    EXPECT_EQ(f.posunuti(), 0);

    // From the entry equal to the text, not from the first entry.
    f.upravitelny->setFocus(Qt::TabFocusReason);
    testsupport::otocKoleckem(f.upravitelny, -120);
    // Stepping from "Madlo", the first entry, would give "Pant"; the expected "Pant B" is one past
    // the entry equal to the text, and one notch up returns to "Pant".
    EXPECT_EQ(f.upravitelny->currentText(), QStringLiteral("Pant B"));
    testsupport::otocKoleckem(f.upravitelny, 120);
    EXPECT_EQ(f.upravitelny->currentText(), QStringLiteral("Pant"));

    f.pole->setFocus(Qt::TabFocusReason);
    // Focus is back on pole, yet the scroll bar still moves off 50 while the form stays at the
    // top.
    testsupport::otocKoleckem(f.posuvnik, -120);
    EXPECT_NE(f.posuvnik->value(), 50);
    EXPECT_EQ(f.posunuti(), 0);
}

}  // namespace
