// Composed pages read back as a reader sees them: the text boxes (table cells among them)
// with their places, lines of texts, and the colour under a point.
#pragma once

#include "platform/page_document.h"
#include "platform/page_table.h"

#include <QColor>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace testsupport {

struct Text {
    QString text;
    QRectF box;  // as drawn; a table cell's box is its cell less the padding at both sides
    pg::Font font;
    pg::Align align = pg::Align::LeftTop;

    // The cell around a table cell's text.
    QRectF bunka() const { return box.adjusted(-pg::Table::kCellPadding, 0, pg::Table::kCellPadding, 0); }
};

inline std::vector<Text> texty(const pg::Document &d, int strana) {
    std::vector<Text> out;
    for (const pg::Op &o : d.ops(strana))
        if (const auto *b = std::get_if<pg::op::TextBox>(&o)) out.push_back({b->text, QRectF(b->ref, b->size), b->font, b->align});
    return out;
}

// Whether a cell's text reads whole: its lines, wrapped in its box, neither taller nor
// wider than the box, so its row clips none of it.
inline bool celyVBunce(const Text &t) {
    const QStringList radky = pg::layoutLines(t.font, t.text, t.box.width());
    if (double(radky.size()) * pg::lineHeight(t.font) > t.box.height() + 1e-6) return false;
    return std::all_of(radky.begin(), radky.end(),
                       [&](const QString &r) { return pg::textWidth(t.font, r) <= t.box.width() + 1e-6; });
}

// The text box of the page with exactly that text, the first one or the one given by its
// count (1 the first, -1 the last).
inline std::optional<Text> najdi(const pg::Document &d, int strana, const QString &text, int kolikaty = 1) {
    std::vector<Text> nalezene;
    for (const Text &t : texty(d, strana))
        if (t.text == text) nalezene.push_back(t);
    const int i = kolikaty < 0 ? int(nalezene.size()) + kolikaty : kolikaty - 1;
    if (i < 0 || i >= int(nalezene.size())) return std::nullopt;
    return nalezene[std::size_t(i)];
}

// The texts of a page in lines: boxes with one top form a line, left to right; lines top
// to bottom.
inline std::vector<QStringList> radkyStranky(const pg::Document &d, int strana) {
    std::vector<Text> t = texty(d, strana);
    std::stable_sort(t.begin(), t.end(), [](const Text &a, const Text &b) {
        if (std::fabs(a.box.top() - b.box.top()) > 0.5) return a.box.top() < b.box.top();
        return a.box.left() < b.box.left();
    });
    std::vector<QStringList> out;
    double top = -1e9;
    for (const Text &x : t) {
        if (out.empty() || std::fabs(x.box.top() - top) > 0.5) {
            out.emplace_back();
            top = x.box.top();
        }
        out.back() << x.text;
    }
    return out;
}

// The lines of every page, one page after another.
inline std::vector<QStringList> radkyDokumentu(const pg::Document &d) {
    std::vector<QStringList> out;
    for (int s = 1; s <= d.pageCount(); ++s) {
        const std::vector<QStringList> r = radkyStranky(d, s);
        out.insert(out.end(), r.begin(), r.end());
    }
    return out;
}

// Where a line lies in `radky`, or -1.
inline int poloha(const std::vector<QStringList> &radky, const QStringList &radek) {
    const auto it = std::find(radky.begin(), radky.end(), radek);
    return it == radky.end() ? -1 : int(it - radky.begin());
}

// The fill of the last filled rectangle drawn under the point (a cell's background), if any.
inline std::optional<QColor> pozadi(const pg::Document &d, int strana, QPointF bod) {
    std::optional<QColor> out;
    for (const pg::Op &o : d.ops(strana))
        if (const auto *r = std::get_if<pg::op::Rect>(&o);
            r && r->brush.style == pg::BrushStyle::Solid && r->rect.contains(bod))
            out = r->brush.color;
    return out;
}

}  // namespace testsupport
