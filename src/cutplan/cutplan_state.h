// Run state of the cut plan shared by the command, the run and the optimiser's driver.
#pragma once

#include <QString>
#include <chrono>
#include <functional>
#include <vector>

namespace cutplan {

extern qint64 IDFormatNP;          // ZakazkyMaterialy.ID chosen last (the run gets its own)
extern int VolbaSkladby;           // slider value of the choice panel
extern int PouzitVolbuSkladby;     // -1: the first lookahead pass is restricted
extern int PrerusitOptimalizaci;   // -1: stop the run
extern float KrokPostupu;          // progress per placed piece
extern int FormatOV;               // -1: the chosen format has grain
extern double SirkaRezu;           // kerf, tenths of a millimetre
extern double SirkaSamovani;       // edge trim, tenths of a millimetre
// The stock offcuts among the pool rows: CT 1..PocetOdrezkuVSoupisu, each one piece of the
// SkladOdrezku row whose material text and size it carries. The booking of the plan writes
// off exactly those of them the plan used.
extern int PocetOdrezkuVSoupisu;
// Cuts per sheet of the last run, index = pool number CT (0 for sheets never started).
extern std::vector<long> PocetRezuTabule;

// Where the run shows its progress (the progress panel while it is open; nothing in
// tests). Every member may be empty.
struct Postup {
    std::function<void(const QString &)> text;  // lblNP
    std::function<void(double)> nastav;          // ProgressBar1 value
    std::function<void(double)> pridej;          // ProgressBar1 += step
    std::function<void()> zobrazUkazatel;        // ProgressBar1 visible
    std::function<void()> prekresli;             // repaint the panel
};
Postup &postup();

// Lets the user interface run once (the run's yield) and returns true when the run has
// been cancelled. Tests may replace it.
bool vyzvaAPreruseni();
void nastavVyzvu(std::function<void()> vyzva);
// The same inside a long step, once IntervalVyzvy has passed since the last yield: "Storno"
// is answered at once however large the plan, at no cost between. True when cancelled.
bool vyzvaObcas();
inline constexpr std::chrono::milliseconds kIntervalVyzvy{20};
// kIntervalVyzvy. A test sets 0 to yield at every point where a stop can act, or
// milliseconds::max() to keep only the yields between the steps.
extern std::chrono::milliseconds IntervalVyzvy;
// Runs as the optimiser's results are committed, where the run cannot yield: lets a test
// have the user act exactly then. Empty in the program.
void nastavPriZapisuVysledku(std::function<void()> f);
void priZapisuVysledku();

}  // namespace cutplan
