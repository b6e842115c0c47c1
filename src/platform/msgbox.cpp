#include "platform/msgbox.h"

#include "platform/opakovani_klaves.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace msgbox {

namespace {
Handler &handler() {
    static Handler h;
    return h;
}

Answer showReal(const Message &m) {
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(m.title);
    box.setText(m.text);
    switch (m.icon) {
    case Icon::Information: box.setIcon(QMessageBox::Information); break;
    case Icon::Warning: box.setIcon(QMessageBox::Warning); break;
    case Icon::Critical: box.setIcon(QMessageBox::Critical); break;
    case Icon::Question: box.setIcon(QMessageBox::Question); break;
    case Icon::None: break;
    }
    QPushButton *yes = nullptr, *no = nullptr, *ok = nullptr;
    switch (m.buttons) {
    case Buttons::Ok:
        ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        box.setEscapeButton(ok);
        break;
    case Buttons::OkCancel:
        ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        box.addButton(QStringLiteral("Storno"), QMessageBox::RejectRole);
        break;
    case Buttons::YesNo:
        yes = box.addButton(QStringLiteral("Ano"), QMessageBox::YesRole);
        no = box.addButton(QStringLiteral("Ne"), QMessageBox::NoRole);
        box.setEscapeButton(no);
        break;
    case Buttons::YesNoCancel:
        yes = box.addButton(QStringLiteral("Ano"), QMessageBox::YesRole);
        no = box.addButton(QStringLiteral("Ne"), QMessageBox::NoRole);
        box.addButton(QStringLiteral("Storno"), QMessageBox::RejectRole);
        break;
    }
    if (m.defaultAnswer == Answer::No && no) box.setDefaultButton(no);
    {
        const opakovani_klaves::JenNoveStisky jenNove(&box);
        box.exec();
    }
    QAbstractButton *clicked = box.clickedButton();
    if (clicked && clicked == yes) return Answer::Yes;
    if (clicked && clicked == no) return Answer::No;
    if (clicked && clicked == ok) return Answer::Ok;
    if (m.buttons == Buttons::YesNo) return Answer::No;
    return m.buttons == Buttons::Ok ? Answer::Ok : Answer::Cancel;
}
}  // namespace

QString applicationTitle() { return QStringLiteral("Vardek"); }

Answer show(const QString &text, Icon icon, Buttons buttons, const QString &title, std::optional<Answer> defaultAnswer) {
    Message m{text, title.isEmpty() ? applicationTitle() : title, icon, buttons, defaultAnswer};
    if (handler()) return handler()(m);
    return showReal(m);
}

void setHandler(Handler h) { handler() = std::move(h); }

}  // namespace msgbox
