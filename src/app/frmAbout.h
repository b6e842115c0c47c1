// The About box.
#pragma once

#include <QDialog>

class QLabel;
class QFrame;

namespace app {

class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget *owner = nullptr);

    QLabel *Image1, *Image2, *Image3;  // product pictures, no actions
    QLabel *lblVersion;
    QLabel *Label1;  // the web address
    QFrame *Line1, *Line2;

    void Form_MouseMove();
    void Label1_MouseMove();
    void Label1_Click();
    void Form_Click();
    void lblVersion_Click();

protected:
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// Shows the About box modally over the owner.
void ZobrazOProgramu(QWidget *owner);

}  // namespace app
