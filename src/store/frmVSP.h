// The shared print preview: every printed document except the cut plan is composed into its
// preview VSP, then read, paged, zoomed, printed or saved as PDF here.
//
// A document procedure does:
//     app::frmVSP okno(hlavniOkno);
//     pg::Document &d = okno.dokument();
//     ... d.startDoc(); compose; d.endDoc(); overlays ...
//     okno.ObnovStrankovani();              // page box "1 / n" and the paging keys
//     okno.setWindowTitle("Tisk štítků");   // also the print job's name
//     okno.zobraz();                         // maximised and modal; returns when closed
#pragma once

#include <QDialog>

class QAction;
class QLabel;
class QLineEdit;
class QToolBar;

namespace pg {
class Document;
class PdfConverter;
class Preview;
}  // namespace pg

namespace app {

class frmVSP : public QDialog {
    Q_OBJECT
public:
    explicit frmVSP(QWidget *owner = nullptr);
    ~frmVSP() override;

    QToolBar *tbVardek;
    QLineEdit *Text1;      // page box: shown page " / " page count
    pg::Preview *VSP;
    pg::PdfConverter *PDF;
    QLabel *Picture1;      // hidden holder of a picture loaded for the document

    pg::Document &dokument();

    // Toolbar buttons by position 1..11 (blank buttons and separators included) or by key.
    QAction *tlacitko(int pozice) const;
    QAction *klavesa(const QString &key) const;

    void StranaZpetVSP();
    void StranaDalVSP();
    void UlozVypisDoPdf();
    // Page box and paging keys after a document was composed.
    void ObnovStrankovani();
    // A click on the toolbar button of that key (a disabled key does nothing).
    void tbVardek_ButtonClick(const QString &key);

    // Shows the window maximised and modal; returns when it has been closed.
    int zobraz();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Resize();
    void VSP_ZoomChange(double zoom);
    void VSP_BeforeUserPage(int page);
    void obnovKlavesy();
    void umistiText1();

    QList<QAction *> tlacitka_;
};

// Zoom rounded to a whole number, halves to the even neighbour (37.5 -> 38, 36.5 -> 36).
int zaokrouhliZoom(double zoom);

}  // namespace app
