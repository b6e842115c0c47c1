// The rules of the keyboard and the mouse are event filters of the whole application, each
// installed once however often the program or a test asks for it.
#pragma once

#include <QApplication>
#include <QString>

namespace filtr_aplikace {

template <class Filtr>
void instalujJednou(QApplication &app, const QString &jmeno) {
    if (app.findChild<QObject *>(jmeno, Qt::FindDirectChildrenOnly)) return;
    auto *f = new Filtr(&app);
    f->setObjectName(jmeno);
    app.installEventFilter(f);
}

}  // namespace filtr_aplikace
