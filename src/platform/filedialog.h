// The open and save dialogs of the program. Every caller goes through here, so tests
// can replace the dialog with a function that answers at once.
#pragma once

#include <QPoint>
#include <QString>
#include <functional>

class QWidget;

namespace filedialog {

enum class Kind { Open, Save };

struct Request {
    Kind kind = Kind::Open;
    QString title;
    QString fileName;       // proposed name (save) or empty
    QString initialFolder;
    QString filter;         // "Description (*.ext)|*.ext", pairs joined by "|"
    bool mustExist = false; // open: only an existing file can be chosen
    QPoint hostTwips;       // where the caller places the dialog, twips from the main window
};

// Shows the dialog modally; the chosen full path as the dialog returns it (no extension
// added), or an empty text when the user cancelled.
QString show(const Request &request, QWidget *parent = nullptr);

using Handler = std::function<QString(const Request &)>;
// Replaces the dialog (tests); an empty handler restores the real one.
void setHandler(Handler handler);

// "Desc (*.a)|*.a|Other|*.b;*.c" -> the name filters of a Qt dialog.
QStringList qtFilters(const QString &filter);

}  // namespace filedialog
