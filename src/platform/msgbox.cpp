#include "platform/msgbox.h"

#include "platform/opakovani_klaves.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QWindow>

namespace msgbox {

namespace {
Handler &handler() {
    static Handler h;
    return h;
}

void popis(QMessageBox &box, const Message &m) {
    box.setWindowTitle(m.title);
    box.setText(m.text);
    switch (m.icon) {
    case Icon::Information: box.setIcon(QMessageBox::Information); break;
    case Icon::Warning: box.setIcon(QMessageBox::Warning); break;
    case Icon::Critical: box.setIcon(QMessageBox::Critical); break;
    case Icon::Question: box.setIcon(QMessageBox::Question); break;
    case Icon::None: break;
    }
}

Answer showReal(const Message &m) {
    QMessageBox box(QApplication::activeWindow());
    popis(box, m);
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

// Qt blocks every window that is not a modal dialog's own: a box of oznam is made the own
// of each modal dialog that comes up while it is there, so the user can answer it meanwhile,
// and it is kept above each window of the program the user turns to, so it is seen.
class NadOkny : public QObject {
public:
    static void pridej(QMessageBox *box) {
        static NadOkny *nad = nullptr;
        if (!nad) {
            nad = new NadOkny(qApp);
            qApp->installEventFilter(nad);
        }
        nad->boxy_.append(box);
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override {
        if ((e->type() != QEvent::Show && e->type() != QEvent::WindowActivate) || boxy_.isEmpty()) return false;
        auto *okno = qobject_cast<QWidget *>(o);
        if (!okno || !okno->isWindow() || okno->windowType() == Qt::Popup || okno->windowType() == Qt::ToolTip)
            return false;
        boxy_.removeAll(nullptr);
        for (const QPointer<QMessageBox> &box : std::as_const(boxy_)) {
            if (box == okno || !box->windowHandle()) continue;
            // A dialog's show event comes before its window is shown and blocks the others.
            if (e->type() == QEvent::Show && okno->isModal() && okno->windowHandle())
                box->windowHandle()->setTransientParent(okno->windowHandle());
            if (e->type() == QEvent::WindowActivate) box->raise();
        }
        return false;
    }

private:
    using QObject::QObject;
    QList<QPointer<QMessageBox>> boxy_;
};

void oznamReal(const Message &m) {
    // No parent: it outlives the dialog it came up over, and it keeps no window of the
    // program from ending.
    auto *box = new QMessageBox;
    box->setWindowModality(Qt::NonModal);  // a message box is modal unless told otherwise
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setAttribute(Qt::WA_QuitOnClose, false);
    box->setAttribute(Qt::WA_ShowWithoutActivating);
    // Never the keyboard's: a key typed in another window as the box comes up cannot answer it.
    box->setWindowFlag(Qt::WindowDoesNotAcceptFocus);
    popis(*box, m);
    box->addButton(QStringLiteral("OK"), QMessageBox::AcceptRole)->setFocusPolicy(Qt::NoFocus);
    box->winId();
    QWindow *nad = QGuiApplication::modalWindow();
    if (!nad) nad = QGuiApplication::focusWindow();
    if (nad && box->windowHandle()) box->windowHandle()->setTransientParent(nad);
    NadOkny::pridej(box);
    box->show();
}

}  // namespace

QString applicationTitle() { return QStringLiteral("Vardek"); }

Answer show(const QString &text, Icon icon, Buttons buttons, const QString &title, std::optional<Answer> defaultAnswer) {
    Message m{text, title.isEmpty() ? applicationTitle() : title, icon, buttons, defaultAnswer};
    if (handler()) return handler()(m);
    return showReal(m);
}

void oznam(const QString &text, Icon icon, const QString &title) {
    const Message m{text, title.isEmpty() ? applicationTitle() : title, icon, Buttons::Ok, std::nullopt};
    if (handler()) {
        handler()(m);
        return;
    }
    oznamReal(m);
}

void setHandler(Handler h) { handler() = std::move(h); }

}  // namespace msgbox
