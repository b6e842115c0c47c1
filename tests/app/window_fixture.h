// The main window on a fresh program folder, every command of other subsystems replaced
// by a counter, and the price step of the refresh counted.
#pragma once

#include "app/frmVardek.h"
#include "orders/strom_zakazek.h"
#include "store/database_store.h"
#include "store/prikazy.h"
#include "support/fixture.h"

#include <QMap>
#include <QTest>
#include <QTreeWidget>
#include <memory>

namespace testsupport {

class MainWindowTest : public ProgramFolder {
protected:
    void SetUp() override {
        ProgramFolder::SetUp();
        prikazy::prikazy() = {};
        zapojVse();
    }
    void TearDown() override {
        w_.reset();
        prikazy::prikazy() = {};
        ProgramFolder::TearDown();
    }

    // Every slot counts its calls under its own name.
    void zapojVse() {
        auto &p = prikazy::prikazy();
        auto c = [this](const char *name) {
            return [this, name] { ++volani_[QString::fromLatin1(name)]; };
        };
#define VARDEK_SLOT(n) p.n = c(#n)
        VARDEK_SLOT(OtevriNovouZakazku); VARDEK_SLOT(OtevriUpravuZakazky); VARDEK_SLOT(UlozitZakazkuJako);
        VARDEK_SLOT(OtevriNovouSestavu); VARDEK_SLOT(OtevriUpravuSestavy); VARDEK_SLOT(UlozitSestavuJako);
        VARDEK_SLOT(SmazSestavu); VARDEK_SLOT(OtevriNovyFormat); VARDEK_SLOT(OtevriUpravuFormatu);
        VARDEK_SLOT(SmazFormat); VARDEK_SLOT(OtevriNovouHranu); VARDEK_SLOT(OtevriUpravuHrany);
        VARDEK_SLOT(SmazHranu); VARDEK_SLOT(OtevriNovouDesku); VARDEK_SLOT(OtevriUpravuDesky);
        VARDEK_SLOT(SmazDesku); VARDEK_SLOT(OtevriNovePrislusenstvi); VARDEK_SLOT(OtevriUpravuPrislusenstvi);
        VARDEK_SLOT(SmazPrislusenstvi); VARDEK_SLOT(OtevriImport); VARDEK_SLOT(ZobrazSchemaSestavy);
        VARDEK_SLOT(ZacniTazeniSestavy); VARDEK_SLOT(Moznosti); VARDEK_SLOT(NastaveniJazyka);
        VARDEK_SLOT(OProgramu); VARDEK_SLOT(UkazUvodniOkno); VARDEK_SLOT(ZavriUvodniOkno);
        VARDEK_SLOT(VytvoreniZalohy); VARDEK_SLOT(ObnovaZalohy); VARDEK_SLOT(OtevriSkladOdrezku);
        VARDEK_SLOT(OtevreniCeniku); VARDEK_SLOT(GalerieSchemat); VARDEK_SLOT(GalerieObrazku);
        VARDEK_SLOT(TvorbaNarezovehoPlanu);
        VARDEK_SLOT(SMZ); VARDEK_SLOT(SMDS); VARDEK_SLOT(RychlaKalkulace); VARDEK_SLOT(KS);
        VARDEK_SLOT(NM); VARDEK_SLOT(CN);
#undef VARDEK_SLOT
    }

    // Opens the window as start-up does (no splash pause) and counts the price step.
    app::frmVardek &okno() {
        if (!w_) {
            w_ = std::make_unique<app::frmVardek>();
            w_->zobrazCeny = [this] { ++ceny_; };
            w_->Form_Load({0});
            w_->tvzakazky->expandAll();
        }
        return *w_;
    }

    // Orders and assemblies as the program writes them (datum orders the tree).
    void zakazka(const QString &name, const QString &note, const QString &datum) { data_.zakazka(name, note, datum); }
    void sestava(const QString &order, const QString &name, int pieces, const QString &popis) {
        data_.sestava(order, name, pieces, popis);
    }

    QTreeWidgetItem *uzel(const QString &order, const QString &assembly = {}) {
        QTreeWidget *t = okno().tvzakazky;
        return assembly.isEmpty() ? orders::uzelZakazky(t, order)
                                  : orders::uzelSestavy(t, order, assembly);
    }
    // A real mouse press on a node (or on empty space below the nodes when node is null).
    void stiskni(QTreeWidgetItem *node, Qt::MouseButton button = Qt::LeftButton) {
        QTreeWidget *t = okno().tvzakazky;
        QPoint p = node ? t->visualItemRect(node).center()
                        : QPoint(5, t->viewport()->height() - 3);
        QTest::mousePress(t->viewport(), button, {}, p);
        QTest::mouseRelease(t->viewport(), button, {}, p);
    }

    std::unique_ptr<app::frmVardek> w_;
    QMap<QString, int> volani_;
    int ceny_ = 0;
};

}  // namespace testsupport
