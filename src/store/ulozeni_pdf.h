// Saving a composed document as a PDF file from a preview window: folder under the program
// folder, save dialog, overwrite question, hourglass, and the messages of success and failure.
#pragma once

#include <QString>

class QWidget;

namespace pg {
class Document;
class PdfConverter;
}  // namespace pg

namespace app {

struct UlozeniPdf {
    QString slozka;        // under the program folder, e.g. "\\PDF"
    QString titulek;       // of the save dialog
    QString navrzenyNazev; // proposed file name, may be empty
    QString hlaseni;       // the success message, followed by the path
    QString prazdny;       // the message for a document without a page
};

// Returns true when the file was written. A document without a page is not saved (the
// message says so, no dialog is shown); cancel in the dialog ends silently; No to the
// overwrite question writes nothing; a failed write leaves an existing file untouched.
bool UlozDokumentDoPdf(const pg::Document &doc, const pg::PdfConverter &pdf, const UlozeniPdf &u,
                       QWidget *parent = nullptr);

}  // namespace app
