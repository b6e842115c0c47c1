/*
 * Starts a private Xvfb and reads its display number from the line it writes to the descriptor
 * given by -displayfd, which is 1, its standard output. Where asked, it then runs openbox on that
 * display and waits until openbox runs a start-up command that creates a marker file in the
 * temporary folder. Any failure before the number is read leaves displej_ empty. A missing or
 * silent openbox leaves its reason in chyba_. The destructor stops both processes.
 */
#include "support/displej.h"

#include <QFile>
#include <QStandardPaths>
#include <QTest>

namespace testsupport {

Displej::Displej(bool spravceOken) {
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty()) return;
    server_.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                         QStringLiteral("0"), QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"),
                         QStringLiteral("tcp")});
    if (!server_.waitForStarted()) return;
    // Waits in slices of up to 10 seconds until a whole line can be read, and gives up at the
    // first slice that brings no data.
    while (!server_.canReadLine() && server_.waitForReadyRead(10000)) {
    }
    const QByteArray cislo = server_.readLine().trimmed();
    if (cislo.isEmpty()) return;
    displej_ = QStringLiteral(":") + QString::fromLatin1(cislo);
    if (!spravceOken) return;
    const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    if (openbox.isEmpty()) {
        chyba_ = QStringLiteral("openbox is not installed (scripts/deps installs it)");
        return;
    }
    // openbox runs its start-up command once it manages the display.
    const QString hotovo = slozka_.filePath(QStringLiteral("openbox"));
    spravce_.setProcessEnvironment(prostredi());
    spravce_.start(openbox,
                   {QStringLiteral("--sm-disable"), QStringLiteral("--startup"), QStringLiteral("touch ") + hotovo});
    // The marker file appears only after openbox has run its start-up command; qWaitFor polls for
    // up to 20 seconds and processes events meanwhile.
    if (!QTest::qWaitFor([&] { return QFile::exists(hotovo); }, 20000)) chyba_ = QStringLiteral("openbox did not start");
}

Displej::~Displej() {
    // The window manager stops before the server it draws on; each gets 5 seconds after
    // terminate() before kill(), and the last wait reaps it.
    for (QProcess *p : {&spravce_, &server_}) {
        p->terminate();
        if (!p->waitForFinished(5000)) p->kill();
        p->waitForFinished();
    }
}

QProcessEnvironment Displej::prostredi() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), displej_);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // Without the session's authority file and Wayland display, the client uses only the X display
    // set above.
    env.remove(QStringLiteral("XAUTHORITY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    return env;
}

}  // namespace testsupport
