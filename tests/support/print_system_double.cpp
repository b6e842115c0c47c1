#include "support/print_system_double.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

namespace testsupport {

PrintSystemDouble::PrintSystemDouble() : previous_(&printsys::current()) {
    installed.names = QStringList{QStringLiteral("Tiskárna v dílně")};
    installed.defaultName = installed.names.front();
    printsys::setCurrent(this);
}

PrintSystemDouble::~PrintSystemDouble() { printsys::setCurrent(previous_); }

printsys::Printers PrintSystemDouble::printers() {
    busy.push_back(QGuiApplication::overrideCursor() != nullptr);
    return installed;
}

printsys::Answer PrintSystemDouble::submit(const QString &printer, const QString &pdfPath, const QString &title,
                                           const printsys::Options &options) {
    busy.push_back(QGuiApplication::overrideCursor() != nullptr);
    if (!answer.taken()) return answer;
    if (!installed.names.contains(printer.section(QLatin1Char('/'), 0, 0), Qt::CaseInsensitive))
        return {printsys::Refusal::Other, 0, 0x0500};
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

void PrintFailure::apply(PrintSystemDouble &system) const {
    if (!printerInstalled) system.installed = {};
    if (silent) system.installed.answered = false;
    system.answer.refusal = refusal;
}

const std::vector<PrintFailure> &printFailures() {
    static const std::vector<PrintFailure> f = {
        {"no printer installed", false, printsys::Refusal::None, "V počítači není nainstalována žádná tiskárna."},
        {"a print service that does not answer", false, printsys::Refusal::NoServer,
         "Tisková služba (CUPS) neběží nebo neodpovídá.", true},
        {"a queue that does not accept jobs", true, printsys::Refusal::NotAccepting,
         "Tiskárna „Tiskárna v dílně“ nyní nepřijímá tiskové úlohy."},
        {"the print service stopped after the dialog opened", true, printsys::Refusal::NoServer,
         "Tisková služba (CUPS) neběží nebo neodpovídá."},
        {"a queue removed meanwhile", true, printsys::Refusal::NoSuchPrinter,
         "Tiskárna „Tiskárna v dílně“ v tiskovém systému není."},
        {"an answer the program does not know", true, printsys::Refusal::Other,
         "Tiskový systém úlohu nepřijal (chyba 0x0000)."},
    };
    return f;
}

void expectPrintFailure(const MessageDouble &messages, const char *failed, const PrintFailure &failure) {
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.last(), QString::fromUtf8(failed) + QLatin1Char('\n') + QString::fromUtf8(failure.reason));
    EXPECT_EQ(messages.messages()[0].title, QStringLiteral("Chyba tisku"));
    EXPECT_EQ(messages.messages()[0].icon, msgbox::Icon::Critical);
}

}  // namespace testsupport
