// A program folder with one order, its format and edges in the main data, a fresh working
// copy, and helpers that write plan rows into it and read back what a page holds.
#pragma once

#include "platform/page_document.h"
#include "store/database_store.h"
#include "store/settings.h"
#include "support/fixture.h"

#include <QLocale>
#include <vector>

namespace plantest {

inline const QString kZakazka = QStringLiteral("Kuchyň Nováková");
constexpr qint64 kFormat = 1700000001;

class PlanFixture : public testsupport::ProgramFolder {
protected:
    void SetUp() override {
        testsupport::ProgramFolder::SetUp();
        QLocale::setDefault(QLocale::c());
        store::setKonecProgramu([](int) {});
    }
    void TearDown() override {
        store::setKonecProgramu({});
        QLocale::setDefault(QLocale::c());
        testsupport::ProgramFolder::TearDown();
    }

    void format(qint64 id, const QString &material, double x, double y, bool ov = false,
                const QString &zakazka = kZakazka) {
        data_.format(zakazka, material, x, y, 0, ov, id);
    }
    void hrana(qint64 id, const QString &material, qint64 barva, const QString &zakazka = kZakazka) {
        data_.hrana(zakazka, material, 0, 0, barva, id);
    }
    // The working copy of the main data as it stands.
    void kopie() { ASSERT_TRUE(store::VytvoreniPracovniKopie()); }

    void tabule(int CT, int NCT, int x, int y, QVariant rezy = 0) {
        store::PracovniDatabaze.exec(
            "INSERT INTO SoupisTabuli (CT, NCT, Material, x, y, ID, PocetRezu) VALUES (?, ?, 'DTD', ?, ?, ?, ?)",
            {CT, NCT, x, y, NCT > 0 ? 1 : 0, rezy});
    }
    struct Deska {
        int tabule = 1;
        int XD = 0, YD = 0, x = 1000, y = 1000;
        bool otoc = false;
        QString oznaceni = QStringLiteral("D");
        QString sestava = QStringLiteral("S");
        qint64 hx1 = 0, hx2 = 0, hy1 = 0, hy2 = 0;
        bool umistena = true;
        bool ov = false;
    };
    void deska(const Deska &d) {
        store::PracovniDatabaze.exec(
            "INSERT INTO SoupisDesek (Sestava, Oznaceni, x, y, IDHX1, IDHX2, IDHY1, IDHY2, ID, tabule, XD, YD, OTOC, OV) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {d.sestava, d.oznaceni, d.x, d.y, d.hx1, d.hx2, d.hy1, d.hy2, d.umistena ? 1 : 0,
             d.umistena ? d.tabule : 0, d.XD, d.YD, d.otoc ? 1 : 0, d.ov ? 1 : 0});
    }
    // uzavreny: the row is closed (ID True), as the run leaves a finished remainder.
    void zbytek(int CT, const QString &druh, int XZP, int YZP, int XDP, int YDP, bool uzavreny = false) {
        store::PracovniDatabaze.exec(
            "INSERT INTO SoupisZbytku (Oznaceni, CT, XZP, YZP, XDP, YDP, ID) VALUES (?, ?, ?, ?, ?, ?, ?)",
            {druh, CT, XZP, YZP, XDP, YDP, uzavreny ? 1 : 0});
    }
    static void nastav(const char *section, const char *key, const QString &value) {
        nastaveni::ZapisNastaveni(QLatin1String(section), QLatin1String(key), value);
    }
};

// Every text drawn on a page (printed texts and text boxes), in drawing order.
inline QStringList texty(const pg::Document &d, int page) {
    QStringList out;
    for (const pg::Op &o : d.ops(page)) {
        if (auto *t = std::get_if<pg::op::Text>(&o)) out << t->text;
        if (auto *t = std::get_if<pg::op::TextBox>(&o)) out << t->text;
    }
    return out;
}

template <class T> std::vector<T> opsOf(const pg::Document &d, int page) {
    std::vector<T> out;
    for (const pg::Op &o : d.ops(page))
        if (auto *t = std::get_if<T>(&o)) out.push_back(*t);
    return out;
}

// Rectangles filled with a colour.
inline std::vector<QRectF> vyplnene(const pg::Document &d, int page, const QColor &c) {
    std::vector<QRectF> out;
    for (const auto &r : opsOf<pg::op::Rect>(d, page))
        if (r.brush.style == pg::BrushStyle::Solid && r.brush.color == c) out.push_back(r.rect);
    return out;
}

}  // namespace plantest
