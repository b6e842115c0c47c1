// A fresh program folder with a decimal-comma locale, the currency "Kč", items and pictures
// written straight into the price list, and the modal windows driven step by step.
#pragma once

#include "materials/cenik_data.h"
#include "materials/frmCenik.h"
#include "materials/galerie_data.h"
#include "platform/modalni.h"
#include "store/settings.h"
#include "support/filedialog_double.h"
#include "support/fixture.h"
#include "support/fotky.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QListWidget>
#include <QLocale>
#include <deque>
#include <QAction>
#include <functional>
#include <memory>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace testsupport {

class CenikTest : public ProgramFolder {
protected:
    void SetUp() override {
        ProgramFolder::SetUp();
        puvodniLocale_ = QLocale();
        QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
        nastaveni::ZapisNastaveni(QStringLiteral("Setting2"), QStringLiteral("Mena"), QStringLiteral("Kč"));
        modalni::setHandler([this](QDialog &d) {
            otevrena_ << d.objectName();
            if (kroky_.empty()) return;
            auto krok = std::move(kroky_.front());
            kroky_.pop_front();
            krok(d);
        });
    }

    void TearDown() override {
        EXPECT_TRUE(kroky_.empty()) << "a window the test meant to drive never opened";
        modalni::setHandler({});
        QLocale::setDefault(puvodniLocale_);
        ProgramFolder::TearDown();
    }

    // The next modal window runs `krok` (of the window's own type); a window without a step
    // just closes.
    template <class Okno>
    void potom(std::function<void(Okno &)> krok) {
        kroky_.push_back([krok = std::move(krok)](QDialog &d) {
            auto *o = qobject_cast<Okno *>(&d);
            ASSERT_TRUE(o) << "another window opened: " << d.objectName().toStdString();
            krok(*o);
        });
    }

    // A price-list window in browse mode listing every group by name, as the main window
    // opens it (not shown).
    static std::unique_ptr<frmCenik> okno() {
        auto w = std::make_unique<frmCenik>();
        w->VSE->setChecked(true);
        w->HNazev->setChecked(true);
        w->UlozeniVyberuCeniku();
        w->NaplneniCeniku();
        return w;
    }

    // The entries of the window's list, top to bottom.
    static QStringList polozkySeznamu(const frmCenik &w) {
        QStringList out;
        for (int i = 0; i < w.lstCenik->count(); ++i) out << w.lstCenik->item(i)->text();
        return out;
    }

    static cenik::Polozka polozka(qint64 kod, const QString &nazev, double cena = 100,
                                  const QString &skupina = QStringLiteral("PM"), const QString &jednotka = QStringLiteral("m2"),
                                  qint64 obr1 = 0, qint64 obr2 = 0) {
        return cenik::Polozka{kod, nazev, cena, jednotka, skupina, obr1, obr2};
    }
    static void pridej(const cenik::Polozka &p) { cenik::pridejPolozku(p); }
    // Five items in three groups, added in this order; names chosen so that Czech order
    // (c, č, d, h, ch), letter case and equal prices matter.
    static void pridejPet() {
        pridej(polozka(20, QStringLiteral("dub 18 mm"), 450, QStringLiteral("PM"), QStringLiteral("m2")));
        pridej(polozka(10, QStringLiteral("Hrana buk"), 12.5, QStringLiteral("H"), QStringLiteral("bm")));
        pridej(polozka(30, QStringLiteral("chrom úchytka"), 25.5, QStringLiteral("P"), QStringLiteral("ks")));
        pridej(polozka(40, QStringLiteral("cedr"), 450, QStringLiteral("PM"), QStringLiteral("m2")));
        pridej(polozka(5, QStringLiteral("Čalounění"), 80, QStringLiteral("P"), QStringLiteral("balení")));
    }

    // The bytes of a picture file of that size in pixels and format ("BMP", "JPG", "PNG").
    static QByteArray obrazek(int w, int h, const char *format = "BMP", QColor barva = Qt::red) {
        return jednobarevny(w, h, QImage::Format_RGB32, barva, format);
    }
    QString soubor(const QString &nazev, const QByteArray &bajty) const {
        const QString p = dir_.path() + QLatin1Char('/') + nazev;
        QFile f(p);
        f.open(QIODevice::WriteOnly);
        f.write(bajty);
        return p;
    }
    static qint64 ulozObrazek(obrazky::Tabulka t, const QString &nazev, int w = 10, int h = 10) {
        return galerie::ulozObrazek(t, nazev, obrazek(w, h));
    }

    // Types the text character by character into whichever control has the focus at each
    // key (Czech letters too), as the keyboard would.
    static void pisDoFokusu(const QString &text) {
        for (const QChar c : text) {
            QWidget *w = QApplication::focusWidget();
            if (!w) return;
            QKeyEvent stisk(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(w, &stisk);
            QKeyEvent uvolneni(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(w, &uvolneni);
        }
    }

    QStringList otevrena_;
    FileDialogDouble dialogy_;

private:
    std::deque<std::function<void(QDialog &)>> kroky_;
    QLocale puvodniLocale_;
};

}  // namespace testsupport
