#include "platform/print_system.h"

#include "platform/file_save.h"
#include "platform/msgbox.h"

#include <QDir>
#include <QPrintEngine>
#include <QPrinter>
#include <QTemporaryFile>

#include <cups/cups.h>

#include <vector>

namespace printsys {

namespace {

Refusal refusalFromIppStatus(int status) {
    switch (status) {
    case IPP_STATUS_ERROR_SERVICE_UNAVAILABLE: return Refusal::NoServer;
    case IPP_STATUS_ERROR_NOT_FOUND: return Refusal::NoSuchPrinter;
    case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS:
    case IPP_STATUS_ERROR_PRINTER_IS_DEACTIVATED: return Refusal::NotAccepting;
    case IPP_STATUS_ERROR_FORBIDDEN:
    case IPP_STATUS_ERROR_NOT_AUTHENTICATED:
    case IPP_STATUS_ERROR_NOT_AUTHORIZED:
    case IPP_STATUS_ERROR_CUPS_AUTHENTICATION_CANCELED: return Refusal::NotAllowed;
    case IPP_STATUS_ERROR_DOCUMENT_FORMAT_NOT_SUPPORTED: return Refusal::FormatUnsupported;
    case IPP_STATUS_ERROR_BUSY:
    case IPP_STATUS_ERROR_TEMPORARY:
    case IPP_STATUS_ERROR_TOO_MANY_JOBS: return Refusal::Busy;
    default: return Refusal::Other;
    }
}

// Whether the print service takes a connection at all.
bool serverAnswers() {
    http_t *http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 5000, nullptr);
    if (!http) return false;
    httpClose(http);
    return true;
}

class Cups : public PrintSystem {
public:
    Printers printers() override {
        Printers out;
        cups_dest_t *dests = nullptr;
        const int n = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
        for (int i = 0; i < n; ++i) {
            QString name = QString::fromLocal8Bit(dests[i].name);
            if (dests[i].instance) name += QLatin1Char('/') + QString::fromLocal8Bit(dests[i].instance);
            out.names << name;
            if (dests[i].is_default) out.defaultName = name;
        }
        cupsFreeDests(n, dests);
        if (n == 0) out.answered = cupsLastError() != IPP_STATUS_ERROR_SERVICE_UNAVAILABLE;
        return out;
    }

    Answer submit(const QString &printer, const QString &pdfPath, const QString &title,
                  const Options &options) override {
        std::vector<cups_option_t> opts;
        for (const auto &[name, value] : options)
            opts.push_back({const_cast<char *>(name.constData()), const_cast<char *>(value.constData())});
        // The queue without the instance; the instance only names a set of saved options.
        const QByteArray queue = printer.section(QLatin1Char('/'), 0, 0).toLocal8Bit();
        const int job = cupsPrintFile2(CUPS_HTTP_DEFAULT, queue.constData(), QFile::encodeName(pdfPath).constData(),
                                       title.toUtf8().constData(), int(opts.size()), opts.data());
        if (job > 0) return {Refusal::None, job, 0};
        const int status = cupsLastError();
        Refusal refusal = refusalFromIppStatus(status);
        // A print service that went away reports no status of its own, only a failed request.
        if (refusal == Refusal::Other && !serverAnswers()) refusal = Refusal::NoServer;
        return {refusal, 0, status};
    }
};

PrintSystem *&installed() {
    static PrintSystem *p = nullptr;
    return p;
}

QString reasonText(const Answer &a, const Job &job) {
    const QString printer = QStringLiteral("„%1“").arg(job.printer);
    switch (a.refusal) {
    case Refusal::None: return {};
    case Refusal::NoServer: return QStringLiteral("Tisková služba (CUPS) neběží nebo neodpovídá.");
    case Refusal::NoPrinter: return QStringLiteral("V počítači není nainstalována žádná tiskárna.");
    case Refusal::NoSuchPrinter: return QStringLiteral("Tiskárna %1 v tiskovém systému není.").arg(printer);
    case Refusal::NotAccepting: return QStringLiteral("Tiskárna %1 nyní nepřijímá tiskové úlohy.").arg(printer);
    case Refusal::NotAllowed: return QStringLiteral("Na tiskárně %1 nemáte povolen tisk.").arg(printer);
    case Refusal::FormatUnsupported:
        return QStringLiteral("Tiskárna %1 nepřijímá dokumenty ve formátu PDF.").arg(printer);
    case Refusal::Busy: return QStringLiteral("Tiskový systém je přetížen, zkuste tisk za chvíli znovu.");
    case Refusal::File: return QStringLiteral("Soubor „%1“ nelze zapsat.").arg(QDir::toNativeSeparators(job.file));
    case Refusal::Spool:
        return QStringLiteral("Tiskovou úlohu nelze připravit: do dočasné složky nelze zapisovat.");
    case Refusal::Other: break;
    }
    return QStringLiteral("Tiskový systém úlohu nepřijal (chyba 0x%1).").arg(a.status, 4, 16, QLatin1Char('0'));
}

// Where the print dialog keeps the job options of CUPS it offers (page set, banner pages,
// the printer's advanced options): pairs of name and value.
constexpr auto kCupsOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);

}  // namespace

PrintSystem &current() {
    static Cups cups;
    return installed() ? *installed() : cups;
}

void setCurrent(PrintSystem *system) { installed() = system; }

Job jobFromDialog(const QPrinter &printer, const QString &title) {
    Job job;
    job.title = title;
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        job.file = printer.outputFileName();
        return job;
    }
    job.printer = printer.printerName();
    // A printer set to no queue in particular prints on the default one, as Qt's own does.
    if (job.printer.isEmpty()) defaultPrinter(job.printer);
    auto add = [&job](const char *name, const QByteArray &value) { job.options.append({QByteArray(name), value}); };
    if (printer.copyCount() > 1) {
        add("copies", QByteArray::number(printer.copyCount()));
        if (printer.collateCopies()) add("Collate", "True");
    }
    switch (printer.duplex()) {
    case QPrinter::DuplexNone: add("sides", "one-sided"); break;
    case QPrinter::DuplexAuto:
        add("sides", printer.pageLayout().orientation() == QPageLayout::Landscape ? "two-sided-short-edge"
                                                                                 : "two-sided-long-edge");
        break;
    case QPrinter::DuplexLongSide: add("sides", "two-sided-long-edge"); break;
    case QPrinter::DuplexShortSide: add("sides", "two-sided-short-edge"); break;
    }
    if (QPrintEngine *engine = printer.printEngine()) {
        const QStringList dialog = engine->property(kCupsOptions).toStringList();
        for (int i = 0; i + 1 < dialog.size(); i += 2) add(dialog[i].toUtf8().constData(), dialog[i + 1].toUtf8());
    }
    return job;
}

Answer anyPrinter() {
    const Printers p = current().printers();
    if (!p.names.isEmpty()) return {};
    return {p.answered ? Refusal::NoPrinter : Refusal::NoServer, 0, 0};
}

Answer defaultPrinter(QString &printer) {
    const Printers p = current().printers();
    if (p.names.isEmpty()) return {p.answered ? Refusal::NoPrinter : Refusal::NoServer, 0, 0};
    printer = p.defaultName.isEmpty() ? p.names.front() : p.defaultName;
    return {};
}

Answer deliver(const Job &job, const QByteArray &pdf) {
    if (!job.file.isEmpty())
        return filesave::save(job.file, pdf) == filesave::Error::None ? Answer{} : Answer{Refusal::File, 0, 0};
    QTemporaryFile spool(QDir::temp().filePath(QStringLiteral("vardek-tisk-XXXXXX.pdf")));
    if (!spool.open() || spool.write(pdf) != pdf.size() || !spool.flush()) return {Refusal::Spool, 0, 0};
    // The print system has read the whole file when it answers; the file goes afterwards.
    return current().submit(job.printer, spool.fileName(), job.title, job.options);
}

void reportFailure(const QString &what, const Answer &answer, const Job &job) {
    msgbox::show(what + QLatin1Char('\n') + reasonText(answer, job), msgbox::Icon::Critical, msgbox::Buttons::Ok,
                 QStringLiteral("Chyba tisku"));
}

}  // namespace printsys
