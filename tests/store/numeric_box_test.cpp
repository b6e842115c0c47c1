#include "store/numeric_box.h"

#include "store/settings.h"
#include "store/units.h"
#include "support/fixture.h"

#include <QApplication>
#include <QDialog>
#include <QFocusEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace {

class NumericBoxTest : public testsupport::ProgramFolder {
protected:
    void SetUp() override {
        testsupport::ProgramFolder::SetUp();
        QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
    }
    void TearDown() override {
        QLocale::setDefault(QLocale::c());
        testsupport::ProgramFolder::TearDown();
    }
    static void focus(QLineEdit &box, bool in, Qt::FocusReason reason = Qt::TabFocusReason) {
        QFocusEvent e(in ? QEvent::FocusIn : QEvent::FocusOut, reason);
        QApplication::sendEvent(&box, &e);
    }
    // The user tabs into the box, types the keys and tabs out again.
    static QString visit(QLineEdit &box, const QString &keys) {
        focus(box, true);
        QTest::keyClicks(&box, keys);
        focus(box, false);
        return box.text();
    }
};

TEST_F(NumericBoxTest, LengthBoxStripsFiltersAndAppendsTheUnit) {
    nastaveni::ZapisNastaveni("Setting", "Jednotky", "1");
    QLineEdit box(QStringLiteral("123,45 cm"));
    NumericBox::pripoj(&box, NumericBox::Kind::Delka);
    focus(box, true);
    EXPECT_EQ(box.text(), QStringLiteral("123,45"));
    EXPECT_EQ(box.selectedText(), QStringLiteral("123,45"));
    // The first key replaces the value; the third decimal in centimetres is dropped,
    // and so are the letters, the point and a second comma.
    QTest::keyClicks(&box, QStringLiteral("5a,.2,57"));
    EXPECT_EQ(box.text(), QStringLiteral("5,25"));
    focus(box, false);
    EXPECT_EQ(box.text(), QStringLiteral("5,25 cm"));
    EXPECT_EQ(visit(box, QStringLiteral("0")), QString());  // 0 is no length
}

TEST_F(NumericBoxTest, EveryKindWritesItsTextOnLeaving) {
    struct Case {
        NumericBox::Kind kind;
        int limit;
        const char *start, *keys, *left;
    };
    const Case cases[] = {
        {NumericBox::Kind::Delka, -1, "", "18", "18 mm"},
        {NumericBox::Kind::Delka, -1, "600 mm", "05", ""},  // a lone 0 takes no digit
        {NumericBox::Kind::Delka, -1, "600 mm", "0,55", "0,5 mm"},
        {NumericBox::Kind::CenaZaPlochu, -1, "", "350", "350,00 Kč/m2"},
        {NumericBox::Kind::CenaZaPlochu, -1, "350,00 Kč/m2", "12,505", "12,50 Kč/m2"},
        {NumericBox::Kind::CenaZaDelku, -1, "", "12,5", "12,50 Kč/m"},
        {NumericBox::Kind::CenaZaDelku, -1, "", "0", ""},
        {NumericBox::Kind::Pocet, -1, "1 ks", "2,5", "2 ks"},  // counts take no decimals by default
        {NumericBox::Kind::Pocet, 2, "", "2,5", "2,5 ks"},
        {NumericBox::Kind::Pocet, -1, "3 ks", "\b", ""},  // an empty count stays empty
        {NumericBox::Kind::Cislo, 1, "", "7,25", "7,2"},
        {NumericBox::Kind::CeleCislo, 2, "19", "215", "21"},
    };
    for (const Case &c : cases) {
        QLineEdit box(QString::fromUtf8(c.start));
        NumericBox::pripoj(&box, c.kind, c.limit);
        EXPECT_EQ(visit(box, QString::fromUtf8(c.keys)), QString::fromUtf8(c.left)) << c.start << " + " << c.keys;
    }
}

TEST_F(NumericBoxTest, PastedTextAndShortcutsDoNotBreakTheBox) {
    QLineEdit box(QStringLiteral("12,5 mm"));
    auto *adaptor = NumericBox::pripoj(&box, NumericBox::Kind::Delka);
    QSignalSpy left(adaptor, &NumericBox::opusteno);
    focus(box, true);
    // Copying the selected value must not clear it.
    QTest::keyClick(&box, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(box.text(), QStringLiteral("12,5"));
    // A text that is no number (pasted) stays as it is when the box is left.
    box.setText(QStringLiteral("dvanáct"));
    focus(box, false);
    EXPECT_EQ(box.text(), QStringLiteral("dvanáct"));
    EXPECT_EQ(left.count(), 1);
    // A message box taking the focus away in the middle of a visit and giving it back is no
    // new visit: the number stays bare, the caret where it was.
    box.setText(QStringLiteral("7 mm"));
    focus(box, true);
    QTest::keyClick(&box, Qt::Key_End);
    focus(box, false, Qt::ActiveWindowFocusReason);
    focus(box, true, Qt::ActiveWindowFocusReason);
    EXPECT_EQ(box.text(), QStringLiteral("7"));
    EXPECT_FALSE(box.hasSelectedText());
    EXPECT_EQ(left.count(), 1);
}

// A dialog with two boxes, shown and made the active window as the program shows its
// dialogs: the focus goes to the first box through the window's activation.
class ShownDialog {
public:
    explicit ShownDialog(NumericBox::Kind kind, const QString &text) {
        first = new QLineEdit(text, &dialog);
        second = new QLineEdit(&dialog);
        auto *layout = new QVBoxLayout(&dialog);
        layout->addWidget(first);
        layout->addWidget(second);
        NumericBox::pripoj(first, kind);
        NumericBox::pripoj(second, kind);
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        QCoreApplication::processEvents();
    }
    QDialog dialog;
    QLineEdit *first;
    QLineEdit *second;
};

TEST_F(NumericBoxTest, TheFirstFocusOfAShownDialogIsAVisit) {
    struct Case {
        NumericBox::Kind kind;
        const char *shown;
        const char *keys;
        bool toEnd;  // the caret goes to the end before the keys
        const char *typed;
    };
    const Case cases[] = {
        {NumericBox::Kind::Delka, "796 mm", "5", false, "5"},
        {NumericBox::Kind::Delka, "796 mm", "5", true, "7965"},
        {NumericBox::Kind::Pocet, "2 ks", "3", true, "23"},
        {NumericBox::Kind::CenaZaPlochu, "350,00 Kč/m2", "4", false, "4"},
        {NumericBox::Kind::CeleCislo, "19", "2", false, "2"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.shown);
        ShownDialog d(c.kind, QString::fromUtf8(c.shown));
        ASSERT_TRUE(d.dialog.isActiveWindow());
        ASSERT_EQ(QApplication::focusWidget(), d.first);
        EXPECT_EQ(d.first->selectedText(), d.first->text());
        if (c.toEnd) QTest::keyClick(d.first, Qt::Key_End);
        QTest::keyClicks(d.first, QString::fromUtf8(c.keys));
        EXPECT_EQ(d.first->text(), QString::fromUtf8(c.typed));
    }
}

TEST_F(NumericBoxTest, AnotherWindowInTheMiddleOfAVisitKeepsIt) {
    ShownDialog d(NumericBox::Kind::Delka, QStringLiteral("796 mm"));
    ASSERT_EQ(QApplication::focusWidget(), d.first);
    QTest::keyClick(d.first, Qt::Key_End);
    QTest::keyClicks(d.first, QStringLiteral("5"));
    // A message box comes and goes.
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    QCoreApplication::processEvents();
    ASSERT_FALSE(d.first->hasFocus());
    EXPECT_EQ(d.first->text(), QStringLiteral("7965"));
    QApplication::setActiveWindow(&d.dialog);
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), d.first);
    QTest::keyClicks(d.first, QStringLiteral("1"));
    EXPECT_EQ(d.first->text(), QStringLiteral("79651"));
    // Leaving for the next box ends the visit.
    QTest::keyClick(d.first, Qt::Key_Tab);
    EXPECT_EQ(d.first->text(), QStringLiteral("79651 mm"));
}

// What a panel reads from a box when it saves: the number alone, whether the box shows it
// bare or with exactly the text it appends; anything else is no number.
TEST_F(NumericBoxTest, ASaveReadsTheNumberOrRefusesTheText) {
    nastaveni::ZapisNastaveni("Setting2", "Mena", "Kč");
    struct Case {
        int jednotky;
        NumericBox::Kind kind;
        const char *text;
        const char *number;  // nullptr: refused
    };
    const Case cases[] = {
        {0, NumericBox::Kind::Delka, "796 mm", "796"},
        {0, NumericBox::Kind::Delka, "796", "796"},
        {0, NumericBox::Kind::Delka, "", ""},
        {0, NumericBox::Kind::Delka, "796 mm5", nullptr},
        {0, NumericBox::Kind::Delka, "796 cm", nullptr},
        {0, NumericBox::Kind::Delka, "796 mm mm", nullptr},
        {0, NumericBox::Kind::Delka, " mm", nullptr},
        {0, NumericBox::Kind::Delka, "dvanáct", nullptr},
        {0, NumericBox::Kind::Delka, "12.5", nullptr},
        {1, NumericBox::Kind::Delka, "12,5 cm", "12,5"},
        {4, NumericBox::Kind::Delka, "4,858 \"", "4,858"},
        {0, NumericBox::Kind::Pocet, "2 ks", "2"},
        {0, NumericBox::Kind::Pocet, "2 ks5", nullptr},
        {4, NumericBox::Kind::Pocet, "2 pcs", "2"},
        {0, NumericBox::Kind::CenaZaPlochu, "350,00 Kč/m2", "350,00"},
        {0, NumericBox::Kind::CenaZaPlochu, "350,00 Kč/m25", nullptr},
        {0, NumericBox::Kind::CenaZaPlochu, "350,00 Kč/m", nullptr},
        {0, NumericBox::Kind::CenaZaDelku, "12,50 Kč/m", "12,50"},
        {0, NumericBox::Kind::Cislo, "12,5", "12,5"},
        {0, NumericBox::Kind::Cislo, "12,5 Kč", nullptr},
        {0, NumericBox::Kind::CeleCislo, "19x", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        nastaveni::ZapisNastaveni("Setting", "Jednotky", QString::number(c.jednotky));
        QLineEdit box(QString::fromUtf8(c.text));
        NumericBox::pripoj(&box, c.kind);
        if (!c.number) {
            try {
                NumericBox::cislo(&box);
                ADD_FAILURE() << "taken as a number";
            } catch (const jednotky::ChybaPrevodu &e) {
                EXPECT_EQ(e.input(), QString::fromUtf8(c.text)) << "the message shows the whole text";
            }
            continue;
        }
        EXPECT_EQ(NumericBox::cislo(&box), QString::fromUtf8(c.number));
    }
    // In millimetres from the unit the box shows.
    nastaveni::ZapisNastaveni("Setting", "Jednotky", "1");
    QLineEdit box(QStringLiteral("12,5 cm"));
    NumericBox::pripoj(&box, NumericBox::Kind::Delka);
    EXPECT_DOUBLE_EQ(NumericBox::delkaMm(&box), 125);
    box.setText(QStringLiteral("12,5 cm5"));
    EXPECT_THROW(NumericBox::delkaMm(&box), jednotky::ChybaPrevodu);
}

// Users type a full stop or a comma for the decimal separator, whatever their locale; the
// box takes either as the locale's own and the value reads as typed.
TEST_F(NumericBoxTest, EitherDecimalSymbolIsTheLocalesSeparator) {
    const QLocale carka(QLocale::Czech, QLocale::CzechRepublic);
    const QLocale tecka(QLocale::English, QLocale::UnitedStates);
    struct Case {
        const QLocale *locale;
        NumericBox::Kind kind;
        const char *keys;
        const char *text;  // while the box is edited
        double value;
    };
    const Case cases[] = {
        {&carka, NumericBox::Kind::CenaZaPlochu, "0.35", "0,35", 0.35},
        {&carka, NumericBox::Kind::CenaZaPlochu, "0,35", "0,35", 0.35},
        {&carka, NumericBox::Kind::Delka, "123.4", "123,4", 123.4},
        {&carka, NumericBox::Kind::Delka, "1.2.3", "1,2", 1.2},  // one separator, one decimal
        {&tecka, NumericBox::Kind::Delka, "123,4", "123.4", 123.4},
        {&tecka, NumericBox::Kind::CenaZaDelku, "0,35", "0.35", 0.35},
        {&tecka, NumericBox::Kind::Delka, "123.4", "123.4", 123.4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.locale->name().toStdString() << " " << c.keys);
        QLocale::setDefault(*c.locale);
        QLineEdit box;
        NumericBox::pripoj(&box, c.kind);
        focus(box, true);
        QTest::keyClicks(&box, QString::fromLatin1(c.keys));
        EXPECT_EQ(box.text(), QString::fromLatin1(c.text));
        EXPECT_DOUBLE_EQ(jednotky::CisloZTextu(NumericBox::cislo(&box)).value_or(-1), c.value);
    }
}

}  // namespace
