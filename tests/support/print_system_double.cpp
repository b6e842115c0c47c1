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

void PrintSystemDouble::asked(const char *question) {
    requests.push_back({QString::fromLatin1(question), QGuiApplication::overrideCursor() != nullptr});
}

bool PrintSystemDouble::installedQueue(const QString &printer) const {
    const QString queue = printer.section(QLatin1Char('/'), 0, 0);
    for (const QString &name : installed.names)
        if (name.section(QLatin1Char('/'), 0, 0).compare(queue, Qt::CaseInsensitive) == 0) return true;
    return false;
}

printsys::Printers PrintSystemDouble::printers() {
    asked("printers");
    return installed;
}

printsys::Answer PrintSystemDouble::present(const QString &printer) {
    asked("present");
    if (!installed.answered) return {printsys::Refusal::NoServer, 0, 0};
    if (!installedQueue(printer)) return {printsys::Refusal::NoSuchPrinter, 0, 0x0406};
    return {};
}

printsys::Answer PrintSystemDouble::submit(const QString &printer, const QString &pdfPath, const QString &title,
                                           const printsys::Options &options) {
    asked("submit");
    if (!answer.taken()) return answer;
    if (!installedQueue(printer)) return {printsys::Refusal::NoSuchPrinter, 0, 0x0406};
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
