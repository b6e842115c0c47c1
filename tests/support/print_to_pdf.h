// Answers the print dialog as a user choosing pages od..po, printing into a PDF file.
#pragma once

#include "platform/printdialog.h"

#include <QPrinter>
#include <QString>

namespace testsupport {

// The dialog's highest page goes into *nabidnuto.
inline void tiskniDoPdf(const QString &soubor, int od, int po, int *nabidnuto) {
    printdialog::setHandler([=](printdialog::Request &r) {
        *nabidnuto = r.maxPage;
        r.printer->setOutputFormat(QPrinter::PdfFormat);
        r.printer->setOutputFileName(soubor);
        r.fromPage = od;
        r.toPage = po;
        return true;
    });
}

}  // namespace testsupport
