/*
 * Runs the dialog's own modal loop, or, with a handler set, shows the dialog, makes it active and
 * lets the handler drive it.
 */
#include "platform/modalni.h"

#include <QApplication>
#include <QDialog>

namespace modalni {

namespace {
Handler &handler() {
    static Handler h;
    return h;
}
}  // namespace

int exec(QDialog &dialog) {
    if (!handler()) return dialog.exec();
    // Preset so that a dialog the handler only hides, without done(), still reports Rejected.
    dialog.setResult(QDialog::Rejected);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    const Handler h = handler();  // the handler may replace itself while it runs
    h(dialog);
    if (dialog.isVisible()) dialog.done(QDialog::Rejected);
    return dialog.result();
}

void setHandler(Handler h) { handler() = std::move(h); }

}  // namespace modalni
