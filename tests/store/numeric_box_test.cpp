#include "store/numeric_box.h"

#include "store/settings.h"
#include "support/fixture.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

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
    // A message box taking the focus away and giving it back is no visit.
    box.setText(QStringLiteral("7 mm"));
    focus(box, false, Qt::ActiveWindowFocusReason);
    focus(box, true, Qt::ActiveWindowFocusReason);
    EXPECT_EQ(box.text(), QStringLiteral("7 mm"));
    EXPECT_EQ(left.count(), 1);
}

}  // namespace
