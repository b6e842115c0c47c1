#include "platform/upravitelny_seznam.h"

#include "platform/db.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QWheelEvent>

UpravitelnySeznam::UpravitelnySeznam(QWidget *parent) : QComboBox(parent) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    // Qt's default completer fills in the rest of an entry ("m" becomes "m2" on Tab) and
    // makes leaving the box match entries regardless of letter case.
    setCompleter(nullptr);
    connect(this, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        if (!konecPsani_) emit vyberZeSeznamu(index);
    });
}

void UpravitelnySeznam::focusOutEvent(QFocusEvent *event) {
    konecPsani_ = true;
    QComboBox::focusOutEvent(event);
    konecPsani_ = false;
}

int UpravitelnySeznam::polozkaTextu() const {
    const QString text = currentText();
    const int presne = findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (presne >= 0) return presne;
    // Names are one name whatever their letter case, as the database compares them.
    for (int i = 0; i < count(); ++i)
        if (db::compareCzech(itemText(i), text) == 0) return i;
    return -1;
}

void UpravitelnySeznam::krok(int smer) {
    const int od = polozkaTextu();
    const int nove = od < 0 ? (smer > 0 ? 0 : -1) : od + smer;
    if (nove < 0 || nove >= count()) return;
    setCurrentIndex(nove);
    emit activated(nove);
    emit textActivated(itemText(nove));
}

void UpravitelnySeznam::keyPressEvent(QKeyEvent *event) {
    const Qt::KeyboardModifiers m = event->modifiers();
    int smer = 0;
    switch (event->key()) {
    // Ctrl with an arrow and Alt+Down keep the meaning Qt gives them.
    case Qt::Key_Up: smer = m & Qt::ControlModifier ? 0 : -1; break;
    case Qt::Key_Down: smer = m & (Qt::ControlModifier | Qt::AltModifier) ? 0 : 1; break;
    case Qt::Key_PageUp: smer = -1; break;
    case Qt::Key_PageDown: smer = 1; break;
    default: break;
    }
    if (smer != 0) {
        event->accept();
        krok(smer);
        return;
    }
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    konecPsani_ = enter;
    QComboBox::keyPressEvent(event);
    konecPsani_ = false;
}

void UpravitelnySeznam::wheelEvent(QWheelEvent *event) {
    const int delta = event->angleDelta().y();
    if (view()->isVisible() || delta == 0) {
        QComboBox::wheelEvent(event);
        return;
    }
    event->accept();
    krok(delta > 0 ? -1 : 1);
}
