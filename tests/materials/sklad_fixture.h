// The offcut stock on a fresh program folder with a decimal-comma locale: rows written
// directly, the stock window opened and driven by a test, the edit dialog's panel likewise.
#pragma once

#include "materials/fraNSklad.h"
#include "materials/frmSklad.h"
#include "orders/frmNovy.h"
#include "platform/list_grid.h"
#include "store/database_store.h"
#include "store/settings.h"
#include "support/fixture.h"

#include <QHeaderView>
#include <QLocale>
#include <QTest>
#include <deque>
#include <functional>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace testsupport {

class SkladTest : public ProgramFolder {
protected:
    void SetUp() override {
        ProgramFolder::SetUp();
        puvodniLocale_ = QLocale();
        QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
        frmNovy::nastavModalniObsluhu([this](frmNovy &d) {
            if (kroky_.empty()) return;
            auto krok = std::move(kroky_.front());
            kroky_.pop_front();
            krok(d);
        });
    }
    void TearDown() override {
        EXPECT_TRUE(kroky_.empty()) << "an edit dialog the test meant to drive never opened";
        frmNovy::nastavModalniObsluhu({});
        frmSklad::nastavModalniObsluhu({});
        QLocale::setDefault(puvodniLocale_);
        ProgramFolder::TearDown();
    }

    static void jednotky(int kod) {
        nastaveni::ZapisNastaveni(QStringLiteral("Setting"), QStringLiteral("Jednotky"), QString::number(kod));
    }
    static void odrezek(const QString &material, double x, double y, qint64 pocet) {
        store::HlavniDatabaze.exec(QStringLiteral("INSERT INTO SkladOdrezku (Material, x, y, Pocet) VALUES (?, ?, ?, ?)"),
                                   {material, x, y, pocet});
    }
    // The stock as stored: "material x × y count" by row order.
    static QStringList stav() {
        QStringList out;
        db::Recordset rs =
            store::HlavniDatabaze.query(QStringLiteral("SELECT Material, x, y, Pocet FROM SkladOdrezku ORDER BY rowid"));
        for (; !rs.eof(); rs.moveNext())
            out << QStringLiteral("%1 %2x%3 %4")
                       .arg(rs.text(QStringLiteral("Material")))
                       .arg(rs.number(QStringLiteral("x")))
                       .arg(rs.number(QStringLiteral("y")))
                       .arg(rs.integer(QStringLiteral("Pocet")));
        return out;
    }

    // Opens the stock window as the main window's command does and hands it to `f`.
    static void vOkne(const std::function<void(frmSklad &)> &f) {
        frmSklad::nastavModalniObsluhu([&](frmSklad &w) { f(w); });
        sklad::OtevriSkladOdrezku();
        frmSklad::nastavModalniObsluhu({});
    }
    // The next edit dialog runs `krok`.
    void potom(std::function<void(frmNovy &)> krok) { kroky_.push_back(std::move(krok)); }

    // The grid's rows as shown, cells joined by " | ".
    static QStringList radky(const frmSklad &w) {
        QStringList out;
        for (int r = 0; r < w.GSklad->rowCount(); ++r) {
            QStringList bunky;
            for (int c = 0; c < 4; ++c) bunky << w.GSklad->cellText(r, c);
            out << bunky.join(QStringLiteral(" | "));
        }
        return out;
    }
    static void klik(frmSklad &w, int radek, Qt::KeyboardModifiers mod = {}) {
        const QPoint kde = w.GSklad->visualRect(w.GSklad->model()->index(radek, 0)).center();
        QTest::mouseClick(w.GSklad->viewport(), Qt::LeftButton, mod, kde);
    }
    static void klikNaZahlavi(frmSklad &w, int sloupec) {
        QHeaderView *h = w.GSklad->horizontalHeader();
        const QPoint kde(h->sectionViewportPosition(sloupec) + h->sectionSize(sloupec) / 2, h->height() / 2);
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, kde);
    }
    static bool zapnuto(const frmSklad &w, const char *key) { return w.klavesa(QString::fromLatin1(key))->isEnabled(); }

    static fraNSklad &panel(frmNovy &d) { return *d.findChild<fraNSklad *>(); }

private:
    QLocale puvodniLocale_;
    std::deque<std::function<void(frmNovy &)>> kroky_;
};

}  // namespace testsupport
