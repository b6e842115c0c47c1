// Reading back the PDF files the program writes, through poppler's command-line tools.
#pragma once

#include <QImage>
#include <QSizeF>
#include <QString>
#include <vector>

namespace testsupport {

// Text of one page (1-based), or of every page when page is 0, in reading order.
QString pdfText(const QString &path, int page = 0);
// Size of every page in points (1/72 inch), in page order; empty when the file is no PDF.
std::vector<QSizeF> pdfPageSizes(const QString &path);
// The document title stored in the file.
QString pdfTitle(const QString &path);
// The pictures a PDF holds, as poppler's pdfimages lists them: pixels and pixels per inch
// where they are drawn.
struct PdfPicture {
    int page = 0;
    int width = 0, height = 0;
    double xPpi = 0, yPpi = 0;
};
std::vector<PdfPicture> pdfPictures(const QString &path);
// One page rendered at the given resolution.
QImage pdfPageImage(const QString &path, int page, int dpi);

}  // namespace testsupport
