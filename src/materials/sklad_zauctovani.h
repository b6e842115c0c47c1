// Booking a finished cut plan into the offcut stock: the stock offcuts the plan used are
// written off, and the remainders that reach the minimum offcut size are added as new
// offcuts. Read from the plan in the working copy, written to the main database in one
// transaction. Lengths are whole tenths of a millimetre.
#pragma once

#include "platform/db.h"

#include <QString>
#include <vector>

namespace sklad {

// A rectangle on a sheet: position and extents along the sheet's length (x) and width (y).
struct Misto {
    qint64 x = 0, y = 0, dx = 0, dy = 0;
};

struct TabulePlanu {  // a sheet the plan uses
    int cislo = 0;    // its number in the plan
    qint64 x = 0, y = 0;
    std::vector<Misto> desky;  // the placed pieces, as they lie
};

struct ZbytekPlanu {  // a row of the plan's remainder list
    int tabule = 0;
    Misto misto;  // dx, dy: the remainder's length and width, never turned
};

// The remainders that become offcuts, in list order: at least minX long and minY wide (as
// the plan has them, not turned), inside their sheet, clear of the pieces placed on it and of
// every remainder taken before them. The list may describe areas that pieces were later put
// into, and areas that overlap each other; only sound offcuts come through.
std::vector<ZbytekPlanu> ZbytkyKZauctovani(const std::vector<TabulePlanu> &tabule,
                                           const std::vector<ZbytekPlanu> &zbytky, qint64 minX, qint64 minY);

struct PlanKZauctovani {
    QString material;                 // the material of the plan's sheet format
    std::vector<TabulePlanu> tabule;  // the used sheets
    std::vector<ZbytekPlanu> zbytky;  // the remainder list in its order
    struct KusZeSkladu {
        QString material;  // the stock row's text
        qint64 x = 0, y = 0;
    };
    std::vector<KusZeSkladu> pouziteOdrezky;  // used sheets that were stock offcuts
};

// Reads the plan of the working copy: the order's format, the used sheets with their pieces,
// the remainders, and which used sheets came from the stock (the first `odrezkuVSoupisu`
// rows of the pool).
PlanKZauctovani NactiPlan(db::Database &pracovni, const QString &zakazka, qint64 idFormat, int odrezkuVSoupisu);

// Writes off the used stock offcuts (when `odepsat`) and adds the remainders that pass
// ZbytkyKZauctovani, as one transaction: on a failure db::Error is thrown, and
// PrilisMnohoKusu when a row would hold more pieces than the stock takes; either way the
// stock is as it was.
void ZauctujPlan(db::Database &hlavni, const PlanKZauctovani &plan, bool odepsat, qint64 minX, qint64 minY);

// The "Sklad" key of the cut-plan window: asks whether to book, then books the plan of the
// working copy (its order and sheet format given) into the stock; the used stock offcuts
// are written off when Setting2/POdrezky is 1. xz, yz: the minimum offcut length and width
// in millimetres. `znovu`: the window booked this plan already; the question says so and
// its default answer is No. A failure, or a row that would pass the largest count, is
// reported and leaves the stock as it was. True when the plan was booked.
bool UlozeniOdrezkuDoSkladu(const QString &zakazka, qint64 idFormat, double xz, double yz, bool znovu = false);
// The same with the minimum offcut sizes of the settings, read as the plan's drawing and the
// CNC file read them.
bool UlozeniOdrezkuDoSkladu(const QString &zakazka, qint64 idFormat, bool znovu = false);

}  // namespace sklad
