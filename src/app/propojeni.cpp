#include "app/prikazy.h"

#include "app/frmAbout.h"
#include "app/frmOptions.h"
#include "app/frmSplash.h"
#include "app/frmVardek.h"
#include "app/jazyk.h"
#include "app/obnova_vyberu.h"
#include "orders/fraZakazka.h"
#include "orders/zakazky_prikazy.h"
#include "store/zaloha.h"

namespace prikazy {

Prikazy &prikazy() {
    static Prikazy table;
    return table;
}

void propojPrikazy() {
    // Each subsystem adds the line that connects its procedure, e.g.
    //   p.OtevriNovouSestavu = &OtevriNovouSestavu;
    [[maybe_unused]] Prikazy &p = prikazy();

    p.UkazUvodniOkno = &app::UkazUvodniOkno;
    p.ZavriUvodniOkno = &app::ZavriUvodniOkno;
    p.OProgramu = [] { app::ZobrazOProgramu(app::hlavniOkno()); };
    p.Moznosti = [] { app::ZobrazMoznosti(app::hlavniOkno()); };
    p.NastaveniJazyka = &app::NastaveniJazyka;
    p.VytvoreniZalohy = &store::VytvoreniZalohy;
    p.ObnovaZalohy = &store::ObnovaZalohy;
    store::setPoObnoveZalohy(&app::PoObnoveZalohy);
    p.OtevriNovouZakazku = &orders::OtevriNovouZakazku;
    p.OtevriUpravuZakazky = &orders::OtevriUpravuZakazky;
    fraZakazka::UlozNovouZakazku = &orders::UlozNovouZakazku;
    fraZakazka::UlozUpravuZakazky = &orders::UlozUpravuZakazky;
}

}  // namespace prikazy
