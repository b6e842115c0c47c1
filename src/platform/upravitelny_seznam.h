// An editable combo box whose vyberZeSeznamu() means that the user chose an entry of its list:
// a click in the drop-down list, or the arrow keys in the closed box. Qt's editable combo
// box also sends activated() when the focus leaves the box or Enter is pressed in it while
// its text equals an entry; that is typing, not a choice, and sends nothing here.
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

private:
    bool konecPsani_ = false;  // Qt is finishing the edit: its activated() is no choice
};
