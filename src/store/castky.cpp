#include "store/castky.h"

#include "store/settings.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace castky {

double Zaokrouhli(double hodnota, int desetin) {
    if (!std::isfinite(hodnota) || hodnota == 0) return hodnota == 0 ? 0.0 : hodnota;
    // Away from a half, the binary value rounds as its decimal form does; only near a half
    // (and for values too large to tell) the decimal digits have to be looked at.
    const double rad = std::pow(10.0, desetin);
    const double posunuta = hodnota * rad;
    if (std::fabs(posunuta) < 1e9 && std::fabs(std::fabs(posunuta - std::trunc(posunuta)) - 0.5) > 1e-6) {
        const double vysledek = std::round(posunuta) / rad;
        return vysledek == 0 ? 0.0 : vysledek;
    }
    // The decimal form: d.dddddddddddddde±x, 15 significant digits.
    char text[48];
    std::snprintf(text, sizeof text, "%.14e", std::fabs(hodnota));
    std::string cislice(1, text[0]);
    cislice.append(text + 2, 14);
    const int exponent = std::atoi(std::strchr(text, 'e') + 1);
    // Digits in front of the cut: the whole part plus the decimals kept.
    const int ponechat = exponent + 1 + desetin;
    if (ponechat >= int(cislice.size())) return std::strtod(text, nullptr) * (hodnota < 0 ? -1 : 1);
    if (ponechat < 0) return 0.0;
    // Only the first digit cut off decides: the digits after it make the rest at least 0.
    long long cele = ponechat > 0 ? std::stoll(cislice.substr(0, std::size_t(ponechat))) : 0;
    if (cislice[std::size_t(ponechat)] >= '5') ++cele;
    if (cele == 0) return 0.0;
    char vysledek[48];
    std::snprintf(vysledek, sizeof vysledek, "%s%llde-%d", hodnota < 0 ? "-" : "", cele, desetin);
    return std::strtod(vysledek, nullptr);
}

double SazbaDph() { return nastaveni::cislo(QStringLiteral("Setting2"), QStringLiteral("DPH")); }

double SDph(double bezDph, double sazba) { return Zaokrouhli(bezDph * (1 + sazba / 100), 2); }

}  // namespace castky
