/*
 * Tests the pg page model. Document records drawing operations per page in twips; it starts at
 * startDoc, opens a page with the first output and ends at endDoc, after which only an overlay
 * adds to a page. Table describes cells with 1-based rows and columns that Document::table places
 * and flows over pages. Free functions measure text, wrap it into lines and shorten it with "…".
 * The tests either inspect a page's recorded ops (the variants op::TextBox, op::Rect and
 * op::Picture) or replay pages through paintPage and savePdf and measure the result. The measuring
 * uses the ink on images or the text, sizes and title read back by the testsupport PDF helpers.
 */
#include "platform/page_document.h"
#include "platform/page_render.h"
#include "platform/page_table.h"
#include "support/pdf_tools.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QFontMetricsF>
#include <QPainter>
#include <QTemporaryDir>

namespace {

using pg::Document;

// Ink of one colour on a rendered page, as a rectangle in twips.
QRectF inkOf(const QImage &img, QRgb colour, double pxPerTwip, int tolerance = 60) {
    // The search starts with min at the image size and max at -1, so an image with no matching
    // pixel keeps maxX below 0 and returns an empty rectangle.
    int minX = img.width(), minY = img.height(), maxX = -1, maxY = -1;
    for (int y = 0; y < img.height(); ++y) {
        // Pixels are read as 32-bit QRgb, so the image must be in a 32-bit format. The callers
        // convert to RGB32 first.
        const QRgb *line = reinterpret_cast<const QRgb *>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const QRgb p = line[x];
            // A pixel matches when every channel lies within the tolerance of the colour. This
            // lets anti-aliased edges count as ink of that colour.
            if (std::abs(qRed(p) - qRed(colour)) < tolerance && std::abs(qGreen(p) - qGreen(colour)) < tolerance &&
                std::abs(qBlue(p) - qBlue(colour)) < tolerance) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
        }
    }
    if (maxX < 0) return {};
    // Pixel bounds become twips by dividing by pixels per twip, with +1 so the last pixel counts.
    // For example, at 96 dpi (0.0667 px per twip), pixels 10 to 19 give left 150 and width 150.
    return QRectF(minX / pxPerTwip, minY / pxPerTwip, (maxX + 1 - minX) / pxPerTwip, (maxY + 1 - minY) / pxPerTwip);
}

// Replays one page onto a white image at the given resolution and returns it as RGB32, ready for
// inkOf.
QImage render(const Document &d, int page, double dpi) {
    // s is pixels per twip, for example 96 / 1440 ≈ 0.0667. The image size is the page size in
    // twips times s.
    const double s = dpi / pg::kTwipsPerInch;
    QImage img(int(d.pageWidth() * s), int(d.pageHeight() * s), QImage::Format_ARGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    // The painter is scaled so the page's twip coordinates land on pixels. The scale is also
    // passed to paintPage.
    p.scale(s, s);
    pg::paintPage(d, page, p, s);
    p.end();
    return img.convertToFormat(QImage::Format_RGB32);
}

TEST(PageLength, TextsAndNumbers) {
    struct Case {
        const char *text;
        double twips;
        bool ok;
    } cases[] = {
        {"198mm", 198 * 1440 / 25.4, true}, {"1mm", 1440 / 25.4, true}, {" 10 mm", 10 * 1440 / 25.4, true},
        {"0,1", 0.1, true},                 {"0.1", 0.1, true},         {"30", 30, true},
        {"0.1mm", 0.1 * 1440 / 25.4, true}, {"", 0, false},             {"abc", 0, false},
    };
    for (const Case &c : cases) {
        bool ok = false;
        EXPECT_NEAR(pg::parseLength(QString::fromUtf8(c.text), &ok), c.twips, 1e-9) << c.text;
        EXPECT_EQ(ok, c.ok) << c.text;
    }
    Document d;
    // Lengths also come in as text. "0,1" is 0.1 twips, the same as the number.
    d.setPenWidth("0,1");
    EXPECT_DOUBLE_EQ(d.penWidth(), 0.1);
    d.setPenWidth(30);
    EXPECT_DOUBLE_EQ(d.penWidth(), 30);
}

// Measurements are kept per font: each font, in whatever order fonts follow one another,
// measures as its own metrics do; a text's lines end at CR LF, LF or CR.
TEST(PageText, EveryFontMeasuresAsItselfAndLinesEndAtAnyLineEnd) {
    // Each variant differs from the base font in one attribute. A size of 10.05 points is one twip
    // larger, since one point is 20 twips.
    const pg::Font obycejne{QStringLiteral("DejaVu Sans"), 10};
    pg::Font tucne = obycejne, kurziva = obycejne, vetsi = obycejne, jine = obycejne;
    tucne.bold = true;
    kurziva.italic = true;
    vetsi.size = 10.05;  // one twip larger
    jine.name = QStringLiteral("Liberation Serif");
    const QString slovo = QStringLiteral("Bok skříně 600 x 300");
    // The fonts alternate and the whole pass runs twice, so every measurement follows one made in
    // another font. Each one must still equal a fresh QFontMetricsF of its own QFont.
    for (int kolo = 0; kolo < 2; ++kolo)
        for (const pg::Font *f : std::initializer_list<const pg::Font *>{&obycejne, &tucne, &obycejne, &kurziva, &vetsi, &jine, &obycejne}) {
            const QFontMetricsF vlastni(f->toQFont());
            EXPECT_EQ(pg::textWidth(*f, slovo), vlastni.horizontalAdvance(slovo)) << f->name.toStdString() << f->size;
            EXPECT_EQ(pg::lineHeight(*f), vlastni.height());
        }
    // Bold must measure differently from regular, which shows that the fonts compared above really
    // differ.
    EXPECT_NE(pg::textWidth(tucne, slovo), pg::textWidth(obycejne, slovo));

    // A line end at the very end adds no line, so "Bok\r\n" is one line and "Bok\n\n" is two.
    // "\n\r" is two separate breaks with an empty line between them. Empty text is one empty line.
    const struct {
        const char *text;
        QStringList radky;
    } pripady[] = {
        {"", {""}},
        {"Bok", {"Bok"}},
        {"Bok\r\nDno", {"Bok", "Dno"}},
        {"Bok\nDno\rVrch", {"Bok", "Dno", "Vrch"}},
        {"Bok\n\rDno", {"Bok", "", "Dno"}},
        {"Bok\r\n", {"Bok"}},
        {"Bok\n\n", {"Bok", ""}},
        {"\r\n\r\n", {"", ""}},
    };
    const QFontMetricsF fm(obycejne.toQFont());
    for (const auto &p : pripady) {
        const QString text = QString::fromUtf8(p.text);
        double sirka = 0;
        for (const QString &r : p.radky) sirka = std::max(sirka, fm.horizontalAdvance(r));
        // Height is the number of lines times the line height, and width is that of the widest
        // line. A layout width of 0 must leave the lines unwrapped.
        EXPECT_EQ(pg::textHeight(obycejne, text), fm.height() * double(p.radky.size())) << p.text;
        EXPECT_EQ(pg::textWidth(obycejne, text), sirka) << p.text;
        EXPECT_EQ(pg::layoutLines(obycejne, text, 0), p.radky) << p.text;
    }
}

TEST(PageDocument, PagesComeWithOutput) {
    Document d;
    d.startDoc();
    d.endDoc();
    // startDoc and endDoc with no drawing between them leave the document with no page at all.
    EXPECT_EQ(d.pageCount(), 0) << "a document that draws nothing has no page";

    // The second argument is the top margin: the first line of text goes there, as the current y
    // below shows.
    d.setMargins("10mm", "52mm", "10mm", "20mm");
    d.startDoc();
    d.setFontSize(8);
    d.paragraph(QStringLiteral("\r\n\r\n"));
    EXPECT_EQ(d.pageCount(), 1) << "two empty lines open the first page";
    // The top margin is 52 mm. Two empty lines move y down by two line heights of the 8-point
    // font.
    EXPECT_NEAR(d.currentY(), pg::mm(52) + 2 * pg::lineHeight(d.font()), 1e-6);
    d.endDoc();

    d.startDoc();
    // newPage before any output opens page 1 empty and moves on to page 2. ops is indexed by
    // 1-based page number.
    d.newPage();
    d.line(0, 0, 100, 100);
    d.endDoc();
    EXPECT_EQ(d.pageCount(), 2) << "a new page before any output leaves page 1 empty";
    EXPECT_TRUE(d.ops(1).empty());
    EXPECT_EQ(d.ops(2).size(), 1u);

    // The document has ended and no overlay is open, so this line is dropped rather than added to
    // page 2.
    d.line(0, 0, 1, 1);
    EXPECT_EQ(d.ops(2).size(), 1u) << "output after the end outside an overlay goes nowhere";
}

TEST(PageDocument, OverlayAfterEndLandsOnItsPageOnly) {
    QTemporaryDir dir;
    Document d;
    d.startDoc();
    for (int p = 1; p <= 3; ++p) {
        if (p > 1) d.newPage();
        d.setCurrentX(2000);
        d.setCurrentY(3000);
        d.printText(QStringLiteral("Telo%1").arg(p));
    }
    // The position is set before the end so that the overlay's own setCurrentY(100) can be shown
    // to be undone afterwards.
    d.setCurrentY(7777);
    d.endDoc();
    // There are only three pages, so an overlay on page 4 is refused.
    ASSERT_FALSE(d.beginOverlay(4));
    ASSERT_TRUE(d.beginOverlay(2));
    d.setCurrentY(100);
    // The arguments are the text, then x, y, width and height in twips, then wrap. The text goes
    // to page 2 only.
    d.textBox(QStringLiteral("Strana  2 / 3"), 5000, 15000, 3000, 400, false);
    d.endOverlay();
    EXPECT_DOUBLE_EQ(d.currentY(), 7777) << "the overlay keeps the current position aside";

    const QString path = dir.filePath(QStringLiteral("o.pdf"));
    // SaveError::None means the file was written. The text of each PDF page is then read back per
    // page.
    ASSERT_EQ(pg::savePdf(d, path), pg::SaveError::None);
    for (int p = 1; p <= 3; ++p) {
        const QString text = testsupport::pdfText(path, p);
        EXPECT_TRUE(text.contains(QStringLiteral("Telo%1").arg(p))) << text.toStdString();
        EXPECT_EQ(text.contains(QStringLiteral("2 / 3")), p == 2) << "page " << p << text.toStdString();
    }
}

// Checks that each orientation gives three A4 pages and that the document name becomes the PDF
// title.
TEST(PageDocument, ThreePagePdfHasPaperOrientationAndTextInOrder) {
    QTemporaryDir dir;
    for (auto orientation : {pg::Orientation::Portrait, pg::Orientation::Landscape}) {
        Document d;
        d.setOrientation(orientation);
        d.setDocName(QStringLiteral("Nářezový plán - kombinovaně"));
        d.startDoc();
        for (int p = 1; p <= 3; ++p) {
            if (p > 1) d.newPage();
            d.setFontSize(12);
            // Written bottom-up: the PDF must still read top to bottom.
            d.setCurrentX("20mm");
            // The lower line at 150 mm is written before the upper one at 30 mm, so the extracted
            // order must follow position on the page, not the order of the calls.
            d.setCurrentY("150mm");
            d.printText(QStringLiteral("druhý řádek strany %1").arg(p));
            d.setCurrentY("30mm");
            d.printText(QStringLiteral("Žluťoučký kůň strana %1").arg(p));
        }
        d.endDoc();
        const QString path = dir.filePath(QStringLiteral("three.pdf"));
        ASSERT_EQ(pg::savePdf(d, path), pg::SaveError::None);

        const auto sizes = testsupport::pdfPageSizes(path);
        ASSERT_EQ(sizes.size(), 3u);
        // A4 in PDF points at 72 per inch is 210 × 297 mm, that is 595.28 × 841.89 points, swapped
        // for landscape.
        const QSizeF a4 = orientation == pg::Orientation::Portrait ? QSizeF(595.28, 841.89) : QSizeF(841.89, 595.28);
        for (const QSizeF &s : sizes) {
            EXPECT_NEAR(s.width(), a4.width(), 0.5);
            EXPECT_NEAR(s.height(), a4.height(), 0.5);
        }
        for (int p = 1; p <= 3; ++p) {
            const QString text = testsupport::pdfText(path, p);
            const auto first = text.indexOf(QStringLiteral("Žluťoučký kůň strana %1").arg(p));
            const auto second = text.indexOf(QStringLiteral("druhý řádek strany %1").arg(p));
            EXPECT_GE(first, 0) << text.toStdString();
            EXPECT_GT(second, first) << text.toStdString();
            // Each page must hold only its own lines. Text leaking onto another page would show a
            // foreign "strana N".
            for (int other = 1; other <= 3; ++other) {
                if (other != p) {
                    EXPECT_FALSE(text.contains(QStringLiteral("strana %1").arg(other)));
                }
            }
        }
        EXPECT_EQ(testsupport::pdfTitle(path), QStringLiteral("Nářezový plán - kombinovaně"));
    }
}

// Millimetre lengths, thick pens and text turned to read upwards land in the same place
// whatever resolution the page is replayed at, and text is as wide as it was measured.
TEST(PageDocument, GeometryIsTheSameAtEveryResolution) {
    Document d;
    d.startDoc();
    d.setPenColor(QColor(255, 0, 0));
    // A 1 mm pen centred on the line at 50 mm leaves ink from 49.5 to 50.5 mm, which the checks
    // below expect.
    d.setPenWidth("1mm");
    d.line("20mm", "50mm", "120mm", "50mm");

    d.setFontSize(24);
    d.setTextColor(QColor(0, 0, 255));
    // 900 turns the text a quarter turn, so it reads upwards, as the ink shape below is checked to
    // show.
    d.setTextAngle(900);
    const QString upwards = QStringLiteral("HHHHHHHH");
    // These are measured unturned: w along the baseline, h as the line height. Once the text is
    // turned, w becomes the ink's height and h bounds its width.
    const double w = d.textWidth(upwards), h = d.textHeight(upwards);
    d.setCurrentX(3000);
    d.setCurrentY(9000);
    d.printText(upwards);

    d.setTextAngle(0);
    d.setTextColor(QColor(0, 160, 0));
    d.setCurrentX(6000);
    d.setCurrentY(6000);
    const QString flat = QStringLiteral("HHHHHHHHHHHH");
    const double flatW = d.textWidth(flat);
    d.printText(flat);
    d.endDoc();

    std::vector<QRectF> lines, ups, flats;
    // The same recorded page is replayed at 96 and 300 dpi. Positions converted back to twips must
    // agree at both resolutions.
    for (double dpi : {96.0, 300.0}) {
        const QImage img = render(d, 1, dpi);
        // 1440 is twips per inch, so s is pixels per twip for this resolution.
        const double s = dpi / 1440.0;
        lines.push_back(inkOf(img, qRgb(255, 0, 0), s));
        ups.push_back(inkOf(img, qRgb(0, 0, 255), s));
        flats.push_back(inkOf(img, qRgb(0, 160, 0), s));
    }
    for (std::size_t i = 0; i < 2; ++i) {
        // One pixel is 1440 / 96 = 15 twips at 96 dpi and 1440 / 300 = 4.8 twips at 300 dpi. Every
        // tolerance below is two pixels.
        const double px = i == 0 ? 15.0 : 4.8;  // one device pixel in twips
        EXPECT_NEAR(lines[i].left(), pg::mm(20), 2 * px);
        EXPECT_NEAR(lines[i].right(), pg::mm(120), 2 * px);
        EXPECT_NEAR(lines[i].top(), pg::mm(49.5), 2 * px);
        EXPECT_NEAR(lines[i].bottom(), pg::mm(50.5), 2 * px);

        // Reading upwards from its bottom-left corner at (3000, 9000).
        EXPECT_GE(ups[i].left(), 3000 - 2 * px);
        // The upward text starts at (3000, 9000) as its bottom-left corner. It extends right by at
        // most its line height and up by at most its measured width.
        EXPECT_LE(ups[i].right(), 3000 + h + 2 * px);
        EXPECT_LE(ups[i].bottom(), 9000 + 2 * px);
        EXPECT_GE(ups[i].top(), 9000 - w - 2 * px);
        EXPECT_GT(ups[i].height(), ups[i].width()) << "the text reads upwards";
        // The ink height must match the measured width to within 6%, so the drawn text is as long
        // as it was measured.
        EXPECT_NEAR(ups[i].height(), w, w * 0.06);

        EXPECT_NEAR(flats[i].width(), flatW, flatW * 0.04) << "drawn as wide as measured";
        EXPECT_GE(flats[i].left(), 6000 - 2 * px);
    }
    // The two resolutions must agree to within 30 twips, which is two pixels at 96 dpi.
    EXPECT_NEAR(ups[0].top(), ups[1].top(), 30);
    EXPECT_NEAR(ups[0].height(), ups[1].height(), 30);
    EXPECT_NEAR(flats[0].width(), flats[1].width(), 30);
}

// The same check as above, but read from the saved PDF rendered at 150 dpi. The 20-twip tolerances
// are about two pixels there, since 1440 / 150 = 9.6 twips per pixel.
TEST(PageDocument, RotatedTextInPdfReadsUpwardsAtItsPlace) {
    QTemporaryDir dir;
    Document d;
    d.startDoc();
    d.setFontSize(20);
    d.setTextColor(QColor(0, 0, 255));
    d.setTextAngle(900);
    const QString t = QStringLiteral("280 cm");
    const double w = d.textWidth(t);
    d.setCurrentX("40mm");
    d.setCurrentY("150mm");
    d.printText(t);
    d.endDoc();
    const QString path = dir.filePath(QStringLiteral("r.pdf"));
    ASSERT_EQ(pg::savePdf(d, path), pg::SaveError::None);
    const QImage img = testsupport::pdfPageImage(path, 1, 150).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(img.isNull());
    const QRectF ink = inkOf(img, qRgb(0, 0, 255), 150.0 / 1440.0);
    EXPECT_GE(ink.left(), pg::mm(40) - 20);
    EXPECT_LE(ink.bottom(), pg::mm(150) + 20);
    EXPECT_NEAR(ink.height(), w, w * 0.08);
    EXPECT_GT(ink.height(), ink.width());
}

TEST(PageDocument, TextBoxesWrapAlignAndPaint) {
    Document d;
    d.setFontSize(10);
    const double line = pg::lineHeight(d.font());
    const QString words = QStringLiteral("slovo slovo slovo slovo slovo slovo slovo slovo slovo slovo slovo slovo");
    // At a width of 100000 twips the twelve words fit on one line. A width of three words plus one
    // twip breaks them into 12 / 3 = 4 lines.
    const QSizeF one = d.measureTextBox(words, 100000, true);
    EXPECT_NEAR(one.height(), line, 1e-9);
    const QSizeF narrow = d.measureTextBox(words, d.textWidth(QStringLiteral("slovo slovo slovo")) + 1, true);
    EXPECT_NEAR(narrow.height(), 4 * line, 1e-9);
    EXPECT_NEAR(d.measureTextBox(words, 10, false).height(), line, 1e-9) << "no wrapping when wrap is off";
    // Wrapping is off, yet an explicit CR LF still starts a second line.
    EXPECT_NEAR(d.measureTextBox(QStringLiteral("a\r\nb"), 10, false).height(), 2 * line, 1e-9);

    d.startDoc();
    // Code 7 maps to CenterMiddle, as the check on the recorded box shows.
    d.setTextAlign(pg::alignFromCode(7));
    d.setBrushColor(QColor(1, 2, 3));
    // The last two flags are wrap, off here, and paint. Painting records the current brush, set
    // just above, with the box.
    d.textBox(QStringLiteral("x"), 100, 200, 300, 400, false, true);
    d.endDoc();
    // The first op of page 1 must be a TextBox. std::get throws if it is another variant, which
    // fails the test.
    const auto &box = std::get<pg::op::TextBox>(d.ops(1).at(0));
    EXPECT_EQ(box.align, pg::Align::CenterMiddle);
    EXPECT_TRUE(box.paint);
    EXPECT_FALSE(box.wrap);
    EXPECT_EQ(box.brush.color, QColor(1, 2, 3));
}

// Builds a table whose column widths mix text and twips: 50 mm, 30 mm and 1000 twips. Each row
// holds "radek r" in column 1 and has the given fixed height.
pg::Table tableOf(int rows, double rowHeight) {
    pg::Table t({"50mm", "30mm", 1000}, rows);
    for (int r = 1; r <= rows; ++r) {
        t.setText(r, 1, QStringLiteral("radek %1").arg(r));
        t.setRowHeight(r, rowHeight);
    }
    return t;
}

TEST(PageTable, FlowsOverPagesWithoutSplittingRows) {
    Document d;
    d.setMargins("10mm", "52mm", "10mm", "20mm");
    d.startDoc();
    d.setCurrentY("55mm");
    // limit is the lowest y a row may reach: the page height less the bottom margin.
    const double limit = d.pageHeight() - d.marginBottom();
    const pg::Table t = tableOf(40, 400);
    // Right alignment, when set as the document's text alignment, places the whole table against
    // the right margin, as the first check shows.
    d.setTextAlign(pg::Align::RightMiddle);
    const pg::TablePlacement at = d.table(t);
    d.endDoc();

    EXPECT_NEAR(at.left, d.pageWidth() - d.marginRight() - t.width(), 1e-6) << "against the right margin";
    EXPECT_NEAR(at.row(1).rect.top(), pg::mm(55), 1e-6);
    int breaks = 0;
    for (int r = 1; r <= 40; ++r) {
        EXPECT_LE(at.row(r).rect.bottom(), limit + 1e-6) << "row " << r;
        if (r > 1 && at.row(r).page != at.row(r - 1).page) {
            ++breaks;
            EXPECT_NEAR(at.row(r).rect.top(), d.marginTop(), 1e-6) << "a moved row starts at the top margin";
            // A row moved to the next page must have been one that would have passed the limit:
            // the previous row's bottom plus its 400 twips goes past it.
            EXPECT_GT(at.row(r - 1).rect.bottom() + 400, limit) << "moved only when it did not fit";
        }
    }
    // Each move of a row to a new page adds exactly one page, so the breaks account for every page
    // after the first.
    EXPECT_EQ(breaks, d.pageCount() - 1);
    EXPECT_GE(d.pageCount(), 2);
    // After the table, the current y sits at the bottom of row 40, ready for what follows.
    EXPECT_NEAR(d.currentY(), at.row(40).rect.bottom(), 1e-6) << "current y ends below the last row";
}

TEST(PageTable, PositionPastTheBottomStartsTheTableOnTheNextPage) {
    Document d;
    d.setMargins("10mm", "52mm", "10mm", "20mm");
    d.startDoc();
    d.paragraph(QStringLiteral("\r\n"));
    // This puts y 2400 twips past the foot, that is limit − 100 + 2500. The single row therefore
    // cannot start on page 1.
    d.setCurrentY(d.pageHeight() - d.marginBottom() - 100 + 2500);  // the keep-together jump
    d.setTextAlign(pg::Align::LeftMiddle);
    const pg::TablePlacement at = d.table(tableOf(1, 400));
    // The table begins on page 2 at the top margin. Left alignment puts it at the left margin.
    EXPECT_EQ(at.row(1).page, 2);
    EXPECT_NEAR(at.row(1).rect.top(), d.marginTop(), 1e-6);
    EXPECT_NEAR(at.left, d.marginLeft(), 1e-6);
}

// Checks that the 60-row table needs several pages and that its header row is redrawn on every
// page.
TEST(PageTable, HeaderRowsRepeatOnEveryPage) {
    Document d;
    d.setMargins("10mm", "20mm", "10mm", "20mm");
    d.startDoc();
    pg::Table t = tableOf(60, 400);
    t.setText(1, 1, QStringLiteral("Kód"));
    t.setHeaderRows(1);
    d.table(t);
    d.endDoc();
    ASSERT_GE(d.pageCount(), 2);
    for (int p = 1; p <= d.pageCount(); ++p) {
        int headers = 0;
        for (const pg::Op &o : d.ops(p))
            if (auto *b = std::get_if<pg::op::TextBox>(&o); b && b->text == QStringLiteral("Kód")) {
                ++headers;
                // Each page's header sits at that page's top margin, not where the body rows left
                // off.
                EXPECT_NEAR(b->ref.y(), d.marginTop(), 1e-6) << "page " << p;
            }
        // Exactly one header per page: it is neither missing from a continuation page nor drawn
        // twice on the first.
        EXPECT_EQ(headers, 1) << "page " << p;
    }
}

TEST(PageTable, CellsSpanAlignAndColourAndRowsGrowWithText) {
    // There are four columns totalling 5000 twips and two rows. An empty row is as high as one
    // line of the table's font.
    pg::Table t({2000, 1000, 1000, 1000}, 2);
    t.font().size = 8;
    const double line = pg::lineHeight(t.font());
    EXPECT_NEAR(t.rowHeight(1), line, 1e-9) << "an empty row is one line high";
    t.setText(1, 1, QStringLiteral("Příslušenství přes čtyři sloupce"));
    // The span covers all four columns of row 1, so the text set into cell (1,2) afterwards is
    // hidden under it.
    t.setSpan(1, 1, 4);
    t.setText(1, 2, QStringLiteral("zakryto"));
    t.setText(2, 1, QStringLiteral("slovo slovo slovo slovo slovo slovo slovo slovo"));
    t.setBackground(2, 3, QColor(255, 255, 0));
    t.setColumnAlign(3, pg::Align::RightMiddle);
    t.setCellAlign(2, 4, pg::Align::CenterBottom);
    EXPECT_GT(t.rowHeight(2), line) << "text wider than its cell wraps and the row grows";
    // A height set by hand is taken as given, here 80 twips taller than the text needs.
    t.setRowHeight(2, t.rowHeight(2) + 80);

    Document d;
    d.startDoc();
    d.setTextColor(QColor(10, 20, 30));
    const auto at = d.table(t);
    d.endDoc();
    int texts = 0, filled = 0, borders = 0;
    for (const pg::Op &o : d.ops(1)) {
        if (auto *b = std::get_if<pg::op::TextBox>(&o)) {
            ++texts;
            EXPECT_NE(b->text, QStringLiteral("zakryto")) << "a covered cell is not drawn";
            if (b->text.startsWith(QStringLiteral("Příslušenství"))) {
                // The spanned box is as wide as all four columns, less the padding on both sides:
                // 5000 − 2 × kCellPadding.
                EXPECT_NEAR(b->size.width(), 5000 - 2 * pg::Table::kCellPadding, 1e-9);
            }
            // Cell text takes the document's text colour that is current when the table is drawn.
            EXPECT_EQ(b->color, QColor(10, 20, 30));
        } else if (auto *r = std::get_if<pg::op::Rect>(&o)) {
            if (r->brush.style == pg::BrushStyle::Solid) {
                ++filled;
                EXPECT_EQ(r->brush.color, QColor(255, 255, 0));
                // The yellow background is drawn as its own solid rectangle starting at column 3's
                // left edge.
                EXPECT_NEAR(r->rect.left(), at.columnLeft(3), 1e-9);
            } else {
                ++borders;
            }
        }
    }
    // Only the spanned cell and cell (2,1) hold text, so empty cells produce no text box.
    EXPECT_EQ(texts, 2);
    EXPECT_EQ(filled, 1);
    // Borders are one rectangle for the spanned cell and one each for row 2's four cells. The
    // solid fill is counted apart from them.
    EXPECT_EQ(borders, 1 + 4) << "one spanned cell and four plain ones";
    // Cell (2,3) takes its column's alignment. Cell (2,4) has its own alignment, which overrides
    // the column's.
    EXPECT_EQ(t.align(2, 3), pg::Align::RightMiddle);
    EXPECT_EQ(t.align(2, 4), pg::Align::CenterBottom);
}

// A text too large for its cell is set smaller, down to the smallest size; one too large
// even then is cut short at a whole character with "…" inside the cell, the row keeping its
// height. No line of it is ever wider than the cell.
TEST(PageTable, ATextTooLargeForItsCellIsSetSmallerThenCutShort) {
    // The code is "DTD" padded with X to 80 characters, too long for a 15 mm cell even at the
    // smallest size.
    const QString kod = QStringLiteral("DTD").leftJustified(80, QLatin1Char('X'));
    const struct {
        const char *name;
        QString text;
        std::optional<pg::Length> height;  // the row's set height
        bool ownFont;
        bool cut;
    } cases[] = {
        {"fits", QStringLiteral("S1"), "5mm", false, false},
        {"three words in a narrow cell", QStringLiteral("Horní skříňka 600"), "5mm", true, false},
        {"one long word", QStringLiteral("Šuplíková"), "5mm", true, false},
        {"too many words even at the smallest size",
         QStringLiteral("a b c d e f g h i j k l m n o p q r s t u v w x y z"), "5mm", true, true},
        {"a code of 80 characters", kod, "5mm", true, true},
        {"a row lower than a line of the smallest size", kod, 60.0, true, true},
        {"row without a set height", QStringLiteral("Horní skříňka 600"), std::nullopt, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        pg::Table t({"15mm", "80mm"}, 1);
        t.font().size = 10;
        t.setText(1, 1, c.text);
        t.setText(1, 2, QStringLiteral("Bok (720 mm x 560 mm)"));
        // With no set height the row sizes itself to its text, so fitting never needs to shrink or
        // cut.
        if (c.height) t.setRowHeight(1, *c.height);
        const double before = t.rowHeight(1);
        // The text is fitted at no less than 5 points. A smaller size is stored as the cell's own
        // font, which is what ownFont records.
        t.fitText(1, 1, 5);
        const pg::Font f = t.font(1, 1);
        EXPECT_EQ(f.size < 10, c.ownFont);
        EXPECT_GE(f.size, 5);
        // The wide second cell is checked only in rows at least 5 mm high. The 60-twip row is
        // lower than one line of the 10-point font.
        if (before >= pg::mm(5)) {
            t.fitText(1, 2, 5);
            EXPECT_EQ(t.font(1, 2), t.font()) << "a text that fits keeps the table's font";
        }
        const double width = pg::mm(15) - 2 * pg::Table::kCellPadding;
        // The row keeps its height. Only a cut text grows it, and only to one line of the font
        // used: for example, the 60-twip row becomes one 5-point line high.
        EXPECT_NEAR(t.rowHeight(1), std::max(before, c.cut ? pg::lineHeight(f) : 0.0), 1e-9)
            << "the row keeps its height, or grows to one line";
        // A text fits when its lines, times the line height, stay within the row's height and
        // every line is no wider than the cell.
        const auto fits = [&](const pg::Font &g, const QString &text) {
            const QStringList lines = pg::layoutLines(g, text, width);
            bool ok = double(lines.size()) * pg::lineHeight(g) <= t.rowHeight(1) + 1e-9;
            for (const QString &l : lines) ok = ok && pg::textWidth(g, l) <= width + 1e-9;
            return ok;
        };
        EXPECT_TRUE(fits(f, t.text(1, 1))) << t.text(1, 1).toStdString();
        EXPECT_EQ(t.text(1, 1).endsWith(QChar(0x2026)), c.cut) << t.text(1, 1).toStdString();
        if (c.cut) {
            EXPECT_EQ(f.size, 5);
            // The first line of the cut text, with the "…" removed, must be how the original text
            // begins.
            EXPECT_TRUE(c.text.startsWith(t.text(1, 1).chopped(1).section(QLatin1Char('\n'), 0, 0)));
        } else {
            EXPECT_EQ(t.text(1, 1), c.text);
        }
        if (c.ownFont && !c.cut) {
            pg::Font larger = f;
            larger.size += 0.5;
            // Half a point larger must no longer fit, so the size chosen is within half a point of
            // the largest that fits.
            EXPECT_FALSE(fits(larger, c.text)) << "the largest size that fits";
        }

        Document d;
        d.startDoc();
        d.table(t);
        int drawn = 0;
        for (const pg::Op &o : d.ops(1)) {
            if (auto *b = std::get_if<pg::op::TextBox>(&o); b && b->text == t.text(1, 1)) {
                ++drawn;
                // The document draws the cell in its own fitted font, not the table's, and draws
                // it only once.
                EXPECT_EQ(b->font, f) << "drawn in the cell's own font";
            }
        }
        EXPECT_EQ(drawn, 1);
    }
}

// Whatever a cell is given, it is drawn within its borders: a line wider than the cell or
// lines more than the row holds end at a whole character with "…".
TEST(PageTable, ACellShowsOnlyWhatItHoldsCutAtAWholeCharacter) {
    const QString ellipsis(QChar(0x2026));
    const struct {
        const char *name;
        QString text;
        std::optional<pg::Length> height;
        bool cut;
    } cases[] = {
        {"fits", QStringLiteral("Bok levý"), std::nullopt, false},
        {"wraps in a row of its own height", QStringLiteral("Bok levý korpusu vysoké skříně u lednice"),
         std::nullopt, false},
        {"a word wider than the cell", QStringLiteral("ABS").leftJustified(60, QLatin1Char('W')), std::nullopt, true},
        {"more lines than a set height holds", QStringLiteral("Bok levý korpusu vysoké skříně u lednice"), "5mm",
         true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A single 30 mm column at 8 points. Nothing here is fitted in advance; any cutting
        // happens when the document draws the table.
        pg::Table t({"30mm"}, 1);
        t.font().size = 8;
        t.setText(1, 1, c.text);
        if (c.height) t.setRowHeight(1, *c.height);
        Document d;
        d.startDoc();
        d.table(t);
        const pg::op::TextBox *box = nullptr;
        for (const pg::Op &o : d.ops(1))
            if (auto *b = std::get_if<pg::op::TextBox>(&o)) box = b;
        ASSERT_TRUE(box);
        EXPECT_EQ(box->text == c.text, !c.cut) << box->text.toStdString();
        EXPECT_EQ(box->text.endsWith(ellipsis), c.cut);
        // The drawn text is laid out again in the drawn box. Its lines must stay inside the box's
        // height and width.
        const QStringList lines = pg::layoutLines(box->font, box->text, box->size.width());
        EXPECT_LE(double(lines.size()) * pg::lineHeight(box->font), box->size.height() + 1e-9);
        for (const QString &l : lines) EXPECT_LE(pg::textWidth(box->font, l), box->size.width() + 1e-9);
    }
}

// Checks that elideLines keeps a text that fits unchanged. Otherwise it keeps the full layout's
// lines up to the last one shown, and ends that one with "…" at the widest whole-character cut.
TEST(PageLayout, ATextCutToItsLinesEndsInAnEllipsisWithinTheWidth) {
    pg::Font f;
    f.size = 10;
    const double width = 2000;
    const QString ellipsis(QChar(0x2026));
    const struct {
        const char *name;
        QString text;
        int maxLines;
        int lines;  // shown
        bool cut;
    } cases[] = {
        {"fits", QStringLiteral("jedna\r\ndvě\r\ntři"), 3, 3, false},
        {"one line too many", QStringLiteral("jedna\r\ndvě\r\ntři"), 2, 2, true},
        {"wrapped, cut in the middle of its words", QStringLiteral("slovo ").repeated(40), 3, 3, true},
        {"a full last line gives way to the mark", QStringLiteral("mmmmmmmm mmmmmmmm mmmmmmmm ").repeated(5), 1, 1,
         true},
        {"a word wider than the line", QStringLiteral("Bok").leftJustified(60, QLatin1Char('x')), 2, 1, true},
        {"no line asked for still shows one", QStringLiteral("jedna\r\ndvě"), 0, 1, true},
        {"a character of two code units is never parted", QString::fromUtf8("𝐖").repeated(60), 1, 1, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The width is 2000 twips. maxLines 0 is treated as one line, per the case "no line asked
        // for still shows one".
        const QString out = pg::elideLines(f, c.text, width, c.maxLines);
        EXPECT_TRUE(out.isValidUtf16());
        if (!c.cut) {
            EXPECT_EQ(out, c.text) << "as it was, its own line breaks included";
            continue;
        }
        const QStringList shown = pg::layoutLines(f, out, width);
        const QStringList all = pg::layoutLines(f, c.text, width);
        ASSERT_EQ(shown.size(), c.lines);
        for (const QString &l : shown) EXPECT_LE(pg::textWidth(f, l), width);
        // Every line before the last one shown must equal the full layout's line, so cutting
        // touches only the final line.
        for (qsizetype i = 0; i + 1 < shown.size(); ++i) EXPECT_EQ(shown[i], all[i]);
        ASSERT_TRUE(shown.back().endsWith(ellipsis));
        // No space is left before the mark, so a cut that falls at a blank drops that blank.
        EXPECT_FALSE(shown.back().chopped(1).endsWith(QLatin1Char(' ')));
        EXPECT_TRUE(all[shown.size() - 1].startsWith(shown.back().chopped(1)));
        // Nothing taken off that would have fitted with the mark: the kept start and the
        // next whole character are too wide.
        const QString &line = all[shown.size() - 1];
        // kept counts the code units before the mark. next adds one more whole character, which is
        // two code units when it starts a surrogate pair.
        const qsizetype kept = shown.back().size() - 1;
        const QString next = line.left(kept + (kept < line.size() && line.at(kept).isHighSurrogate() ? 2 : 1));
        // This applies only when that next character is not blank. If it is, the text plus "…"
        // must pass the width, so nothing that fits was dropped.
        if (next.trimmed().size() > kept) {
            EXPECT_GT(pg::textWidth(f, next + ellipsis), width) << next.toStdString();
        }
    }
}

// A text whose end must stay whole (a board's sizes after its name) is cut in the part before
// it: that part ends in "…", the end follows whole, and all stands in the lines and width.
TEST(PageLayout, ATextCutShortKeepsItsWholeEnd) {
    // Checks the same elision, but with a trailing count of code units that must stay whole after
    // the "…".
    pg::Font f;
    f.size = 8;
    const double width = 2000;
    const QString rozmery = QStringLiteral(" (500 mm x 400 mm)");
    const QString ellipsis(QChar(0x2026));
    const auto fits = [&](const QString &text, int maxLines) {
        const QStringList lines = pg::layoutLines(f, text, width);
        return lines.size() <= maxLines &&
               std::all_of(lines.begin(), lines.end(), [&](const QString &l) { return pg::textWidth(f, l) <= width; });
    };
    const struct {
        const char *name;
        QString head;
        int maxLines;
        bool cut;
    } cases[] = {
        {"fits", QStringLiteral("Bok levý"), 2, false},
        {"thousands of words", QStringLiteral("levý bok skříně s drážkou ").repeated(300), 3, true},
        {"one line", QStringLiteral("levý bok skříně s drážkou"), 1, true},
        {"a word wider than the line", QStringLiteral("KB").leftJustified(80, QLatin1Char('8')), 2, true},
        {"a character of two code units is never parted", QString::fromUtf8("𝐖").repeated(60), 2, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString text = c.head + rozmery;
        // The fifth argument is the length of the end to keep, here the whole " (500 mm x 400
        // mm)".
        const QString out = pg::elideLines(f, text, width, c.maxLines, rozmery.size());
        EXPECT_TRUE(out.isValidUtf16());
        EXPECT_TRUE(fits(out, c.maxLines)) << out.toStdString();
        if (!c.cut) {
            EXPECT_EQ(out, text);
            continue;
        }
        ASSERT_TRUE(out.endsWith(ellipsis + rozmery)) << out.toStdString();
        // What is left before the mark must be how the head begins.
        const QString kept = out.chopped(rozmery.size() + 1);
        EXPECT_TRUE(c.head.startsWith(kept));
        // Nothing taken off that would have stood: the next whole character does not fit.
        qsizetype next = kept.size();
        while (c.head.at(next).isSpace()) ++next;
        // Blanks are skipped first. Then one whole character is added, and with the mark and end
        // it must no longer fit the lines.
        next += c.head.at(next).isHighSurrogate() ? 2 : 1;
        EXPECT_FALSE(fits(c.head.left(next) + ellipsis + rozmery, c.maxLines));
    }
    // Where not even the mark and the end fit, the text is cut as any other.
    const QString text = QStringLiteral("levý bok") + rozmery;
    // At 600 twips the result must equal the call without a kept end, so the count is then
    // ignored.
    EXPECT_EQ(pg::elideLines(f, text, 600, 1, rozmery.size()), pg::elideLines(f, text, 600, 1));
}

// A figure broken into lines keeps every character in its order, each line within the width
// (a line of one character too wide for it stands alone).
TEST(PageLayout, AFigureBrokenIntoLinesKeepsEveryCharacter) {
    // Checks that layoutWholeLines breaks figures at blanks, or inside a word where needed, and
    // never drops a character.
    pg::Font f;
    f.size = 10;
    const struct {
        const char *name;
        QString text;
        double width;
        int lines;
    } cases[] = {
        {"fits", QStringLiteral("1040600,00 Kč"), 3000, 1},
        {"wrapped at the blank", QStringLiteral("1040600,00 Kč"), 1200, 2},
        {"a word broken", QStringLiteral("1234567890123456789012345678901234567890,00"), 1000, 0},
        {"a character of two code units is never parted", QString::fromUtf8("𝐖").repeated(30), 500, 0},
        {"narrower than a character: one a line", QStringLiteral("12345"), 10, 5},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList lines = pg::layoutWholeLines(f, c.text, c.width);
        // A case with 0 lines asks only for more than one line, because where a long word breaks
        // depends on the font.
        if (c.lines) {
            EXPECT_EQ(lines.size(), c.lines) << lines.join('|').toStdString();
        } else {
            EXPECT_GT(lines.size(), 1);
        }
        // Blanks are removed before comparing, since a break at a blank may drop it. Every other
        // character must remain, in order.
        EXPECT_EQ(lines.join(QString()).remove(QLatin1Char(' ')), QString(c.text).remove(QLatin1Char(' ')));
        for (const QString &l : lines) {
            EXPECT_TRUE(l.isValidUtf16());
            // A line of a single character, one code unit or one surrogate pair, may be wider than
            // the width, as the case of a width of 10 shows.
            if (l.size() > 1 && !(l.size() == 2 && l.at(0).isHighSurrogate())) {
                EXPECT_LE(pg::textWidth(f, l), c.width) << l.toStdString();
            }
        }
    }
}

// A cell cut short, to its row's set height or at the page's foot, keeps the end its text
// was given whole.
TEST(PageTable, ACellCutShortKeepsTheWholeEndOfItsText) {
    // The name is repeated 300 times and far exceeds one page. The size part given as setText's
    // third argument is the end to keep whole.
    const QString jmeno = QStringLiteral("levý bok skříně s drážkou pro záda ").repeated(300);
    const QString rozmery = QStringLiteral(" (500 mm x 400 mm)");
    const struct {
        const char *name;
        std::optional<pg::Length> height;
    } cases[] = {
        {"fitted to a row of set height", "5mm"},
        {"a row taller than the page", std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        pg::Table t({"45mm"}, 1);
        t.font().size = 8;
        t.setText(1, 1, jmeno, rozmery);
        // text() joins the two parts, so the kept end is part of the cell's text.
        EXPECT_EQ(t.text(1, 1), jmeno + rozmery);
        if (c.height) {
            t.setRowHeight(1, *c.height);
            // In the first case the cell is fitted to its 5 mm row. In the second there is no set
            // height, so the page's foot has to cut it.
            t.fitCells(5);
        }
        Document d;
        d.startDoc();
        d.table(t);
        // One page only: a row too tall for the page is cut at the foot instead of being carried
        // onto further pages.
        ASSERT_EQ(d.pageCount(), 1);
        const pg::op::TextBox *box = nullptr;
        for (const pg::Op &o : d.ops(1))
            if (auto *b = std::get_if<pg::op::TextBox>(&o)) box = b;
        ASSERT_TRUE(box);
        EXPECT_TRUE(box->text.endsWith(QChar(0x2026) + rozmery)) << box->text.right(60).toStdString();
        const QStringList lines = pg::layoutLines(box->font, box->text, box->size.width());
        EXPECT_LE(double(lines.size()) * pg::lineHeight(box->font), box->size.height() + 1e-9);
        for (const QString &l : lines) EXPECT_LE(pg::textWidth(box->font, l), box->size.width() + 1e-9);
        // The box ends no lower than the page height less the bottom margin.
        EXPECT_LE(box->ref.y() + box->size.height(), d.pageHeight() - d.marginBottom() + 1e-6);
    }
}

// A text kept to a band at the bottom of its cell, as a name under a drawing: set smaller to
// fit the band, cut short where even the smallest size does not; the row keeps its height.
TEST(PageTable, ATextKeptToABandOfItsCellIsSetSmallerThenCutShort) {
    const struct {
        const char *name;
        QString text;
        bool smaller, cut;
    } cases[] = {
        {"fits", QStringLiteral("Bok levý"), false, false},
        {"set smaller", QStringLiteral("Bok levý korpusu vysoké skříně u lednice, dýha dub, hrana ABS"), true, false},
        {"cut short", QStringLiteral("Bok levý korpusu vysoké skříně u lednice ").repeated(4), true, true},
        {"one long word", QStringLiteral("Bok").leftJustified(90, QLatin1Char('x')), true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        pg::Table t({"62mm"}, 1);
        t.font().size = 8;
        t.setRowHeight(1, "20mm");
        t.setText(1, 1, c.text);
        // The minimum size is 5 points. The text must fit a band 300 twips high at the bottom of
        // the 20 mm row.
        t.fitTextInBand(1, 1, 5, 300);
        const pg::Font f = t.font(1, 1);
        const double width = pg::mm(62) - 2 * pg::Table::kCellPadding;
        EXPECT_NEAR(t.rowHeight(1), pg::mm(20), 1e-9);
        EXPECT_EQ(f.size < 8, c.smaller) << f.size;
        EXPECT_GE(f.size, 5);
        const QStringList lines = pg::layoutLines(f, t.text(1, 1), width);
        // The lines, times the line height, stay within the 300-twip band, not the whole row.
        EXPECT_LE(double(lines.size()) * pg::lineHeight(f), 300);
        for (const QString &l : lines) EXPECT_LE(pg::textWidth(f, l), width);
        EXPECT_EQ(t.text(1, 1).endsWith(QChar(0x2026)), c.cut) << t.text(1, 1).toStdString();
        if (!c.cut) {
            EXPECT_EQ(t.text(1, 1), c.text);
        }
        if (c.cut) {
            EXPECT_EQ(f.size, 5);
        }
        if (c.smaller && !c.cut) {
            pg::Font larger = f;
            larger.size += 0.5;
            const QStringList more = pg::layoutLines(larger, c.text, width);
            // At half a point larger the text must overflow the band or the width, so the size
            // found is the largest that fits within half a point.
            bool fits = double(more.size()) * pg::lineHeight(larger) <= 300;
            for (const QString &l : more) fits = fits && pg::textWidth(larger, l) <= width;
            EXPECT_FALSE(fits) << "the largest size that fits";
        }
    }
}

// A block of a bar, `items` rows and their sum, and optionally a total 500 twips under the
// sum, composed so that no sum begins a page alone. Where its rows went: page and top.
struct Radky {
    // Records where each part of the block went: the bar, the first and last item rows, the sum,
    // and the optional total.
    pg::TablePlacement::Row bar, first, last, sum, total;
};
// Draws the block through keepSumsWithTheirRows and returns where its rows ended up. out is
// overwritten on each call of the lambda.
Radky blokSeSouctem(Document &d, int items, bool total) {
    const auto table = [&](const QString &text, int rows, double height) {
        // Tables are started from the document so they take its font and borders. Each row gets a
        // fixed height.
        pg::Table t = d.startTable({"100mm"}, rows);
        for (int r = 1; r <= rows; ++r) {
            t.setText(r, 1, text.arg(r));
            t.setRowHeight(r, height);
        }
        return t;
    };
    Radky out;
    pg::keepSumsWithTheirRows(d, [&](bool lastRowAlong) {
        pg::Table rows = table(QStringLiteral("řádek %1"), items, 300);
        // With lastRowAlong, a page break goes before the last item row, so that row opens the
        // next page together with the sum.
        if (lastRowAlong) rows.setPageBreakBefore(items);
        const pg::TablePlacement a = d.table(table(QStringLiteral("Materiál"), 1, 400));
        const pg::TablePlacement b = d.table(rows);
        const pg::TablePlacement c = d.table(table(QStringLiteral("součet"), 1, 300));
        out = {a.row(1), b.row(1), b.row(items), c.row(1), {}};
        // SumPages reports the bar's page and seams. Each seam pairs the page of a row with the
        // page of the row that must not start a page without it.
        pg::SumPages p{out.bar.page, {{out.last.page, out.sum.page}}};
        if (total) {
            // The total goes 500 twips below the sum and adds a second seam, from the sum to the
            // total.
            d.setCurrentY(d.currentY() + 500);
            out.total = d.table(table(QStringLiteral("celkem"), 1, 300)).row(1);
            p.seams.push_back({out.sum.page, out.total.page});
        }
        return p;
    });
    return out;
}

// The page break put before, at and after a sum: a sum never begins a page alone. A block
// that stands whole on its page but for its sum goes whole to the next page; a longer one
// (or one with nothing above it on its page) takes its last row along to the sum.
TEST(PageTable, ASumNeverBeginsAPageAlone) {
    // T is the top margin and L the foot of the body. The block is 400 for the bar, 300 per item
    // row and 300 for the sum: with three items that is 1600, or 2400 with the 500 gap and the
    // total. So at L − 1600 the sum ends exactly at the foot. One twip lower, only the sum
    // overflows, and the whole block moves. At L − 1299 the third row would reach L + 1, so it
    // goes along with the sum.
    const double T = 1000, L = Document().pageHeight() - 1000;  // the body's top and foot
    const struct {
        const char *name;
        bool above;  // something drawn on the page before the block
        double y;    // where the block begins
        int items;
        bool total;
        int bar, last, sum, total_;  // the pages they go to
    } cases[] = {
        {"the sum ends at the foot", true, L - 1600, 3, false, 1, 1, 1, 0},
        {"the break falls at the sum", true, L - 1600 + 1, 3, false, 2, 2, 2, 0},
        {"the break falls before the last row", true, L - 1300 + 1, 3, false, 1, 2, 2, 0},
        {"the break falls before the bar", true, L - 399, 3, false, 2, 2, 2, 0},
        {"at the sum of a table run over from the page before", true, 5000, 34 + 49, false, 1, 3, 3, 0},
        {"at the sum of a block with nothing above it", false, T, 48, false, 1, 2, 2, 0},
        {"the total ends at the foot", true, L - 2400, 3, true, 1, 1, 1, 1},
        {"the break falls at the total", true, L - 2000, 3, true, 2, 2, 2, 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Document d;
        // The margins are 1000 all round. Their second argument, T, is the top, where moved rows
        // are checked to begin.
        d.setMargins(1000, T, 1000, 1000);
        d.startDoc();
        // A paragraph above gives the page earlier content, so moving the whole block is allowed.
        // Without it the block takes only its last row along.
        if (c.above) d.paragraph(QStringLiteral("Zakázka"));
        d.setCurrentY(c.y);
        const Radky r = blokSeSouctem(d, c.items, c.total);
        EXPECT_EQ(r.bar.page, c.bar);
        EXPECT_EQ(r.last.page, c.last);
        EXPECT_EQ(r.sum.page, c.sum);
        if (c.total) {
            EXPECT_EQ(r.total.page, c.total_);
        }
        // Whatever went to a new page begins at its top, and nothing was drawn twice.
        if (c.bar > 1) {
            // A moved bar, or a last row that moved away from the first, begins at the new page's
            // top margin.
            EXPECT_NEAR(r.bar.rect.top(), T, 1e-9);
        } else if (c.last > r.first.page) {
            EXPECT_NEAR(r.last.rect.top(), T, 1e-9);
        }
        // The document ends on the page of the sum, or of the total, so no page is left empty
        // behind it.
        EXPECT_EQ(d.pageCount(), c.total ? c.total_ : c.sum);
        int soucty = 0;
        for (int p = 1; p <= d.pageCount(); ++p)
            for (const pg::Op &o : d.ops(p))
                if (auto *b = std::get_if<pg::op::TextBox>(&o); b && b->text == QStringLiteral("součet")) ++soucty;
        // The sum appears exactly once over all pages, so a redrawn block leaves no earlier copy
        // behind.
        EXPECT_EQ(soucty, 1);
    }
}

// A figure is never cut: set smaller first, then given room by its row's label, then broken
// into lines in a taller row. Whether the composer fitted the table or left it to the
// document, the page shows the same.
TEST(PageTable, AFigureIsSetSmallerTakesRoomFromItsLabelOrGrowsItsRowAndIsNeverCut) {
    const QString ellipsis(QChar(0x2026));
    // The two figures are 34 and 66 characters long, too wide for a 20 mm cell at 12 points.
    // devitky needs more lines than the 7 mm row holds.
    const QString obri = QStringLiteral("123456789012345678901234567,00 Kč");
    const QString devitky = QStringLiteral("9").repeated(60) + QStringLiteral(",00 Kč");
    const struct {
        const char *name;
        std::optional<QString> label;  // none: the figure has no label in its row
        QString figure;
        bool smaller, fromLabel, broken, taller;
        bool labelAfter = false;  // the label stands right of the figure
    } cases[] = {
        {"fits", QStringLiteral("Celkem"), QStringLiteral("12,50 Kč"), false, false, false, false},
        {"set smaller", QStringLiteral("Celkem včetně DPH"), QStringLiteral("1040600,00 Kč"), true, false, false, false},
        {"room from the label", QStringLiteral("Celkem"), obri, true, true, false, false},
        {"room from the label after it", QStringLiteral("Celkem"), obri, true, true, false, false, true},
        {"no label: broken into lines the row holds", std::nullopt, obri, true, false, true, false},
        {"no label: a taller row", std::nullopt, devitky, true, false, true, true},
        {"a long label gives what it can spare", QStringLiteral("Celkem včetně DPH za všechny sestavy"),
         devitky + devitky, true, true, true, true},
    };
    for (const auto &c : cases) {
        // Each case runs twice: once with fitCells applied before drawing, and once leaving all
        // fitting to Document::table. The drawn page must come out the same both ways.
        for (const bool fittedFirst : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (fittedFirst ? ", fitted by the composer" : ", fitted by the page"));
            QList<pg::Length> widths{"20mm"};
            // The figure column is 20 mm. The label column of 50 mm goes before it or, with
            // labelAfter, after it.
            if (c.label) c.labelAfter ? widths.append("50mm") : widths.prepend("50mm");
            pg::Table t(widths, 1);
            t.font().size = 12;
            t.font().bold = true;
            // col is the figure's 1-based column, and 3 − col is the label's.
            const int col = c.label && !c.labelAfter ? 2 : 1;
            if (c.label) t.setText(1, 3 - col, *c.label);
            t.setText(1, col, c.figure);
            // Number kind marks the cell as a figure, which may shrink, take room or wrap but is
            // never cut with "…".
            t.setColumnKind(col, pg::CellKind::Number);
            t.setColumnAlign(col, pg::Align::RightMiddle);
            t.setRowHeight(1, "7mm");
            if (fittedFirst) t.fitCells(5);

            Document d;
            d.startDoc();
            const pg::TablePlacement at = d.table(t);
            const QRectF row = at.row(1).rect;
            EXPECT_NEAR(row.width(), t.width(), 1e-9);
            // The row becomes taller than its 7 mm only when the figure's lines need it.
            EXPECT_EQ(row.height() > pg::mm(7) + 1e-9, c.taller) << row.height();

            std::vector<pg::op::TextBox> boxes;
            std::vector<QRectF> cells;
            for (const pg::Op &o : d.ops(1)) {
                if (auto *b = std::get_if<pg::op::TextBox>(&o)) boxes.push_back(*b);
                if (auto *r = std::get_if<pg::op::Rect>(&o)) cells.push_back(r->rect);
            }
            ASSERT_EQ(boxes.size(), c.label ? 2u : 1u);
            // Each cell draws one text box and one border rectangle.
            ASSERT_EQ(cells.size(), boxes.size());
            for (const pg::op::TextBox &b : boxes) {
                EXPECT_FALSE(b.text.contains(ellipsis)) << b.text.toStdString();
                const QStringList lines = pg::layoutLines(b.font, b.text, b.size.width());
                EXPECT_LE(double(lines.size()) * pg::lineHeight(b.font), b.size.height() + 1e-9);
                for (const QString &l : lines) EXPECT_LE(pg::textWidth(b.font, l), b.size.width() + 1e-9);
            }
            // Cells are drawn left to right.
            const std::size_t f = c.labelAfter ? 0 : boxes.size() - 1, l = 1 - f;
            // Cells are drawn left to right, so the figure's box is the last one unless its label
            // stands after it. l is the other box.
            const pg::op::TextBox &figure = boxes[f];
            // Line breaks and blanks are removed, so the wrapped figure compares with the original
            // character for character.
            const auto bare = [](QString s) { return s.remove(QLatin1Char('\n')).remove(QLatin1Char(' ')); };
            EXPECT_EQ(bare(figure.text), bare(c.figure)) << "every character, in order";
            EXPECT_EQ(figure.font.size < 12, c.smaller) << figure.font.size;
            EXPECT_GE(figure.font.size, 5);
            EXPECT_EQ(figure.text.contains(QLatin1Char('\n')), c.broken);
            // The figure's cell is wider than 20 mm only where it took room from the label.
            EXPECT_EQ(cells[f].width() > pg::mm(20) + 1e-9, c.fromLabel) << cells[f].width();
            if (c.label) {
                EXPECT_EQ(boxes[l].text, *c.label) << "the label reads whole";
                // The two cells share one border and together span the whole row.
                EXPECT_NEAR(cells.front().right(), cells.back().left(), 1e-9) << "one border between them";
                EXPECT_NEAR(cells.front().left(), row.left(), 1e-9);
                EXPECT_NEAR(cells.back().right(), row.right(), 1e-9);
            }
            if (c.fromLabel && !c.broken) {
                // Room is taken from the label only once the figure is at the 5-point minimum and
                // still does not fit.
                EXPECT_EQ(figure.font.size, 5) << "room is taken only at the smallest size";
            }
        }
    }
}

// A figure's cell kind is the column's unless the cell has its own, as a heading over
// figures has.
TEST(PageTable, AHeadingOverFiguresIsAText) {
    // Column 2 is a 5 mm Number column. Cell (1,2) is set to Text, so the heading is cut with "…"
    // while the figure under it is not.
    pg::Table t({"20mm", "5mm"}, 2);
    t.setColumnKind(2, pg::CellKind::Number);
    t.setCellKind(1, 2, pg::CellKind::Text);
    t.setText(1, 2, QStringLiteral("Množství"));
    t.setText(2, 2, QStringLiteral("12345678"));
    t.setRowHeight(1, "5mm");
    t.setRowHeight(2, "5mm");
    t.fitCells(5);
    EXPECT_EQ(t.kind(1, 2), pg::CellKind::Text);
    EXPECT_EQ(t.kind(2, 2), pg::CellKind::Number);
    EXPECT_TRUE(t.shownText(1, 2).endsWith(QChar(0x2026)));
    EXPECT_FALSE(t.shownText(2, 2).contains(QChar(0x2026)));
}

TEST(PageTable, StartedTablesTakeTheDocumentsFontAndBorders) {
    Document d;
    d.setFontSize(8);
    d.setBold(true);
    d.setTableBorders(pg::TableBorders::None);
    // A started table copies the document's current font and borders. Changing the document
    // afterwards does not reach it.
    pg::Table t = d.startTable({1000, 1000}, 1);
    EXPECT_EQ(t.font(), d.font());
    EXPECT_EQ(t.borders(), pg::TableBorders::None);
    t.setText(1, 1, QStringLiteral("bez okraju"));
    d.setTableBorders(pg::TableBorders::All);  // a later setting leaves a started table alone
    d.startDoc();
    d.table(t);
    // With borders set to None the table records no rectangles at all.
    for (const pg::Op &o : d.ops(1)) EXPECT_FALSE(std::holds_alternative<pg::op::Rect>(o));
    // A table started now takes the new All setting.
    EXPECT_EQ(d.startTable({1000}, 1).borders(), pg::TableBorders::All);
}

TEST(PageDocument, PicturesFromBytesOwnSizeAndBadBytes) {
    QImage img(94, 49, QImage::Format_RGB32);
    img.fill(Qt::darkYellow);
    QByteArray bytes;
    {
        QBuffer buf(&bytes);
        buf.open(QIODevice::WriteOnly);
        img.save(&buf, "BMP");
    }
    Document d;
    d.startDoc();
    // BMP bytes are decoded and placed in the given box, 20, 14, 29, 17 mm. Bytes that decode to
    // no image return false and record nothing.
    EXPECT_TRUE(d.picture(bytes, "20mm", "14mm", "29mm", "17mm"));
    EXPECT_FALSE(d.picture(QByteArray("no picture"), 0, 0, 100, 100));
    // Without a size the image keeps its own: 94 × 49 pixels at 15 twips a pixel becomes 1410 ×
    // 735 twips.
    d.picture(img, 1000, 600);
    d.endDoc();
    ASSERT_EQ(d.ops(1).size(), 2u);
    EXPECT_EQ(std::get<pg::op::Picture>(d.ops(1)[0]).rect, QRectF(pg::mm(20), pg::mm(14), pg::mm(29), pg::mm(17)));
    EXPECT_EQ(std::get<pg::op::Picture>(d.ops(1)[1]).rect, QRectF(1000, 600, 1410, 735));
}

TEST(PageDocument, APictureGoesToPaperAtThePixelsItPrintsAtOneCopyForEveryTimeItIsDrawn) {
    QImage foto(4000, 3000, QImage::Format_RGB32);
    foto.fill(Qt::darkCyan);
    QImage maly(94, 49, QImage::Format_RGB32);
    maly.fill(Qt::darkYellow);
    Document d;
    d.startDoc();
    // 40 x 30 mm at 300 pixels an inch is 473 x 355; a pattern on every page; a box that
    // takes the photo's proportions; a small picture as it is.
    d.picture(foto, 0, 0, "40mm", "30mm");
    // 40 mm at 300 dpi is 472.4 pixels, recorded as 473. 30 mm is 354.3, recorded as 355. The same
    // image drawn twice at one size shares one copy, as the cacheKey check shows.
    d.picture(foto, 0, 0, "40mm", "30mm");
    // A 4:3 photo kept to its proportions in a 40 × 40 mm box takes 40 × 30 mm, so it is the same
    // 473 × 355.
    d.picture(foto, 0, 0, "40mm", "40mm", pg::PictureFit::KeepAspect);
    // 29 × 17 mm at 300 dpi is 342.5 × 200.8 pixels, recorded as 343 × 201.
    d.picture(foto, 0, 0, "29mm", "17mm");
    // The small picture is 94 × 49 pixels, below the 343 × 201 the box allows, so it stays as it
    // is.
    d.picture(maly, 0, 0, "29mm", "17mm");
    d.endDoc();
    std::vector<QImage> obrazky;
    for (const pg::Op &o : d.ops(1)) obrazky.push_back(std::get<pg::op::Picture>(o).image);
    ASSERT_EQ(obrazky.size(), 5u);
    EXPECT_EQ(obrazky[0].size(), QSize(473, 355));
    EXPECT_EQ(obrazky[0].cacheKey(), obrazky[1].cacheKey()) << "one copy";
    EXPECT_EQ(obrazky[2].size(), QSize(473, 355));
    EXPECT_EQ(obrazky[3].size(), QSize(343, 201));
    EXPECT_EQ(obrazky[4].cacheKey(), maly.cacheKey()) << "never enlarged";
    EXPECT_EQ(obrazky[0].pixelColor(200, 200), QColor(Qt::darkCyan));
}

TEST(PageDocument, VbColours) {
    // The number holds red in its lowest byte, then green, then blue. 0x00C0E0FF therefore gives
    // (255, 224, 192), and 65535 gives yellow.
    EXPECT_EQ(pg::vbColor(0x00C0E0FF), QColor(255, 224, 192));
    EXPECT_EQ(pg::vbColor(65535), QColor(255, 255, 0));
    // Values with the top bit set are not read as RGB. These two come out white and black.
    EXPECT_EQ(pg::vbColor(0x80000005LL), QColor(Qt::white));
    EXPECT_EQ(pg::vbColor(0x80000008LL), QColor(Qt::black));
}

}  // namespace
