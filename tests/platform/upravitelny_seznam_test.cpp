#include "platform/upravitelny_seznam.h"

#include "support/psani.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A unit box with the item editor's list and a button to leave it for.
class Okno {
public:
    Okno() {
        auto *l = new QVBoxLayout(&okno);
        box = new UpravitelnySeznam;
        box->addItems({QStringLiteral("ks"), QStringLiteral("pár"), QStringLiteral("balení"), QStringLiteral("m2"),
                       QStringLiteral("bm")});
        box->setCurrentIndex(-1);
        box->setEditText(QString());
        dalsi = new QPushButton(QStringLiteral("Uložit"));
        l->addWidget(box);
        l->addWidget(dalsi);
        okno.show();
        QApplication::setActiveWindow(&okno);
        QCoreApplication::processEvents();
    }
    QWidget okno;
    UpravitelnySeznam *box;
    QPushButton *dalsi;
};

TEST(UpravitelnySeznam, TypedTextStaysAsTypedWhenTheBoxIsLeft) {
    struct Pripad {
        const char *napsano;
        const char *jak;
    };
    const Pripad pripady[] = {
        {"m", "Tab"},   {"bal", "Tab"},     {"k", "Tab"},   {"KS", "Tab"},   {"Pár", "Tab"},
        {"m", "Enter"}, {"bal", "Enter"},   {"KS", "Enter"}, {"m", "click"}, {"BM", "click"},
    };
    for (const Pripad &c : pripady) {
        const QString napsano = QString::fromUtf8(c.napsano);
        SCOPED_TRACE(std::string(c.napsano) + " then " + c.jak);
        Okno o;
        QSignalSpy vyber(o.box, &UpravitelnySeznam::vyberZeSeznamu);
        testsupport::napis(o.box, napsano);
        EXPECT_EQ(o.box->currentText(), napsano);
        if (std::string(c.jak) == "Tab") QTest::keyClick(o.box, Qt::Key_Tab);
        else if (std::string(c.jak) == "Enter") QTest::keyClick(o.box, Qt::Key_Return);
        else QTest::mouseClick(o.dalsi, Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_EQ(o.box->currentText(), napsano);
        EXPECT_EQ(vyber.count(), 0);
    }
}

// Up and Down choose the entry after or before the one the box shows, whatever was chosen
// earlier and in whatever letter case the text is typed; from a text that is no entry, Down
// starts at the first entry.
TEST(UpravitelnySeznam, ArrowsStepFromTheEntryEqualToTheText) {
    struct Pripad {
        const char *text;
        Qt::Key klavesa;
        const char *potom;  // "" when nothing is chosen
    };
    const Pripad pripady[] = {
        {"pár", Qt::Key_Down, "balení"}, {"pár", Qt::Key_Up, "ks"},     {"bm", Qt::Key_Down, ""},
        {"ks", Qt::Key_Up, ""},          {"x", Qt::Key_Down, "ks"},     {"x", Qt::Key_Up, ""},
        {"Pár", Qt::Key_Down, "balení"}, {"KS", Qt::Key_Up, ""},     {"BM", Qt::Key_Up, "m2"},
        {"m2", Qt::Key_PageDown, "bm"},  {"M2", Qt::Key_PageDown, "bm"},
    };
    for (const Pripad &c : pripady) {
        SCOPED_TRACE(std::string(c.text) + " then key " + std::to_string(int(c.klavesa)));
        Okno o;
        // An entry chosen before, then another text: the step starts from the text.
        o.box->setCurrentIndex(3);
        o.box->setEditText(QString::fromUtf8(c.text));
        o.box->setFocus(Qt::TabFocusReason);
        QSignalSpy vyber(o.box, &UpravitelnySeznam::vyberZeSeznamu);
        QTest::keyClick(o.box, c.klavesa);
        const QString potom = QString::fromUtf8(c.potom);
        EXPECT_EQ(o.box->currentText(), potom.isEmpty() ? QString::fromUtf8(c.text) : potom);
        EXPECT_EQ(vyber.count(), potom.isEmpty() ? 0 : 1);
    }
}

}  // namespace
