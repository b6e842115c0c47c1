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
    QString queue;                 // the printer chosen; empty: the default printer
    bool silent = false;           // confirmed, but the print service no longer answers
};

// Shows the dialog for the printer; true when the user confirmed, with the chosen range in
// fromPage..toPage and the chosen printer in queue. False when the user cancelled, or when
// the print service stopped answering before the confirmation (silent).
bool show(Request &request);

using Handler = std::function<bool(Request &)>;
// Replaces the dialog (tests); an empty handler restores the real one.
void setHandler(Handler handler);

}  // namespace printdialog
