// Reading the settings of the cut-plan drawings. Values the options dialog could not have
// written fall back to something drawable instead of breaking the plan.
#pragma once

#include <QColor>
#include <QString>

namespace np {

// A colour setting ("&H00BBGGRR&" or decimal).
QColor barvaNastaveni(const QString &section, const QString &key);
// "True"/"False" (any letter case) or a number (0 is false); anything else is false.
bool pravdaNastaveni(const QString &section, const QString &key);
// Setting2/ZobrazeniHran reads as 1.
bool zobrazitHrany();

}  // namespace np
