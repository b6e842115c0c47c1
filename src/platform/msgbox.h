// Every message box of the program goes through here, so tests can replace the
// dialog with a double that records the text and answers as scripted.
#pragma once

#include <QString>
#include <functional>
#include <optional>

namespace msgbox {

enum class Icon { None, Information, Warning, Critical, Question };
enum class Buttons { Ok, YesNo, OkCancel, YesNoCancel };
enum class Answer { Ok, Yes, No, Cancel };

struct Message {
    QString text;
    QString title;
    Icon icon = Icon::None;
    Buttons buttons = Buttons::Ok;
    std::optional<Answer> defaultAnswer;  // the button Enter presses; none: the first
};

// Shows the message modally over the active window and returns the answer.
Answer show(const QString &text, Icon icon = Icon::Information, Buttons buttons = Buttons::Ok,
            const QString &title = {}, std::optional<Answer> defaultAnswer = std::nullopt);

// Shows the message without waiting and without taking the keyboard: for news that comes
// while the user works (typing in a dialog), whose keys must go on where they were typed.
// The box stays until the user answers it with the mouse; no key reaches it. A test's handler
// gets it as any other message.
void oznam(const QString &text, Icon icon = Icon::Information, const QString &title = {});

using Handler = std::function<Answer(const Message &)>;
// Replaces the dialog (tests); an empty handler restores the real one.
void setHandler(Handler handler);

// The title boxes get when the caller names none.
QString applicationTitle();

}  // namespace msgbox
