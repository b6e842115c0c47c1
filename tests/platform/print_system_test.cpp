#include "platform/page_document.h"
#include "platform/page_render.h"
#include "platform/print_system.h"
#include "platform/printdialog.h"
#include "platform/tisk_obrazku.h"
#include "support/fixture.h"
#include "support/pdf_tools.h"
#include "support/print_system_double.h"
#include "support/tisk_textu.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTextLayout>
#include <QTextOption>
#include <QTimer>
#include <algorithm>
#include <functional>

#include <mutex>
#include <thread>
#include <vector>

#include <cups/cups.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using testsupport::PrintSystemDouble;

pg::Document strany(int pocet) {
    pg::Document d;
    d.setDocName(QStringLiteral("Soupis materiálu pro dílnu"));
    d.startDoc();
    for (int i = 1; i <= pocet; ++i) {
        if (i > 1) d.newPage();
        d.printText(QStringLiteral("Strana %1").arg(i));
    }
    d.endDoc();
    return d;
}

pg::Document dveStrany() { return strany(2); }

// Every value the options give the name, in any letter case.
QList<QByteArray> valuesOf(const printsys::Options &options, const QByteArray &name) {
    QList<QByteArray> values;
    for (const auto &o : options)
        if (o.first.compare(name, Qt::CaseInsensitive) == 0) values << o.second;
    return values;
}

class PrintJobs : public ::testing::Test {
protected:
    PrintJobs() {
        tisk_.installed.names = QStringList{QStringLiteral("Dílna"), QStringLiteral("Kancelář")};
        tisk_.installed.defaultName = QStringLiteral("Dílna");
    }
    void TearDown() override { printdialog::setHandler({}); }

    // The dialog confirmed on `queue`, picked in it; `then` runs while it is still open.
    void choose(const QString &queue, std::function<void(printdialog::Request &)> then = {}) {
        printdialog::setHandler([queue, then](printdialog::Request &r) {
            printdialog::pick(r, queue);
            if (then) then(r);
            return true;
        });
    }

    // The roads where the options saved for the destination still apply: the dialog left on
    // "Tisknout vše", and the default printer without a dialog.
    static constexpr const char *kSavedApply[] = {"the dialog left on Tisknout vše", "the default printer"};
    pg::PrintOutcome printWhereSavedApply(const char *road, const QString &destination, const pg::Document &doc) {
        if (road == kSavedApply[0]) {
            choose(destination);
            return pg::printWithDialog(doc);
        }
        tisk_.installed.defaultName = destination;
        return pg::printOnDefaultPrinter(doc);
    }

    PrintSystemDouble tisk_;
    testsupport::MessageDouble messages_;
};

// The job goes to the queue chosen in the dialog, whichever is the default; a queue removed
// while the dialog was open refuses the job with its name, and no other printer gets it.
TEST_F(PrintJobs, GoToTheQueueChosenInTheDialogOrAreRefused) {
    const struct {
        const char *what;
        const char *chosen;
        const char *removed;
        const char *reason;  // nullptr: printed on the chosen queue
    } cases[] = {
        {"a queue other than the default", "Kancelář", "", nullptr},
        {"a queue removed after the dialog opened", "Kancelář", "Kancelář",
         "Tiskárna „Kancelář“ v tiskovém systému není."},
        {"the default queue removed after the dialog opened", "Dílna", "Dílna",
         "Tiskárna „Dílna“ v tiskovém systému není."},
    };
    const pg::Document doc = dveStrany();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        PrintSystemDouble tisk;
        tisk.installed = tisk_.installed;
        messages_.clear();
        const QString removed = QString::fromUtf8(c.removed);
        choose(QString::fromUtf8(c.chosen), [&tisk, removed](printdialog::Request &) {
            tisk.installed.names.removeAll(removed);
        });
        const pg::PrintOutcome out = pg::printWithDialog(doc);
        if (!c.reason) {
            EXPECT_EQ(out.result, pg::PrintResult::Printed);
            ASSERT_EQ(tisk.jobs.size(), 1u);
            EXPECT_EQ(tisk.jobs[0].printer, QString::fromUtf8(c.chosen));
            continue;
        }
        EXPECT_TRUE(tisk.jobs.empty());
        ASSERT_EQ(out.result, pg::PrintResult::Failed);
        printsys::reportFailure(QStringLiteral("Dokument se nepodařilo vytisknout."), out.answer, out.job);
        EXPECT_EQ(messages_.last(), QStringLiteral("Dokument se nepodařilo vytisknout.\n") + QString::fromUtf8(c.reason));
    }
}

// What the user set in the dialog reaches the job: reverse order, collated or uncollated
// copies, grey instead of colour.
TEST_F(PrintJobs, TheDialogsChoicesReachTheJob) {
    using Pairs = QList<std::pair<QByteArray, QByteArray>>;
    const struct {
        const char *what;
        std::function<void(QPrinter &)> set;
        Pairs present;
        QList<QByteArray> absent;
    } cases[] = {
        {"nothing changed", [](QPrinter &) {}, {{"sides", "one-sided"}},
         {"outputorder", "copies", "multiple-document-handling", "Collate", "print-color-mode"}},
        {"reverse order", [](QPrinter &p) { p.setPageOrder(QPrinter::LastPageFirst); }, {{"outputorder", "reverse"}},
         {}},
        {"collated copies",
         [](QPrinter &p) {
             p.setCopyCount(3);
             p.setCollateCopies(true);
         },
         {{"copies", "3"}, {"multiple-document-handling", "separate-documents-collated-copies"}, {"Collate", "True"}},
         {}},
        {"uncollated copies",
         [](QPrinter &p) {
             p.setCopyCount(3);
             p.setCollateCopies(false);
         },
         {{"copies", "3"}, {"multiple-document-handling", "separate-documents-uncollated-copies"}, {"Collate", "False"}},
         {}},
        {"greyscale", [](QPrinter &p) { p.setColorMode(QPrinter::GrayScale); }, {{"print-color-mode", "monochrome"}},
         {}},
    };
    const pg::Document doc = dveStrany();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        tisk_.jobs.clear();
        choose(QStringLiteral("Kancelář"), [&c](printdialog::Request &r) {
            r.printer->setDuplex(QPrinter::DuplexNone);
            c.set(*r.printer);
        });
        ASSERT_EQ(pg::printWithDialog(doc).result, pg::PrintResult::Printed);
        ASSERT_EQ(tisk_.jobs.size(), 1u);
        const printsys::Options &options = tisk_.jobs[0].options;
        for (const auto &p : c.present) EXPECT_TRUE(options.contains(p)) << p.first.constData() << "=" << p.second.constData();
        for (const QByteArray &name : c.absent)
            for (const auto &o : options) EXPECT_NE(o.first, name);
    }
}

// The options saved for the destination chosen (an lpoptions instance's, a queue's) reach
// the job, and what the dialog and the program set wins over them: sides from the dialog,
// the paper the pages are made for, the pages the user chose (the dialog starts from the
// saved range, and a range left so prints the same pages).
TEST_F(PrintJobs, CarryTheOptionsSavedForTheDestinationUnderTheirOwn) {
    using Pairs = QList<std::pair<QByteArray, QByteArray>>;
    tisk_.installed.names << QStringLiteral("Kancelář/obracene");
    tisk_.installed.saved.insert(QStringLiteral("Kancelář/obracene"), {{"outputorder", "reverse"},
                                                                        {"page-ranges", "1-2"},
                                                                        {"Sides", "two-sided-long-edge"},
                                                                        {"media", "A5"},
                                                                        {"print-quality", "5"}});
    tisk_.installed.saved.insert(QStringLiteral("Kancelář"), {{"print-quality", "3"}});
    const struct {
        const char *what;
        const char *chosen;  // nullptr: on the default printer, without the dialog
        int from, to;        // 0: the range left as the dialog starts it
        Pairs options;       // each exactly once
        QList<QByteArray> absent;
    } cases[] = {
        {"an instance",
         "Kancelář/obracene",
         0,
         0,
         {{"outputorder", "reverse"}, {"page-ranges", "1-2"}, {"sides", "one-sided"}, {"media", "A4"},
          {"print-quality", "5"}},
         {}},
        {"its queue",
         "Kancelář",
         1,
         4,
         {{"print-quality", "3"}, {"sides", "one-sided"}},
         {"outputorder", "page-ranges"}},
        {"an instance, pages chosen in the dialog",
         "Kancelář/obracene",
         2,
         4,
         {{"outputorder", "reverse"}, {"page-ranges", "1-3"}},
         {}},
        {"an instance, one page chosen", "Kancelář/obracene", 3, 3, {{"page-ranges", "1-1"}}, {}},
        {"the default printer, an instance",
         nullptr,
         1,
         4,
         {{"outputorder", "reverse"}, {"page-ranges", "1-2"}, {"sides", "two-sided-long-edge"}, {"media", "A4"}},
         {}},
    };
    const pg::Document doc = strany(4);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        tisk_.jobs.clear();
        pg::PrintOutcome out;
        if (c.chosen) {
            choose(QString::fromUtf8(c.chosen), [&c](printdialog::Request &r) {
                r.printer->setDuplex(QPrinter::DuplexNone);
                if (c.from == 0) return;
                r.fromPage = c.from;
                r.toPage = c.to;
            });
            out = pg::printWithDialog(doc);
        } else {
            tisk_.installed.defaultName = QStringLiteral("Kancelář/obracene");
            out = pg::printOnDefaultPrinter(doc);
        }
        ASSERT_EQ(out.result, pg::PrintResult::Printed);
        ASSERT_EQ(tisk_.jobs.size(), 1u);
        EXPECT_EQ(tisk_.jobs[0].printer, c.chosen ? QString::fromUtf8(c.chosen) : QStringLiteral("Kancelář/obracene"));
        const printsys::Options &options = tisk_.jobs[0].options;
        for (const auto &[name, value] : c.options)
            EXPECT_EQ(valuesOf(options, name), QList<QByteArray>{value}) << name.constData();
        for (const QByteArray &name : c.absent) EXPECT_TRUE(valuesOf(options, name).isEmpty()) << name.constData();
    }
}

// Saved options are found under the destination's name in any letter case, as CUPS finds the
// destination: a default named so in LPDEST, a name typed so.
TEST_F(PrintJobs, FindTheSavedOptionsUnderTheNameInAnyLetterCase) {
    tisk_.installed.names << QStringLiteral("Kancelář/kopie");
    tisk_.installed.saved.insert(QStringLiteral("Kancelář/kopie"), {{"copies", "2"}, {"outputorder", "reverse"}});
    const char *roads[] = {"kancelář/KOPIE", "KANCELÁŘ/Kopie"};  // the default printer; picked in the dialog
    const pg::Document doc = dveStrany();
    for (const char *name : roads) {
        SCOPED_TRACE(name);
        tisk_.jobs.clear();
        if (name == roads[0]) {
            tisk_.installed.defaultName = QString::fromUtf8(name);
            ASSERT_EQ(pg::printOnDefaultPrinter(doc).result, pg::PrintResult::Printed);
        } else {
            choose(QString::fromUtf8(name));
            ASSERT_EQ(pg::printWithDialog(doc).result, pg::PrintResult::Printed);
        }
        ASSERT_EQ(tisk_.jobs.size(), 1u);
        EXPECT_EQ(valuesOf(tisk_.jobs[0].options, "copies"), QList<QByteArray>{"2"});
        EXPECT_EQ(valuesOf(tisk_.jobs[0].options, "outputorder"), QList<QByteArray>{"reverse"});
    }
}

// The dialog starts from the options saved for the destination; what the user changes there
// wins over them, also back to what a fresh dialog has, and what the user leaves prints as saved.
TEST_F(PrintJobs, WhatTheUserChangesInTheDialogWinsOverTheSavedOptions) {
    tisk_.installed.names << QStringLiteral("Kancelář/kopie");
    tisk_.installed.saved.insert(QStringLiteral("Kancelář/kopie"), {{"copies", "2"},
                                                                     {"outputorder", "reverse"},
                                                                     {"page-ranges", "1-2"},
                                                                     {"number-up", "2"}});
    const struct {
        const char *what;
        std::function<void(printdialog::Request &)> change;
        const char *name, *value;  // the option the change is about, as the job carries it
        int pages;                 // the pages sent
    } cases[] = {
        {"nothing changed", [](printdialog::Request &) {}, "number-up", "2", 2},
        {"one copy", [](printdialog::Request &r) { r.printer->setCopyCount(1); }, "copies", "1", 2},
        {"first page first", [](printdialog::Request &r) { r.printer->setPageOrder(QPrinter::FirstPageFirst); },
         "outputorder", "normal", 2},
        {"all pages",
         [](printdialog::Request &r) {
             r.fromPage = 1;
             r.toPage = 4;
         },
         "page-ranges", "1-4", 4},
        {"one page per sheet", [](printdialog::Request &r) { r.pagesPerSheet = 1; }, "number-up", "1", 2},
    };
    const pg::Document doc = strany(4);
    QTemporaryDir dir;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        tisk_.jobs.clear();
        printsys::Choices seen;
        choose(QStringLiteral("Kancelář/kopie"), [&c, &seen](printdialog::Request &r) {
            seen.copies = r.printer->copyCount();
            seen.reverse = r.printer->pageOrder() == QPrinter::LastPageFirst;
            seen.fromPage = r.fromPage;
            seen.toPage = r.toPage;
            seen.pagesPerSheet = r.pagesPerSheet;
            c.change(r);
        });
        ASSERT_EQ(pg::printWithDialog(doc).result, pg::PrintResult::Printed);
        printsys::Choices saved;
        saved.copies = 2;
        saved.reverse = true;
        saved.fromPage = 1;
        saved.toPage = 2;
        saved.pagesPerSheet = 2;
        EXPECT_EQ(seen, saved);
        ASSERT_EQ(tisk_.jobs.size(), 1u);
        const printsys::Options &options = tisk_.jobs[0].options;
        EXPECT_EQ(valuesOf(options, c.name), QList<QByteArray>{c.value});
        for (const auto &[name, value] : printsys::Options{
                 {"copies", "2"}, {"outputorder", "reverse"}, {"page-ranges", "1-2"}, {"number-up", "2"}}) {
            if (name == c.name) continue;
            EXPECT_EQ(valuesOf(options, name), QList<QByteArray>{value}) << name.constData();
        }
        EXPECT_EQ(testsupport::pdfPageSizes(PrintSystemDouble::writePdf(tisk_.jobs[0], dir.path())).size(),
                  std::size_t(c.pages));
    }
}

// The dialog starts from each saved choice it can show, named as CUPS or a printer's driver
// names it, in any letter case; a value it cannot show leaves the choice as a fresh dialog
// has it. The document has 4 pages.
TEST(SavedChoices, AreWhatTheDialogStartsFromWhereItCanShowThem) {
    auto choices = [](std::function<void(printsys::Choices &)> set) {
        printsys::Choices c;
        set(c);
        return c;
    };
    const struct {
        const char *what;
        printsys::Options saved;
        printsys::Choices start;
    } cases[] = {
        {"nothing saved", {}, {}},
        {"every choice",
         {{"Copies", "3"},
          {"Collate", "False"},
          {"OutputOrder", "Reverse"},
          {"SIDES", "two-sided-long-edge"},
          {"page-ranges", "2-3"},
          {"Number-Up", "4"}},
         choices([](printsys::Choices &c) {
             c.copies = 3;
             c.collate = false;
             c.reverse = true;
             c.duplex = QPrinter::DuplexLongSide;
             c.fromPage = 2;
             c.toPage = 3;
             c.pagesPerSheet = 4;
         })},
        {"uncollated copies by their IPP name",
         {{"multiple-document-handling", "separate-documents-uncollated-copies"}},
         choices([](printsys::Choices &c) { c.collate = false; })},
        {"short-edge sides", {{"sides", "two-sided-short-edge"}},
         choices([](printsys::Choices &c) { c.duplex = QPrinter::DuplexShortSide; })},
        {"a range past the last page", {{"page-ranges", "3-9"}}, choices([](printsys::Choices &c) {
             c.fromPage = 3;
             c.toPage = 4;
         })},
        {"one page", {{"page-ranges", "2"}}, choices([](printsys::Choices &c) {
             c.fromPage = 2;
             c.toPage = 2;
         })},
        {"values the dialog cannot show",
         {{"copies", "1000"}, {"page-ranges", "1,3"}, {"number-up", "3"}, {"outputorder", "normal"}},
         {}},
        {"a range after the last page", {{"page-ranges", "5-6"}}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(printsys::startingChoices(c.saved, 4), c.start);
    }
}

// The real dialog, opened by the print action: `user` acts on it, then confirms it.
pg::PrintOutcome throughTheRealDialog(const pg::Document &doc, std::function<void(QPrintDialog &)> user) {
    QTimer::singleShot(0, [user] {
        auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
        if (!dialog) return ADD_FAILURE() << "the print dialog is not open";
        user(*dialog);
        dialog->accept();
    });
    return pg::printWithDialog(doc);
}

// The user picks the destination in the dialog's list (Qt lists the printers of the real
// print system, not of the test's).
void pickIn(QPrintDialog &dialog, const QString &name) {
    auto *queues = dialog.findChild<QComboBox *>(QStringLiteral("printers"));
    if (!queues) return ADD_FAILURE() << "the dialog's list of printers is not found";
    if (queues->findText(name) < 0) queues->insertItem(0, name);
    queues->setCurrentIndex(queues->findText(name));
}

// The user opens "Vlastnosti"; `close` acts on it and closes it.
void inProperties(QPrintDialog &dialog, std::function<void(QDialog &)> close) {
    auto *button = dialog.findChild<QAbstractButton *>(QStringLiteral("properties"));
    if (!button) return ADD_FAILURE() << "the dialog's properties button is not found";
    QTimer::singleShot(0, [close, &dialog] {
        auto *properties = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!properties || properties == &dialog) return ADD_FAILURE() << "Vlastnosti is not open";
        close(*properties);
    });
    button->click();
}

// "Vlastnosti" set to that many pages per sheet.
void setPagesPerSheet(QDialog &properties, int pages) {
    auto *combo = properties.findChild<QComboBox *>(QStringLiteral("pagesPerSheetCombo"));
    if (!combo) return ADD_FAILURE() << "the pages per sheet are not found";
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemText(i).startsWith(QString::number(pages) + QLatin1Char(' '))) combo->setCurrentIndex(i);
}

// What the dialog shows of the choices a destination can preset, but the pages per sheet of
// "Vlastnosti".
printsys::Choices shownIn(const QPrintDialog &dialog) {
    printsys::Choices c;
    auto *copies = dialog.findChild<QSpinBox *>(QStringLiteral("copies"));
    auto *collate = dialog.findChild<QCheckBox *>(QStringLiteral("collate"));
    auto *reverse = dialog.findChild<QCheckBox *>(QStringLiteral("reverse"));
    auto *longEdge = dialog.findChild<QRadioButton *>(QStringLiteral("duplexLong"));
    auto *shortEdge = dialog.findChild<QRadioButton *>(QStringLiteral("duplexShort"));
    auto *range = dialog.findChild<QRadioButton *>(QStringLiteral("printRange"));
    auto *from = dialog.findChild<QSpinBox *>(QStringLiteral("from"));
    auto *to = dialog.findChild<QSpinBox *>(QStringLiteral("to"));
    if (!(copies && collate && reverse && longEdge && shortEdge && range && from && to)) {
        ADD_FAILURE() << "the dialog's choices are not found";
        return c;
    }
    c.copies = copies->value();
    c.collate = collate->isChecked();
    c.reverse = reverse->isChecked();
    c.duplex = longEdge->isChecked()    ? QPrinter::DuplexLongSide
               : shortEdge->isChecked() ? QPrinter::DuplexShortSide
                                        : QPrinter::DuplexNone;
    if (range->isChecked()) {
        c.fromPage = from->value();
        c.toPage = to->value();
    }
    return c;
}

// The real dialog starts from the options saved for the destination picked in its list: the
// copies, collation, order and range it shows, and the pages per sheet of "Vlastnosti", also
// when it opens again after "Zrušit". Left so, they reach the job as saved, not under the
// dialog's own one page per sheet.
TEST_F(PrintJobs, TheRealDialogStartsFromTheOptionsSavedForTheDestinationPicked) {
    const QString instance = QStringLiteral("Dílna/dvenastranu");
    tisk_.installed.names << instance;
    tisk_.installed.saved.insert(instance, {{"copies", "2"},
                                            {"multiple-document-handling", "separate-documents-uncollated-copies"},
                                            {"outputorder", "reverse"},
                                            {"page-ranges", "2-3"},
                                            {"number-up", "2"}});
    printsys::Choices shown;
    QStringList pagesPerSheet;  // each time "Vlastnosti" opens
    const pg::PrintOutcome out = throughTheRealDialog(strany(4), [&](QPrintDialog &d) {
        pickIn(d, instance);
        shown = shownIn(d);
        for (int change : {4, 0}) {
            inProperties(d, [&pagesPerSheet, change](QDialog &p) {
                if (auto *pages = p.findChild<QComboBox *>(QStringLiteral("pagesPerSheetCombo")))
                    pagesPerSheet << pages->currentText();
                if (change) setPagesPerSheet(p, change);
                p.reject();
            });
        }
    });
    printsys::Choices saved;
    saved.copies = 2;
    saved.collate = false;
    saved.reverse = true;
    saved.fromPage = 2;
    saved.toPage = 3;
    EXPECT_EQ(shown, saved);
    EXPECT_EQ(pagesPerSheet, (QStringList{QStringLiteral("2 (2x1)"), QStringLiteral("2 (2x1)")}));

    ASSERT_EQ(out.result, pg::PrintResult::Printed);
    ASSERT_EQ(tisk_.jobs.size(), 1u);
    EXPECT_EQ(tisk_.jobs[0].printer, instance);
    const printsys::Options &options = tisk_.jobs[0].options;
    for (const auto &[name, value] : printsys::Options{{"number-up", "2"},
                                                       {"copies", "2"},
                                                       {"Collate", "False"},
                                                       {"outputorder", "reverse"},
                                                       {"page-ranges", "1-2"}})
        EXPECT_EQ(valuesOf(options, name), QList<QByteArray>{value}) << name.constData();
    QTemporaryDir dir;
    const QString pdf = PrintSystemDouble::writePdf(tisk_.jobs[0], dir.path());
    ASSERT_EQ(testsupport::pdfPageSizes(pdf).size(), 2u);
    EXPECT_TRUE(testsupport::pdfText(pdf, 1).contains(QStringLiteral("Strana 2")));
}

// When the user picks another destination in the real dialog, each choice the user has not
// changed follows the options saved for it, and what the user changed stays: the copies, and
// the pages per sheet confirmed in "Vlastnosti" (Qt makes that window anew for each
// destination). What "Zrušit" in "Vlastnosti" leaves is the saved value.
TEST_F(PrintJobs, InTheRealDialogWhatTheUserChangedOutlastsAnotherDestination) {
    using Pairs = QList<std::pair<QByteArray, QByteArray>>;
    const QString instance = QStringLiteral("Dílna/dvenastranu");
    tisk_.installed.names << instance;
    tisk_.installed.saved.insert(instance, {{"copies", "2"}, {"outputorder", "reverse"}, {"number-up", "2"}});
    auto copies = [](int n) {
        return [n](QPrintDialog &d) {
            if (auto *box = d.findChild<QSpinBox *>(QStringLiteral("copies"))) box->setValue(n);
        };
    };
    auto pagesPerSheet = [](int n, bool confirmed) {
        return [n, confirmed](QPrintDialog &d) {
            inProperties(d, [n, confirmed](QDialog &p) {
                setPagesPerSheet(p, n);
                confirmed ? p.accept() : p.reject();
            });
        };
    };
    const struct {
        const char *what;
        std::function<void(QPrintDialog &)> change;
        const char *then;  // the destination picked after the change
        Pairs options;     // of copies, outputorder and number-up, those the job carries
    } cases[] = {
        {"nothing changed", [](QPrintDialog &) {}, "Kancelář", {}},
        {"copies changed", copies(5), "Kancelář", {{"copies", "5"}}},
        {"pages per sheet confirmed in Vlastnosti", pagesPerSheet(4, true), "Kancelář", {{"number-up", "4"}}},
        {"pages per sheet changed, Vlastnosti cancelled", pagesPerSheet(4, false), "Dílna/dvenastranu",
         {{"copies", "2"}, {"outputorder", "reverse"}, {"number-up", "2"}}},
        {"one page per sheet confirmed in Vlastnosti", pagesPerSheet(1, true), "Dílna/dvenastranu",
         {{"copies", "2"}, {"outputorder", "reverse"}, {"number-up", "1"}}},
    };
    const pg::Document doc = dveStrany();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        tisk_.jobs.clear();
        const pg::PrintOutcome out = throughTheRealDialog(doc, [&c, &instance](QPrintDialog &d) {
            pickIn(d, instance);
            c.change(d);
            pickIn(d, QString::fromUtf8(c.then));
        });
        ASSERT_EQ(out.result, pg::PrintResult::Printed);
        ASSERT_EQ(tisk_.jobs.size(), 1u);
        EXPECT_EQ(tisk_.jobs[0].printer, QString::fromUtf8(c.then));
        for (const QByteArray name : {"copies", "outputorder", "number-up"}) {
            QList<QByteArray> expected;
            for (const auto &[n, value] : c.options)
                if (n == name) expected << value;
            EXPECT_EQ(valuesOf(tisk_.jobs[0].options, name), expected) << name.constData();
        }
    }
}

// A range the user sets in the dialog is what prints, the whole document too, over a range
// saved for the destination that the dialog cannot show and so starts on "Tisknout vše".
TEST_F(PrintJobs, ARangeTheUserSetsPrintsOverASavedOneTheDialogCannotShow) {
    tisk_.installed.names << QStringLiteral("Kancelář/liche") << QStringLiteral("Kancelář/dalsi");
    tisk_.installed.saved.insert(QStringLiteral("Kancelář/liche"), {{"page-ranges", "1,3"}});
    tisk_.installed.saved.insert(QStringLiteral("Kancelář/dalsi"), {{"page-ranges", "5-9"}});
    const struct {
        const char *what;
        const char *destination;
        bool realDialog;
    } cases[] = {
        {"odd pages saved", "Kancelář/liche", false},
        {"pages after the last saved", "Kancelář/dalsi", false},
        {"odd pages saved, the real dialog", "Kancelář/liche", true},
        {"pages after the last saved, the real dialog", "Kancelář/dalsi", true},
    };
    const pg::Document doc = strany(4);
    QTemporaryDir dir;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        tisk_.jobs.clear();
        const QString destination = QString::fromUtf8(c.destination);
        pg::PrintOutcome out;
        if (c.realDialog) {
            printdialog::setHandler({});
            out = throughTheRealDialog(doc, [&destination](QPrintDialog &d) {
                pickIn(d, destination);
                auto *range = d.findChild<QRadioButton *>(QStringLiteral("printRange"));
                auto *from = d.findChild<QSpinBox *>(QStringLiteral("from"));
                auto *to = d.findChild<QSpinBox *>(QStringLiteral("to"));
                if (!(range && from && to)) return ADD_FAILURE() << "the dialog's range is not found";
                range->setChecked(true);
                from->setValue(1);
                to->setValue(4);
            });
        } else {
            choose(destination, [](printdialog::Request &r) {
                r.printer->setPrintRange(QPrinter::PageRange);
                r.fromPage = 1;
                r.toPage = 4;
            });
            out = pg::printWithDialog(doc);
        }
        ASSERT_EQ(out.result, pg::PrintResult::Printed);
        ASSERT_EQ(tisk_.jobs.size(), 1u);
        EXPECT_EQ(tisk_.jobs[0].printer, destination);
        EXPECT_EQ(valuesOf(tisk_.jobs[0].options, "page-ranges"), QList<QByteArray>{"1-4"});
        EXPECT_EQ(testsupport::pdfPageSizes(PrintSystemDouble::writePdf(tisk_.jobs[0], dir.path())).size(), 4u);
    }
}

// Where the range saved for the destination still applies (the dialog left on "Tisknout vše",
// the default printer without a dialog), one that holds no page of the document is refused
// before anything is sent, with the reason; one that holds a page, or that the program cannot
// read, goes as saved, and the print system takes it or refuses it. The document has 4 pages.
TEST_F(PrintJobs, ASavedRangeWithoutAPageOfTheDocumentIsRefusedBeforeAnythingIsSent) {
    const QString instance = QStringLiteral("Kancelář/rozsah");
    tisk_.installed.names << instance;
    const struct {
        const char *saved;
        bool refused;             // by the program, before anything is sent
        const char *cupsRefusal = nullptr;  // of a range sent: nullptr, the print system takes it
    } cases[] = {
        {"5-9", true}, {" 5 - 9 , 12", true}, {"7-", true}, {"1,5", false}, {"-2", false},
        // libcups sends what it cannot read as page 0, which CUPS refuses.
        {"2-x", false, "Bad page-ranges values 0-0."},
        {"9-5", false, "Bad page-ranges values 0-0."},
        {"", false, "Bad page-ranges values 0-0."},
    };
    const pg::Document doc = strany(4);
    for (const auto &c : cases)
        for (const char *road : kSavedApply) {
            SCOPED_TRACE(std::string(c.saved) + ", " + road);
            tisk_.installed.saved.insert(instance, {{"page-ranges", c.saved}});
            tisk_.jobs.clear();
            tisk_.requests.clear();
            messages_.clear();
            const pg::PrintOutcome out = printWhereSavedApply(road, instance, doc);
            const bool sent = std::any_of(tisk_.requests.cbegin(), tisk_.requests.cend(),
                                          [](const auto &r) { return r.question == QStringLiteral("submit"); });
            if (!c.refused) {
                EXPECT_TRUE(sent);
                if (c.cupsRefusal) {
                    EXPECT_EQ(out.result, pg::PrintResult::Failed);
                    EXPECT_EQ(out.answer, (printsys::Answer{printsys::Refusal::Other, 0, 0x0400,
                                                            QString::fromUtf8(c.cupsRefusal)}));
                    continue;
                }
                ASSERT_EQ(out.result, pg::PrintResult::Printed);
                ASSERT_EQ(tisk_.jobs.size(), 1u);
                EXPECT_EQ(valuesOf(tisk_.jobs[0].options, "page-ranges"), QList<QByteArray>{c.saved});
                continue;
            }
            EXPECT_EQ(out.result, pg::PrintResult::Failed);
            EXPECT_TRUE(tisk_.jobs.empty());
            EXPECT_FALSE(sent);
            printsys::reportFailure(QStringLiteral("Dokument se nepodařilo vytisknout."), out.answer, out.job);
            ASSERT_EQ(messages_.messages().size(), 1u);
            EXPECT_EQ(messages_.last(),
                      QStringLiteral("Dokument se nepodařilo vytisknout.\nPro tiskárnu „Kancelář/rozsah“ je uložen "
                                     "rozsah stran „%1“, ve kterém není žádná strana tohoto dokumentu.")
                          .arg(QString::fromUtf8(c.saved)));
        }
}

// The roads where the options saved for the destination apply, and the picture's print (on the
// default printer), each as the user meets a refusal of the job: "Chyba tisku" with what failed
// and the reason below it.
class RefusedWithSavedOptions : public PrintJobs {
protected:
    static constexpr const char *kPicture = "Tisk obrázku";
    static constexpr const char *kRoads[] = {kSavedApply[0], kSavedApply[1], kPicture};

    // The reason the user reads when the job on the road is refused, empty when it is not.
    QString reasonOn(const char *road, const QString &destination) {
        messages_.clear();
        tisk_.jobs.clear();
        const QString failed = road == kPicture ? QStringLiteral("Obrázek se nepodařilo vytisknout.")
                                                : QStringLiteral("Dokument se nepodařilo vytisknout.");
        if (road == kPicture) {
            tisk_.installed.defaultName = destination;
            QPixmap picture(40, 30);
            picture.fill(Qt::darkYellow);
            tiskobrazku::tiskni(picture, QStringLiteral("Dvířka"));
        } else if (const pg::PrintOutcome out = printWhereSavedApply(road, destination, strany(4));
                   out.result == pg::PrintResult::Failed) {
            printsys::reportFailure(failed, out.answer, out.job);
        }
        EXPECT_TRUE(tisk_.jobs.empty());
        if (messages_.messages().size() != 1u) return {};
        EXPECT_EQ(messages_.messages()[0].title, QStringLiteral("Chyba tisku"));
        EXPECT_TRUE(messages_.last().startsWith(failed + QLatin1Char('\n'))) << messages_.last().toStdString();
        return messages_.last().section(QLatin1Char('\n'), 1);
    }
};

// A refusal that shows the print system's code shows below it what the print system said. A
// saved range is named only where the print system refused the range (CUPS answers a bad
// request and names page-ranges): a job refused for its saved copies or pages per sheet, for a
// reason the print system does not give, or one that carried a range of its own, names no
// range, which may well print.
TEST_F(RefusedWithSavedOptions, ASavedRangeThePrintSystemRefusesIsNamed) {
    const QString instance = QStringLiteral("Kancelář/rozsah");
    tisk_.installed.names << instance;
    const QString rangeLine =
        QStringLiteral("\nPro tiskárnu „Kancelář/rozsah“ je uložen rozsah stran „%1“, který tiskový systém nepřijal.");
    const struct {
        printsys::Options saved;
        const char *code;
        const char *said;  // by the print system
        bool rangeNamed;
    } cases[] = {
        // libcups sends a range with its ends the wrong way round, or that it cannot read, as
        // page 0; and an empty one, and each empty one of a list, too.
        {{{"page-ranges", "3-1"}}, "0400", "Bad page-ranges values 0-0.", true},
        {{{"page-ranges", "0"}}, "0400", "Bad page-ranges values 0-0.", true},
        {{{"page-ranges", ",,"}}, "0400", "Bad page-ranges values 0-0.", true},
        {{{"page-ranges", "1-2,x"}}, "0400", "Bad page-ranges values 0-0.", true},
        {{{"page-ranges", ""}}, "0400", "Bad page-ranges values 0-0.", true},
        {{{"page-ranges", "1-3,2"}}, "0400", "Bad page-ranges values 2-2.", true},
        {{{"page-ranges", "1,3"}, {"copies", "0"}}, "040b", "Bad copies value 0.", false},
        {{{"page-ranges", "1,3"}, {"number-up", "3"}}, "040b", "Bad number-up value 3.", false},
        // CUPS looks at the copies first.
        {{{"page-ranges", "3-1"}, {"copies", "0"}}, "040b", "Bad copies value 0.", false},
    };
    for (const auto &c : cases)
        for (const char *road : kRoads) {
            const QString saved = QString::fromUtf8(c.saved.front().second);
            QByteArray trace = road;
            for (const auto &[name, value] : c.saved) trace += ' ' + name + '=' + value;
            SCOPED_TRACE(trace.constData());
            tisk_.installed.saved.insert(instance, c.saved);
            QString reason =
                QStringLiteral("Tiskový systém úlohu nepřijal (chyba 0x%1).\nOdpověď tiskového systému: „%2“")
                    .arg(QString::fromUtf8(c.code), QString::fromUtf8(c.said));
            if (c.rangeNamed) reason += rangeLine.arg(saved);
            EXPECT_EQ(reasonOn(road, instance), reason);
        }

    // Answers the print system may give that the double does not give of itself.
    const printsys::Answer badRange{printsys::Refusal::Other, 0, 0x0400, QStringLiteral("Bad page-ranges values 0-0.")};
    const struct {
        const char *what;
        const char *saved;  // the range saved for the destination
        printsys::Answer answer;
        std::function<pg::PrintOutcome()> print;
        const char *reason;
    } other[] = {
        {"a banner the print system does not have, with the same code", "1,3",
         {printsys::Refusal::Other, 0, 0x0400, QStringLiteral("Bad job-sheets value \"tajne\".")},
         [this, &instance] { return printWhereSavedApply(kSavedApply[1], instance, strany(4)); },
         "Tiskový systém úlohu nepřijal (chyba 0x0400).\nOdpověď tiskového systému: „Bad job-sheets value "
         "\"tajne\".“"},
        {"a refusal that does not say why", "3-1", {printsys::Refusal::Other, 0, 0x0400},
         [this, &instance] { return printWhereSavedApply(kSavedApply[1], instance, strany(4)); },
         "Tiskový systém úlohu nepřijal (chyba 0x0400)."},
        {"a destination without a saved range", "3-1", badRange,
         [this] { return printWhereSavedApply(kSavedApply[0], QStringLiteral("Kancelář"), strany(4)); },
         "Tiskový systém úlohu nepřijal (chyba 0x0400).\nOdpověď tiskového systému: „Bad page-ranges values 0-0.“"},
        {"a range the user set over the saved one", "3-1", badRange,
         [this, &instance] {
             choose(instance, [](printdialog::Request &r) {
                 r.printer->setPrintRange(QPrinter::PageRange);
                 r.fromPage = 1;
                 r.toPage = 2;
             });
             return pg::printWithDialog(strany(4));
         },
         "Tiskový systém úlohu nepřijal (chyba 0x0400).\nOdpověď tiskového systému: „Bad page-ranges values 0-0.“"},
    };
    for (const auto &o : other) {
        SCOPED_TRACE(o.what);
        tisk_.installed.saved.insert(instance, {{"page-ranges", o.saved}});
        tisk_.answer = o.answer;
        messages_.clear();
        const pg::PrintOutcome out = o.print();
        ASSERT_EQ(out.result, pg::PrintResult::Failed);
        printsys::reportFailure(QStringLiteral("Dokument se nepodařilo vytisknout."), out.answer, out.job);
        EXPECT_EQ(messages_.last(),
                  QStringLiteral("Dokument se nepodařilo vytisknout.\n") + QString::fromUtf8(o.reason));
    }
}

// Whether the label's text, wrapped as the label wraps it, fits its width: no line runs past
// the box's edge.
bool fitsItsWidth(const QLabel &label) {
    const int width = label.contentsRect().width();
    QTextOption wrapped;
    wrapped.setWrapMode(QTextOption::WordWrap);
    for (const QString &paragraph : label.text().split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, label.font());
        layout.setTextOption(wrapped);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            if (line.naturalTextWidth() > width) return false;
        }
        layout.endLayout();
    }
    return true;
}

// A long saved range, or a long answer of the print system, shows its start and its end with
// the middle left out: the message box stays narrow, and the end, where a fault often is,
// stays in sight. The document has 4 pages.
TEST_F(RefusedWithSavedOptions, ALongRangeOrAnswerShowsItsStartAndItsEnd) {
    const QString instance = QStringLiteral("Kancelář/rozsah");
    tisk_.installed.names << instance;
    // Pages one by one from `first`, then `last`: some 300 characters.
    auto pages = [](int first, const QByteArray &last) {
        QByteArray list;
        for (int p = first; list.size() + last.size() < 300; ++p) list += QByteArray::number(p) + ',';
        return list + last;
    };
    const QByteArray backToPageOne = pages(1, "1");  // the print system refuses the last range
    const QString longAnswer =
        QStringLiteral("Bad job-sheets value \"%1\".").arg(QString::fromLatin1(pages(1, "konec")));
    const struct {
        const char *what;
        QByteArray saved;
        printsys::Answer answer;  // Refusal::None: the print system's own
        QString value;            // the long value
    } cases[] = {
        {"a range the print system refuses", backToPageOne, {}, QString::fromLatin1(backToPageOne)},
        {"a range without a page of the document", pages(5, "999"), {}, QString::fromLatin1(pages(5, "999"))},
        {"a long answer of the print system", "1-2",
         {printsys::Refusal::Other, 0, 0x0400, longAnswer}, longAnswer},
    };
    for (const auto &c : cases)
        for (const char *road : kRoads) {
            SCOPED_TRACE(std::string(c.what) + ", " + road);
            ASSERT_GE(c.value.size(), 300);
            tisk_.installed.saved.insert(instance, {{"page-ranges", c.saved}});
            tisk_.answer = c.answer;
            const QString reason = reasonOn(road, instance);
            EXPECT_TRUE(reason.contains(QStringLiteral("„") + c.value.left(20))) << reason.toStdString();
            EXPECT_TRUE(reason.contains(c.value.right(20) + QStringLiteral("“"))) << reason.toStdString();
            EXPECT_TRUE(reason.contains(QChar(0x2026)));
            for (const QString &line : reason.split(QLatin1Char('\n'))) EXPECT_LE(line.size(), 170);
            for (const QString &word : reason.split(QRegularExpression(QStringLiteral("\\s+"))))
                EXPECT_LE(word.size(), 70) << word.toStdString();
        }

    // The box as the user sees it, for the longest text: no wider than for a short range, and
    // no line in it cut off at its edge.
    tisk_.answer = {};
    auto shown = [this, &instance](const QByteArray &saved, const char *name) {
        tisk_.installed.saved.insert(instance, {{"page-ranges", saved}});
        reasonOn(kSavedApply[1], instance);
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Chyba tisku"), messages_.last());
        box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        box.show();
        const QPixmap picture = box.grab();
        const auto *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
        EXPECT_TRUE(label && fitsItsWidth(*label)) << name;
        // A folder named in VARDEK_TEST_SNIMKY keeps the pictures, to look at.
        if (const QString folder = qEnvironmentVariable("VARDEK_TEST_SNIMKY"); !folder.isEmpty())
            picture.save(QDir(folder).filePath(QString::fromLatin1(name) + QStringLiteral(".png")));
        return picture.width();
    };
    const int shortRange = shown("3-1", "short"), longRange = shown(backToPageOne, "long");
    EXPECT_GT(shortRange, 0);
    EXPECT_LE(longRange, shortRange * 5 / 4);
}

// A print service that stops answering while the dialog is open is caught when the user
// confirms, before Qt looks the queue up again on libcups' shared connection (two minutes on
// a silent service): the job is refused with the reason.
TEST_F(PrintJobs, AServiceThatFellSilentWhileTheDialogWasOpenRefusesTheJob) {
    const pg::Document doc = dveStrany();
    bool qtConfirmed = false;
    QTimer::singleShot(0, [this, &qtConfirmed] {
        auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        QObject::connect(dialog, &QDialog::accepted, [&qtConfirmed] { qtConfirmed = true; });
        auto *queues = dialog->findChild<QComboBox *>(QStringLiteral("printers"));
        if (queues) {
            queues->insertItem(0, QStringLiteral("Dílna"));
            queues->setCurrentIndex(0);
        }
        tisk_.installed = {};
        tisk_.installed.answered = false;
        dialog->accept();
    });
    const pg::PrintOutcome out = pg::printWithDialog(doc);
    EXPECT_EQ(out.result, pg::PrintResult::Failed);
    EXPECT_EQ(out.answer.refusal, printsys::Refusal::NoServer);
    EXPECT_TRUE(tisk_.jobs.empty());
    EXPECT_FALSE(qtConfirmed);
}

// A print action asks the print system each question once, and every request waits under
// the busy pointer: the printers before anything is offered, whether the chosen one is still
// there when the user confirms it, the job. The dialog and the messages get the arrow.
TEST_F(PrintJobs, AskEachQuestionOnceUnderTheBusyPointer) {
    const pg::Document doc = dveStrany();
    bool arrowOverDialog = false;
    choose(QStringLiteral("Kancelář"), [&arrowOverDialog](printdialog::Request &) {
        arrowOverDialog = QGuiApplication::overrideCursor() == nullptr;
    });
    const struct {
        const char *what;
        std::function<pg::PrintOutcome()> print;
        QStringList questions;
    } roads[] = {
        {"through the dialog", [&doc] { return pg::printWithDialog(doc); },
         {QStringLiteral("printers"), QStringLiteral("present"), QStringLiteral("submit")}},
        {"on the default printer", [&doc] { return pg::printOnDefaultPrinter(doc); },
         {QStringLiteral("printers"), QStringLiteral("submit")}},
    };
    for (const auto &road : roads) {
        SCOPED_TRACE(road.what);
        tisk_.requests.clear();
        EXPECT_EQ(road.print().result, pg::PrintResult::Printed);
        QStringList asked;
        for (const auto &r : tisk_.requests) {
            asked << r.question;
            EXPECT_TRUE(r.busy) << r.question.toStdString();
        }
        EXPECT_EQ(asked, road.questions);
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
    EXPECT_TRUE(arrowOverDialog);
}

// The same through the real dialog: its confirmation asks once whether the printer is still
// there, and the user waits for that and for Qt's own look-up of the printer under the busy
// pointer, while the dialog is still on the screen.
TEST_F(PrintJobs, TheRealDialogsConfirmationAsksOnceAndWaitsUnderTheBusyPointer) {
    const pg::Document doc = dveStrany();
    bool busyAtQtsConfirmation = false;
    QTimer::singleShot(0, [&busyAtQtsConfirmation] {
        auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        QObject::connect(dialog, &QDialog::accepted, [&busyAtQtsConfirmation] {
            busyAtQtsConfirmation = QGuiApplication::overrideCursor() != nullptr;
        });
        auto *queues = dialog->findChild<QComboBox *>(QStringLiteral("printers"));
        if (!queues) {
            ADD_FAILURE() << "the dialog's list of printers is not found";
            dialog->reject();
            return;
        }
        queues->insertItem(0, QStringLiteral("Kancelář"));
        queues->setCurrentIndex(0);
        dialog->accept();
    });
    EXPECT_EQ(pg::printWithDialog(doc).result, pg::PrintResult::Printed);
    QStringList asked;
    for (const auto &r : tisk_.requests) {
        asked << r.question;
        EXPECT_TRUE(r.busy) << r.question.toStdString();
    }
    EXPECT_EQ(asked, (QStringList{QStringLiteral("printers"), QStringLiteral("present"), QStringLiteral("submit")}));
    ASSERT_EQ(tisk_.jobs.size(), 1u);
    EXPECT_EQ(tisk_.jobs[0].printer, QStringLiteral("Kancelář"));
    EXPECT_TRUE(busyAtQtsConfirmation);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

QString writeFile(const QString &path, const QByteArray &content) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write(content);
    return path;
}

QByteArray contentOf(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The reason the program gives for a file it does not let a print go into: every file but
// the one allowed. The files asked about go into asked.
std::function<QString(const QString &)> onlyInto(const QString &allowed, QStringList &asked) {
    return [allowed, &asked](const QString &file) {
        asked << file;
        return file == allowed ? QString() : QStringLiteral("Do souboru „%1“ nelze tisknout.").arg(file);
    };
}

// The message a refused file leaves, and only that one.
void expectRefused(const testsupport::MessageDouble &messages, const QStringList &files) {
    QStringList texts;
    for (const QString &file : files) texts << QStringLiteral("Do souboru „%1“ nelze tisknout.").arg(file);
    EXPECT_EQ(messages.texts(), texts);
    for (const msgbox::Message &m : messages.messages()) {
        EXPECT_EQ(m.title, QStringLiteral("Chyba při zápisu"));
        EXPECT_EQ(m.icon, msgbox::Icon::Critical);
    }
}

// Printing into a file the program refuses (one of its own data files) writes nothing there:
// the reason shows, and the dialog's double counts as not confirmed. A file it allows takes
// the pages, and a job for a printer does not ask about files.
TEST_F(PrintJobs, NothingIsPrintedIntoAFileTheProgramRefuses) {
    QTemporaryDir dir;
    const QString refused = writeFile(dir.filePath(QStringLiteral("Vardek.lock")), "zámek");
    const QString allowed = dir.filePath(QStringLiteral("soupis.pdf"));
    const struct {
        const char *what;
        QString file;  // empty: the printer "Kancelář"
        pg::PrintResult result;
    } cases[] = {
        {"a refused file", refused, pg::PrintResult::Cancelled},
        {"an allowed file", allowed, pg::PrintResult::Printed},
        {"a printer", QString(), pg::PrintResult::Printed},
    };
    const pg::Document doc = dveStrany();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        tisk_.jobs.clear();
        messages_.clear();
        QStringList asked;
        choose(QStringLiteral("Kancelář"), [&c](printdialog::Request &r) {
            if (c.file.isEmpty()) return;
            r.printer->setOutputFormat(QPrinter::PdfFormat);
            r.printer->setOutputFileName(c.file);
        });
        EXPECT_EQ(pg::printWithDialog(doc, onlyInto(allowed, asked)).result, c.result);
        EXPECT_EQ(asked, c.file.isEmpty() ? QStringList() : QStringList{c.file});
        expectRefused(messages_, c.file == refused ? QStringList{refused} : QStringList());
        EXPECT_EQ(contentOf(refused), QByteArray("zámek"));
        EXPECT_EQ(tisk_.jobs.size(), c.file.isEmpty() ? 1u : 0u);
    }
    EXPECT_EQ(testsupport::pdfPageSizes(allowed).size(), 2u);
}

// In the real dialog a refused file is turned down when the user confirms it, before Qt's own
// check of the file (which asks whether to overwrite it, and opens and closes it), and the
// dialog stays open for another file. A relative name is asked about as Qt writes it, in the
// home folder.
TEST_F(PrintJobs, TheRealDialogStaysOpenOnAFileTheProgramRefuses) {
    QTemporaryDir dir;
    const QString refused = writeFile(dir.filePath(QStringLiteral("Vardek.lock")), "zámek");
    const QString allowed = dir.filePath(QStringLiteral("soupis.pdf"));
    const QString relative = QStringLiteral("Data/Vardek.lock");
    bool qtAsked = false;
    QList<bool> openAfter;
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
        if (!dialog) return ADD_FAILURE() << "the print dialog is not open";
        auto *queues = dialog->findChild<QComboBox *>(QStringLiteral("printers"));
        auto *file = dialog->findChild<QLineEdit *>(QStringLiteral("filename"));
        auto *buttons = dialog->findChild<QDialogButtonBox *>(QString(), Qt::FindDirectChildrenOnly);
        if (!(queues && file && buttons)) {
            ADD_FAILURE() << "the dialog's printers, file or buttons are not found";
            return dialog->reject();
        }
        queues->setCurrentIndex(queues->count() - 1);  // "Print to File (PDF)"
        for (const QString &name : {refused, relative, allowed}) {
            // Qt's question would wait for an answer: it is noted and declined.
            QTimer::singleShot(0, [&qtAsked] {
                if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                    qtAsked = true;
                    box->reject();
                }
            });
            file->setText(name);
            buttons->button(QDialogButtonBox::Ok)->click();
            openAfter << dialog->isVisible();
        }
    });
    QStringList asked;
    const pg::PrintOutcome out = pg::printWithDialog(dveStrany(), onlyInto(allowed, asked));

    EXPECT_EQ(openAfter, (QList<bool>{true, true, false}));
    EXPECT_FALSE(qtAsked);
    const QString inHome = QDir::homePath() + QLatin1Char('/') + relative;
    ASSERT_GE(asked.size(), 3);
    EXPECT_EQ(asked.mid(0, 3), (QStringList{refused, inHome, allowed}));
    expectRefused(messages_, {refused, inHome});
    EXPECT_EQ(contentOf(refused), QByteArray("zámek"));
    EXPECT_EQ(out.result, pg::PrintResult::Printed);
    EXPECT_EQ(out.job.file, allowed);
    EXPECT_EQ(testsupport::pdfPageSizes(allowed).size(), 2u);
    EXPECT_TRUE(tisk_.jobs.empty());
}

// A listening local socket at path; -1 when it cannot be made.
int listenAt(const QByteArray &path) {
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (listener < 0 || std::size_t(path.size()) >= sizeof(address.sun_path)) return -1;
    std::copy(path.cbegin(), path.cend(), address.sun_path);
    if (::bind(listener, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) != 0 ||
        ::listen(listener, 16) != 0) {
        ::close(listener);
        return -1;
    }
    return listener;
}

// The program's own CUPS print system, talking to the print service at the socket, while it
// lives.
class CupsAt {
public:
    CupsAt(const QByteArray &socket, int patienceMs)
        : standIn_(&printsys::current()), patience_(printsys::patienceMs()) {
        printsys::setCurrent(nullptr);
        printsys::setPatienceMs(patienceMs);
        cupsSetServer(socket.constData());
    }
    ~CupsAt() {
        cupsSetServer(nullptr);
        printsys::setPatienceMs(patience_);
        printsys::setCurrent(standIn_);
    }
    CupsAt(const CupsAt &) = delete;
    CupsAt &operator=(const CupsAt &) = delete;

private:
    printsys::PrintSystem *standIn_;
    int patience_;
};

// A print service that takes the connection and never answers: the program's own requests
// give up after their patience and name the print service, instead of waiting on libcups'
// shared connection a minute a request and then blaming a missing printer.
TEST(CupsPrintSystem, GivesUpOnAServiceThatDoesNotAnswer) {
    QTemporaryDir dir;
    const QByteArray socketPath = QFile::encodeName(dir.filePath(QStringLiteral("cups.sock")));
    const int listener = listenAt(socketPath);  // the kernel takes the connections; nobody answers
    ASSERT_GE(listener, 0);
    const CupsAt cups(socketPath, 200);

    printsys::Printers printers;
    EXPECT_EQ(printsys::destinations(printers).refusal, printsys::Refusal::NoServer);
    EXPECT_EQ(printsys::current().present(QStringLiteral("Dílna/obracene")).refusal, printsys::Refusal::NoServer);
    const QString pdf = writeFile(dir.filePath(QStringLiteral("uloha.pdf")), "%PDF-1.4\n");
    EXPECT_EQ(printsys::current().submit(QStringLiteral("Dílna"), pdf, QStringLiteral("Úloha"), {}).refusal,
              printsys::Refusal::NoServer);
    ::close(listener);
}

// A print service of the test's own on a local socket: it answers every IPP request with the
// status given, and the message given as CUPS words it, and keeps what it was sent; the queues
// it lists are those given.
class TestPrintService {
public:
    struct Request {
        int operation = 0;
        QStringList attributes;  // "group name=value", in order
        QByteArray document;
    };

    TestPrintService(int listener, ipp_status_t status, QList<QByteArray> queues = {}, QByteArray said = {})
        : listener_(listener), status_(status), queues_(std::move(queues)), said_(std::move(said)) {
        thread_ = std::thread([this] { serve(); });
    }
    ~TestPrintService() {
        ::shutdown(listener_, SHUT_RDWR);
        thread_.join();
        ::close(listener_);
    }
    TestPrintService(const TestPrintService &) = delete;
    TestPrintService &operator=(const TestPrintService &) = delete;

    std::vector<Request> requests() {
        const std::lock_guard<std::mutex> lock(mutex_);
        return requests_;
    }

private:
    void serve() {
        while (http_t *http = httpAcceptConnection(listener_, 1)) {
            while (answer(http)) {
            }
            httpClose(http);
        }
    }

    bool answer(http_t *http) {
        char uri[HTTP_MAX_URI];
        if (httpReadRequest(http, uri, sizeof uri) != HTTP_STATE_POST) return false;
        http_status_t header;
        while ((header = httpUpdate(http)) == HTTP_STATUS_CONTINUE) {
        }
        if (header != HTTP_STATUS_OK) return false;
        if (httpGetExpect(http) == HTTP_STATUS_CONTINUE) httpWriteResponse(http, HTTP_STATUS_CONTINUE);
        ipp_t *in = ippNew();
        if (ippRead(http, in) != IPP_STATE_DATA) {
            ippDelete(in);
            return false;
        }
        Request got;
        got.operation = ippGetOperation(in);
        for (ipp_attribute_t *a = ippFirstAttribute(in); a; a = ippNextAttribute(in)) {
            char value[1024];
            ippAttributeString(a, value, sizeof value);
            got.attributes << QStringLiteral("%1 %2=%3")
                                  .arg(QString::fromLatin1(ippTagString(ippGetGroupTag(a))),
                                       QString::fromUtf8(ippGetName(a)), QString::fromUtf8(value));
        }
        char buffer[8192];
        for (ssize_t n; (n = httpRead2(http, buffer, sizeof buffer)) > 0;) got.document.append(buffer, int(n));

        ipp_t *out = ippNew();
        ippSetVersion(out, 2, 0);
        // No default queue.
        ippSetStatusCode(out, got.operation == IPP_OP_CUPS_GET_DEFAULT ? IPP_STATUS_ERROR_NOT_FOUND : status_);
        ippSetRequestId(out, ippGetRequestId(in));
        ippAddString(out, IPP_TAG_OPERATION, IPP_TAG_CHARSET, "attributes-charset", nullptr, "utf-8");
        ippAddString(out, IPP_TAG_OPERATION, IPP_TAG_LANGUAGE, "attributes-natural-language", nullptr, "en");
        if (!said_.isEmpty())
            ippAddString(out, IPP_TAG_OPERATION, IPP_TAG_TEXT, "status-message", nullptr, said_.constData());
        if (got.operation == IPP_OP_PRINT_JOB && status_ < IPP_STATUS_REDIRECTION_OTHER_SITE)
            ippAddInteger(out, IPP_TAG_JOB, IPP_TAG_INTEGER, "job-id", 7);
        if (got.operation == IPP_OP_CUPS_GET_PRINTERS)
            for (const QByteArray &queue : queues_) {
                ippAddSeparator(out);
                ippAddString(out, IPP_TAG_PRINTER, IPP_TAG_NAME, "printer-name", nullptr, queue.constData());
                ippAddInteger(out, IPP_TAG_PRINTER, IPP_TAG_ENUM, "printer-state", IPP_PSTATE_IDLE);
            }
        ippDelete(in);
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            requests_.push_back(got);
        }
        httpClearFields(http);
        httpSetField(http, HTTP_FIELD_CONTENT_TYPE, "application/ipp");
        httpSetLength(http, ippLength(out));
        const bool sent = httpWriteResponse(http, HTTP_STATUS_OK) == 0 && ippWrite(http, out) == IPP_STATE_DATA;
        ippDelete(out);
        return sent;
    }

    int listener_;
    ipp_status_t status_;
    QList<QByteArray> queues_;
    QByteArray said_;
    std::thread thread_;
    std::mutex mutex_;
    std::vector<Request> requests_;
};

// The job is one Print-Job request to the destination's queue (an instance only names saved
// options), a PDF with the job's options as job attributes; the print service's answer comes
// back as the job's number or the reason, with the code and the words of a refusal. The check
// for the chosen printer asks the same queue.
TEST(CupsPrintSystem, SendsOnePrintJobToTheQueueAndReadsTheAnswer) {
    const struct {
        const char *what;
        ipp_status_t status;
        printsys::Refusal refusal;
        const char *said = "";
    } cases[] = {
        {"taken", IPP_STATUS_OK, printsys::Refusal::None},
        {"a queue that is gone", IPP_STATUS_ERROR_NOT_FOUND, printsys::Refusal::NoSuchPrinter,
         "The printer or class does not exist."},
        {"a queue that takes no jobs", IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS, printsys::Refusal::NotAccepting},
        {"a value the print system does not take", IPP_STATUS_ERROR_ATTRIBUTES_OR_VALUES, printsys::Refusal::Other,
         "Bad copies value 0."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QByteArray socketPath = QFile::encodeName(dir.filePath(QStringLiteral("cups.sock")));
        const int listener = listenAt(socketPath);
        ASSERT_GE(listener, 0);
        TestPrintService service(listener, c.status, {}, c.said);
        const CupsAt cups(socketPath, 4000);

        EXPECT_EQ(printsys::current().present(QStringLiteral("Dilna/obracene")).refusal, c.refusal);
        const QByteArray document("%PDF-1.4\n%%EOF\n");
        const QString pdf = writeFile(dir.filePath(QStringLiteral("uloha.pdf")), document);
        const printsys::Answer a = printsys::current().submit(
            QStringLiteral("Dilna/obracene"), pdf, QStringLiteral("Úloha"),
            {{"media", "A4"}, {"outputorder", "reverse"}, {"page-ranges", "1-2"}, {"printer-info", "Dílna"}});
        EXPECT_EQ(a.refusal, c.refusal);
        EXPECT_EQ(a.job, c.refusal == printsys::Refusal::None ? 7 : 0);
        EXPECT_EQ(a.status, c.refusal == printsys::Refusal::None ? 0 : int(c.status));
        EXPECT_EQ(a.message, QString::fromUtf8(c.said));

        const std::vector<TestPrintService::Request> got = service.requests();
        ASSERT_EQ(got.size(), 2u);
        EXPECT_EQ(got[0].operation, IPP_OP_GET_PRINTER_ATTRIBUTES);
        EXPECT_TRUE(got[0].attributes.contains(
            QStringLiteral("operation-attributes-tag printer-uri=ipp://localhost:631/printers/Dilna")));
        EXPECT_EQ(got[1].operation, IPP_OP_PRINT_JOB);
        const QStringList &job = got[1].attributes;
        for (const char *expected :
             {"operation-attributes-tag printer-uri=ipp://localhost:631/printers/Dilna",
              "operation-attributes-tag job-name=Úloha", "operation-attributes-tag document-format=application/pdf",
              "job-attributes-tag media=A4", "job-attributes-tag outputorder=reverse",
              "job-attributes-tag page-ranges=1-2"})
            EXPECT_TRUE(job.contains(QString::fromUtf8(expected))) << expected << "\n"
                                                                    << job.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(job.filter(QStringLiteral(" document-format=")).size(), 1);
        EXPECT_TRUE(job.filter(QStringLiteral("printer-info")).isEmpty());
        EXPECT_EQ(got[1].document, document);
    }
}

// The options saved for an instance in the user's lpoptions come with the destinations, under
// the instance's name, and are what a job there carries; the print service lists the queue only.
TEST(CupsPrintSystem, ListsTheInstancesOfTheUsersLpoptionsWithTheirOptions) {
    QTemporaryDir dir;
    const QByteArray socketPath = QFile::encodeName(dir.filePath(QStringLiteral("cups.sock")));
    const int listener = listenAt(socketPath);
    ASSERT_GE(listener, 0);
    TestPrintService service(listener, IPP_STATUS_OK, {"Dilna", "Kancelar"});
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("home/.cups")));
    writeFile(dir.filePath(QStringLiteral("home/.cups/lpoptions")),
              "Dest Kancelar/obracene outputorder=reverse page-ranges=1-2\nDefault Kancelar/obracene\n");

    // libcups reads where the service is and the user's home once per thread: a fresh thread
    // with the test's own.
    const QByteArray vars[] = {"CUPS_SERVER", "HOME", "CUPS_SERVERROOT"};
    QList<QByteArray> kept;
    for (const QByteArray &v : vars) kept << qgetenv(v.constData());
    qputenv("CUPS_SERVER", socketPath);
    qputenv("HOME", QFile::encodeName(dir.filePath(QStringLiteral("home"))));
    qputenv("CUPS_SERVERROOT", QFile::encodeName(dir.path()));
    printsys::PrintSystem *standIn = &printsys::current();
    printsys::setCurrent(nullptr);
    printsys::Printers printers;
    std::thread([&printers] { printers = printsys::current().printers(); }).join();
    printsys::setCurrent(standIn);
    for (int i = 0; i < 3; ++i)
        kept[i].isNull() ? qunsetenv(vars[i].constData()) : qputenv(vars[i].constData(), kept[i]);

    EXPECT_TRUE(printers.answered);
    EXPECT_EQ(printers.names, (QStringList{QStringLiteral("Dilna"), QStringLiteral("Kancelar"),
                                           QStringLiteral("Kancelar/obracene")}));
    EXPECT_EQ(printers.defaultName, QStringLiteral("Kancelar/obracene"));
    const printsys::Options saved = printers.saved.value(QStringLiteral("Kancelar/obracene"));
    EXPECT_TRUE(saved.contains({"outputorder", "reverse"}));
    EXPECT_TRUE(saved.contains({"page-ranges", "1-2"}));
    for (const auto &o : printers.saved.value(QStringLiteral("Kancelar")))
        EXPECT_NE(o.first, QByteArray("outputorder"));
}

}  // namespace
