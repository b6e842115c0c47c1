/*
 * Looks up a mode's row in kRezimy by mode or by recorded tag, and builds the two captions from
 * that row's name.
 */
#include "cutplan/rezimy.h"

namespace cutplan {

const PopisRezimu &popisRezimu(Rezim rezim) {
    for (const PopisRezimu &p : kRezimy)
        if (p.rezim == rezim) return p;
    // A mode with no row falls back to the first row, the combined mode.
    return kRezimy[0];
}

const PopisRezimu *popisRezimu(const QString &tag) {
    // Tags are compared exactly as written, case included.
    for (const PopisRezimu &p : kRezimy)
        if (tag == QLatin1String(p.tag)) return &p;
    return nullptr;
}

QString titulekOptimalizace(Rezim rezim) {
    return QStringLiteral("Optimalizace nářezového plánu - ") + QString::fromUtf8(popisRezimu(rezim).nazev);
}

QString titulekPlanu(Rezim rezim) {
    return QStringLiteral("Nářezový plán - ") + QString::fromUtf8(popisRezimu(rezim).nazev);
}

}  // namespace cutplan
