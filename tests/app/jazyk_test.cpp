#include "app/jazyk.h"

#include "app/frmVardek.h"
#include "app/propojeni.h"
#include "platform/cp1250.h"
#include "platform/list_grid.h"
#include "store/paths.h"
#include "store/prikazy.h"
#include "support/fixture.h"

#include <QAction>
#include <QColorDialog>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMap>
#include <QMenuBar>
#include <QPushButton>
#include <QTranslator>

using app::frmVardek;

namespace {

// A failed ASSERT here ends only this helper, and the calling test carries on.
void writeFile(const QString &path, const QByteArray &bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Line k reads "Text k" and ends in CRLF, e.g. count 2 gives "Text 1\r\nText 2\r\n".
QByteArray numberedLines(int count) {
    QByteArray out;
    for (int k = 1; k <= count; ++k) out += "Text " + QByteArray::number(k) + "\r\n";
    return out;
}

class Jazyk : public testsupport::ProgramFolder {
protected:
    void SetUp() override {
        ProgramFolder::SetUp();
        testsupport::closeDatabases();
        // Clearing and rewiring gives each test its own command table, and TearDown clears it
        // again.
        prikazy::prikazy() = {};
        prikazy::propojPrikazy();
        w = std::make_unique<frmVardek>();
        // Form_Load must succeed, or no window texts exist to record.
        ASSERT_TRUE(w->Form_Load({0}));
        QCoreApplication::processEvents();
        // Indexes match line numbers, so builtIn[0] is never filled and the array needs 112 slots.
        for (int k = 1; k <= 111; ++k) builtIn[k] = app::textRadku(*w, k);
    }
    void TearDown() override {
        w.reset();
        prikazy::prikazy() = {};
        ProgramFolder::TearDown();
    }
    void chooseEnglish() { w->Anglictina->trigger(); }
    void chooseCzech() { w->cestina->trigger(); }
    // Returns the numbers from 1 to 111 that jeRadekJazyka accepts, in ascending order.
    std::vector<int> targetLines() const {
        std::vector<int> out;
        for (int k = 1; k <= 111; ++k)
            if (app::jeRadekJazyka(k)) out.push_back(k);
        return out;
    }
    void copyShippedFile(const char *name) {
        // QFile::copy does not overwrite an existing file, so any earlier copy is removed first.
        QFile::remove(path(QString("\\") + name));
        ASSERT_TRUE(QFile::copy(QString(VARDEK_SOURCE_DATA_DIR) + "/" + name, path(QString("\\") + name)));
    }

    std::unique_ptr<frmVardek> w;
    QString builtIn[112];
};

TEST_F(Jazyk, LinesTwoToOneHundredElevenNameTheWindowsTexts) {
    EXPECT_EQ(targetLines().size(), 106u);
    for (int unused : {1, 36, 52, 54, 72, 114}) EXPECT_FALSE(app::jeRadekJazyka(unused)) << unused;
    // 112 and 113: the grids' words for yes and no.
    EXPECT_EQ(app::textRadku(*w, 112), "Ano");
    EXPECT_EQ(app::textRadku(*w, 113), "Ne");
    EXPECT_EQ(builtIn[2], "&Zakázky");
    EXPECT_EQ(builtIn[55], "Založení nové zakázky (CTRL+Z)");
    EXPECT_EQ(builtIn[106], "Název příslušenství");
}

TEST_F(Jazyk, FileTableDecidesEveryTarget) {
    struct Case {
        const char *name;
        QByteArray content;
        int filledUpTo;  // targets of lines 2..filledUpTo get "Text k", the rest blank
    };
    // 10005 lines, more than the reader keeps.
    QByteArray beyond = numberedLines(10005);
    const Case cases[] = {
        {"111 lines", numberedLines(111), 111},
        {"60 lines", numberedLines(60), 60},
        {"60 lines without a final line end", numberedLines(60).chopped(2), 60},
        {"empty file", QByteArray(), 1},
        {"more than 10000 lines", beyond, 113},
        {"LF line ends", numberedLines(111).replace("\r\n", "\n"), 111},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(path("\\english.txt"), c.content);
        chooseEnglish();
        // None of these files is an error: short, empty or unterminated files just leave the
        // missing lines blank.
        EXPECT_TRUE(messages_.messages().empty());
        for (int k : targetLines())
            EXPECT_EQ(app::textRadku(*w, k), k <= c.filledUpTo ? QString("Text %1").arg(k) : QString()) << k;
        // A file without the words for yes and no keeps the built-in ones.
        EXPECT_EQ(app::textRadku(*w, 112), c.filledUpTo >= 112 ? QString("Text 112") : QString("Ano"));
        EXPECT_EQ(app::textRadku(*w, 113), c.filledUpTo >= 113 ? QString("Text 113") : QString("Ne"));
    }
    writeFile(path("\\dlouhy.txt"), beyond);
    const auto read = app::NactiJazykovySoubor(path("\\dlouhy.txt"));
    ASSERT_TRUE(read.has_value());
    ASSERT_EQ(read->size(), 10001);
    EXPECT_EQ((*read)[10000], "Text 10000") << "the last line kept";
    EXPECT_EQ((*read)[0], "");
}

TEST_F(Jazyk, AFileWithALineLongerThanAnyCaptionIsTreatedAsMissing) {
    struct Case {
        const char *name;
        int line;
        qsizetype length;
        bool valid;
    };
    const Case cases[] = {
        {"10 MB on a line that names a menu", 3, 10 * 1024 * 1024, false},
        {"a long line among the unused ones", 500, 1001, false},
        {"a line of the longest length", 3, 1000, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        messages_.clear();
        // Splitting on '\n' leaves '\r' on each piece. 600 lines give 601 pieces, the last one
        // empty.
        QList<QByteArray> lines = numberedLines(600).split('\n');
        // The trailing '\r' keeps this line's CRLF ending, like the others.
        lines[c.line - 1] = QByteArray(c.length, 'W') + '\r';
        writeFile(path("\\english.txt"), lines.join('\n'));
        QStringList before;
        for (int k : targetLines()) before << app::textRadku(*w, k);

        chooseEnglish();

        QStringList after;
        for (int k : targetLines()) after << app::textRadku(*w, k);
        if (c.valid) {
            EXPECT_TRUE(messages_.messages().empty());
            EXPECT_EQ(app::textRadku(*w, 3), QString(c.length, QLatin1Char('W')));
            EXPECT_EQ(app::textRadku(*w, 4), "Text 4");
        } else {
            ASSERT_EQ(messages_.messages().size(), 1u);
            EXPECT_EQ(messages_.last(), "Soubor jazykové verze neexistuje!!!");
            // A rejected file is reported with the same message as a missing one, and no text
            // changes.
            EXPECT_EQ(after, before);
        }
    }
}

TEST_F(Jazyk, MissingFileIsReportedAndChangesNothing) {
    QFile::remove(path("\\english.txt"));
    chooseEnglish();
    ASSERT_EQ(messages_.messages().size(), 1u);
    EXPECT_EQ(messages_.last(), "Soubor jazykové verze neexistuje!!!");
    // The message uses the critical icon and the application title.
    EXPECT_EQ(messages_.messages()[0].icon, msgbox::Icon::Critical);
    EXPECT_EQ(messages_.messages()[0].title, msgbox::applicationTitle());
    for (int k : targetLines()) EXPECT_EQ(app::textRadku(*w, k), builtIn[k]) << k;
    // The marks stay as the menu set them.
    EXPECT_TRUE(w->Anglictina->isChecked());
    EXPECT_FALSE(w->cestina->isChecked());
}

TEST_F(Jazyk, Windows1250LettersBlanksAndAccessKeysArePartOfTheText) {
    QByteArray content = numberedLines(111);
    QList<QByteArray> lines = content.split('\n');
    lines[1] = "\xC8\x61s &\xB9\x9A\xED\xF8ka \xDA\xF9\r";   // line 2: cp1250 for "Čas &ąšířka Úů"
    // Leading and trailing blanks of a line are kept in the text.
    lines[72] = "  Zak\xE1zka / Sestava  \r";               // line 73, blanks kept
    writeFile(path("\\english.txt"), lines.join('\n'));
    chooseEnglish();
    EXPECT_EQ(w->Zakazky->title(), QString::fromUtf8("Čas &ąšířka Úů"));
    EXPECT_EQ(app::textRadku(*w, 73), QString::fromUtf8("  Zakázka / Sestava  "));
    EXPECT_EQ(kodovani::zCp1250("\x80\x8A\x8E\x9A\x9E\xE8\xF8"), QString::fromUtf8("€ŠŽšžčř"));
}

TEST_F(Jazyk, ShippedFilesSwitchToEnglishAndBackToTheBuiltInCzech) {
    copyShippedFile("czech.txt");
    copyShippedFile("english.txt");
    // The window title and the first format column header are not lines of the file, so they must
    // survive both switches.
    const QString caption = w->windowTitle();
    const QString idHeader = w->GridFormaty->caption(0);

    chooseEnglish();
    EXPECT_TRUE(messages_.messages().empty());
    EXPECT_TRUE(w->Anglictina->isChecked());
    EXPECT_FALSE(w->cestina->isChecked());
    const QVector<QString> english = app::NactiJazykovySoubor(path("\\english.txt")).value();
    for (int k : targetLines()) {
        // The shipped English file fills every target line.
        EXPECT_FALSE(english[k].isEmpty()) << k;
        EXPECT_EQ(app::textRadku(*w, k), english[k]) << k;
    }
    EXPECT_EQ(w->Zakazky->title(), "&Orders");
    EXPECT_EQ(app::textRadku(*w, 112), "Yes");
    EXPECT_EQ(app::textRadku(*w, 113), "No");
    EXPECT_EQ(w->GPM->yesText(), "Yes");
    EXPECT_EQ(w->windowTitle(), caption) << "the caption is no line of the file";
    EXPECT_EQ(w->GridFormaty->caption(0), idHeader);

    chooseCzech();
    EXPECT_TRUE(w->cestina->isChecked());
    // With czech.txt in place, each target must equal the text recorded at startup.
    for (int k : targetLines()) EXPECT_EQ(app::textRadku(*w, k), builtIn[k]) << k;
    EXPECT_EQ(app::textRadku(*w, 112), "Ano");
    EXPECT_EQ(app::textRadku(*w, 113), "Ne");
}

// Alt with a letter reaches one item on every level of the menus, in the built-in Czech, in
// the shipped Czech file and in the shipped English file.
TEST_F(Jazyk, EveryMenuLevelGivesEachAccessKeyToOneItem) {
    copyShippedFile("czech.txt");
    copyShippedFile("english.txt");
    // The access keys of one level and the items that use them; deeper levels follow.
    std::function<void(const QList<QAction *> &, const QString &)> uroven = [&](const QList<QAction *> &polozky,
                                                                                const QString &cesta) {
        QMap<QChar, QStringList> klavesy;
        for (QAction *a : polozky) {
            const QString text = a->text();
            // Finds the first '&' followed by anything but '&'. "&&" is a literal ampersand and is
            // skipped by jumping two characters. In "Sa&&ve &As" the search skips index 2 and
            // finds index 7, giving key 'a'.
            for (qsizetype i = text.indexOf(u'&'); i >= 0 && i + 1 < text.size(); i = text.indexOf(u'&', i + 2)) {
                if (text.at(i + 1) == u'&') continue;
                // Keys are lower-cased so Alt+A and Alt+a count as the same key.
                klavesy[text.at(i + 1).toLower()] << text;
                break;
            }
            if (a->menu()) uroven(a->menu()->actions(), cesta + QStringLiteral(" > ") + text);
        }
        // Each key may be used by only one item of a level, and the path in the message names the
        // level.
        for (auto it = klavesy.cbegin(); it != klavesy.cend(); ++it)
            EXPECT_EQ(it.value().size(), 1) << cesta.toStdString() << ": Alt+" << QString(it.key()).toStdString()
                                            << " for " << it.value().join(QStringLiteral(", ")).toStdString();
    };
    // First the built-in texts, then english.txt, then czech.txt, each over the whole menu tree.
    uroven(w->menuBar()->actions(), QStringLiteral("built in"));
    chooseEnglish();
    ASSERT_EQ(w->Zakazky->title(), "&Orders");
    uroven(w->menuBar()->actions(), QStringLiteral("english.txt"));
    chooseCzech();
    uroven(w->menuBar()->actions(), QStringLiteral("czech.txt"));
}

TEST(JazykoveSoubory, AreWindows1250WithCrLfAndOneHundredThirteenLines) {
    for (const char *name : {"czech.txt", "english.txt"}) {
        SCOPED_TRACE(name);
        QFile f(QString(VARDEK_SOURCE_DATA_DIR) + "/" + name);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        // Exactly 113 CRLF pairs and no other line feeds, so both files name every line including
        // the yes and no words.
        EXPECT_EQ(bytes.count("\r\n"), 113);
        EXPECT_EQ(bytes.count('\n'), 113) << "no bare line feeds";
        EXPECT_TRUE(bytes.endsWith("\r\n"));
        EXPECT_FALSE(bytes.contains("\xC3")) << "not UTF-8";
    }
}

}  // namespace

// Qt's own dialogs (file, colour, font, print and the buttons of message boxes) speak the
// program's Czech.
TEST(PrekladyQt, StandardDialogsSpeakCzech) {
    // NactiPrekladyQt returns the translator it installed. The test removes and deletes it at the
    // end so later tests see untranslated Qt texts.
    QTranslator *preklad = app::NactiPrekladyQt();
    ASSERT_NE(preklad, nullptr) << "Qt's Czech translation (package qt6-translations-l10n) is missing";
    const struct {
        QDialogButtonBox::StandardButton tlacitko;
        const char *text;
    } tlacitka[] = {
        {QDialogButtonBox::Ok, "OK"}, {QDialogButtonBox::Cancel, "Zrušit"}, {QDialogButtonBox::Open, "Otevřít"},
        {QDialogButtonBox::Save, "Uložit"}, {QDialogButtonBox::Yes, "&Ano"}, {QDialogButtonBox::No, "&Ne"},
    };
    QDialogButtonBox box;
    for (const auto &t : tlacitka)
        EXPECT_EQ(box.addButton(t.tlacitko)->text(), QString::fromUtf8(t.text)) << t.text;

    QFileDialog soubory(nullptr, QString(), QDir::tempPath());
    // Only Qt's own, non-native dialog has the child named "lookInLabel".
    soubory.setOption(QFileDialog::DontUseNativeDialog);
    const auto *hledat = soubory.findChild<QLabel *>(QStringLiteral("lookInLabel"));
    ASSERT_NE(hledat, nullptr);
    EXPECT_EQ(hledat->text(), QStringLiteral("Hledat v:"));

    QColorDialog barvy;
    barvy.setOption(QColorDialog::DontUseNativeDialog);
    EXPECT_EQ(barvy.windowTitle(), QStringLiteral("Vybrat barvu"));

    QCoreApplication::removeTranslator(preklad);
    delete preklad;
}
