// An X server of the test's own (Xvfb), with openbox on it where asked: the program's
// windows as a real display and window manager show them. Stopped at the end.
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

namespace testsupport {

class Displej {
public:
    explicit Displej(bool spravceOken);
    ~Displej();
    Displej(const Displej &) = delete;
    Displej &operator=(const Displej &) = delete;

    // ":N", or "" when no Xvfb could start.
    QString displej() const { return displej_; }
    qint64 spravce() const { return spravce_.processId(); }
    // Why the window manager is missing, "" when it runs or was not asked for.
    QString chyba() const { return chyba_; }
    // The environment of a program on this display, through Qt's X11 platform.
    QProcessEnvironment prostredi() const;

private:
    QProcess server_, spravce_;
    QTemporaryDir slozka_;
    QString displej_, chyba_;
};

}  // namespace testsupport
