#include "orders/ulozit_jako.h"

#include "orders/data_model.h"
#include "orders/strom_zakazek.h"
#include "platform/inputbox.h"
#include "platform/msgbox.h"
#include "store/chyby_databaze.h"
#include "store/hlavni_okno.h"

#include <QLineEdit>
#include <functional>

namespace orders {

namespace {

// Characters as the user counts them (a pair of surrogates is one).
qsizetype pocetZnaku(const QString &s) { return s.toUcs4().size(); }

// Asks until the answer is valid (returned) or empty (cancelled); `platny` shows the
// refusal of an invalid answer. After a refusal the box offers the refused text again.
QString zeptejSe(const QString &vyzva, const std::function<bool(const QString &)> &platny) {
    QString odpoved;
    for (;;) {
        odpoved = inputbox::show(vyzva, QStringLiteral("Uložit jako..."), odpoved);
        if (odpoved.isEmpty() || platny(odpoved)) return odpoved;
    }
}

void odmitni(const QString &text, const QString &titulek = {}) {
    msgbox::show(text, msgbox::Icon::Critical, msgbox::Buttons::Ok, titulek);
}

}  // namespace

namespace {

// Asks for the name and copies. Returns the copy's name, or "" when nothing was copied.
QString ulozZakazkuJako(db::Database &d, const QString &zdroj) {
    const QString nova = zeptejSe(QStringLiteral("Zadejte název zakázky "), [&d](const QString &nazev) {
        if (pocetZnaku(nazev) > kMaxDelkaZakazkyJako) {
            odmitni(QStringLiteral("nazev zakázky smí obsahovat maximálně 50-sát znaků! "),
                    QStringLiteral("Příliš dlouhý nazev"));
            return false;
        }
        if (d.scalar(QStringLiteral("SELECT 1 FROM Zakazky WHERE Zakazka = ? COLLATE CZ LIMIT 1"), {nazev}).isValid()) {
            odmitni(QStringLiteral("Zakazka pod tímhle názvem již existuje, zadejte jiný nazev !!!"));
            return false;
        }
        return true;
    });
    if (!nova.isEmpty()) model::ZkopirujZakazku(zdroj, nova, d);
    return nova;
}

QString ulozSestavuJako(db::Database &d, const QString &zakazka, const QString &zdroj) {
    const QString nova = zeptejSe(QStringLiteral("Zadejte název sestavy "), [&](const QString &nazev) {
        if (pocetZnaku(nazev) > kMaxDelkaSestavyJako) {
            odmitni(QStringLiteral("Název sestavy smí obsahovat maximálně 7 znaků! "));
            return false;
        }
        if (d.scalar(QStringLiteral(
                         "SELECT 1 FROM Zakazky WHERE Zakazka = ? COLLATE CZ AND Sestava = ? COLLATE CZ LIMIT 1"),
                     {zakazka, nazev})
                .isValid()) {
            odmitni(QStringLiteral("Sestava pod tímhle názvem již v  zakázce existuje, zadejte jiný název !!!"));
            return false;
        }
        return true;
    });
    if (!nova.isEmpty()) model::ZkopirujSestavu(zakazka, zdroj, nova, d);
    return nova;
}

}  // namespace

void UlozeniJakoZ_Click() {
    QString nova;
    try {
        nova = ulozZakazkuJako(store::HlavniDatabaze, app::AktualniZakazka);
    } catch (const db::Error &e) {
        store::HlaseniChybyDatabaze(e);
        return;
    }
    auto *w = app::hlavniOkno();
    // The copy is stored; a tree that cannot be read is reported and stays as it was.
    if (nova.isEmpty() || !w || !ObnovStromZakazek(w->strom())) return;
    vyberUzel(w->strom(), uzelZakazky(w->strom(), nova));
    app::AktualniZakazka = nova;
    app::AktualniSestava.clear();
    w->nastavZakazku(nova);
    w->nastavSestavu(QString());
}

void UlozeniSestavyJako_Click() {
    const QString zakazka = app::AktualniZakazka;
    QString nova;
    try {
        nova = ulozSestavuJako(store::HlavniDatabaze, zakazka, app::AktualniSestava);
    } catch (const db::Error &e) {
        store::HlaseniChybyDatabaze(e);
        return;
    }
    auto *w = app::hlavniOkno();
    if (nova.isEmpty() || !w || !ObnovStromZakazek(w->strom())) return;
    w->nastavSestavu(QString());
    vyberUzel(w->strom(), uzelSestavy(w->strom(), zakazka, nova));
    w->nastavSestavu(nova);
}

}  // namespace orders
