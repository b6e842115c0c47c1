// The splash screen shown while the program starts.
#pragma once

#include <QWidget>

namespace app {

class frmSplash : public QWidget {
    Q_OBJECT
public:
    explicit frmSplash(QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
};

// Shows the splash without owner, not modal, and paints it at once.
void UkazUvodniOkno();
// Closes the splash; does nothing when a key has already closed it.
void ZavriUvodniOkno();
// The loaded splash, or nullptr when none is loaded.
frmSplash *uvodniOkno();

}  // namespace app
