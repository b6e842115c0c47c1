// The print dialog of the program goes through here, so tests can answer it without ever
// showing a window (like msgbox and filedialog).
#pragma once

#include "platform/print_system.h"

#include <QString>
#include <functional>

class QPrinter;

namespace printdialog {

struct Request {
    QPrinter *printer = nullptr;
    int minPage = 1, maxPage = 1;  // the page range offered
    int fromPage = 1, toPage = 1;  // the range chosen
    // Whether the user chose the range ("Strany od - do"), the whole document too, rather than
    // "Tisknout vše". A replaced dialog chooses one by setting the printer's print range to
    // QPrinter::PageRange.
    bool rangeChosen = false;
    // The printer chosen; going in, the one the dialog starts on.
    QString queue;
    // What the dialog starts from on a destination (the options saved for it); none: what a
    // fresh dialog has. When the user picks another destination, each choice the user has not
    // changed follows it.
    std::function<printsys::Choices(const QString &queue)> start;
    // When the dialog closes: what it started from on the destination chosen, and the pages
    // per sheet chosen (the properties window's, which Qt does not carry on the printer).
    printsys::Choices started;
    int pagesPerSheet = 1;
    // Asked under the busy pointer when the user confirms a printer (not a file), before the
    // dialog takes over the choices: false closes the dialog unconfirmed.
    std::function<bool(const QString &queue)> confirm;
    // Asked when the user confirms printing into a file: a text refuses the file and is shown
    // ("Chyba při zápisu"), and the dialog stays open for another file; a replaced dialog then
    // closes unconfirmed.
    std::function<QString(const QString &file)> refusedFile;
};

// Shows the dialog for the printer; true when the user confirmed, with the chosen range in
// fromPage..toPage and the chosen printer in queue. False when the user cancelled, when
// confirm refused the printer, or when a replaced dialog chose a refused file.
bool show(Request &request);

using Handler = std::function<bool(Request &)>;
// Replaces the dialog (tests); an empty handler restores the real one. The handler finds the
// request started on its queue.
void setHandler(Handler handler);
// A replaced dialog's user picking a destination: it becomes the queue, and the printer, the
// range and the pages per sheet start from its choices.
void pick(Request &request, const QString &queue);

}  // namespace printdialog
