/*
 * Runs poppler's command-line tools on a PDF and turns their standard output into Qt values. Each
 * public function builds the tool's arguments, goes through run(), and then picks its result out
 * of the text with a regular expression or by splitting columns. A tool that fails or takes too
 * long gives empty output, so the caller gets an empty string, an empty list or a null image.
 */
#include "support/pdf_tools.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace testsupport {

namespace {
QString run(const QString &program, const QStringList &args) {
    QProcess p;
    p.start(program, args);
    // waitForFinished returns false if the tool did not start or ran past 60 seconds; the output
    // is then empty. Standard error is never read.
    if (!p.waitForFinished(60000)) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}
}  // namespace

QString pdfText(const QString &path, int page) {
    QStringList args{QStringLiteral("-enc"), QStringLiteral("UTF-8")};
    // With page 0 no range is passed and pdftotext covers every page; page 3 adds "-f 3 -l 3".
    if (page > 0) args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    // The output file "-" makes pdftotext write to standard output.
    args << path << QStringLiteral("-");
    return run(QStringLiteral("pdftotext"), args);
}

std::vector<QSizeF> pdfPageSizes(const QString &path) {
    // pdfinfo prints size lines only for a page range, so "-l 100000" asks for one "Page N size:"
    // line for every page.
    const QString out = run(QStringLiteral("pdfinfo"),
                            {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                             QStringLiteral("100000"), path});
    static const QRegularExpression re(QStringLiteral(R"(Page\s+\d+\s+size:\s+([\d.]+)\s+x\s+([\d.]+))"));
    std::vector<QSizeF> sizes;
    for (auto it = re.globalMatch(out); it.hasNext();) {
        const auto m = it.next();
        // "Page 1 size: 595.28 x 841.89" gives QSizeF(595.28, 841.89).
        sizes.emplace_back(m.captured(1).toDouble(), m.captured(2).toDouble());
    }
    return sizes;
}

QString pdfTitle(const QString &path) {
    const QString out = run(QStringLiteral("pdfinfo"), {path});
    // MultilineOption lets ^ and $ match each line, so the first "Title:" line is found.
    static const QRegularExpression re(QStringLiteral(R"(^Title:\s*(.*)$)"), QRegularExpression::MultilineOption);
    const auto m = re.match(out);
    return m.hasMatch() ? m.captured(1).trimmed() : QString();
}

std::vector<PdfPicture> pdfPictures(const QString &path) {
    const QString out = run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path});
    std::vector<PdfPicture> r;
    // page num type width height color comp bpc enc interp object ID x-ppi y-ppi size ratio
    for (const QString &radek : out.split(QLatin1Char('\n')).mid(2)) {
        const QStringList f = radek.simplified().split(QLatin1Char(' '));
        // simplified() squeezes the runs of spaces in the aligned columns, so each column is one
        // field. A blank line or a row of another type is skipped.
        if (f.size() < 14 || f[2] != QLatin1String("image")) continue;
        // Fields 0, 3, 4, 12 and 13 are page, width, height, x-ppi and y-ppi, as the column
        // comment above shows.
        r.push_back({f[0].toInt(), f[3].toInt(), f[4].toInt(), f[12].toDouble(), f[13].toDouble()});
    }
    return r;
}

QImage pdfPageImage(const QString &path, int page, int dpi) {
    // The temporary folder and its PNG are removed when dir goes out of scope, after the image has
    // been loaded.
    QTemporaryDir dir;
    const QString prefix = dir.filePath(QStringLiteral("page"));
    // -singlefile makes pdftoppm write prefix.png with no page number in the name.
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi),
                                     QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                     QString::number(page), QStringLiteral("-singlefile"), path, prefix});
    // If pdftoppm wrote nothing, the QImage is null.
    return QImage(prefix + QStringLiteral(".png"));
}

}  // namespace testsupport
