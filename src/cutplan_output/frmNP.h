// The cut-plan window: the composed plan, paged and zoomed, printed or saved as PDF, and
// the keys that hand the plan to the labels, the offcut stock and the CNC file. The
// working copy that holds the plan lives exactly as long as the window: closing the window
// closes it.
//
// The run does:
//     np::frmNP okno(hlavniOkno);
//     okno.setWindowTitle(np::titulekNP(rezim));
//     okno.sloz(plan);     // composes by Setting2/VykresleniTabule, page box, paging keys
//     okno.zobraz();       // maximised and modal; returns when closed
#pragma once

#include <QDialog>
#include <functional>
#include <memory>

class QAction;
class QLabel;
class QLineEdit;
class QToolBar;

namespace pg {
class Document;
class PdfConverter;
class Preview;
}  // namespace pg

namespace np {

struct PlanNP;

// The command of the key Sklad belongs to another part of the program; the key stays
// disabled while the command is not set.
struct PrikazyNP {
    // Books the plan of the given order and sheet format into the offcut stock; true when it
    // was booked. `znovu`: this window has booked its plan already, which the question says.
    std::function<bool(const QString &zakazka, qint64 idFormat, bool znovu)> UlozeniOdrezkuDoSkladu;
};
PrikazyNP &prikazyNP();

// "Nářezový plán - …" by the cutting mode ("PodelneRezy", "PricneRezy", "Kombinovane").
QString titulekNP(const QString &rezim);
// The proposed PDF name: the order name with the suffix of the mode and ".pdf". Path
// separators in the name are replaced, so the name stays one file in the chosen folder.
QString navrhNazvuPdf(const QString &zakazka, const QString &rezim);

class frmNP : public QDialog {
    Q_OBJECT
public:
    explicit frmNP(QWidget *owner = nullptr);
    ~frmNP() override;

    QToolBar *tbvardek;
    QLineEdit *Text1;  // page box: shown page " / " page count
    pg::Preview *VSP;
    pg::PdfConverter *PDF;
    QLabel *Picture1;  // hidden holder of the sheet pattern picture

    // What the PDF name is made of: the run's cutting mode (as its text, "PodelneRezy") and
    // the order name.
    QString rezim;
    QString zakazka;
    // The plan's sheet format (ZakazkyMaterialy.ID), for the commands that read the plan.
    qint64 idFormat = 0;

    pg::Document &dokument();

    // Composes the plan, keeps the pattern picture in Picture1 and sets the page box and
    // the paging keys. False when the document was left unfinished (VykresleniNP): the
    // window is then not to be shown. The labels and the CNC file of the plan are
    // available from then on.
    bool sloz(PlanNP &plan);

    // Toolbar buttons by position 1..15 (blank buttons and separators included) or by key.
    QAction *tlacitko(int pozice) const;
    QAction *klavesa(const QString &key) const;

    void StranaZpetNP();
    void StranaDalNP();
    void UlozNarezovyPlanPdf();
    void TiskNarezovehoPlanu();
    void TiskStitkuDesek();
    void UlozCncKod();
    // Page box and paging keys from the preview.
    void ObnovStrankovani();
    // A click on the toolbar button of that key (a disabled key does nothing).
    void tbvardek_ButtonClick(const QString &key);

    // Shows the window maximised and modal; returns when it has been closed.
    int zobraz();
    // Tests: instead of waiting for the user, zobraz() shows the window, hands it to the
    // handler and then closes it (an empty handler restores waiting).
    using ModalniObsluha = std::function<void(frmNP &)>;
    static void nastavModalniObsluhu(ModalniObsluha obsluha);

    void done(int result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Resize();
    void Form_Unload();
    void VSP_ZoomChange(double zoom);
    void VSP_BeforeUserPage(int page);
    void obnovKlavesy();
    void umistiText1();

    QList<QAction *> tlacitka_;
    bool zavreno_ = false;
    bool zauctovano_ = false;  // the plan was booked into the offcut stock from this window
    std::unique_ptr<PlanNP> plan_;  // the composed plan
};

}  // namespace np
