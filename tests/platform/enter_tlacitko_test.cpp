#include "platform/enter_tlacitko.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The program's dialogs make their buttons without a default; Enter presses the one that has
// the focus, also with Shift (still held from Shift+Tab) or Ctrl, and a check box or a toggle
// button is left to Space.
TEST(EnterTlacitko, EnterPressesTheFocusedButtonOfADialog) {
    enter_tlacitko::zapni(*qApp);
    enter_tlacitko::zapni(*qApp);  // once is enough, twice changes nothing
    QDialog d;
    auto *l = new QVBoxLayout(&d);
    auto *tlacitko = new QPushButton(QStringLiteral("Uložit"));
    auto *vychozi = new QPushButton(QStringLiteral("Výchozí"));
    auto *nastroj = new QToolButton;
    auto *zaskrtnuti = new QCheckBox(QStringLiteral("Vzor"));
    auto *prepinac = new QPushButton(QStringLiteral("Filtr"));
    prepinac->setCheckable(true);
    for (QWidget *w : std::initializer_list<QWidget *>{tlacitko, vychozi, nastroj, zaskrtnuti, prepinac}) l->addWidget(w);
    for (QPushButton *b : {tlacitko, vychozi, prepinac}) b->setAutoDefault(false);
    nastroj->setFocusPolicy(Qt::StrongFocus);
    d.show();
    QApplication::setActiveWindow(&d);
    QSignalSpy stisk(tlacitko, &QPushButton::clicked), stiskNastroje(nastroj, &QToolButton::clicked);

    struct Pripad {
        const char *jak;
        QWidget *kde;
        Qt::Key klavesa;
        Qt::KeyboardModifiers modifikatory;
        int stisku, stiskuNastroje;
    };
    const Pripad pripady[] = {
        {"Enter", tlacitko, Qt::Key_Return, Qt::NoModifier, 1, 0},
        {"keypad Enter", tlacitko, Qt::Key_Enter, Qt::KeypadModifier, 1, 0},
        {"Shift+Enter", tlacitko, Qt::Key_Return, Qt::ShiftModifier, 1, 0},
        {"Ctrl+Enter", tlacitko, Qt::Key_Return, Qt::ControlModifier, 1, 0},
        {"Shift+keypad Enter", tlacitko, Qt::Key_Enter, Qt::ShiftModifier | Qt::KeypadModifier, 1, 0},
        {"a tool button", nastroj, Qt::Key_Return, Qt::NoModifier, 0, 1},
        {"a check box", zaskrtnuti, Qt::Key_Return, Qt::NoModifier, 0, 0},
        {"a toggle button", prepinac, Qt::Key_Return, Qt::NoModifier, 0, 0},
    };
    for (const Pripad &c : pripady) {
        SCOPED_TRACE(c.jak);
        stisk.clear();
        stiskNastroje.clear();
        c.kde->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(c.kde->hasFocus());
        QTest::keyClick(c.kde, c.klavesa, c.modifikatory);
        EXPECT_EQ(stisk.count(), c.stisku);
        EXPECT_EQ(stiskNastroje.count(), c.stiskuNastroje);
    }
    EXPECT_FALSE(zaskrtnuti->isChecked());
    EXPECT_FALSE(prepinac->isChecked());
}

// The main window is no dialog: Enter on its focused button presses it all the same, as
// Space does; a held Enter presses once.
TEST(EnterTlacitko, EnterPressesTheFocusedButtonOfAWindowThatIsNoDialog) {
    enter_tlacitko::zapni(*qApp);
    QWidget okno;
    auto *b = new QPushButton(QStringLiteral("Nový"), &okno);
    okno.show();
    QApplication::setActiveWindow(&okno);
    QSignalSpy stisk(b, &QPushButton::clicked);
    b->setFocus(Qt::TabFocusReason);
    QTest::keyClick(b, Qt::Key_Return);
    EXPECT_EQ(stisk.count(), 1);
    QTest::keyPress(b, Qt::Key_Return);
    QTest::simulateEvent(b, true, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), true);
    QTest::keyRelease(b, Qt::Key_Return);
    EXPECT_EQ(stisk.count(), 2);
}

}  // namespace
