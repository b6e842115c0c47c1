/*
 * Checks that restoring a backup from the main window's menu brings the data back to the backed-up
 * state and clears the current order and assembly. The fixture wires the real commands on a fresh
 * program folder, and the file dialog double supplies each path. The test backs up with one order,
 * adds a second one, restores, and checks the tree, the selection, the status panel and the order
 * commands.
 */
#include "app/frmVardek.h"
#include "app/propojeni.h"
#include "store/database_store.h"
#include "store/hlavni_okno.h"
#include "store/prikazy.h"
#include "store/zaloha.h"
#include "support/filedialog_double.h"
#include "support/fixture.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

namespace {

class ZalohaOkno : public testsupport::ProgramFolder {
protected:
    void SetUp() override {
        ProgramFolder::SetUp();
        testsupport::closeDatabases();
        prikazy::prikazy() = {};
        prikazy::propojPrikazy();
    }
    void TearDown() override {
        prikazy::prikazy() = {};
        // Empties the after-restore hook so a hook set during this test does not carry into the
        // next one.
        store::setPoObnoveZalohy({});
        ProgramFolder::TearDown();
    }
    void addOrder(const QString &name, const QString &note) { data_.zakazka(name, note); }
    static QStringList treeTexts(QTreeWidget *t) {
        QStringList out;
        for (int i = 0; i < t->topLevelItemCount(); ++i) out << t->topLevelItem(i)->text(0);
        return out;
    }
    testsupport::FileDialogDouble dialogs_;
};

TEST_F(ZalohaOkno, RestoreFromTheMenuForgetsTheSelectionAndRebuildsTheTree) {
    app::frmVardek w;
    ASSERT_TRUE(w.Form_Load({0}));
    QCoreApplication::processEvents();  // the tree's first focus
    addOrder("Kuchyň", "zálohovaná");
    w.txtzakazka->setText("Kuchyň");  // the backup command needs a current order
    // Both the backup and the restore are given this one path, so the restore reads the file the
    // backup has just written.
    const QString backup = path(store::kSlozkaZaloh) + "/VData1_1_2024.vdk";
    dialogs_.answerNext(backup);
    ASSERT_TRUE(w.Vz->isEnabled());
    w.Vz->trigger();
    ASSERT_EQ(messages_.last(), "Zálohování bylo úspěšně dokončeno");

    // Šatna is added after the backup, so it is missing from the file, and the restored tree must
    // show Kuchyň only.
    addOrder("Šatna", "po záloze");
    w.txtzakazka->setText("Šatna");
    ASSERT_EQ(app::AktualniZakazka, "Šatna");
    ASSERT_EQ(w.panel(1)->text(), "po záloze");

    dialogs_.answerNext(backup);
    ASSERT_TRUE(w.OD->isEnabled());
    w.OD->trigger();

    EXPECT_EQ(messages_.last(), "Obnova zálohy byla úspěšně dokončena");
    EXPECT_EQ(treeTexts(w.tvzakazky), QStringList{"Kuchyň"});
    EXPECT_EQ(app::AktualniZakazka, "");
    EXPECT_EQ(app::AktualniSestava, "");
    EXPECT_EQ(w.txtzakazka->text(), "");
    EXPECT_EQ(w.panel(1)->text(), "");
    EXPECT_FALSE(w.UpraveniZakazky->isEnabled()) << "order commands need a selection again";
}

}  // namespace
