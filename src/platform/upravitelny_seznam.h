// An editable combo box whose vyberZeSeznamu() means that the user chose an entry of its list:
// a click in the drop-down list, the arrow keys or the wheel in the box that has the focus.
// Qt's editable combo box also sends activated() when the focus leaves the box or Enter is
// pressed in it while its text equals an entry; that is typing, not a choice, and sends
// nothing here.
//
// The text stays as typed: no completion adds to it, and leaving the box or Enter never
// swaps it for an entry that differs in letter case. Up and Down (and the wheel) step from
// the entry equal to the box's text, letter case aside as for any name, not from whatever
// entry was chosen before; from a text that is no entry, Down goes to the first entry.
#pragma once

#include <QComboBox>

class UpravitelnySeznam : public QComboBox {
    Q_OBJECT
public:
    // Editable; a typed text is never added to the list.
    explicit UpravitelnySeznam(QWidget *parent = nullptr);

signals:
    void vyberZeSeznamu(int index);

protected:
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    // The entry equal to the text (the one in the same letter case first), -1 for none.
    int polozkaTextu() const;
    // Chooses the entry `smer` steps after (+) or before (-) the one equal to the text.
    void krok(int smer);

    bool konecPsani_ = false;  // Qt is finishing the edit: its activated() is no choice
};
