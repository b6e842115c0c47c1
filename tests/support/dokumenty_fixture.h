// An order in the main data, its working copy, and a printed list composed from it for the
// assemblies chosen, read back from its pages.
#pragma once

#include "platform/page_document.h"
#include "platform/page_render.h"
#include "pricing/dokumenty_kalkulace.h"
#include "reports/dokumenty_soupisu.h"
#include "support/kalkulace_fixture.h"
#include "support/pdf_tools.h"
#include "support/stranky.h"
#include "support/tisk_textu.h"

#include <QLocale>

namespace testsupport {

using Sestaveni = pricing::Sestaveni;

struct Vypis {
    const char *nazev;
    Sestaveni sestav;
};
// The six printed lists of an order, the three calculation documents first.
inline const Vypis kVypisy[] = {
    {"order calculation", &pricing::SestavKalkulaciZakazky},
    {"assembly calculation", &pricing::SestavKalkulaciSestav},
    {"purchase list", &pricing::SestavNakupMaterialu},
    {"price offer", &reports::SestavCenovouNabidku},
    {"workshop list", &reports::SestavSoupisProDilnu},
    {"workshop list with schemas", &reports::SestavSoupisProDilnuSeSchematy},
};

class DokumentTest : public KalkulaceTest {
protected:
    void SetUp() override {
        KalkulaceTest::SetUp();
        QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
    }
    void TearDown() override {
        QLocale::setDefault(puvodni_);
        store::PracovniDatabaze.close();
        KalkulaceTest::TearDown();
    }

    // The assemblies ticked: name and piece count, as the checklist lists them.
    static pricing::VyberVypisu vyber(const std::vector<std::pair<QString, int>> &sestavy) {
        pricing::VyberVypisu v;
        v.zakazka = QString::fromLatin1(kZakazka);
        for (const auto &[nazev, kusu] : sestavy) {
            v.sestavy << nazev;
            v.texty << QStringLiteral("%1 (%2 ks) ").arg(nazev).arg(kusu);
        }
        return v;
    }
    pg::Document &sestav(Sestaveni s, const pricing::VyberVypisu &v) {
        d_ = pg::Document();
        s(d_, kopie(), v);
        return d_;
    }
    // The composed document written as PDF and read back by pdftotext, runs of blanks as one.
    QString textPdf() {
        const QString soubor = dir_.path() + QStringLiteral("/dokument.pdf");
        EXPECT_EQ(pg::savePdf(d_, soubor), pg::SaveError::None);
        return pdfText(soubor).simplified();
    }
    // Every figure stands whole in the text, and nothing in it is cut short.
    static void celaCisla(const QString &text, const std::vector<const char *> &cisla) {
        EXPECT_FALSE(text.contains(QChar(0x2026))) << text.toStdString();
        for (const char *c : cisla) EXPECT_TRUE(text.contains(QString::fromUtf8(c))) << c << "\n" << text.toStdString();
    }
    // The lines of a document of one page without its header (three lines) and footer (two).
    std::vector<QStringList> telo() const {
        EXPECT_EQ(d_.pageCount(), 1);
        std::vector<QStringList> r = radkyStranky(d_, 1);
        if (r.size() < 5) return {};
        return std::vector<QStringList>(r.begin() + 3, r.end() - 2);
    }

    pg::Document d_;
    QLocale puvodni_ = QLocale();
};

}  // namespace testsupport
