/*
 * Draws the footer of one printed page. It sets black italic 6-point type, then places each text
 * in its own box beneath the bottom margin, measuring the text first so it can be aligned left,
 * centred or ending at the right margin.
 */
#include "store/pata_stranky.h"

#include "store/verze.h"

#include <QDateTime>
#include <QLocale>
#include <cmath>
#include <optional>

namespace store {

void PataStranky(pg::Document &doc, int strana) {
    // Margins are read back in whole twips.
    const double ML = std::round(doc.marginLeft()), MR = std::round(doc.marginRight());
    const double MB = std::round(doc.marginBottom());
    const double PW = doc.pageWidth(), PH = doc.pageHeight();
    doc.setPenColor(QColor(0, 0, 0));
    doc.setTextAngle(0);
    doc.setItalic(true);
    doc.setFontSize(6);
    // Right-aligned boxes end at the right margin.
    auto text = [&](const QString &t, pg::Align zarovnani, std::optional<double> left, double radku) {
        const double w = doc.textWidth(t), h = doc.textHeight(t);
        doc.setTextAlign(zarovnani);
        // The box's top lies radku text heights below the bottom margin line, and the box is 20
        // twips larger than the text both ways.
        doc.textBox(t, left.value_or(PW - MR - w), PH - MB + radku * h, w + 20, h + 20);
    };
    text(verze::CompanyName() + QStringLiteral(" - ") + verze::ProductName(), pg::Align::RightMiddle, std::nullopt, 1);
    text(QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat), pg::Align::LeftMiddle, ML, 1);
    const QString cislo =
        QStringLiteral("Strana  ") + QString::number(strana) + QStringLiteral(" / ") + QString::number(doc.pageCount());
    // Centred on the page, not between the margins: the left edge is half the page width minus
    // half the text width.
    text(cislo, pg::Align::CenterMiddle, PW / 2 - doc.textWidth(cislo) / 2, 1);
    // This is row 2, directly beneath the names of row 1.
    text(verze::Comments(), pg::Align::RightMiddle, std::nullopt, 2);
}

}  // namespace store
