/*
 * Holds the cut plan's shared run state and the run's yield. The progress sinks, the replaceable
 * yield and the commit hook are function-local statics that stay empty until set. The time of the
 * last yield lets vyzvaObcas skip yields until IntervalVyzvy has passed since it.
 */
#include "cutplan/cutplan_state.h"

#include <QCoreApplication>

namespace cutplan {

qint64 IDFormatNP = 0;
int VolbaSkladby = 0;
int PouzitVolbuSkladby = 0;
int PrerusitOptimalizaci = 0;
float KrokPostupu = 0;
int FormatOV = 0;
double SirkaRezu = 0;
double SirkaSamovani = 0;
int PocetOdrezkuVSoupisu = 0;
std::vector<long> PocetRezuTabule;
std::chrono::milliseconds IntervalVyzvy = kIntervalVyzvy;

Postup &postup() {
    static Postup p;
    return p;
}

static std::function<void()> &vyzva() {
    static std::function<void()> f;
    return f;
}

void nastavVyzvu(std::function<void()> f) { vyzva() = std::move(f); }

static std::function<void()> &zapisVysledku() {
    static std::function<void()> f;
    return f;
}

void nastavPriZapisuVysledku(std::function<void()> f) { zapisVysledku() = std::move(f); }

void priZapisuVysledku() {
    if (zapisVysledku()) zapisVysledku()();
}

static std::chrono::steady_clock::time_point &posledniVyzva() {
    static std::chrono::steady_clock::time_point t = std::chrono::steady_clock::now();
    return t;
}

// With no yield set, Qt's pending events run instead. Each call restarts the interval that
// vyzvaObcas measures.
bool vyzvaAPreruseni() {
    if (vyzva()) vyzva()();
    else QCoreApplication::processEvents();
    posledniVyzva() = std::chrono::steady_clock::now();
    return PrerusitOptimalizaci == -1;
}

// With 20 ms, a call 5 ms after the last yield returns false at once and runs no events, unless a
// cancel is already set.
bool vyzvaObcas() {
    if (PrerusitOptimalizaci == -1) return true;
    using std::chrono::duration_cast, std::chrono::milliseconds;
    if (duration_cast<milliseconds>(std::chrono::steady_clock::now() - posledniVyzva()) < IntervalVyzvy) return false;
    return vyzvaAPreruseni();
}

}  // namespace cutplan
