// Gives a QLineEdit the behaviour of the program's numeric boxes: on focus the unit,
// currency or count text goes and the number is selected; typed characters pass the key
// filter; on leaving, the unit, price or count text is appended again. Every form uses
// this one adaptor for its length, price, count and number boxes.
#pragma once

#include <QObject>
#include <functional>

class QLineEdit;

class NumericBox : public QObject {
    Q_OBJECT
public:
    enum class Kind {
        Delka,         // length in the display unit: decimals of the unit, unit suffix on leaving
        CenaZaPlochu,  // price per area: 2 decimals, "0,00 Kč/m2" on leaving
        CenaZaDelku,   // price per length: 2 decimals, "0,00 Kč/m" on leaving
        Pocet,         // count: decimals as given (default 0), " ks" on leaving
        Cislo,         // plain decimal number, nothing appended
        CeleCislo,     // whole number of at most `limit` digits, nothing appended
    };

    // Installs the behaviour on the box (the adaptor is owned by the box). `limit` is the
    // number of decimals (decimal kinds) or the maximum length (CeleCislo); -1 takes the
    // kind's default: the display unit's decimals for a length, 2 for prices, 0 for counts
    // and plain numbers, the box's maxLength for whole numbers.
    static NumericBox *pripoj(QLineEdit *box, Kind kind, int limit = -1);

    Kind kind() const { return kind_; }
    void setLimit(int limit) { limit_ = limit; }

signals:
    // After the box has been rewritten on losing the focus (forms hook previews here).
    void opusteno();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    NumericBox(QLineEdit *box, Kind kind, int limit);
    void priZiskani();
    void priOpusteni();
    bool propustitZnak(int &kod);

    QLineEdit *box_;
    Kind kind_;
    int limit_;
};
