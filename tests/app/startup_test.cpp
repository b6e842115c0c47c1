#include "app/frmVardek.h"
#include "app/prikazy.h"
#include "store/database_store.h"
#include "store/paths.h"
#include "store/settings.h"
#include "support/fixture.h"

#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QTreeWidget>

using app::frmVardek;

namespace {

class StartTest : public testsupport::ProgramFolder {
protected:
    void SetUp() override {
        ProgramFolder::SetUp();
        testsupport::closeDatabases();  // start-up opens them itself
        prikazy::prikazy() = {};
    }
    void TearDown() override {
        prikazy::prikazy() = {};
        ProgramFolder::TearDown();
    }
    app::MoznostiStartu rychle() const { return {0}; }
};

TEST_F(StartTest, OpensDatabasesAndShowsCaptionWithVersion) {
    frmVardek w;
    ASSERT_TRUE(w.Form_Load(rychle()));
    EXPECT_TRUE(store::HlavniDatabaze.isOpen());
    EXPECT_TRUE(store::DatabazeCeniku.isOpen());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Vardek V ") + nastaveni::verzeProgramu());
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.tvzakazky->topLevelItemCount(), 0);
}

TEST_F(StartTest, MissingPriceListEndsWithTheEngineTextAndWritesNoSetting) {
    QFile::remove(path(QStringLiteral("\\Data\\Cenik.mdb")));
    nastaveni::ZapisNastaveni(QStringLiteral("Setting"), QStringLiteral("Verze"), QStringLiteral("0.0.1"));
    frmVardek w;
    EXPECT_FALSE(w.Form_Load(rychle()));
    ASSERT_EQ(messages_.messages().size(), 1u);
    EXPECT_FALSE(messages_.last().isEmpty());
    EXPECT_FALSE(w.isVisible());
    // The version check comes after both opens: nothing was rewritten.
    EXPECT_EQ(nastaveni::CteniNastaveni(QStringLiteral("Setting"), QStringLiteral("Verze")),
              QStringLiteral("0.0.1"));
}

}  // namespace
