// What the two preview windows (the shared print preview and the cut-plan window) do alike:
// the page box over the toolbar, the icons of the paging/zoom/PDF/print keys, the paging and
// zoom key states and the keys Escape, PageUp/Right and PageDown/Left.
#pragma once

#include <QLineEdit>
#include <QList>
#include <functional>

class QAction;
class QIcon;
class QDialog;
class QEvent;
class QObject;
class QPainter;
class QToolBar;

namespace pg {
class Document;
class Preview;
}  // namespace pg

namespace app {

// The page box: its whole text is selected whenever it gets the focus, except by a click.
class PoleStranky : public QLineEdit {
public:
    explicit PoleStranky(QWidget *parent = nullptr);

protected:
    void focusInEvent(QFocusEvent *e) override;
};

// The window's toolbar of 24-pixel icons, fixed in place.
QToolBar *novyPanelNahledu(QWidget *okno, const QString &name);
// A toolbar button named by its key; a blank one (empty key) stays disabled, any other one
// calls klik when pressed.
QAction *pridejTlacitko(QToolBar *panel, QList<QAction *> &tlacitka, const QString &key, const QString &tooltip,
                        const QIcon &icon, QObject *kontext, std::function<void()> klik);
// The read-only page box "Text1" on the toolbar.
QLineEdit *novePoleStranky(QToolBar *panel);
// Toolbar above the preview; the preview hands its focus to the page box and closes the
// window on Escape.
void rozvrhniNahled(QDialog *okno, QToolBar *panel, pg::Preview *nahled, QLineEdit *pole);

// Draws the icon of a common key: "MINUS", "PLUS", "ZoomMinus", "ZoomPlus", "PDF", "TISK".
// False (nothing drawn) for any other key.
bool kresliIkonuNahledu(QPainter &p, const QString &druh);

// The toolbar button with that object name (none for an empty key).
QAction *najdiKlavesu(const QList<QAction *> &tlacitka, const QString &key);

// Turns the page by smer when the paging key is enabled; true when it turned.
bool listuj(pg::Preview *nahled, const QAction *klavesa, int smer);
// Page box "page / count" and the paging keys for that page.
void ukazStranu(QLineEdit *pole, const pg::Preview *nahled, int strana, QAction *minus, QAction *plus);
// Zoom keys after a key press (the zoom taken as whole percent).
void obnovZoomKlavesy(const pg::Preview *nahled, QAction *zoomMinus, QAction *zoomPlus);
// Zoom keys after the preview changed its zoom.
void zoomZmenen(const pg::Preview *nahled, double zoom, QAction *zoomMinus, QAction *zoomPlus);
// After a resize: whole page shown, that zoom is the least one.
void zoomNaCelouStranu(pg::Preview *nahled, QAction *zoomMinus);
// Lays the page box over the buttons first..last.
void umistiPoleStranky(QToolBar *panel, QAction *first, QAction *last, QLineEdit *pole);

// A document without a page is neither printed nor saved: shows hlaseni and returns true.
bool nemaStrany(const pg::Document &doc, const QString &hlaseni);
// Prints the document under the job name with the pages chosen in the print dialog; a
// document without a page gets the message prazdny instead of the dialog. A job the print
// system did not take (no printer, a queue that refuses jobs, a print service that stopped)
// gets "Chyba tisku": chyba with the reason below it.
void tiskniDokument(pg::Document &doc, const QString &uloha, const QString &prazdny, const QString &chyba);

// A change of the toolbar's size or layout, after which the page box is laid out again.
bool zmenaPanelu(QEvent *event);

enum class KlavesaNahledu { Zadna, Zavrit, Dal, Zpet };
// A key pressed anywhere in the window that the preview handles itself.
KlavesaNahledu klavesaNahledu(QDialog *okno, QObject *watched, QEvent *event);

}  // namespace app
