// Typing into a dialog as a user does: focus, the text, then the focus leaves.
#pragma once

#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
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

// Pastes the text with Ctrl+V over the whole text of a box (the line edit of a combo box).
inline void vloz(QWidget *w, const QString &text) {
    if (auto *cb = qobject_cast<QComboBox *>(w)) w = cb->lineEdit();
    QGuiApplication::clipboard()->setText(text);
    w->setFocus();
    if (auto *le = qobject_cast<QLineEdit *>(w)) le->selectAll();
    if (auto *te = qobject_cast<QPlainTextEdit *>(w)) te->selectAll();
    QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
}

}  // namespace testsupport
