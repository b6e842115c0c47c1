#include "platform/print_system.h"

#include "platform/file_save.h"
#include "platform/hourglass.h"
#include "platform/msgbox.h"

#include <QDir>
#include <QPrintEngine>
#include <QPrinter>
#include <QTemporaryFile>

#include <cups/cups.h>

#include <algorithm>
#include <climits>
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

int &patience() {
    static int ms = 4000;
    return ms;
}

// Once the service has been silent for the patience, the rest of the question (the list of
// destinations is two requests) does not wait for it again.
int giveUp(http_t *http, void *) {
    httpSetTimeout(http, 0.001, giveUp, nullptr);
    return 0;
}

// A connection of the program's own to the print service. libcups' shared connection waits a
// minute for every answer, and its calls that look a destination up by name (cupsPrintFile2,
// cupsGetNamedDest) fall back on it when the service is silent; so every request goes here,
// as a plain IPP request or a list of the destinations, and gives up after the patience.
class Connection {
public:
    Connection()
        : http_(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, patience(), nullptr)) {
        if (http_) httpSetTimeout(http_, patience() / 1000.0, giveUp, nullptr);
    }
    ~Connection() {
        if (http_) httpClose(http_);
    }
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    http_t *http() const { return http_; }

private:
    http_t *http_;
};

// A request about the destination's queue (the instance only names a set of saved options):
// its printer-uri, and the resource it is posted to.
ipp_t *requestFor(ipp_op_t operation, const QString &printer, QByteArray &resource) {
    const QByteArray queue = printer.section(QLatin1Char('/'), 0, 0).toUtf8();
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(), "/printers/%s",
                     queue.constData());
    char scheme[32], user[256], host[HTTP_MAX_HOST], path[HTTP_MAX_URI];
    int port = 0;
    httpSeparateURI(HTTP_URI_CODING_NONE, uri, scheme, sizeof scheme, user, sizeof user, host, sizeof host, &port,
                    path, sizeof path);
    resource = path;
    ipp_t *request = ippNewRequest(operation);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    return request;
}

// The print service's answer to a request; no answer at all is its silence. Takes the
// response.
Answer answerOf(ipp_t *response) {
    const int status = response ? ippGetStatusCode(response) : cupsLastError();
    Answer a;
    if (status >= IPP_STATUS_REDIRECTION_OTHER_SITE) {
        a.refusal = refusalFromIppStatus(status);
        if (!response && a.refusal == Refusal::Other) a.refusal = Refusal::NoServer;
        a.status = status;
        // Why, as the print system says it; libcups' own words when no answer came.
        if (!response) a.message = QString::fromUtf8(cupsLastErrorString());
        else if (ipp_attribute_t *said = ippFindAttribute(response, "status-message", IPP_TAG_TEXT))
            a.message = QString::fromUtf8(ippGetString(said, 0, nullptr));
    } else if (ipp_attribute_t *job = ippFindAttribute(response, "job-id", IPP_TAG_INTEGER)) {
        a.job = ippGetInteger(job, 0);
    }
    ippDelete(response);
    return a;
}

// The printer of the last "Default" line of an lpoptions file, else found.
QString lpoptionsDefault(const QString &path, QString found) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return found;
    while (!f.atEnd()) {
        const QList<QByteArray> words = f.readLine().simplified().split(' ');
        if (words.size() >= 2 && words[0].compare("Default", Qt::CaseInsensitive) == 0)
            found = QString::fromLocal8Bit(words[1]);
    }
    return found;
}

// The default printer the user's settings name, as CUPS reads them: LPDEST, PRINTER ("lp"
// means none), else the last "Default" of the system's and then the user's lpoptions. CUPS
// drops such a default from its list once its queue is gone; the program has to know it to
// say so.
QString configuredDefault() {
    if (const QString e = qEnvironmentVariable("LPDEST"); !e.isEmpty()) return e;
    if (const QString e = qEnvironmentVariable("PRINTER"); !e.isEmpty() && e != QLatin1String("lp")) return e;
    const QString root = qEnvironmentVariable("CUPS_SERVERROOT", QStringLiteral("/etc/cups"));
    const QString found = lpoptionsDefault(root + QStringLiteral("/lpoptions"), {});
    return lpoptionsDefault(QDir::homePath() + QStringLiteral("/.cups/lpoptions"), found);
}

class Cups : public PrintSystem {
public:
    Printers printers() override {
        Printers out;
        Connection c;
        if (!c.http()) {
            out.answered = false;
            return out;
        }
        cups_dest_t *dests = nullptr;
        const int n = cupsGetDests2(c.http(), &dests);
        for (int i = 0; i < n; ++i) {
            QString name = QString::fromLocal8Bit(dests[i].name);
            if (dests[i].instance) name += QLatin1Char('/') + QString::fromLocal8Bit(dests[i].instance);
            out.names << name;
            if (dests[i].is_default) out.defaultName = name;
            // All of them, as lp hands them on: what describes the printer rather than a job
            // is left out when the request is encoded.
            Options saved;
            for (int k = 0; k < dests[i].num_options; ++k)
                saved.append({QByteArray(dests[i].options[k].name), QByteArray(dests[i].options[k].value)});
            out.saved.insert(name, saved);
        }
        cupsFreeDests(n, dests);
        if (n == 0) {
            // No printer is NOT_FOUND; a request that failed on the way is the service's silence.
            const ipp_status_t status = cupsLastError();
            out.answered = status < IPP_STATUS_REDIRECTION_OTHER_SITE || status == IPP_STATUS_ERROR_NOT_FOUND;
        } else if (out.defaultName.isEmpty()) {
            out.defaultName = configuredDefault();
        }
        return out;
    }

    Answer present(const QString &printer) override {
        Connection c;
        if (!c.http()) return {Refusal::NoServer, 0, 0};
        QByteArray resource;
        ipp_t *request = requestFor(IPP_OP_GET_PRINTER_ATTRIBUTES, printer, resource);
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "printer-name");
        return answerOf(cupsDoRequest(c.http(), request, resource.constData()));
    }

    // One Print-Job request: a queue that is gone is named as such, not an internal error.
    Answer submit(const QString &printer, const QString &pdfPath, const QString &title,
                  const Options &options) override {
        Connection c;
        if (!c.http()) return {Refusal::NoServer, 0, 0};
        // The encoding below adds the document's format, from this option or else as unknown.
        std::vector<cups_option_t> opts{{const_cast<char *>("document-format"), const_cast<char *>("application/pdf")}};
        for (const auto &[name, value] : options)
            if (qstricmp(name.constData(), "document-format") != 0)
                opts.push_back({const_cast<char *>(name.constData()), const_cast<char *>(value.constData())});
        QByteArray resource;
        ipp_t *request = requestFor(IPP_OP_PRINT_JOB, printer, resource);
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, title.toUtf8().constData());
        cupsEncodeOptions2(request, int(opts.size()), opts.data(), IPP_TAG_OPERATION);
        cupsEncodeOptions2(request, int(opts.size()), opts.data(), IPP_TAG_JOB);
        return answerOf(
            cupsDoFileRequest(c.http(), request, resource.constData(), QFile::encodeName(pdfPath).constData()));
    }
};

PrintSystem *&installed() {
    static PrintSystem *p = nullptr;
    return p;
}

// The value saved under the name, in any letter case; null when none is.
QByteArray savedValue(const Options &saved, const char *name) {
    for (const auto &[n, value] : saved)
        if (qstricmp(n.constData(), name) == 0) return value;
    return {};
}

// A value too long to read whole in a message (a saved range, what the print system said):
// its start and its end, where a fault usually is, with the middle left out.
QString shortened(const QString &value) {
    constexpr int kEnd = 30;
    if (value.size() <= 2 * kEnd + 1) return value;
    int head = kEnd, tail = kEnd;
    if (value.at(head - 1).isHighSurrogate()) --head;
    if (value.at(value.size() - tail).isLowSurrogate()) --tail;
    return value.left(head) + QChar(0x2026) + value.right(tail);
}

// Whether the print system refused the job for its page range: CUPS answers a range it
// cannot take with a bad request and names the attribute.
bool refusedTheRange(const Answer &a) {
    return a.status == IPP_STATUS_ERROR_BAD_REQUEST &&
           a.message.contains(QLatin1String("page-ranges"), Qt::CaseInsensitive);
}

QString reasonText(const Answer &a, const Job &job) {
    const QString printer = QStringLiteral("„%1“").arg(job.printer);
    switch (a.refusal) {
    case Refusal::None: return {};
    case Refusal::NoServer: return QStringLiteral("Tisková služba (CUPS) neběží nebo neodpovídá.");
    case Refusal::NoPrinter: return QStringLiteral("V počítači není nainstalována žádná tiskárna.");
    case Refusal::NoSuchPrinter: return QStringLiteral("Tiskárna %1 v tiskovém systému není.").arg(printer);
    case Refusal::NoDefaultPrinter:
        return QStringLiteral("Výchozí tiskárna %1 v tiskovém systému není.").arg(printer);
    case Refusal::NoDefaultSet: return QStringLiteral("Není nastavena žádná výchozí tiskárna.");
    case Refusal::NotAccepting: return QStringLiteral("Tiskárna %1 nyní nepřijímá tiskové úlohy.").arg(printer);
    case Refusal::NotAllowed: return QStringLiteral("Na tiskárně %1 nemáte povolen tisk.").arg(printer);
    case Refusal::FormatUnsupported:
        return QStringLiteral("Tiskárna %1 nepřijímá dokumenty ve formátu PDF.").arg(printer);
    case Refusal::Busy: return QStringLiteral("Tiskový systém je přetížen, zkuste tisk za chvíli znovu.");
    case Refusal::File: return QStringLiteral("Soubor „%1“ nelze zapsat.").arg(QDir::toNativeSeparators(job.file));
    case Refusal::Spool:
        return QStringLiteral("Tiskovou úlohu nelze připravit: do dočasné složky nelze zapisovat.");
    case Refusal::NoPageInRange:
        return QStringLiteral("Pro tiskárnu %1 je uložen rozsah stran „%2“, ve kterém není žádná strana "
                              "tohoto dokumentu.")
            .arg(printer, shortened(QString::fromUtf8(savedValue(job.saved, "page-ranges"))));
    case Refusal::Other: break;
    }
    QString text = QStringLiteral("Tiskový systém úlohu nepřijal (chyba 0x%1).").arg(a.status, 4, 16, QLatin1Char('0'));
    if (const QString said = a.message.simplified(); !said.isEmpty())
        text += QStringLiteral("\nOdpověď tiskového systému: „%1“").arg(shortened(said));
    // A range saved for the destination is not in the user's sight; named, it can be mended.
    // Only where the refusal is about the range: any other option can refuse the job too.
    const QByteArray saved = savedValue(job.saved, "page-ranges");
    if (refusedTheRange(a) && job.file.isEmpty() && !saved.isNull() && savedValue(job.options, "page-ranges").isNull())
        text += QStringLiteral("\nPro tiskárnu %1 je uložen rozsah stran „%2“, který tiskový systém nepřijal.")
                    .arg(printer, shortened(QString::fromUtf8(saved)));
    return text;
}

// Where the print dialog keeps the job options of CUPS it offers (page set, banner pages,
// the printer's advanced options): pairs of name and value.
constexpr auto kCupsOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);

// Whether the print system lists the queue; names are the queue's, with or without an
// instance, and CUPS takes them in any letter case.
bool listed(const Printers &p, const QString &printer) {
    const QString queue = printer.section(QLatin1Char('/'), 0, 0);
    return std::any_of(p.names.cbegin(), p.names.cend(), [&queue](const QString &name) {
        return name.section(QLatin1Char('/'), 0, 0).compare(queue, Qt::CaseInsensitive) == 0;
    });
}

// The job's own options, then those saved for the destination that the job does not set
// itself (CUPS takes option names in any letter case).
Options withSaved(const Options &own, const Options &saved) {
    Options all = own;
    for (const auto &option : saved)
        if (std::none_of(own.cbegin(), own.cend(), [&option](const auto &o) {
                return qstricmp(o.first.constData(), option.first.constData()) == 0;
            }))
            all.append(option);
    return all;
}

bool is(const QByteArray &value, const char *word) { return qstricmp(value.constData(), word) == 0; }

// Whether a page range as CUPS reads it ("1-3,5", "7-", "-2") holds none of pages 1..pages;
// false for one the program cannot read.
bool holdsNoneOf(const QByteArray &ranges, int pages) {
    bool none = true;
    for (const QByteArray &item : ranges.split(',')) {
        const QList<QByteArray> ends = item.split('-');
        if (ends.size() > 2) return false;
        const QByteArray low = ends.front().trimmed(), high = ends.back().trimmed();
        bool ok = true;
        // "-m" starts at the first page, "n-" goes on to the last.
        const int first = ends.size() == 2 && low.isEmpty() ? 1 : low.toInt(&ok);
        if (!ok) return false;
        const int last = ends.size() == 1 ? first : high.isEmpty() ? INT_MAX : high.toInt(&ok);
        if (!ok || first < 1 || last < first) return false;
        if (first <= pages) none = false;
    }
    return none;
}

}  // namespace

int patienceMs() { return patience(); }

void setPatienceMs(int ms) { patience() = ms; }

PrintSystem &current() {
    static Cups cups;
    return installed() ? *installed() : cups;
}

void setCurrent(PrintSystem *system) { installed() = system; }

Job jobFromDialog(const QPrinter &printer, const QString &queue, const QString &title, const Choices &started,
                  int pagesPerSheet) {
    Job job;
    job.title = title;
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        job.file = printer.outputFileName();
        return job;
    }
    job.printer = queue;
    auto add = [&job](const char *name, const QByteArray &value) { job.options.append({QByteArray(name), value}); };
    if (printer.copyCount() > 1 || started.copies > 1) {
        add("copies", QByteArray::number(printer.copyCount()));
        // Both names: the IPP one for the print system, the PPD one for the printer's driver.
        const bool collate = printer.collateCopies();
        add("multiple-document-handling",
            collate ? "separate-documents-collated-copies" : "separate-documents-uncollated-copies");
        add("Collate", collate ? "True" : "False");
    }
    if (printer.pageOrder() == QPrinter::LastPageFirst) add("outputorder", "reverse");
    else if (started.reverse) add("outputorder", "normal");
    if (printer.colorMode() == QPrinter::GrayScale) add("print-color-mode", "monochrome");
    switch (printer.duplex()) {
    case QPrinter::DuplexNone: add("sides", "one-sided"); break;
    case QPrinter::DuplexAuto:
        add("sides", printer.pageLayout().orientation() == QPageLayout::Landscape ? "two-sided-short-edge"
                                                                                 : "two-sided-long-edge");
        break;
    case QPrinter::DuplexLongSide: add("sides", "two-sided-long-edge"); break;
    case QPrinter::DuplexShortSide: add("sides", "two-sided-short-edge"); break;
    }
    if (pagesPerSheet != 1 || started.pagesPerSheet != 1) add("number-up", QByteArray::number(pagesPerSheet));
    if (QPrintEngine *engine = printer.printEngine()) {
        // The dialog writes the pages per sheet of a fresh properties window when the user did
        // not open it; the layout goes only when the user set it or the pages per sheet.
        const QStringList dialog = engine->property(kCupsOptions).toStringList();
        for (int i = 0; i + 1 < dialog.size(); i += 2) {
            if (dialog[i] == QLatin1String("number-up")) continue;
            if (dialog[i] == QLatin1String("number-up-layout") && dialog[i + 1] == QLatin1String("lrtb") &&
                pagesPerSheet == started.pagesPerSheet)
                continue;
            add(dialog[i].toUtf8().constData(), dialog[i + 1].toUtf8());
        }
    }
    return job;
}

Options savedFor(const Printers &printers, const QString &name) {
    for (auto i = printers.saved.cbegin(); i != printers.saved.cend(); ++i)
        if (i.key().compare(name, Qt::CaseInsensitive) == 0) return i.value();
    return {};
}

Choices startingChoices(const Options &saved, int pages) {
    Choices c;
    // The dialog counts up to 999 copies.
    if (const int n = savedValue(saved, "copies").toInt(); n >= 1 && n <= 999) c.copies = n;
    if (const QByteArray handling = savedValue(saved, "multiple-document-handling"); !handling.isNull())
        c.collate = !is(handling, "separate-documents-uncollated-copies");
    else if (const QByteArray collate = savedValue(saved, "Collate"); !collate.isNull())
        c.collate = !is(collate, "false");
    c.reverse = is(savedValue(saved, "outputorder"), "reverse");
    const QByteArray sides = savedValue(saved, "sides");
    if (is(sides, "two-sided-long-edge")) c.duplex = QPrinter::DuplexLongSide;
    else if (is(sides, "two-sided-short-edge")) c.duplex = QPrinter::DuplexShortSide;
    // The dialog shows one range of pages ("od" - "do") within the document.
    const QList<QByteArray> range = savedValue(saved, "page-ranges").split('-');
    bool fromOk = false, toOk = true;
    const int from = range.front().toInt(&fromOk);
    const int to = range.size() == 2 ? range.back().toInt(&toOk) : from;
    if (range.size() <= 2 && fromOk && toOk && from >= 1 && from <= pages && to >= from) {
        c.fromPage = from;
        c.toPage = std::min(to, pages);
    }
    // The pages per sheet the dialog offers.
    if (const int n = savedValue(saved, "number-up").toInt(); n == 1 || n == 2 || n == 4 || n == 6 || n == 9 || n == 16)
        c.pagesPerSheet = n;
    return c;
}

Answer destinations(Printers &printers) {
    Hourglass busy;
    printers = current().printers();
    if (!printers.names.isEmpty()) return {};
    return {printers.answered ? Refusal::NoPrinter : Refusal::NoServer, 0, 0};
}

Answer stillThere(const QString &printer) {
    Hourglass busy;
    return current().present(printer);
}

Answer deliver(const Job &job, const QByteArray &pdf) {
    if (!job.file.isEmpty())
        return filesave::save(job.file, pdf) == filesave::Error::None ? Answer{} : Answer{Refusal::File, 0, 0};
    Hourglass busy;
    QTemporaryFile spool(QDir::temp().filePath(QStringLiteral("vardek-tisk-XXXXXX.pdf")));
    if (!spool.open() || spool.write(pdf) != pdf.size() || !spool.flush()) return {Refusal::Spool, 0, 0};
    // The print system has read the whole file when it answers; the file goes afterwards.
    // The job goes to the very queue: one that was removed meanwhile refuses it, and it
    // never goes to another printer.
    return current().submit(job.printer, spool.fileName(), job.title, withSaved(job.options, job.saved));
}

Answer savedRangeHoldsAPage(const Job &job, int pages) {
    if (!job.file.isEmpty() || !savedValue(job.options, "page-ranges").isNull()) return {};
    const QByteArray saved = savedValue(job.saved, "page-ranges");
    if (!saved.isNull() && holdsNoneOf(saved, pages)) return {Refusal::NoPageInRange, 0, 0};
    return {};
}

QString offered(const Printers &printers) {
    if (listed(printers, printers.defaultName)) return printers.defaultName;
    return printers.names.isEmpty() ? QString() : printers.names.front();
}

Answer defaultPrinter(const Printers &printers, QString &printer) {
    if (printers.defaultName.isEmpty()) return {Refusal::NoDefaultSet, 0, 0};
    printer = printers.defaultName;
    return listed(printers, printer) ? Answer{} : Answer{Refusal::NoDefaultPrinter, 0, 0};
}

void reportFailure(const QString &what, const Answer &answer, const Job &job) {
    msgbox::show(what + QLatin1Char('\n') + reasonText(answer, job), msgbox::Icon::Critical, msgbox::Buttons::Ok,
                 QStringLiteral("Chyba tisku"));
}

}  // namespace printsys
