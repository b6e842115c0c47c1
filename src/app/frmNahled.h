// The picture preview: a stored picture at full size, scrolled in steps, printed or
// copied to the clipboard from its context menu.
#pragma once

#include <QDialog>
#include <QPixmap>

class QLabel;
class QMenu;
class QAction;
class QScrollBar;

namespace app {

class frmNahled : public QDialog {
    Q_OBJECT
public:
    explicit frmNahled(QWidget *owner = nullptr);

    QWidget *Picture1;  // the view
    QLabel *Image1;     // the picture inside it
    QScrollBar *VScroll1, *HScroll1;
    QWidget *Picture2;  // the corner between the bars
    QMenu *TiskObr;
    QAction *TiskObrazku, *UDS;

    // The opener's part: picture at the top-left corner, caption, and when the picture
    // fits the view, view and window shrunk to it and the bars hidden.
    void nactiObrazek(const QPixmap &obrazek, const QString &titulek);

    void HScroll1_Change();
    void VScroll1_Change();
    void TiskObrazku_Click();
    void UDS_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *e) override;
};

// Shows the picture modally over the owner.
void ZobrazNahled(QWidget *owner, const QPixmap &obrazek, const QString &titulek);

}  // namespace app
