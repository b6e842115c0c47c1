// The main window on a fresh program folder with the edit dialog's procedures connected,
// a decimal-comma locale, and helpers that write orders, materials and items directly
// and drive the modal edit dialog.
#pragma once

#include "app/frmVardek.h"
#include "app/propojeni.h"
#include "orders/cenik_combo.h"
#include "orders/fraHrana.h"
#include "orders/fraMaterial.h"
#include "orders/fraPlMat.h"
#include "orders/fraPris.h"
#include "orders/fraTyp.h"
#include "orders/fraZakazka.h"
#include "orders/frmNovy.h"
#include "orders/mrizky.h"
#include "orders/nahled.h"
#include "orders/strom_zakazek.h"
#include "store/database_store.h"
#include "store/prikazy.h"
#include "store/settings.h"
#include "support/fixture.h"
#include "support/psani.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QKeyEvent>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <deque>
#include <functional>
#include <memory>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace testsupport {

class EditorTest : public ProgramFolder {
protected:
    void SetUp() override {
        ProgramFolder::SetUp();
        puvodniLocale_ = QLocale();
        QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
        nastaveni::ZapisNastaveni(QStringLiteral("Setting2"), QStringLiteral("Mena"), QStringLiteral("Kč"));
        prikazy::prikazy() = {};
        prikazy::propojPrikazy();
        // No splash: it is not what these tests look at.
        prikazy::prikazy().UkazUvodniOkno = nullptr;
        prikazy::prikazy().ZavriUvodniOkno = nullptr;
        w_ = std::make_unique<app::frmVardek>();
        w_->zobrazCeny = [this] { ++ceny_; };
        ASSERT_TRUE(w_->Form_Load({0}));
        frmNovy::nastavModalniObsluhu([this](frmNovy &d) {
            ++otevreno_;
            if (kroky_.empty()) return;
            auto krok = std::move(kroky_.front());
            kroky_.pop_front();
            krok(d);
        });
    }

    void TearDown() override {
        EXPECT_TRUE(kroky_.empty()) << "a dialog the test meant to drive never opened";
        frmNovy::nastavModalniObsluhu({});
        fraHrana::VyberBarvy = nullptr;
        w_.reset();
        prikazy::prikazy() = {};
        QLocale::setDefault(puvodniLocale_);
        ProgramFolder::TearDown();
    }

    app::frmVardek &okno() { return *w_; }

    // The next modal dialog runs `krok`; each opening takes the next step (none: it just closes).
    void potom(std::function<void(frmNovy &)> krok) { kroky_.push_back(std::move(krok)); }

    // Rows written directly.
    void zakazka(const QString &nazev, const QString &poznamka = {}) {
        store::HlavniDatabaze.exec(QStringLiteral("INSERT INTO Zakazky (Zakazka, Poznamka, datum) VALUES (?, ?, ?)"),
                                   {nazev, poznamka, QStringLiteral("2024-01-01 10:00:00")});
    }
    qint64 format(const QString &zak, const QString &material, double x, double y, double cena, bool ov = false) {
        const qint64 id = dalsiId_++;
        store::HlavniDatabaze.exec(
            QStringLiteral("INSERT INTO ZakazkyMaterialy (ID, Zakazka, Material, pouziti, RozmerX, RozmerY, OV, CenaBezDPH) "
                           "VALUES (?, ?, ?, 'format', ?, ?, ?, ?)"),
            {id, zak, material, x, y, ov ? 1 : 0, cena});
        return id;
    }
    qint64 hrana(const QString &zak, const QString &material, double cena, double presah, unsigned barva = 255) {
        const qint64 id = dalsiId_++;
        store::HlavniDatabaze.exec(
            QStringLiteral("INSERT INTO ZakazkyMaterialy (ID, Zakazka, Material, pouziti, CenaBezDPH, PresahHrany, BarvaVNP) "
                           "VALUES (?, ?, ?, 'hrana', ?, ?, ?)"),
            {id, zak, material, cena, presah, qint64(barva)});
        return id;
    }
    // An assembly header row (or the order's header row taken over).
    void sestava(const QString &zak, const QString &nazev, int kusy = 1) {
        const int radky = store::HlavniDatabaze
                              .scalar(QStringLiteral("SELECT COUNT(*) FROM Zakazky WHERE Zakazka = ?"), {zak})
                              .toInt();
        const bool hlavicka = store::HlavniDatabaze
                                  .scalar(QStringLiteral("SELECT 1 FROM Zakazky WHERE Zakazka = ? AND Sestava = ''"), {zak})
                                  .isValid();
        if (radky == 1 && hlavicka)
            store::HlavniDatabaze.exec(
                QStringLiteral("UPDATE Zakazky SET Sestava = ?, pocetelementuVsestave = ? WHERE Zakazka = ?"),
                {nazev, kusy, zak});
        else
            store::HlavniDatabaze.exec(
                QStringLiteral("INSERT INTO Zakazky (Zakazka, datum, Sestava, pocetelementuVsestave) VALUES (?, ?, ?, ?)"),
                {zak, QStringLiteral("2024-01-01 10:00:00"), nazev, kusy});
    }
    void deska(const QString &zak, const QString &ses, const QString &nazev, qint64 format, double x = 600,
               double y = 300, qint64 h1 = 0, qint64 h2 = 0, qint64 h3 = 0, qint64 h4 = 0) {
        store::HlavniDatabaze.exec(
            QStringLiteral("INSERT INTO Zakazky (Zakazka, Sestava, Oznaceni, IDFormat, x, y, Pocet, cas, IDHX1, IDHX2, "
                           "IDHY1, IDHY2, pocetelementuVsestave) VALUES (?, ?, ?, ?, ?, ?, 1, ?, ?, ?, ?, ?, 1)"),
            {zak, ses, nazev, format, x, y, double(cas_++), h1, h2, h3, h4});
    }
    void prislusenstvi(const QString &zak, const QString &ses, const QString &nazev, double pocet = 2,
                       double cena = 12.5, const QString &jednotka = QStringLiteral("ks")) {
        store::HlavniDatabaze.exec(
            QStringLiteral("INSERT INTO Zakazky (Zakazka, Sestava, Oznaceni, IDFormat, Pocet, Cena, jednotka, cas, "
                           "pocetelementuVsestave) VALUES (?, ?, ?, 1, ?, ?, ?, ?, 1)"),
            {zak, ses, nazev, pocet, cena, jednotka, double(cas_++)});
    }

    // Makes the order (and assembly) current the way a click in the tree does.
    void vyber(const QString &zak, const QString &ses = {}) {
        QTreeWidget *strom = okno().tvzakazky;
        orders::NactiStromZakazek(strom);
        QTreeWidgetItem *uzel = ses.isEmpty() ? orders::uzelZakazky(strom, zak) : orders::uzelSestavy(strom, zak, ses);
        if (uzel) orders::vyberUzel(strom, uzel);
        okno().txtzakazka->setText(zak);
        okno().txtSestava->setText(ses);
    }

    db::Recordset radky(const QString &sql, const db::Params &p = {}) { return store::HlavniDatabaze.query(sql, p); }
    int pocet(const QString &sql, const db::Params &p = {}) { return store::HlavniDatabaze.scalar(sql, p).toInt(); }
    // Names of the assembly's items in the order they were saved.
    QStringList nazvy(const QString &sestava = QStringLiteral("S")) {
        QStringList out;
        for (db::Recordset r = radky(QStringLiteral("SELECT Oznaceni FROM Zakazky WHERE Sestava = ? ORDER BY rowid"),
                                     {sestava});
             !r.eof(); r.moveNext())
            out << r.text(QStringLiteral("Oznaceni"));
        return out;
    }

    // Typing as a user does: focus, the text, then the focus leaves.
    static void napis(QWidget *w, const QString &text) { testsupport::napis(w, text); }
    static void opust(QWidget *w) { testsupport::opust(w); }

    std::unique_ptr<app::frmVardek> w_;
    std::deque<std::function<void(frmNovy &)>> kroky_;
    int otevreno_ = 0;
    int ceny_ = 0;
    qint64 dalsiId_ = 3900000000LL;
    qint64 cas_ = 3900000000LL;
    QLocale puvodniLocale_;
};

}  // namespace testsupport
