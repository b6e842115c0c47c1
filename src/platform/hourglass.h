// The busy pointer over the whole program while a command works, set back to the arrow
// on every way out of the command (also when it ends early or fails).
#pragma once

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>

class Hourglass {
public:
    Hourglass() {
        if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
            active_ = true;
        }
    }
    ~Hourglass() { release(); }
    Hourglass(const Hourglass &) = delete;
    Hourglass &operator=(const Hourglass &) = delete;

    // The arrow again before the command ends (before a message box, a modal window).
    void release() {
        if (active_) QGuiApplication::restoreOverrideCursor();
        active_ = false;
    }

private:
    bool active_ = false;
};
