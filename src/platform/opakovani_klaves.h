// A key held down repeats its press. The window system marks most repeats (isAutoRepeat);
// one it misses arrives as a release and a press with the same timestamp, which a new press
// of the key never has.
#pragma once

#include <QObject>

class QApplication;
class QKeyEvent;
class QWidget;

namespace opakovani_klaves {

// Watches the key releases of the application, once; the program calls it at start.
void zapni(QApplication &app);

// Whether this key press repeats a key that is held down rather than pressed anew.
bool jeOpakovani(const QKeyEvent &stisk);

// While it lives, the window (a message box, a question) takes new presses only. A window
// opened by a key comes up while that key may still be held: its repeats, also those queued
// before the window was shown, would answer it unread.
class JenNoveStisky : public QObject {
public:
    explicit JenNoveStisky(QWidget *okno);
    ~JenNoveStisky() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *okno_;
};

}  // namespace opakovani_klaves
