/*
 * Holds the current selection texts and the registered main window, and derives the status bar's
 * one-line note and the dialog owner.
 */
#include "store/hlavni_okno.h"

#include <QRegularExpression>

namespace app {

QString AktualniZakazka;
QString AktualniSestava;

namespace {
HlavniOkno *g_okno = nullptr;
}

HlavniOkno *hlavniOkno() { return g_okno; }

void nastavHlavniOkno(HlavniOkno *okno) { g_okno = okno; }

// Cuts at the first CR or LF: "a\r\nb" gives "a"; a text without a line break comes back whole.
QString radekPoznamky(const QString &poznamka) {
    const qsizetype konec = poznamka.indexOf(QRegularExpression(QStringLiteral("[\\r\\n]")));
    return konec < 0 ? poznamka : poznamka.left(konec);
}

QWidget *rodicDialogu() { return g_okno ? g_okno->okno() : nullptr; }

}  // namespace app
