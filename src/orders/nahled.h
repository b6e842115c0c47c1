// The scaled drawings of a sheet format and of a board in the edit dialog: a rectangle in
// the proportions of the piece, its two dimensions beside it, the grain picture over it
// and, for a board, coloured strips on the sides that carry an edge. The geometry is
// worked out in twips by pure functions; the box only shows it.
#pragma once

#include <QColor>
#include <QFrame>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <array>

class QLabel;

namespace nahled {

struct Geometrie {
    QRectF obdelnik;  // the piece
    QPointF popisekX;  // top-left of the length label
    QPointF popisekY;  // top-left of the width label
};

// Board preview in a box of w x h twips for a board of x by y (any unit): drawing area
// w - 1400 by h - 700, labels 100 twips away. The area is smaller where the labels (of the
// sizes given) would not fit in the box beside and under it.
Geometrie geometrieDesky(double w, double h, double x, double y, QSizeF lblX, QSizeF lblY);
// Format preview in a box of w x h twips: drawing area w - 1200 by h - 500, labels 30 away;
// smaller as for the board.
Geometrie geometrieFormatu(double w, double h, double x, double y, QSizeF lblX, QSizeF lblY);
// The four edge strips (0 X bottom, 1 X top, 2 Y left, 3 Y right) inside the rectangle.
std::array<QRectF, 4> pruhyHran(const QRectF &obdelnik, double tloustka = 60);

// The wood-grain bitmap (4500 twips square), shown from its top-left corner.
const QPixmap &letaX();

}  // namespace nahled

// The preview box. Its parts are child widgets so that a click can tell the grain
// picture from the box around it.
class NahledBox : public QFrame {
    Q_OBJECT
public:
    // sPruhy: the box has the four edge strips.
    NahledBox(const QString &jmeno, const QString &jmenoObdelniku, const QString &jmenoX,
              const QString &jmenoY, const QString &jmenoObrazku, bool sPruhy, QWidget *parent = nullptr);

    QFrame *obdelnik;
    QLabel *popisekX;
    QLabel *popisekY;
    QLabel *obrazek;  // grain picture
    std::array<QFrame *, 4> pruhy{};

    // Places the drawn parts (twips) and shows the rectangle and labels.
    void ukaz(const nahled::Geometrie &g, const QString &textX, const QString &textY);
    // Grain: the picture over the rectangle, which turns see-through; else a plain board.
    void nastavVzor(bool vzor);
    void skryjCasti();
    void nastavPruh(int i, bool viditelny, QColor barva = {});
    QColor barvaPruhu(int i) const;
    // Label sizes in twips for the given texts (the labels size themselves to the text).
    QSizeF velikostPopisku(const QString &text) const;
    double sirkaTw() const;
    double vyskaTw() const;
    // Last geometry shown, in twips.
    nahled::Geometrie geometrie() const { return geometrie_; }

signals:
    void klikBox();
    void klikVzor();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    nahled::Geometrie geometrie_;
};
