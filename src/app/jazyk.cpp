/*
 * Maps the numbered lines of a language file onto texts of the main window, and writes them in or
 * reads them back. Each target is a Cil, a pair of closures built from a member pointer into
 * frmVardek, so both directions skip a control that is null. cile() holds the fixed table from
 * line to target, and cil() finds one entry in it. NactiJazykovySoubor splits the file into
 * entries indexed by line number, PouzijTexty hands each table entry its text, and NastaveniJazyka
 * picks the file from the checked language item.
 */
#include "app/jazyk.h"

#include "platform/cp1250.h"

#include "app/frmVardek.h"
#include "platform/list_grid.h"
#include "platform/msgbox.h"
#include "store/paths.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTranslator>

#include <functional>

namespace app {

namespace {


// How one line reaches its control and reads it back.
struct Cil {
    // nastav writes the text into the control; cti reads the current text back, or "" when the
    // control is missing.
    std::function<void(frmVardek &, const QString &)> nastav;
    std::function<QString(const frmVardek &)> cti;
};

// The member pointer, not the menu, is captured, so the closure acts on whatever menu the window
// holds when it is called.
Cil menu(QMenu *frmVardek::*m) {
    return {[m](frmVardek &w, const QString &t) {
                if (w.*m) (w.*m)->setTitle(t);
            },
            [m](const frmVardek &w) { return w.*m ? (w.*m)->title() : QString(); }};
}

Cil polozka(QAction *frmVardek::*a) {
    return {[a](frmVardek &w, const QString &t) {
                if (w.*a) (w.*a)->setText(t);
            },
            [a](const frmVardek &w) { return w.*a ? (w.*a)->text() : QString(); }};
}

// Tooltips are addressed by toolbar index rather than by a member, through the window's own
// accessors for that index.
Cil tip(int tlacitko) {
    return {[tlacitko](frmVardek &w, const QString &t) { w.nastavTipTlacitka(tlacitko, t); },
            [tlacitko](const frmVardek &w) { return w.tipTlacitka(tlacitko); }};
}

// Generic target for any control member with a text setter and getter. B may be a base of T, so
// QLabel::setText and QGroupBox::setTitle both fit; ramec and tlacitko are this with fixed
// accessors.
template <typename T, typename B>
Cil widget(T *frmVardek::*p, void (B::*set)(const QString &), QString (B::*get)() const) {
    return {[p, set](frmVardek &w, const QString &t) {
                if (w.*p) ((w.*p)->*set)(t);
            },
            [p, get](const frmVardek &w) { return w.*p ? ((w.*p)->*get)() : QString(); }};
}

Cil ramec(QGroupBox *frmVardek::*p) { return widget(p, &QGroupBox::setTitle, &QGroupBox::title); }
Cil tlacitko(QPushButton *frmVardek::*p) { return widget(p, &QPushButton::setText, &QPushButton::text); }

// The index is checked against the tab count, so a line for a tab that does not exist is ignored
// when set and reads as "".
Cil stranka(int index) {
    return {[index](frmVardek &w, const QString &t) {
                if (w.stZakazky && index < w.stZakazky->count()) w.stZakazky->setTabText(index, t);
            },
            [index](const frmVardek &w) {
                return w.stZakazky && index < w.stZakazky->count() ? w.stZakazky->tabText(index) : QString();
            }};
}

Cil sloupec(platform::ListGrid *frmVardek::*g, int column) {
    return {[g, column](frmVardek &w, const QString &t) {
                if (w.*g) (w.*g)->setCaption(column, t);
            },
            [g, column](const frmVardek &w) { return w.*g ? (w.*g)->caption(column) : QString(); }};
}

// The word the grids show for yes (or no) in their yes/no columns; an empty line keeps the
// built-in word, so a language file without these lines leaves the columns readable.
Cil slovo(bool ano) {
    // setYesNoTexts takes both words at once, so the word not being set is passed back as the
    // grid's current value. All four grids get the same word.
    return {[ano](frmVardek &w, const QString &t) {
                for (platform::ListGrid *g : {w.GridFormaty, w.GridHrany, w.GPM, w.GPR})
                    if (g) g->setYesNoTexts(ano ? t : g->yesText(), ano ? g->noText() : t);
            },
            [ano](const frmVardek &w) {
                // Only GridFormaty is read, so the result stands for the other grids only while
                // all four are set together.
                if (!w.GridFormaty) return QString();
                return ano ? w.GridFormaty->yesText() : w.GridFormaty->noText();
            }};
}

using W = frmVardek;

// Line k of the file and its target; lines 1, 36, 52, 54, 72 and 114 on name none.
const std::vector<std::pair<int, Cil>> &cile() {
    // Built once on first use. PouzijTexty applies the entries in this order.
    static const std::vector<std::pair<int, Cil>> t = {
        {2, menu(&W::Zakazky)}, {3, menu(&W::Zakazka)}, {4, polozka(&W::NZakazka)},
        {5, polozka(&W::UpraveniZakazky)}, {6, polozka(&W::UlozeniJakoZ)}, {7, polozka(&W::SmazaniZakazky)},
        {8, menu(&W::Sestava)}, {9, polozka(&W::NSestava)}, {10, polozka(&W::USestava)},
        {11, polozka(&W::UlozeniSestavyJako)}, {12, polozka(&W::SmazaniSestavy)}, {13, menu(&W::Format)},
        {14, polozka(&W::NF)}, {15, polozka(&W::UF)}, {16, polozka(&W::SF)}, {17, menu(&W::Hrana)},
        {18, polozka(&W::NH)}, {19, polozka(&W::UH)}, {20, polozka(&W::SH)}, {21, menu(&W::PlMaterial)},
        {22, polozka(&W::NovyPloM)}, {23, polozka(&W::UpraveniPM)}, {24, polozka(&W::SmazaniPM)},
        {25, menu(&W::Prislusenstvi)}, {26, polozka(&W::NoveP)}, {27, polozka(&W::UpraveniP)},
        {28, polozka(&W::SmazaniP)}, {29, polozka(&W::Moznosti)}, {30, polozka(&W::Konec)},
        {31, menu(&W::Doplnky)}, {32, polozka(&W::SO)}, {33, polozka(&W::CTM)}, {34, polozka(&W::DSS)},
        {35, polozka(&W::DOC)}, {37, menu(&W::Data)}, {38, polozka(&W::Vz)}, {39, polozka(&W::OD)},
        {40, menu(&W::Vypisy)}, {41, polozka(&W::NP)}, {42, polozka(&W::SMZ)}, {43, polozka(&W::SMDS)},
        {44, polozka(&W::RychlaKalkulace)}, {45, polozka(&W::KS)}, {46, polozka(&W::NM)},
        {47, polozka(&W::CN)}, {48, menu(&W::JazykNastaveni)}, {49, polozka(&W::cestina)},
        {50, polozka(&W::Anglictina)}, {51, menu(&W::Napoveda)}, {53, polozka(&W::OProgramu)},
        {55, tip(1)}, {56, tip(2)}, {57, tip(4)}, {58, tip(5)}, {59, tip(6)}, {60, tip(8)},
        {61, tip(9)}, {62, tip(10)}, {63, tip(12)}, {64, tip(13)}, {65, tip(14)}, {66, tip(16)},
        {67, tip(18)}, {68, tip(19)}, {69, tip(21)}, {70, tip(22)}, {71, tip(24)},
        {73, widget(&W::lblNapis1, &QLabel::setText, &QLabel::text)}, {74, stranka(0)}, {75, stranka(1)},
        {76, ramec(&W::fraFormat)}, {77, sloupec(&W::GridFormaty, 1)}, {78, sloupec(&W::GridFormaty, 2)},
        {79, sloupec(&W::GridFormaty, 3)}, {80, sloupec(&W::GridFormaty, 4)}, {81, sloupec(&W::GridFormaty, 5)},
        {82, sloupec(&W::GridFormaty, 6)}, {83, tlacitko(&W::cmdNovyFormat)}, {84, tlacitko(&W::cmdUpravitFormat)},
        {85, tlacitko(&W::cmdSmazatFormat)}, {86, ramec(&W::fraHrany)}, {87, sloupec(&W::GridHrany, 1)},
        {88, sloupec(&W::GridHrany, 2)}, {89, sloupec(&W::GridHrany, 3)}, {90, sloupec(&W::GridHrany, 4)},
        {91, tlacitko(&W::cmdNovaHrana)}, {92, tlacitko(&W::cmdUpravitHrana)}, {93, tlacitko(&W::cmdSmazatHrana)},
        {94, ramec(&W::fraPM)}, {95, sloupec(&W::GPM, 1)}, {96, sloupec(&W::GPM, 2)}, {97, sloupec(&W::GPM, 3)},
        {98, sloupec(&W::GPM, 4)}, {99, sloupec(&W::GPM, 5)}, {100, sloupec(&W::GPM, 6)},
        {101, tlacitko(&W::cmdNovyPM)}, {102, tlacitko(&W::cmdUpravitPM)}, {103, tlacitko(&W::cmdSmazatPM)},
        {104, tlacitko(&W::cmdImport)}, {105, ramec(&W::fraPrislusenstvi)}, {106, sloupec(&W::GPR, 0)},
        {107, sloupec(&W::GPR, 1)}, {108, sloupec(&W::GPR, 2)}, {109, tlacitko(&W::cmdNovePrislusenstvi)},
        {110, tlacitko(&W::cmdUpravitPrislusenstvi)}, {111, tlacitko(&W::cmdSmazatPrislusenstvi)},
        {112, slovo(true)}, {113, slovo(false)},
    };
    return t;
}

// Linear search over the table. The pointer points into the static table and stays valid for the
// life of the program.
const Cil *cil(int line) {
    for (const auto &[k, c] : cile())
        if (k == line) return &c;
    return nullptr;
}

}  // namespace


std::optional<QVector<QString>> NactiJazykovySoubor(const QString &path) {
    // One extra slot, so that index k is line k; entry 0 is never filled.
    QVector<QString> texty(kPosledniRadekJazyka + 1);
    QFile f(path);
    // A file that cannot be opened gives the all-empty vector, not nothing, so callers see it as a
    // file with no lines.
    if (!f.open(QIODevice::ReadOnly)) return texty;
    // One byte a character: the lines that are read fit in this, whatever the file's size.
    const QByteArray data = f.read(qint64(kPosledniRadekJazyka) * (kNejdelsiRadekJazyka + 2) + 1);
    int k = 1;
    qsizetype zacatek = 0;
    const qsizetype n = data.size();
    while (zacatek < n && k <= kPosledniRadekJazyka) {
        qsizetype konec = zacatek;
        while (konec < n && data[konec] != '\r' && data[konec] != '\n') ++konec;
        // Length is counted in bytes, one per character. A 1001-byte line rejects the whole file,
        // even if the lines before it were fine.
        if (konec - zacatek > kNejdelsiRadekJazyka) return std::nullopt;
        texty[k++] = kodovani::zCp1250(data.mid(zacatek, konec - zacatek));
        // CR LF counts as one break. For "ab\r\nc", konec stops at 2, moves to 3, and the next
        // line starts at 4. "\r\r" gives an empty line in between.
        if (konec < n && data[konec] == '\r' && konec + 1 < n && data[konec + 1] == '\n') ++konec;
        zacatek = konec + 1;
    }
    return texty;
}

// For example, 57 (tooltip of button 4) is true and 36 is false.
bool jeRadekJazyka(int line) { return cil(line) != nullptr; }

QString textRadku(const frmVardek &w, int line) {
    const Cil *c = cil(line);
    return c ? c->cti(w) : QString();
}

void PouzijTexty(frmVardek &w, const QVector<QString> &texty) {
    // If the vector is shorter than a line number, that target is set to "".
    for (const auto &[k, c] : cile()) c.nastav(w, k < texty.size() ? texty[k] : QString());
}

QTranslator *NactiPrekladyQt() {
    // Parented to the application, so it is deleted with it; if loading fails, it is deleted here
    // instead.
    auto *preklad = new QTranslator(QCoreApplication::instance());
    // QTranslator::load builds the name from "qt", "_" and the locale, trying qt_cs_CZ first and
    // then shorter forms such as qt_cs.
    if (!preklad->load(QLocale(QLocale::Czech, QLocale::CzechRepublic), QStringLiteral("qt"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete preklad;
        return nullptr;
    }
    QCoreApplication::installTranslator(preklad);
    return preklad;
}

void NastaveniJazyka() {
    frmVardek *w = hlavniFormular();
    // Before the window exists, or after it is gone, there is nothing to relabel.
    if (!w) return;
    QString soubor;
    // Czech wins if both items are checked; if neither is, soubor stays empty and the function
    // returns without a message.
    if (w->cestina && w->cestina->isChecked())
        soubor = cesty::cesta(QStringLiteral("\\czech.txt"));
    else if (w->Anglictina && w->Anglictina->isChecked())
        soubor = cesty::cesta(QStringLiteral("\\english.txt"));
    if (soubor.isEmpty()) return;
    // A file that is no language file of ours is treated as a missing one.
    const auto texty = QFileInfo(soubor).isFile() ? NactiJazykovySoubor(soubor) : std::nullopt;
    if (!texty) {
        msgbox::show(QStringLiteral("Soubor jazykové verze neexistuje!!!"), msgbox::Icon::Critical);
        return;
    }
    PouzijTexty(*w, *texty);
}

}  // namespace app
