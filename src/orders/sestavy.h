// Assemblies: the assembly panel's openers and savers, deleting an assembly, and the
// schema picture of the current assembly under the order tree.
#pragma once

#include <QRectF>

class frmNovy;

namespace sestavy {

void OtevriNovouSestavu();
void OtevriUpravuSestavy();
void UlozNovouSestavu(frmNovy &dlg);
void UlozUpravuSestavy(frmNovy &dlg);
void SmazSestavu();
void ZobrazSchemaSestavy();

// Where a picture of w x h twips is shown in a box of bw x bh twips: scaled to leave 150
// twips in the tighter direction, centred in the other. Empty when the box is too small.
QRectF umisteniSchematuSestavy(int w, int h, double bw, double bh);

}  // namespace sestavy
