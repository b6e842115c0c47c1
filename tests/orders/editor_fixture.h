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

    // Orders, materials, assemblies and items as the program writes them.
    void zakazka(const QString &nazev, const QString &poznamka = {}) {
        data_.zakazka(nazev, poznamka, QStringLiteral("2024-01-01 10:00:00"));
    }
    qint64 format(const QString &zak, const QString &material, double x, double y, double cena, bool ov = false) {
        return data_.format(zak, material, x, y, cena, ov, dalsiId_++);
    }
    qint64 hrana(const QString &zak, const QString &material, double cena, double presah, unsigned barva = 255) {
        return data_.hrana(zak, material, cena, presah, qint64(barva), dalsiId_++);
    }
    // An assembly header row (or the order's header row taken over).
    void sestava(const QString &zak, const QString &nazev, int kusy = 1) { data_.sestava(zak, nazev, kusy); }
    void deska(const QString &zak, const QString &ses, const QString &nazev, qint64 format, double x = 600,
               double y = 300, qint64 h1 = 0, qint64 h2 = 0, qint64 h3 = 0, qint64 h4 = 0) {
        polozka(zak, ses,
                {.oznaceni = nazev, .idFormat = format, .x = x, .y = y, .pocet = 1, .idhx1 = h1, .idhx2 = h2,
                 .idhy1 = h3, .idhy2 = h4});
    }
    void prislusenstvi(const QString &zak, const QString &ses, const QString &nazev, double pocet = 2,
                       double cena = 12.5, const QString &jednotka = QStringLiteral("ks")) {
        polozka(zak, ses, {.oznaceni = nazev, .idFormat = 1, .pocet = pocet, .cena = cena, .jednotka = jednotka});
    }
    void polozka(const QString &zak, const QString &ses, const orders::model::Polozka &p) {
        if (hlavickaVedlePolozek_)
            data_.polozkaVedleHlavicky(zak, ses, p);
        else
            data_.polozka(zak, ses, p);
    }
    // Items are written beside the assembly's header row, which stays, as in older data files.
    bool hlavickaVedlePolozek_ = false;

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
    QLocale puvodniLocale_;
};

}  // namespace testsupport
