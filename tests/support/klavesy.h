// Keys as the window system delivers them: to the widget that has the window's focus (to the
// open drop-down list while one is open), spontaneous, with the time the key went down or up
// and the mark of a held key's repeat.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QSpontaneKeyEvent>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <vector>

namespace testsupport {

struct Klavesa {
    QEvent::Type typ;  // KeyPress or KeyRelease
    Qt::Key klavesa;
    ulong cas;  // ms
    bool opakovani = false;  // marked as a repeat by the window system
};

inline void posliKlavesu(QWidget *okno, const Klavesa &k) {
    QWidget *cil = QApplication::activePopupWidget();
    if (cil) cil = cil->focusWidget() ? cil->focusWidget() : cil;
    if (!cil) cil = okno->focusWidget() ? okno->focusWidget() : okno;
    QString text;
    if (k.klavesa == Qt::Key_Return || k.klavesa == Qt::Key_Enter) text = QStringLiteral("\r");
    if (k.klavesa == Qt::Key_Space) text = QStringLiteral(" ");
    QKeyEvent e(k.typ, k.klavesa, Qt::NoModifier, text, k.opakovani);
    e.setTimestamp(k.cas);
    QSpontaneKeyEvent::setSpontaneous(&e);
    qApp->notify(cil, &e);
}

// Sends the keys one after the other, as they come from the keyboard, while the window is
// open: it may close on any of them.
inline void posliKlavesy(QWidget *okno, const std::vector<Klavesa> &klavesy) {
    for (const Klavesa &k : klavesy) {
        if (!okno->isVisible()) break;
        posliKlavesu(okno, k);
    }
    QCoreApplication::processEvents();
}

// Runs `krok` in the next modal window as soon as its own event loop runs (a message box
// that the program shows with exec()); a window still open afterwards is closed, so that a
// test never waits for a hand.
inline void vDalsimModalnimOkne(std::function<void(QWidget &)> krok) {
    QTimer::singleShot(0, qApp, [krok = std::move(krok)] {
        QWidget *okno = QApplication::activeModalWidget();
        if (!okno) return;
        krok(*okno);
        if (okno->isVisible()) okno->close();
    });
}

// Runs the steps in the next modal windows, one in each, as soon as the window's own event
// loop runs: windows that open one after another (a name asked for, its refusal, the name
// asked again). A window still open after its step is closed; a step whose window never
// opened fails the test.
class ModalniOkna : public QObject {
public:
    explicit ModalniOkna(std::vector<std::function<void(QWidget &)>> kroky) : kroky_(std::move(kroky)) {
        qApp->installEventFilter(this);
    }
    ~ModalniOkna() override {
        qApp->removeEventFilter(this);
        EXPECT_EQ(dalsi_, kroky_.size()) << "a window the test meant to drive never opened";
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        auto *okno = qobject_cast<QWidget *>(watched);
        if (event->type() != QEvent::Show || !okno || !okno->isWindow() || !okno->isModal() ||
            dalsi_ == kroky_.size())
            return false;
        QTimer::singleShot(0, this, [this, okno = QPointer<QWidget>(okno), krok = kroky_[dalsi_++]] {
            if (!okno) return;
            krok(*okno);
            if (okno && okno->isVisible()) okno->close();
        });
        return false;
    }

private:
    std::vector<std::function<void(QWidget &)>> kroky_;
    std::size_t dalsi_ = 0;
};

}  // namespace testsupport
