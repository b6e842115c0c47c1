#include "support/print_system_double.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <climits>
#include <cstdlib>

namespace testsupport {

namespace {

// How cupsd answers a bad value (IPP client-error-bad-request, -attributes-or-values).
constexpr int kBadRequest = 0x0400, kBadValues = 0x040b;

printsys::Answer refused(int status, const QString &message) {
    return {printsys::Refusal::Other, 0, status, message};
}

// An option's value as libcups encodes it into the job's request: only under its name in
// small letters does it know the option and its kind (in other letter case it goes as a
// name, which cupsd does not check); null when the job does not carry it.
QByteArray encoded(const printsys::Options &options, const char *name) {
    for (const auto &[n, value] : options)
        if (n == name) return value.isNull() ? QByteArray("") : value;
    return {};
}

// A number as libcups reads one: strtol, so a value that is no number is 0.
int number(const QByteArray &value) { return int(std::strtol(value.constData(), nullptr, 10)); }

// cupsd's checks of a Print-Job's copies, pages per sheet and page range, in its order; the
// page range as libcups encodes a list of ranges: "-m" starts at 1, "n-" goes on to the
// largest page, and a range whose ends it cannot set (lower above upper) stays 0-0.
printsys::Answer cupsdChecks(const printsys::Options &options) {
    if (const QByteArray copies = encoded(options, "copies"); !copies.isNull())
        if (const int n = number(copies.split(',').front()); n < 1 || n > 9999)
            return refused(kBadValues, QStringLiteral("Bad copies value %1.").arg(n));
    if (const QByteArray up = encoded(options, "number-up"); !up.isNull())
        if (const int n = number(up.split(',').front()); n != 1 && n != 2 && n != 4 && n != 6 && n != 9 && n != 16)
            return refused(kBadValues, QStringLiteral("Bad number-up value %1.").arg(n));
    if (const QByteArray ranges = encoded(options, "page-ranges"); !ranges.isNull()) {
        long long next = 1;  // the lowest page the next range may start on
        for (const QByteArray &range : ranges.split(',')) {
            const char *text = range.constData();
            char *rest = const_cast<char *>(text);
            int lower = *text == '-' ? 1 : int(std::strtol(text, &rest, 10));
            int upper = *rest != '-' ? lower : rest[1] ? int(std::strtol(rest + 1, nullptr, 10)) : INT_MAX;
            if (lower > upper) lower = upper = 0;
            if (lower < next || lower > upper)
                return refused(kBadRequest, QStringLiteral("Bad page-ranges values %1-%2.").arg(lower).arg(upper));
            next = upper + 1LL;
        }
    }
    return {};
}

}  // namespace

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
    if (const printsys::Answer a = cupsdChecks(options); !a.taken()) return a;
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
