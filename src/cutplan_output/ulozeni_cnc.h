// The CNC export of the cut-plan window: a save dialog proposing OUT00000.VPF in the CNC
// folder (or where the last file went, kept in Editor/CestaCNCKodu), the overwrite
// question, the numbering of the plan and the whole file written at once. An existing file
// is replaced only by a complete new one.
#pragma once

#include "platform/file_save.h"

#include <QByteArray>
#include <QString>
#include <functional>

class QWidget;

namespace np {

struct PlanNP;

// How the finished bytes reach the disk (tests put a failing disk under it).
using ZapisSouboru = std::function<filesave::Error(const QString &path, const QByteArray &bytes)>;

// minDelka, minSirka: the smallest usable offcut in millimetres. True when the file was
// written; every other end (cancel, No, and the reported ones: a plan without placed pieces,
// a failure) leaves the chosen file as it was.
bool UlozCncKod(const PlanNP &plan, double minDelka, double minSirka, QWidget *parent = nullptr,
                const ZapisSouboru &zapis = filesave::save);

}  // namespace np
