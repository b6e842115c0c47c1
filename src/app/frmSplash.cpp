#include "app/frmSplash.h"

#include "app/obrazky_produktu.h"
#include "platform/twips.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPointer>
#include <QScreen>

namespace app {

namespace {
QPointer<frmSplash> &instance() {
    static QPointer<frmSplash> splash;
    return splash;
}
}  // namespace

frmSplash::frmSplash(QWidget *parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmSplash"));
    // Unloading releases the instance: a later close finds nothing to close.
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(twips::toPixels(5955), twips::toPixels(3810));
    if (QScreen *s = QGuiApplication::primaryScreen()) move(s->availableGeometry().center() - rect().center());
}

void frmSplash::keyPressEvent(QKeyEvent *) { close(); }

void frmSplash::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.drawPixmap(0, 0, obrazekUvodnihoOkna(size()));
}

void UkazUvodniOkno() {
    // A closed splash waits for its deletion; it must not be shown again.
    if (!instance() || !instance()->isVisible()) instance() = new frmSplash;
    frmSplash *s = instance();
    s->show();
    s->raise();
    s->activateWindow();
    s->repaint();
}

void ZavriUvodniOkno() {
    if (instance()) instance()->close();
}

frmSplash *uvodniOkno() { return instance(); }

}  // namespace app
