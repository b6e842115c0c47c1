// Small drawings of one board: the content of a part label (frame, grain marks, edge lines,
// both sizes with the name and assembly fitted in), and the sketch of a board in a row of
// the workshop list (the board in its proportions with its sizes and edge colours).
#pragma once

#include "cutplan_output/kresleni_np.h"

#include <QColor>
#include <QRectF>
#include <QString>
#include <array>
#include <optional>

namespace np {

// One label. L, W, X, Y: the label box (twips); A, B: the piece's sizes along the label's x
// and y as it lies on the sheet (tenths of a millimetre); S scales the frame's right and
// bottom sides. The piece's texts use the font p; the flags are those of priznakyDesky.
void VykresleniDeskyNaStitek(KontextKresleni &k, const PismoPopisu &p, double L, double W, double X, double Y,
                             double A, double B, double S, const QString &oznaceni, const QString &priznaky,
                             const QString &sestava, bool OV, const HranyDesky &hrany);

// Colours of the edges of a workshop-list board: X bottom, X top, Y left, Y right; a side
// without an edge has none.
using BarvyHranDilny = std::array<std::optional<QColor>, 4>;

// One workshop sketch. L, W: the box in model units (millimetres, or 700 for the
// substitute square); X, Y its top-left corner (twips); A, B the board's length and width
// to print (millimetres); S twips per model unit. Prints in the list's font at 7 points
// and leaves it at 8 points, the current y as it was.
void VykresleniDeskyProDilnu(pg::Document &d, double L, double W, double X, double Y, double A, double B,
                             double S, const QString &oznaceni, const QString &sestava, bool OV,
                             const BarvyHranDilny &barvy);

// What a workshop sketch leaves free at the bottom of its row, for the board's name (twips).
constexpr double kPodNacrtemDilny = 300;

// Where a workshop sketch goes in its table row: the inputs L, W, X, Y and S of
// VykresleniDeskyProDilnu.
struct UmisteniNacrtu {
    double L = 0, W = 0, X = 0, Y = 0, S = 1;
    bool ctverec = false;  // the substitute square
};
// radek: the area of the row the sketch may use (left edge and top of the row, its width
// across the sketch columns and its height), twips; the board's length and width in
// millimetres. The board is scaled to fit 100 twips inside the area's sides and top and
// kPodNacrtemDilny above its bottom; a board too small to carry its size texts (as
// measured in the document's current font), or without a length or width, gets the
// 700-twip square.
UmisteniNacrtu umisteniNacrtuProDilnu(const pg::Document &d, const QRectF &radek, double rozmerX,
                                      double rozmerY);

}  // namespace np
