// Gives a QLineEdit the behaviour of the program's numeric boxes: on focus the unit,
// currency or count text goes and, unless a click brought the focus, the number is
// selected; typed characters pass the key filter; on leaving, the unit, price or count text
// is appended again. Every form uses this one adaptor for its length, price, count and
// number boxes.
#pragma once

#include "platform/pravidla_vstupu.h"

#include <QObject>
#include <QString>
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

    // The number a box holds, as its panel reads it on saving: the bare number, or the
    // number followed by exactly the text the box appends on leaving (unit, price or count
    // text); "" for an empty box. Anything else, such as "796 mm5" or a pasted word, throws
    // jednotky::ChybaPrevodu with the whole text, so a save never takes part of what was
    // typed. A box without the adaptor must hold the bare number.
    static QString cislo(const QLineEdit *box);
    // The length a box holds, in millimetres (0 for an empty box); throws as cislo().
    static double delkaMm(const QLineEdit *box);
    // True, after a message naming the box by its label `nazev` and the lengths the cut plan
    // takes, with the focus put there, when the length box holds text that is no number
    // ("nan", a pasted word) or a number above 0 that the plan cannot take: one it would
    // store as 0 tenths of a millimetre (0,04 mm, 0,004 cm, 0,001 inch), or one above
    // 100 000 mm ("1e309" too). An empty box, 0 and a negative number are the caller's. The
    // focus stays where it is when the box's text holds a blank, which a visit would cut.
    static bool delkaMimoPlan(QLineEdit *box, const QString &nazev);

    Kind kind() const { return kind_; }
    void setLimit(int limit) { limit_ = limit; }

signals:
    // After the box has been rewritten on losing the focus (forms hook previews here).
    void opusteno();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    NumericBox(QLineEdit *box, Kind kind, int limit);
    void priZiskani(Qt::FocusReason reason);
    void priOpusteni();
    bool propustitZnak(int &kod);
    QString pripona() const;
    // The box's text without the text it appends on leaving; no test that it is a number.
    static QString holeCislo(const QLineEdit *box);

    QLineEdit *box_;
    Kind kind_;
    int limit_;
    // The box shows its bare number for editing: between a visit's start and its end. A
    // message box or a menu taking the focus for a while does not end it.
    pravidla_vstupu::Navsteva navsteva_;
};
