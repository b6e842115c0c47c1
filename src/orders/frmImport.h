// The import window "Import dat...": a text box for pasted, typed or loaded text, and
// "Vlož data..." that imports its lines as boards of the current assembly.
#pragma once

#include <QDialog>
#include <functional>

class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;

class frmImport : public QDialog {
    Q_OBJECT
public:
    explicit frmImport(QWidget *owner = nullptr);

    void Text1_Change();
    void cmdSoubor_Click();
    void cmdVloz_Click();
    void Command1_Click();

    QPlainTextEdit *Text1;
    QFrame *Shape2;
    QLabel *Label11, *Label15, *Label2, *Label3, *Label6, *Label1, *Label4, *Label7, *Label5;
    QPushButton *Command1, *cmdSoubor, *cmdVloz;

    // Replaces the modal loop of OtevriImport (tests): the handler drives the shown window.
    using ModalniObsluha = std::function<void(frmImport &)>;
    static void nastavModalniObsluhu(ModalniObsluha obsluha);
};

namespace orders {

// The main window's "Import": shows frmImport modally over it.
void OtevriImport();

}  // namespace orders
