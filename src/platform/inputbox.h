// The modal text input box (prompt, title, default text). Every caller goes through
// here, so tests can replace the box with a function that answers at once.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace inputbox {

struct Request {
    QString prompt;
    QString title;
    QString defaultText;
};

// Shows the box modally over the active window; the typed text on OK, without control
// characters, an empty text on Cancel or when the box is closed.
QString show(const QString &prompt, const QString &title, const QString &defaultText = {},
             QWidget *parent = nullptr);

using Handler = std::function<QString(const Request &)>;
// Replaces the box (tests); an empty handler restores the real one.
void setHandler(Handler handler);

}  // namespace inputbox
