// Typing into a dialog as a user does: focus, the text, then the focus leaves.
#pragma once

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace testsupport {

inline void napis(QWidget *w, const QString &text) {
    w->setFocus();
    if (auto *le = qobject_cast<QLineEdit *>(w)) {
        le->selectAll();
    } else if (auto *cb = qobject_cast<QComboBox *>(w)) {
        cb->lineEdit()->selectAll();
        w = cb->lineEdit();
    }
    for (const QChar c : text) {
        if (c.unicode() < 128) {
            QTest::keyClick(w, c.toLatin1());
        } else {
            // QTest types ASCII only; other letters arrive as a key event with their text.
            QKeyEvent stisk(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(w, &stisk);
        }
    }
}

// Moving the focus away runs the box's leaving rule.
inline void opust(QWidget *w) {
    for (auto *b : w->window()->findChildren<QPushButton *>()) {
        if (b->isVisible() && b != w) {
            b->setFocus();
            break;
        }
    }
    QCoreApplication::processEvents();
}

}  // namespace testsupport
