// What a printed list of an order gets from the report selection: the order and the
// assemblies the user ticked. The calculation documents (here) and the workshop lists and
// the offer (reports/) take it alike.
#pragma once

#include "pricing/kalkulace.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace pricing {

struct VyberVypisu {
    QString zakazka;
    QStringList sestavy;  // stored names of the ticked assemblies, in list order
    QStringList texty;    // the ticked entries as listed ("S1 (3 ks) "), for page headers
    // Closes the selection dialog; a document calls it before it shows its preview.
    std::function<void()> zavriVyber;

    VyberSestav vyber() const { return VyberSestav::jen(sestavy); }
};

}  // namespace pricing
