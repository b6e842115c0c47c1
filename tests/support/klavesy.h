// Keys as the window system delivers them: to the widget that has the window's focus (to the
// open drop-down list while one is open), spontaneous, with the time the key went down or up
// and the mark of a held key's repeat.
#pragma once

#include <QApplication>
#include <QKeyEvent>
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

}  // namespace testsupport
