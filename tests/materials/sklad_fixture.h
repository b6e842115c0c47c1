// The offcut stock on a fresh program folder with a decimal-comma locale: rows written
// directly, the stock window opened and driven by a test, the edit dialog's panel likewise.
#pragma once

#include "materials/fraNSklad.h"
#include "materials/frmSklad.h"
#include "orders/frmNovy.h"
#include "platform/list_grid.h"
#include "platform/modalni.h"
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
        // The stock window goes to the step of vOkne, any other modal window (price list,
        // preview) to the next step of potomOkno.
        modalni::setHandler([this](QDialog &d) {
            if (auto *w = qobject_cast<frmSklad *>(&d)) {
                if (sklad_) sklad_(*w);
                return;
            }
            if (okna_.empty()) return;
            auto krok = std::move(okna_.front());
            okna_.pop_front();
            krok(d);
        });
    }
    void TearDown() override {
        EXPECT_TRUE(kroky_.empty()) << "an edit dialog the test meant to drive never opened";
        EXPECT_TRUE(okna_.empty()) << "a window the test meant to drive never opened";
        frmNovy::nastavModalniObsluhu({});
        modalni::setHandler({});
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
    void vOkne(std::function<void(frmSklad &)> f) {
        sklad_ = std::move(f);
        sklad::OtevriSkladOdrezku();
        sklad_ = nullptr;
    }
    // The next edit dialog runs `krok`.
    void potom(std::function<void(frmNovy &)> krok) { kroky_.push_back(std::move(krok)); }
    // The next other modal window runs `krok` (of the window's own type).
    template <class Okno>
    void potomOkno(std::function<void(Okno &)> krok) {
        okna_.push_back([krok = std::move(krok)](QDialog &d) {
            auto *o = qobject_cast<Okno *>(&d);
            ASSERT_TRUE(o) << "another window opened: " << d.objectName().toStdString();
            krok(*o);
        });
    }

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
    std::deque<std::function<void(QDialog &)>> okna_;
    std::function<void(frmSklad &)> sklad_;
};

}  // namespace testsupport
