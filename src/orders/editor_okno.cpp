#include "orders/editor_okno.h"

#include "app/frmVardek.h"
#include "app/vyber.h"
#include "orders/mrizky.h"
#include "orders/strom_zakazek.h"
#include "platform/list_grid.h"

#include <QLineEdit>
#include <QTabWidget>

namespace editor {

QWidget *okno() { return app::hlavniOkno(); }

QString zakazka() {
    auto *w = app::hlavniOkno();
    return w ? w->txtzakazka->text() : app::AktualniZakazka;
}

QString sestava() {
    auto *w = app::hlavniOkno();
    return w ? w->txtSestava->text() : app::AktualniSestava;
}

void nastavZakazku(const QString &nazev) {
    if (auto *w = app::hlavniOkno())
        w->txtzakazka->setText(nazev);
    else
        app::AktualniZakazka = nazev;
}

void nastavSestavu(const QString &nazev) {
    if (auto *w = app::hlavniOkno())
        w->txtSestava->setText(nazev);
    else
        app::AktualniSestava = nazev;
}

void stranka(int index) {
    if (auto *w = app::hlavniOkno()) w->stZakazky->setCurrentIndex(index);
}

platform::ListGrid *mrizka(Mrizka m) {
    auto *w = app::hlavniOkno();
    if (!w) return nullptr;
    switch (m) {
    case Mrizka::Formaty: return w->GridFormaty;
    case Mrizka::Hrany: return w->GridHrany;
    case Mrizka::Desky: return w->GPM;
    case Mrizka::Prislusenstvi: return w->GPR;
    }
    return nullptr;
}

QString bunka(Mrizka m, int sloupec) {
    platform::ListGrid *g = mrizka(m);
    if (!g) return {};
    g->setCol(sloupec);
    return g->text();
}

void obnov(Mrizka m, const QString &hint) {
    switch (m) {
    case Mrizka::Formaty: orders::NactiFormaty(hint); break;
    case Mrizka::Hrany: orders::NactiHrany(hint); break;
    case Mrizka::Desky: orders::NactiDesky(hint); break;
    case Mrizka::Prislusenstvi: orders::NactiPrislusenstvi(hint); break;
    }
}

void obnovStrom(const QString &zakazka, const QString &sestava) {
    auto *w = app::hlavniOkno();
    if (!w) return;
    orders::NactiStromZakazek(w->tvzakazky);
    QTreeWidgetItem *uzel = sestava.isEmpty() ? orders::uzelZakazky(w->tvzakazky, zakazka)
                                              : orders::uzelSestavy(w->tvzakazky, zakazka, sestava);
    if (uzel) orders::vyberUzel(w->tvzakazky, uzel);
}

void prepocitejCeny() {
    if (auto *w = app::hlavniOkno(); w && w->zobrazCeny) w->zobrazCeny();
}

}  // namespace editor
