// A key held down repeats its press. The window system marks most repeats (isAutoRepeat);
// one it misses arrives as a release and a press with the same timestamp, which a new press
// of the key never has.
#pragma once

#include <QObject>
#include <optional>

class QApplication;
class QKeyEvent;
class QWidget;

namespace opakovani_klaves {

// Watches the key releases of the application, once; the program calls it at start.
void zapni(QApplication &app);

// Whether this key press repeats a key that is held down rather than pressed anew.
bool jeOpakovani(const QKeyEvent &stisk);

struct Klavesa {
    int klavesa = 0;
    quint32 kod = 0;  // the key on the keyboard, 0 when the window system gives none
};

// While it lives, the window (a message box, a question) takes new presses only. A window
// opened by a key comes up while that key may still be held: its repeats, also those queued
// before the window was shown, would answer it unread. When the window has closed on a key,
// that key's repeats reach no window until the key is released: the hold that answered the
// box would go on typing, or closing, behind it. A new press of the key works at once.
class JenNoveStisky : public QObject {
public:
    explicit JenNoveStisky(QWidget *okno);
    ~JenNoveStisky() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *okno_;
    std::optional<Klavesa> posledniVstup_;  // the window's last input was this key
};

}  // namespace opakovani_klaves
