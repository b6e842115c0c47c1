/*
 * Turns the recorded operations of a Document into QPainter calls and builds output from them.
 * paintPage replays one page on any painter already scaled so that one unit is a twip. writePdf
 * replays a page range into a PDF at 1200 dots per inch, and savePdf and both print paths are
 * built on it. The print paths first ask printsys for the destinations and end in deliverPages.
 * For a job that has no file, deliverPages adds the paper and page-range options, then passes the
 * PDF bytes to printsys::deliver.
 */
#include "platform/page_render.h"

#include "platform/file_save.h"
#include "platform/hourglass.h"
#include "platform/printdialog.h"

#include <QBuffer>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QPrinter>

namespace pg {

namespace {

// With 1440 twips to the inch, this makes 1200 / 1440 ≈ 0.833 device dots per twip.
constexpr int kPdfResolution = 1200;

QPen toQPen(const Pen &p, double scale) {
    if (p.style == PenStyle::None) return QPen(Qt::NoPen);
    QPen pen(p.color);
    // Thinner than a device pixel: a hairline, the thinnest line the device draws.
    if (p.width * scale < 1.0) {
        pen.setWidthF(0);
        pen.setCosmetic(true);
    } else {
        pen.setWidthF(p.width);
    }
    switch (p.style) {
    case PenStyle::Dash: pen.setStyle(Qt::DashLine); break;
    case PenStyle::Dot: pen.setStyle(Qt::DotLine); break;
    case PenStyle::DashDot: pen.setStyle(Qt::DashDotLine); break;
    case PenStyle::DashDotDot: pen.setStyle(Qt::DashDotDotLine); break;
    // Solid, and anything else that reaches here; None has already returned a pen that draws
    // nothing.
    default: pen.setStyle(Qt::SolidLine); break;
    }
    // Flat caps and mitred joins make lines stop exactly at their end points and keep rectangle
    // corners square.
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

QBrush toQBrush(const Brush &b) {
    return b.style == BrushStyle::Solid ? QBrush(b.color) : QBrush(Qt::NoBrush);
}

// Each line is drawn at its baseline (top plus the ascent, since drawText takes a baseline), one
// line height under the previous one. Centred and right-aligned lines are placed by their measured
// width within boxWidth: a 400-twip line in a 1000-twip box starts at 300 centred, or 600
// right-aligned.
void drawLines(QPainter &p, const QStringList &lines, const Font &font, double boxWidth,
               double top, HAlign ha) {
    const double h = lineHeight(font);
    const double asc = ascent(font);
    double y = top;
    for (const QString &l : lines) {
        double x = 0;
        if (ha != HAlign::Left) {
            const double w = textWidth(font, l);
            x = ha == HAlign::Center ? (boxWidth - w) / 2 : boxWidth - w;
        }
        p.drawText(QPointF(x, y + asc), l);
        y += h;
    }
}

void paintOp(QPainter &p, const Op &o, double scale) {
    std::visit(
        [&](const auto &v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, op::Line>) {
                p.setPen(toQPen(v.pen, scale));
                p.drawLine(v.from, v.to);
            } else if constexpr (std::is_same_v<T, op::Rect>) {
                p.setPen(toQPen(v.pen, scale));
                p.setBrush(toQBrush(v.brush));
                p.drawRect(v.rect);
            } else if constexpr (std::is_same_v<T, op::Text>) {
                p.save();
                p.translate(v.ref);
                // Qt turns clockwise on a y-down page, so the angle is negated: 900 becomes -90°,
                // and the text reads upwards.
                p.rotate(-v.angle / 10.0);
                p.setFont(v.font.toQFont());
                p.setPen(v.color);
                // A width of 0 means no wrapping, so the only breaks are the text's own line
                // breaks.
                drawLines(p, layoutLines(v.font, v.text, 0), v.font, 0, 0, HAlign::Left);
                p.restore();
            } else if constexpr (std::is_same_v<T, op::TextBox>) {
                p.save();
                p.translate(v.ref);
                p.rotate(-v.angle / 10.0);
                const QRectF box(QPointF(0, 0), v.size);
                if (v.paint) {
                    p.setPen(toQPen(v.pen, scale));
                    p.setBrush(toQBrush(v.brush));
                    p.drawRect(box);
                }
                // Set only after the box is painted, so the outline is not cut. Intersecting keeps
                // any clip the caller already set, such as the preview's page rectangle.
                p.setClipRect(box, Qt::IntersectClip);
                p.setFont(v.font.toQFont());
                p.setPen(v.color);
                const QStringList lines = layoutLines(v.font, v.text, v.wrap ? box.width() : 0.0);
                const double textH = lineHeight(v.font) * double(lines.size());
                double top = 0;
                // Example: two lines of 250 twips in a 600-twip box give 500 twips of text, so the
                // top is 50 when centred and 100 at the bottom. Text taller than the box gets a
                // negative top, and the clip cuts it.
                switch (vertical(v.align)) {
                case VAlign::Middle: top = (box.height() - textH) / 2; break;
                case VAlign::Bottom: top = box.height() - textH; break;
                case VAlign::Top: break;
                }
                drawLines(p, lines, v.font, box.width(), top, horizontal(v.align));
                p.restore();
            } else if constexpr (std::is_same_v<T, op::Picture>) {
                QRectF r = v.rect;
                if (v.fit == PictureFit::KeepAspect && !v.image.isNull()) {
                    // The image is scaled to the largest size that fits the rectangle and is
                    // centred in it: a 200 x 100 image in a 1000 x 1000 rectangle becomes 1000 x
                    // 500, 250 twips down. A null image skips this step.
                    QSizeF s = QSizeF(v.image.size()).scaled(r.size(), Qt::KeepAspectRatio);
                    r = QRectF(r.center() - QPointF(s.width() / 2, s.height() / 2), s);
                }
                p.drawImage(r, v.image);
            }
        },
        o);
}

}  // namespace

void paintPage(const Document &doc, int page, QPainter &painter, double scale) {
    // save and restore leave the caller's painter state as it was, render hints included.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    for (const Op &o : doc.ops(page)) paintOp(painter, o, scale);
    painter.restore();
}

QPageLayout pageLayout(const Document &doc) {
    // The paper is A4 (the only Paper value), turned by the document's orientation. Margins are
    // zero because every operation is positioned from the paper's own corner.
    return QPageLayout(QPageSize(QPageSize::A4),
                       doc.orientation() == Orientation::Landscape ? QPageLayout::Landscape
                                                                   : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0));
}

bool writePdf(const Document &doc, QIODevice *device, int from, int to) {
    from = std::max(1, from);
    // The range is clamped to the pages that exist; a start past the end draws no page at all.
    to = std::min(doc.pageCount(), to);
    QPdfWriter writer(device);
    writer.setResolution(kPdfResolution);
    writer.setPageLayout(pageLayout(doc));
    writer.setTitle(doc.docName());
    writer.setCreator(QStringLiteral("Vardek"));
    QPainter painter;
    if (!painter.begin(&writer)) return false;
    const double scale = kPdfResolution / kTwipsPerInch;
    for (int p = from; p <= to; ++p) {
        // The writer opens with one page, so a new page is begun only before the second and later
        // ones.
        if (p > from) writer.newPage();
        // The transform is reset for each page, so scaling never accumulates.
        painter.resetTransform();
        painter.scale(scale, scale);
        paintPage(doc, p, painter, scale);
    }
    return painter.end();
}

SaveError savePdf(const Document &doc, const QString &path) {
    // The whole PDF is built in memory, and filesave::save is called only after writing has
    // succeeded. A failure in the writer is reported as SaveError::Other.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!writePdf(doc, &buffer)) return SaveError::Other;
    buffer.close();
    return filesave::save(path, buffer.data());
}

namespace {

PrintOutcome failed(const printsys::Answer &answer, printsys::Job job = {}) {
    PrintOutcome out;
    out.result = PrintResult::Failed;
    out.answer = answer;
    out.job = std::move(job);
    return out;
}

// Pages from..to of the document as one job; ownRange: the pages were chosen in the print
// dialog (or it showed a range saved for the printer), so they replace a saved range.
PrintOutcome deliverPages(const Document &doc, printsys::Job job, int from, int to, bool ownRange = false) {
    PrintOutcome out;
    out.job = std::move(job);
    // A job that carries a file gets none of these options. Only pages from..to are written into
    // the PDF, so the range counts within them: from 3 to 5 sends "1-3".
    if (out.job.file.isEmpty()) {
        // The queue takes the paper the pages are made for.
        out.job.options.prepend({QByteArrayLiteral("media"), pageLayout(doc).pageSize().key().toLatin1()});
        // Only the chosen pages are sent, and all of them print: a page range saved for the
        // printer counts within the document, not within the user's choice; and the range the
        // user chose, or the saved one the dialog showed, stands in its place.
        if (from > 1 || to < doc.pageCount() || ownRange)
            out.job.options.append({QByteArrayLiteral("page-ranges"), "1-" + QByteArray::number(to - from + 1)});
        else if (const printsys::Answer a = printsys::savedRangeHoldsAPage(out.job, to - from + 1); !a.taken())
            return failed(a, out.job);
    }
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    // If the writer fails, deliver is never called; the outcome carries a Spool refusal with zero
    // codes.
    out.answer = writePdf(doc, &pdf, from, to) ? printsys::deliver(out.job, pdf.data())
                                               : printsys::Answer{printsys::Refusal::Spool, 0, 0};
    out.result = out.answer.taken() ? PrintResult::Printed : PrintResult::Failed;
    return out;
}

}  // namespace

PrintOutcome printWithDialog(const Document &doc, std::function<QString(const QString &file)> refusedFile) {
    // Without any printer there is nothing to choose in the dialog; and Qt's own printer
    // lookup below would wait on a silent print service without a bound.
    printsys::Printers printers;
    if (const printsys::Answer a = printsys::destinations(printers); !a.taken()) return failed(a);
    Hourglass busy;
    // The hourglass covers only the making of the printer.
    QPrinter printer(QPrinter::HighResolution);
    busy.release();
    printer.setDocName(doc.docName());
    printer.setPageLayout(pageLayout(doc));
    printdialog::Request request;
    request.printer = &printer;
    request.minPage = 1;
    // A document with no page still offers the dialog a valid range of 1..1.
    request.maxPage = std::max(1, doc.pageCount());
    request.queue = printsys::offered(printers);
    request.start = [&printers, pages = request.maxPage](const QString &queue) {
        return printsys::startingChoices(printsys::savedFor(printers, queue), pages);
    };
    printsys::Answer confirmation;
    // The answer is kept so that after the dialog closes, a plain cancel (a taken confirmation,
    // giving an empty outcome) can be told apart from a failed check, which is reported with the
    // queue.
    request.confirm = [&confirmation](const QString &queue) {
        confirmation = printsys::stillThere(queue);
        return confirmation.taken();
    };
    request.refusedFile = std::move(refusedFile);
    printsys::Job job;
    job.title = doc.docName();
    if (!printdialog::show(request)) {
        if (confirmation.taken()) return {};
        job.printer = request.queue;
        return failed(confirmation, job);
    }
    job = printsys::jobFromDialog(printer, request.queue, doc.docName(), request.started, request.pagesPerSheet);
    job.saved = printsys::savedFor(printers, job.printer);
    return deliverPages(doc, job, request.fromPage, request.toPage,
                        request.rangeChosen || request.started.fromPage > 0);
}

PrintOutcome printOnDefaultPrinter(const Document &doc) {
    printsys::Job job;
    job.title = doc.docName();
    printsys::Printers printers;
    if (const printsys::Answer a = printsys::destinations(printers); !a.taken()) return failed(a, job);
    if (const printsys::Answer a = printsys::defaultPrinter(printers, job.printer); !a.taken()) return failed(a, job);
    job.saved = printsys::savedFor(printers, job.printer);
    // All pages are sent without marking the range as the user's own, so deliverPages first checks
    // that the printer's saved range holds a page.
    return deliverPages(doc, job, 1, doc.pageCount());
}

}  // namespace pg
