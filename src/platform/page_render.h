// Replay of a pg::Document: onto any QPainter (preview, printer) and into PDF files.
#pragma once

#include "platform/file_save.h"
#include "platform/page_document.h"

#include <QObject>
#include <QPageLayout>

class QIODevice;
class QPainter;
class QPrinter;

namespace pg {

// Paints page n (1-based) of the document. The painter's transform must map twips to the
// device; scale is device pixels per twip (lines thinner than one device pixel are drawn
// one pixel wide, as a hairline).
void paintPage(const Document &doc, int page, QPainter &painter, double scale);

// The paper of the document as Qt names it (size and orientation).
QPageLayout pageLayout(const Document &doc);

// Writes every page of the document as PDF into the device; false when it cannot be written.
bool writePdf(const Document &doc, QIODevice *device);

using SaveError = filesave::Error;

// Writes the PDF at path through a temporary file that replaces the old file only once it
// is complete: an existing file survives every failure untouched.
SaveError savePdf(const Document &doc, const QString &path);

// Prints pages from..to (1-based, clamped to the document) on the printer, which gets the
// document's paper, orientation and name; false when the printer could not be started.
bool printPages(const Document &doc, QPrinter &printer, int from, int to);

// The converter object of a preview window: writes its document to a PDF file.
class PdfConverter : public QObject {
public:
    using QObject::QObject;
    SaveError convert(const Document &doc, const QString &path) const { return savePdf(doc, path); }
};

enum class PrintResult { Printed, Cancelled, Failed };
// The print dialog (printdialog::show) offering the document's pages, then the chosen range
// printed without a further dialog; the print job carries the document's name.
PrintResult printWithDialog(const Document &doc);

}  // namespace pg
