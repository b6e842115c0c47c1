// Replay of a pg::Document: onto any QPainter (preview, printer) and into PDF files.
#pragma once

#include "platform/file_save.h"
#include "platform/page_document.h"
#include "platform/print_system.h"

#include <QObject>
#include <QPageLayout>

#include <climits>
#include <functional>

class QIODevice;
class QPainter;

namespace pg {

// Paints page n (1-based) of the document. The painter's transform must map twips to the
// device; scale is device pixels per twip (lines thinner than one device pixel are drawn
// one pixel wide, as a hairline).
void paintPage(const Document &doc, int page, QPainter &painter, double scale);

// The paper of the document as Qt names it (size and orientation).
QPageLayout pageLayout(const Document &doc);

// Writes pages from..to (1-based, clamped to the document; all pages by default) as PDF into
// the device; false when it cannot be written.
bool writePdf(const Document &doc, QIODevice *device, int from = 1, int to = INT_MAX);

using SaveError = filesave::Error;

// Writes the PDF at path through a temporary file that replaces the old file only once it
// is complete: an existing file survives every failure untouched.
SaveError savePdf(const Document &doc, const QString &path);

// The converter object of a preview window: writes its document to a PDF file.
class PdfConverter : public QObject {
public:
    using QObject::QObject;
    SaveError convert(const Document &doc, const QString &path) const { return savePdf(doc, path); }
};

enum class PrintResult { Printed, Cancelled, Failed };
struct PrintOutcome {
    PrintResult result = PrintResult::Cancelled;
    printsys::Answer answer;  // the print system's answer
    printsys::Job job;        // where the pages went
};
// The print dialog (printdialog::show) offering all pages of the document, then the chosen
// range handed to the print system as one job named after the document, on the printer
// chosen in the dialog with the options saved for it. Without any printer, or with a print
// service that does not answer, the dialog is not offered: Failed with the print system's
// reason; so is a printer that is gone when the user confirms it. refusedFile turns down a
// file the user chose to print into (printdialog::Request::refusedFile).
PrintOutcome printWithDialog(const Document &doc, std::function<QString(const QString &file)> refusedFile = {});
// Every page, without a dialog, on the default printer with the options saved for it, as one
// job named after the document. No default printer, or one that is gone, is Failed with the
// reason, and nothing is printed elsewhere.
PrintOutcome printOnDefaultPrinter(const Document &doc);

}  // namespace pg
