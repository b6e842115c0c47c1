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

// The window behind a box: its name box's text, the clicks on its default "Uložit", and
// whether it is open (Esc closes it).
struct Stav {
    QString text;
    int ulozeni;
    bool otevrene;
    bool operator==(const Stav &) const = default;
    friend void PrintTo(const Stav &s, std::ostream *os) {
        *os << '"' << s.text.toStdString() << "\", " << s.ulozeni << " saved, " << (s.otevrene ? "open" : "closed");
    }
};

// A key that closed a box and is then held: the rest of the hold reaches nothing behind the
// box, whether the window system marks its repeats or sends one as a release and a press with
// one time. A new press of the key does its work at once, and so do the repeats of that new
// hold.
TEST(MsgboxKlavesy, AHeldKeyThatClosedTheBoxReachesNothingBehindIt) {
    const Stav puvodni{QStringLiteral("Kuchyně"), 0, true};
    const struct {
        const char *pripad;
        std::vector<Klavesa> vBoxu;  // the box closes on the last of them
        std::vector<Klavesa> zbytek;  // the rest of the hold
        Stav poNovemDrzeni;  // a press and one repeat
    } pripady[] = {
        // A button presses on Space's release: an unmarked repeat closes the box, and its
        // press comes after it.
        {"Space, the first repeat unmarked",
         {{Stisk, Qt::Key_Space, 1000}, {Uvolneni, Qt::Key_Space, 1500}},
         {{Stisk, Qt::Key_Space, 1500}, {Uvolneni, Qt::Key_Space, 1533, true}, {Stisk, Qt::Key_Space, 1533, true},
          {Uvolneni, Qt::Key_Space, 1566}, {Stisk, Qt::Key_Space, 1566}, {Uvolneni, Qt::Key_Space, 1700}},
         {QStringLiteral("  "), 0, true}},
        {"Enter",
         {{Stisk, Qt::Key_Return, 1000}},
         {{Uvolneni, Qt::Key_Return, 1500, true}, {Stisk, Qt::Key_Return, 1500, true},
          {Uvolneni, Qt::Key_Return, 1533}, {Stisk, Qt::Key_Return, 1533}, {Uvolneni, Qt::Key_Return, 1700}},
         {QStringLiteral("Kuchyně"), 2, true}},
        {"Esc",
         {{Stisk, Qt::Key_Escape, 1000}},
         {{Uvolneni, Qt::Key_Escape, 1500, true}, {Stisk, Qt::Key_Escape, 1500, true},
          {Uvolneni, Qt::Key_Escape, 1533}, {Stisk, Qt::Key_Escape, 1533}, {Uvolneni, Qt::Key_Escape, 1700}},
         {QStringLiteral("Kuchyně"), 0, false}},
    };
    for (const auto &c : pripady) {
        SCOPED_TRACE(c.pripad);
        QDialog okno;
        auto *nazev = new QLineEdit(QStringLiteral("Kuchyně"));
        auto *ulozit = new QPushButton(QStringLiteral("Uložit"));
        auto *rozvrzeni = new QVBoxLayout(&okno);
        rozvrzeni->addWidget(nazev);
        rozvrzeni->addWidget(ulozit);
        ulozit->setDefault(true);
        int ulozeni = 0;
        QObject::connect(ulozit, &QPushButton::clicked, [&] { ++ulozeni; });
        okno.show();
        QApplication::setActiveWindow(&okno);
        nazev->setFocus(Qt::TabFocusReason);
        nazev->selectAll();
        const auto stav = [&] { return Stav{nazev->text(), ulozeni, okno.isVisible()}; };

        bool zavrenaKlavesou = false;
        testsupport::vDalsimModalnimOkne([&](QWidget &box) {
            QApplication::setActiveWindow(&box);
            testsupport::posliKlavesy(&box, c.vBoxu);
            zavrenaKlavesou = !box.isVisible();
        });
        msgbox::show(QStringLiteral("Název je příliš dlouhý."), msgbox::Icon::Critical);
        ASSERT_TRUE(zavrenaKlavesou);
        QApplication::setActiveWindow(&okno);

        testsupport::posliKlavesy(&okno, c.zbytek);
        EXPECT_EQ(stav(), puvodni);
        const Qt::Key k = c.zbytek.front().klavesa;
        testsupport::posliKlavesy(&okno, {{Stisk, k, 2000}, {Uvolneni, k, 2500, true}, {Stisk, k, 2500, true},
                                           {Uvolneni, k, 2600}});
        EXPECT_EQ(stav(), c.poNovemDrzeni);
    }
}

}  // namespace
