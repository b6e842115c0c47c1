// The one road of every print job of the program: a finished PDF handed to the print system
// (CUPS) as one job, or written to the file the print dialog named, and the print system's
// answer turned into a Czech reason when the job was not taken. Qt's own print engine drops
// that answer, so the program talks to the print system itself.
//
// The print system sits behind a small interface; tests put a double in its place, so no
// test needs a print server.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPrinter>
#include <QString>
#include <QStringList>
#include <utility>

namespace printsys {

// Why a job was not taken.
enum class Refusal {
    None,
    NoServer,           // the print service does not run or does not answer
    NoPrinter,          // no printer is installed
    NoSuchPrinter,      // the queue is not (any more) in the print system
    NoDefaultPrinter,   // the default printer of the user's settings is not in the print system
    NoDefaultSet,       // no printer is the default, neither in the print system nor for the user
    NotAccepting,       // the queue refuses jobs
    NotAllowed,         // the user may not print there
    FormatUnsupported,  // the queue takes no PDF
    Busy,               // the print system is overloaded for now
    File,               // the file of "print to file" cannot be written
    Spool,              // the job's temporary file cannot be written
    NoPageInRange,      // the page range saved for the destination holds no page of the document
    Other,
};

struct Answer {
    Refusal refusal = Refusal::None;
    int job = 0;     // the job's number when it was taken
    int status = 0;  // the print system's own code of a refusal
    // What the print system said of a refusal, in its own words; may be empty. The initialiser
    // keeps answers written as {refusal, job, status} free of missing-initialiser warnings.
    QString message = {};
    bool taken() const { return refusal == Refusal::None; }
    bool operator==(const Answer &) const = default;
};

using Options = QList<std::pair<QByteArray, QByteArray>>;

// The destinations: queues, and instances of a queue ("queue/instance") that name a set of
// saved options.
struct Printers {
    QStringList names;
    // Empty when none is the default. It may name a queue that is not among names: a default
    // kept in the user's settings after its queue was removed.
    QString defaultName;
    bool answered = true;  // false: the print service did not answer
    // Per name: the options saved for the destination (the system's and the user's lpoptions,
    // an instance's own), as CUPS hands them to a job there.
    QHash<QString, Options> saved;
};

class PrintSystem {
public:
    virtual ~PrintSystem() = default;
    virtual Printers printers() = 0;
    // Whether the destination's queue is in the print system: taken, NoSuchPrinter or NoServer.
    virtual Answer present(const QString &printer) = 0;
    // Hands the PDF file to the destination's queue as one job with that title and those
    // options; the job's number, or why it was not taken.
    virtual Answer submit(const QString &printer, const QString &pdfPath, const QString &title,
                          const Options &options) = 0;
};

// The print system in use: CUPS, or the one set for tests.
PrintSystem &current();
// nullptr restores CUPS. The caller keeps the object alive while it is set.
void setCurrent(PrintSystem *system);

// How long CUPS may keep the program waiting for one answer before the print service counts
// as not answering. Tests shorten it.
int patienceMs();
void setPatienceMs(int ms);

// The options saved for the destination, found under its name in any letter case, as CUPS
// finds a destination.
Options savedFor(const Printers &printers, const QString &name);

// The choices of the print dialog that options saved for a destination can preset.
struct Choices {
    int copies = 1;
    bool collate = true;
    bool reverse = false;  // last page first
    QPrinter::DuplexMode duplex = QPrinter::DuplexNone;
    int fromPage = 0, toPage = 0;  // the pages printed; 0: all of them
    int pagesPerSheet = 1;
    bool operator==(const Choices &) const = default;
};
// What the print dialog starts from on a destination with these saved options, for a document
// of that many pages: each choice as saved where the dialog can show the saved value, else as
// a fresh dialog has it.
Choices startingChoices(const Options &saved, int pages);

// A job as the print dialog (or the program, for a picture) leaves it.
struct Job {
    QString printer;  // the destination: a queue, or "queue/instance"
    QString file;     // "print to file": the PDF goes there instead
    QString title;    // what the queue shows
    Options options;  // paper, copies, sides and the dialog's own job options (CUPS names)
    Options saved;    // the options saved for the destination; the job's own win over them
};
// The job that a confirmed print dialog stands for: the queue the user chose in it (QPrinter
// puts its default in place of a queue it does not know, so the name comes from the dialog),
// and the dialog's choices from the printer, with the pages per sheet chosen. Copies, order and
// pages per sheet that are as a fresh dialog has them, where the dialog started so, are left
// out: a saved value the dialog could not show stays.
Job jobFromDialog(const QPrinter &printer, const QString &queue, const QString &title, const Choices &started,
                  int pagesPerSheet);

// A print action asks the print system each of these once, under the busy pointer.

// Before anything is offered for printing: the destinations, or NoPrinter or NoServer when
// nothing can print.
Answer destinations(Printers &printers);
// When the user confirms a printer: whether its queue is still there (NoSuchPrinter) and
// the print service still answers (NoServer).
Answer stillThere(const QString &printer);
// Sends the PDF where the job points, with its options over the saved ones: to the very
// queue, or refused with the reason when it is no longer in the print system.
Answer deliver(const Job &job, const QByteArray &pdf);
// Whether the job prints any of the pages sent (1..pages) under the page range saved for its
// destination, where it sets none of its own: refused (NoPageInRange) when that range
// holds none, as CUPS would take the job and then stop it on the queue. A saved range the
// program cannot read goes as it is.
Answer savedRangeHoldsAPage(const Job &job, int pages);

// The destination the print dialog starts on: the default printer, else the first one.
QString offered(const Printers &printers);
// The destination a job without a dialog goes to: the default printer. None set is refused
// (NoDefaultSet), and so is a default that is no longer in the print system
// (NoDefaultPrinter); the job never goes to another printer.
Answer defaultPrinter(const Printers &printers, QString &printer);

// "Chyba tisku": what failed, and below it why, in Czech; a refusal the program has no reason
// of its own for shows the print system's code and what it said.
void reportFailure(const QString &what, const Answer &answer, const Job &job);

}  // namespace printsys
