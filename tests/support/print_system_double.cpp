#include "support/print_system_double.h"

#include <QDir>
#include <QFile>

namespace testsupport {

PrintSystemDouble::PrintSystemDouble() : previous_(&printsys::current()) {
    installed.names = QStringList{QStringLiteral("Tiskárna v dílně")};
    installed.defaultName = installed.names.front();
    printsys::setCurrent(this);
}

PrintSystemDouble::~PrintSystemDouble() { printsys::setCurrent(previous_); }

printsys::Answer PrintSystemDouble::submit(const QString &printer, const QString &pdfPath, const QString &title,
                                           const printsys::Options &options) {
    if (!answer.taken()) return answer;
    QFile f(pdfPath);
    if (!f.open(QIODevice::ReadOnly)) return {printsys::Refusal::Other, 0, 0};
    jobs.push_back({printer, title, f.readAll(), options});
    return {printsys::Refusal::None, int(jobs.size()), 0};
}

QString PrintSystemDouble::writePdf(const Job &job, const QString &folder) {
    const QString path = QDir(folder).filePath(QStringLiteral("uloha.pdf"));
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(job.pdf);
    return path;
}

}  // namespace testsupport
