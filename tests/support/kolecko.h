// The mouse wheel turned over a widget as the window system delivers it: to the innermost
// widget under the pointer, spontaneous, so the application hands it on to the parents
// that do not take it.
#pragma once

#include <QApplication>
#include <QSpontaneKeyEvent>
#include <QWheelEvent>
#include <QWidget>

namespace testsupport {

// One notch is 120; below 0 the wheel turns towards the user (down the list).
inline void otocKoleckem(QWidget *nad, int delta) {
    const QPoint stred = nad->rect().center();
    QWidget *cil = nad->childAt(stred);
    if (!cil) cil = nad;
    const QPointF kde = cil->mapFrom(nad, stred);
    QWheelEvent e(kde, cil->mapToGlobal(kde), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    // sendEvent() would mark it as sent by the program, which stops at the first widget.
    QSpontaneKeyEvent::setSpontaneous(&e);
    qApp->notify(cil, &e);
    QCoreApplication::processEvents();
}

// Counts the wheel events that reach a widget: proof that a wheel was handed on to it.
class KoleckoDoslo : public QObject {
public:
    explicit KoleckoDoslo(QWidget *w) : QObject(w) { w->installEventFilter(this); }
    int pocet = 0;

protected:
    bool eventFilter(QObject *, QEvent *e) override {
        if (e->type() == QEvent::Wheel) ++pocet;
        return false;
    }
};

}  // namespace testsupport
