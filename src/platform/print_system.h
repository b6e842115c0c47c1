// The one road of every print job of the program: a finished PDF handed to the print system
// (CUPS) as one job, or written to the file the print dialog named, and the print system's
// answer turned into a Czech reason when the job was not taken. Qt's own print engine drops
// that answer, so the program talks to the print system itself.
//
// The print system sits behind a small interface; tests put a double in its place, so no
// test needs a print server.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

class QPrinter;

namespace printsys {

// Why a job was not taken.
enum class Refusal {
    None,
    NoServer,           // the print service does not run or does not answer
    NoPrinter,          // no printer is installed
    NoSuchPrinter,      // the queue is not (any more) in the print system
    NoDefaultPrinter,   // the default printer of the user's settings is not in the print system
    NotAccepting,       // the queue refuses jobs
    NotAllowed,         // the user may not print there
    FormatUnsupported,  // the queue takes no PDF
    Busy,               // the print system is overloaded for now
    File,               // the file of "print to file" cannot be written
    Spool,              // the job's temporary file cannot be written
    Other,
};

struct Answer {
    Refusal refusal = Refusal::None;
    int job = 0;     // the job's number when it was taken
    int status = 0;  // the print system's own code of a refusal
    bool taken() const { return refusal == Refusal::None; }
};

struct Printers {
    QStringList names;
    // Empty when none is the default. It may name a queue that is not among names: a default
    // kept in the user's settings after its queue was removed.
    QString defaultName;
    bool answered = true;  // false: the print service did not answer
};

using Options = QList<std::pair<QByteArray, QByteArray>>;

class PrintSystem {
public:
    virtual ~PrintSystem() = default;
    virtual Printers printers() = 0;
    // Hands the PDF file to the queue as one job with that title; the job's number, or why
    // it was not taken.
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

// A job as the print dialog (or the program, for a picture) leaves it.
struct Job {
    QString printer;  // the queue
    QString file;     // "print to file": the PDF goes there instead
    QString title;    // what the queue shows
    Options options;  // paper, copies, sides and the dialog's own job options (CUPS names)
};
// The job that a confirmed print dialog stands for: the queue the user chose in it (QPrinter
// puts its default in place of a queue it does not know, so the name comes from the dialog),
// and the dialog's choices from the printer.
Job jobFromDialog(const QPrinter &printer, const QString &queue, const QString &title);

// Every request below waits for the print system under the busy pointer.

// Before anything is offered for printing: NoPrinter or NoServer when nothing can print.
Answer anyPrinter();
// The queue a job without a dialog goes to: the default printer, else the first one when
// none is the default. A default that is no longer in the print system is refused
// (NoDefaultPrinter), never replaced by another printer.
Answer defaultPrinter(QString &printer);

// Sends the PDF where the job points: to the very queue, or refused with the reason when it
// is no longer in the print system.
Answer deliver(const Job &job, const QByteArray &pdf);

// "Chyba tisku": what failed, and below it why, in Czech.
void reportFailure(const QString &what, const Answer &answer, const Job &job);

}  // namespace printsys
