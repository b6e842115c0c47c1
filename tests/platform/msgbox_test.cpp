#include "platform/inputbox.h"
#include "platform/msgbox.h"

#include "support/klavesy.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using testsupport::Klavesa;

constexpr auto Stisk = QEvent::KeyPress;
constexpr auto Uvolneni = QEvent::KeyRelease;

// A dialog whose one button has the focus: the button the held key opens a box from.
struct Okno {
    explicit Okno(const QString &text) : ulozit(new QPushButton(text)) {
        (new QVBoxLayout(&okno))->addWidget(ulozit);
        ulozit->setAutoDefault(false);
        okno.show();
        QApplication::setActiveWindow(&okno);
        ulozit->setFocus(Qt::TabFocusReason);
    }
    QDialog okno;
    QPushButton *ulozit;
};

// A question opened from a focused "Uložit" by a key that is then held: its repeats, marked
// as such or not, never answer it, whether the window manager has made the box the active
// window yet or not; a new press does. The double of the message boxes is not in place here:
// this is the real box.
TEST(MsgboxKlavesy, AHeldKeyDoesNotAnswerTheQuestionItOpened) {
    const struct {
        const char *pripad;
        bool aktivni;  // the box is the active window when the repeats come
        std::vector<Klavesa> otevreni;  // keys on "Uložit" that open the question
        std::vector<Klavesa> drzeni;    // the held key's repeats that reach the box
    } pripady[] = {
        {"Enter held, repeats marked, the box not yet active", false,
         {{Stisk, Qt::Key_Return, 100}},
         {{Stisk, Qt::Key_Return, 600, true}, {Uvolneni, Qt::Key_Return, 633, true},
          {Stisk, Qt::Key_Return, 633, true}, {Uvolneni, Qt::Key_Return, 700}}},
        // The window system misses a repeat when its press is not yet queued as the release
        // is read: a release and a press with one time.
        {"Enter held, a repeat unmarked", true,
         {{Stisk, Qt::Key_Return, 100}},
         {{Uvolneni, Qt::Key_Return, 600}, {Stisk, Qt::Key_Return, 600}, {Uvolneni, Qt::Key_Return, 700}}},
        // A button presses on Space's release: an unmarked one in a held Space opens the box,
        // and the press that comes with it would hold the box's button down for the next.
        {"Space held", true,
         {{Stisk, Qt::Key_Space, 100}, {Uvolneni, Qt::Key_Space, 600}},
         {{Stisk, Qt::Key_Space, 600}, {Uvolneni, Qt::Key_Space, 633, true}, {Stisk, Qt::Key_Space, 633, true},
          {Uvolneni, Qt::Key_Space, 700}}},
    };
    for (const auto &c : pripady) {
        SCOPED_TRACE(c.pripad);
        Okno o(QStringLiteral("Uložit"));

        int otazek = 0;
        bool otevrenaPoDrzeni = false;
        std::optional<msgbox::Answer> odpoved;
        QObject::connect(o.ulozit, &QPushButton::clicked, [&] {
            ++otazek;
            testsupport::vDalsimModalnimOkne([&](QWidget &box) {
                QApplication::setActiveWindow(c.aktivni ? &box : static_cast<QWidget *>(&o.okno));
                testsupport::posliKlavesy(&box, c.drzeni);
                otevrenaPoDrzeni = box.isVisible();
                QApplication::setActiveWindow(&box);
                const Qt::Key k = c.drzeni.front().klavesa;
                testsupport::posliKlavesy(&box, {{Stisk, k, 2000}, {Uvolneni, k, 2050}});
            });
            odpoved = msgbox::show(QStringLiteral("Připočíst?"), msgbox::Icon::Question, msgbox::Buttons::YesNo);
        });
        testsupport::posliKlavesy(&o.okno, c.otevreni);
        EXPECT_EQ(otazek, 1);
        EXPECT_TRUE(otevrenaPoDrzeni);
        EXPECT_EQ(odpoved, std::optional(msgbox::Answer::Yes)) << "the new press answers with the default";
    }
}

// The name asked for after a key (Enter on a menu item, held): the key's repeats neither
// take the offered name nor close the box, while a held key still types in its text box.
TEST(MsgboxKlavesy, AHeldEnterDoesNotTakeTheNameOfferedInAnInputBox) {
    Okno o(QStringLiteral("Uložit jako"));

    bool otevrenaPoDrzeni = false;
    QString jmeno = QStringLiteral("nic");
    QObject::connect(o.ulozit, &QPushButton::clicked, [&] {
        testsupport::vDalsimModalnimOkne([&](QWidget &box) {
            testsupport::posliKlavesy(&box, {{Stisk, Qt::Key_Return, 600, true},
                                             {Uvolneni, Qt::Key_Return, 633, true},
                                             {Stisk, Qt::Key_Return, 633, true}});
            QApplication::setActiveWindow(&box);
            box.findChild<QLineEdit *>()->end(false);
            testsupport::posliKlavesy(&box, {{Uvolneni, Qt::Key_Return, 666},
                                             {Stisk, Qt::Key_Return, 666},
                                             {Uvolneni, Qt::Key_Return, 700},
                                             {Stisk, Qt::Key_Backspace, 1000},
                                             {Stisk, Qt::Key_Backspace, 1500, true},
                                             {Uvolneni, Qt::Key_Backspace, 1520}});
            otevrenaPoDrzeni = box.isVisible();
            testsupport::posliKlavesy(&box, {{Stisk, Qt::Key_Return, 2000}, {Uvolneni, Qt::Key_Return, 2050}});
        });
        jmeno = inputbox::show(QStringLiteral("Nový název:"), {}, QStringLiteral("Kuchyně 2"));
    });
    testsupport::posliKlavesy(&o.okno, {{Stisk, Qt::Key_Return, 100}});
    EXPECT_TRUE(otevrenaPoDrzeni);
    EXPECT_EQ(jmeno, QStringLiteral("Kuchyně"));
}

}  // namespace
