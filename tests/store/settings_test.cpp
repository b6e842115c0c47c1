#include "store/settings.h"

#include "support/fixture.h"

using namespace nastaveni;

namespace {

class SettingsTest : public testsupport::ProgramFolder {};

TEST_F(SettingsTest, KeysAreFoundWithoutRegardToCase) {
    ZapisNastaveni("Sklad", "x", "120");
    EXPECT_EQ(CteniNastaveni("Sklad", "X"), "120");
    EXPECT_EQ(CteniNastaveni("sklad", "x"), "120");
    ZapisNastaveni("SKLAD", "X", "130");
    EXPECT_EQ(CteniNastaveni("Sklad", "x"), "130");
    EXPECT_EQ(CteniNastaveni("Sklad", "nikdy"), "");
}

TEST_F(SettingsTest, StoredNumbersAndColoursReadLocaleIndependently) {
    struct Case { const char *text; double value; };
    const Case cases[] = {{"100", 100}, {" 12.5mm", 12.5}, {"12,5", 12}, {"", 0}, {"abc", 0}, {"-3", -3}};
    for (const Case &c : cases) EXPECT_DOUBLE_EQ(uvodniCislo(c.text), c.value) << c.text;
    EXPECT_EQ(barvaZTextu("&H00FF0000&"), 16711680u);
    EXPECT_EQ(barvaZTextu("&H00000000&"), 0u);
    EXPECT_EQ(barvaZTextu("16777215"), 0xFFFFFFu);
    EXPECT_EQ(naQColor(0x0000FF), QColor(255, 0, 0));
    EXPECT_EQ(zQColor(QColor(0, 0, 255)), 0xFF0000u);
}

}  // namespace
