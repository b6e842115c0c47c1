// Edge materials of an order: the edge panel's openers and saves, and the edge delete.
#pragma once

class frmNovy;

namespace hrany {

void OtevriNovouHranu();
void OtevriUpravuHrany();
void UlozNovouHranu(frmNovy &dlg);
void UlozUpravuHrany(frmNovy &dlg);
void SmazHranu();

}  // namespace hrany
