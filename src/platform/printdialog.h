// The print dialog of the program goes through here, so tests can answer it without ever
// showing a window (like msgbox and filedialog).
#pragma once

#include <QString>
#include <functional>

class QPrinter;

namespace printdialog {

struct Request {
    QPrinter *printer = nullptr;
    int minPage = 1, maxPage = 1;  // the page range offered
    int fromPage = 1, toPage = 1;  // the range chosen (all pages unless the user narrows it)
    // The printer chosen; going in, the one a replaced dialog starts on (the real one starts
    // on the printer's).
    QString queue;
    // Asked under the busy pointer when the user confirms a printer (not a file), before the
    // dialog takes over the choices: false closes the dialog unconfirmed.
    std::function<bool(const QString &queue)> confirm;
};

// Shows the dialog for the printer; true when the user confirmed, with the chosen range in
// fromPage..toPage and the chosen printer in queue. False when the user cancelled, or when
// confirm refused the printer.
bool show(Request &request);

using Handler = std::function<bool(Request &)>;
// Replaces the dialog (tests); an empty handler restores the real one.
void setHandler(Handler handler);

}  // namespace printdialog
