#include "platform/inputbox.h"

#include "platform/msgbox.h"

#include <QApplication>
#include <QInputDialog>

namespace inputbox {

namespace {
Handler &handler() {
    static Handler h;
    return h;
}
}  // namespace

QString show(const QString &prompt, const QString &title, const QString &defaultText, QWidget *parent) {
    const Request r{prompt, title.isEmpty() ? msgbox::applicationTitle() : title, defaultText};
    if (handler()) return handler()(r);
    QInputDialog box(parent ? parent : QApplication::activeWindow());
    box.setInputMode(QInputDialog::TextInput);
    box.setWindowTitle(r.title);
    box.setLabelText(r.prompt);
    box.setTextValue(r.defaultText);
    box.setOkButtonText(QStringLiteral("OK"));
    box.setCancelButtonText(QStringLiteral("Storno"));
    return box.exec() == QDialog::Accepted ? box.textValue() : QString();
}

void setHandler(Handler h) { handler() = std::move(h); }

}  // namespace inputbox
