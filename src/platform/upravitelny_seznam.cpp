#include "platform/upravitelny_seznam.h"

#include <QKeyEvent>

UpravitelnySeznam::UpravitelnySeznam(QWidget *parent) : QComboBox(parent) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    connect(this, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        if (!konecPsani_) emit vyberZeSeznamu(index);
    });
}

void UpravitelnySeznam::focusOutEvent(QFocusEvent *event) {
    konecPsani_ = true;
    QComboBox::focusOutEvent(event);
    konecPsani_ = false;
}

void UpravitelnySeznam::keyPressEvent(QKeyEvent *event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    konecPsani_ = enter;
    QComboBox::keyPressEvent(event);
    konecPsani_ = false;
}
