// The edit dialog of orders, assemblies, formats, edges, boards and accessories. It holds
// one hidden panel per kind of record; an opener shows exactly one panel, sizes the dialog
// around it, writes the mode into Tag and shows the dialog modally. Every opener makes a
// fresh dialog, so each opening starts from the design state.
//
// Panels of other subsystems (cut-plan choice, progress, report checklist, offcut panel)
// follow the same protocol: derive from NovyPanel (or use any QWidget), create the panel
// with the dialog as its parent and show it with ukazPanel().
#pragma once

#include <QDialog>
#include <QFrame>
#include <QPointer>
#include <QPushButton>
#include <QSize>
#include <QString>
#include <functional>

class QLabel;
class QPushButton;
class fraZakazka;
class fraTyp;
class fraMaterial;
class fraHrana;
class fraPlMat;
class fraPris;

class frmNovy : public QDialog {
    Q_OBJECT
public:
    explicit frmNovy(QWidget *owner = nullptr);
    ~frmNovy() override;

    // The mode ("NovaZakazka", "UpraveniPM", "Najeti", ...); empty on every fresh opening.
    QString Tag;

    // The panels of orders and assemblies, created hidden with the dialog.
    fraZakazka *panelZakazka() const { return fraZakazka_; }
    fraTyp *panelTyp() const { return fraTyp_; }
    fraMaterial *panelMaterial() const { return fraMaterial_; }
    fraHrana *panelHrana() const { return fraHrana_; }
    fraPlMat *panelPlMat() const { return fraPlMat_; }
    fraPris *panelPris() const { return fraPris_; }

    // Makes the panel visible at (left, top) and gives the dialog the outer size
    // panel + the margins, all in twips; sets the caption.
    void ukazPanel(QWidget *panel, int leftTw, int topTw, int plusSirkaTw, int plusVyskaTw,
                   const QString &caption);
    // The outer size in twips that the last ukazPanel asked for.
    QSize velikostTw() const { return velikostTw_; }
    // The button Enter in a box presses while it is enabled (nullptr: none).
    void nastavVychoziTlacitko(QPushButton *button);
    QPushButton *vychoziTlacitko() const { return vychozi_; }

    // Shows the dialog modally and returns when it has been closed.
    void zobrazModalne();
    // Closes the dialog without saving ("Zpět", Esc, a save that ends the mode).
    void zavri();

    // The innermost dialog that is open (shown and not yet closed), or nullptr.
    static frmNovy *aktualni();

    // Replaces the modal loop (tests): the handler gets the shown dialog and drives it;
    // when it returns the dialog counts as closed. An empty handler restores exec().
    using ModalniObsluha = std::function<void(frmNovy &)>;
    static void nastavModalniObsluhu(ModalniObsluha obsluha);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    fraZakazka *fraZakazka_ = nullptr;
    fraTyp *fraTyp_ = nullptr;
    fraMaterial *fraMaterial_ = nullptr;
    fraHrana *fraHrana_ = nullptr;
    fraPlMat *fraPlMat_ = nullptr;
    fraPris *fraPris_ = nullptr;
    QPointer<QPushButton> vychozi_;
    QSize velikostTw_;
    bool otevreny_ = false;
};

// A borderless panel of the dialog with its design size in twips, hidden until shown.
// Controls are placed in twips relative to the panel.
class NovyPanel : public QFrame {
    Q_OBJECT
public:
    NovyPanel(QWidget *dialog, const QString &jmeno, int sirkaTw, int vyskaTw);
    int sirkaTw() const { return sirkaTw_; }
    int vyskaTw() const { return vyskaTw_; }
    // The dialog that holds the panel (nullptr when the panel is used elsewhere).
    frmNovy *dialog() const;

    // Places a child at (left, top) with (width, height), all in twips; height 0 keeps
    // the widget's own height. Sets the object name. Returns the widget.
    template <class W>
    W *umisti(W *w, const QString &jmeno, int l, int t, int sirka, int vyska = 0) {
        umistiWidget(w, jmeno, l, t, sirka, vyska);
        return w;
    }
    QLabel *popisek(const QString &text, int l, int t, int sirka = 0, int vyska = 0);

private:
    void umistiWidget(QWidget *w, const QString &jmeno, int l, int t, int sirka, int vyska);
    int sirkaTw_;
    int vyskaTw_;
};
