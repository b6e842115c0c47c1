#include "store/hlavni_okno.h"

namespace app {

QString AktualniZakazka;
QString AktualniSestava;

namespace {
HlavniOkno *g_okno = nullptr;
}

HlavniOkno *hlavniOkno() { return g_okno; }

void nastavHlavniOkno(HlavniOkno *okno) { g_okno = okno; }

QWidget *rodicDialogu() { return g_okno ? g_okno->okno() : nullptr; }

}  // namespace app
