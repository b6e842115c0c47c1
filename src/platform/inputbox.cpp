#include "platform/inputbox.h"

#include "platform/msgbox.h"
#include "platform/opakovani_klaves.h"
#include "platform/ridici_znaky.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>

namespace inputbox {

namespace {
Handler &handler() {
    static Handler h;
    return h;
}
}  // namespace

QString show(const QString &prompt, const QString &title, const QString &defaultText, QWidget *parent) {
    const Request r{prompt, title.isEmpty() ? msgbox::applicationTitle() : title, defaultText};
    // The answer is a one-line name: control characters are dropped, typed or pasted (the
    // real box drops them as they come).
    if (handler()) return ridici_znaky::bez(handler()(r));
    QInputDialog box(parent ? parent : QApplication::activeWindow());
    box.setInputMode(QInputDialog::TextInput);
    box.setWindowTitle(r.title);
    box.setLabelText(r.prompt);
    box.setTextValue(r.defaultText);
    if (auto *pole = box.findChild<QLineEdit *>()) ridici_znaky::hlidej(pole);
    box.setOkButtonText(QStringLiteral("OK"));
    box.setCancelButtonText(QStringLiteral("Storno"));
    const opakovani_klaves::JenNoveStisky jenNove(&box);
    return box.exec() == QDialog::Accepted ? box.textValue() : QString();
}

void setHandler(Handler h) { handler() = std::move(h); }

}  // namespace inputbox
