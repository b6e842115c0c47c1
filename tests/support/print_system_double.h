// Stands for the print system (CUPS): the printers it has and what it answers to a job; it
// keeps every job it took and every request it was asked. Like CUPS it refuses a job for a
// queue it does not have, and a job whose copies, pages per sheet or page range cupsd would
// not take, with cupsd's code and message. A service that does not answer is
// installed.answered = false with no printers, and answer NoServer to the jobs. While one
// lives it is the print system the program uses; the test program keeps one for the whole
// run, so no test ever reaches a real print server.
#pragma once

#include "platform/print_system.h"
#include "support/fixture.h"

#include <QByteArray>
#include <QString>
#include <ostream>
#include <vector>

namespace printsys {
// An answer readable in the message of a failed check.
inline void PrintTo(const Answer &a, std::ostream *os) {
    *os << "{refusal " << int(a.refusal) << ", job " << a.job << ", status 0x" << std::hex << a.status << std::dec
        << ", \"" << a.message.toStdString() << "\"}";
}
}  // namespace printsys

namespace testsupport {

class PrintSystemDouble : public printsys::PrintSystem {
public:
    struct Job {
        QString printer, title;
        QByteArray pdf;
        printsys::Options options;
    };

    // One printer, "Tiskárna v dílně", the default one, that takes every job.
    PrintSystemDouble();
    ~PrintSystemDouble() override;
    PrintSystemDouble(const PrintSystemDouble &) = delete;
    PrintSystemDouble &operator=(const PrintSystemDouble &) = delete;

    struct Request {
        QString question;  // "printers", "present" or "submit"
        bool busy;         // whether the busy pointer stood meanwhile
    };

    printsys::Printers installed;
    printsys::Answer answer;         // to the next jobs in place of CUPS' own; Refusal::None leaves that
    std::vector<Job> jobs;           // every job taken, in order
    std::vector<Request> requests;  // every request, in order

    // The job's PDF written into a file of the folder, for the PDF tools.
    static QString writePdf(const Job &job, const QString &folder);

    printsys::Printers printers() override;
    printsys::Answer present(const QString &printer) override;
    printsys::Answer submit(const QString &printer, const QString &pdfPath, const QString &title,
                            const printsys::Options &options) override;

private:
    void asked(const char *question);
    bool installedQueue(const QString &printer) const;

    printsys::PrintSystem *previous_;
};

// What keeps a job from being taken, and the reason the user then reads below what failed.
struct PrintFailure {
    const char *what;
    bool printerInstalled;
    printsys::Refusal refusal;
    const char *reason;
    bool silent = false;  // the print service does not answer at all
    void apply(PrintSystemDouble &system) const;
};
// Every print command meets these the same way.
const std::vector<PrintFailure> &printFailures();
// The one message the failure left: "Chyba tisku", `failed` and the reason below it.
void expectPrintFailure(const MessageDouble &messages, const char *failed, const PrintFailure &failure);

}  // namespace testsupport
