// Sheet formats of an order: the format panel's openers, saves (with the merge of a
// format edited into a copy of another) and preview, and the format delete.
#pragma once

class frmNovy;
class fraMaterial;

namespace formaty {

void OtevriNovyFormat();
void OtevriUpravuFormatu();
void UlozNovyFormat(frmNovy &dlg);
void UlozUpravuFormatu(frmNovy &dlg);
void SmazFormat();
// Redraws the format preview and decides whether Save may be pressed.
void NahledFormatu(fraMaterial &p);
void PrepocitejCeny();

}  // namespace formaty
