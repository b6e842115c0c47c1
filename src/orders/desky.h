// Boards of an assembly: the board panel's openers, saves, preview and the delete.
#pragma once

class frmNovy;
class fraPlMat;

namespace desky {

void OtevriNovouDesku();
void OtevriUpravuDesky();
void UlozNovouDesku(frmNovy &dlg);
void UlozUpravuDesky(frmNovy &dlg);
void SmazDesku();
// Redraws the board preview and decides whether Save may be pressed.
void NahledDesky(fraPlMat &p);
// The order prices after a save.
void PrepocitejCeny();

}  // namespace desky
