// The offcut stock window: the stock listed in a grid, sorted by a column, narrowed to one
// material, pieces added and edited in the edit dialog's offcut panel, deleted, printed.
//
// Opened by OtevriSkladOdrezku, modal over its owner; the procedures of the stock below
// work on the window that is open.
#pragma once

#include "materials/sklad_data.h"

#include <QDialog>
#include <optional>
#include <vector>

class QAction;
class QCheckBox;
class QMenu;
class QPushButton;
class QToolBar;

namespace platform {
class ListGrid;
}

namespace sklad {

// The list's sort field: "material" at every opening, then "Material", "x", "y" or "Pocet"
// by the column heading last clicked.
extern QString RazeniSkladu;

// Refill modes: where the current row goes after a fill.
inline const QString kNovyZaznam = QStringLiteral("Novy zaznam");
inline const QString kUpraveniZaznamu = QStringLiteral("Upravení záznamu");
inline const QString kOdstraneniZaznamu = QStringLiteral("Odstraneni zaznamu");

// Sorted by material, filter released, no row current; returns when the window is closed.
void OtevriSkladOdrezku(QWidget *owner = nullptr);
// Rebuilds the list of the open window from the table under its filter and sort.
void NaplnSkladOdrezku(const QString &mode);
// Deletes the selected rows (and the current one) without a question, then refills.
void SmazOdrezkyZeSkladu();

}  // namespace sklad

class frmSklad : public QDialog {
    Q_OBJECT
public:
    explicit frmSklad(QWidget *owner = nullptr);
    ~frmSklad() override;

    QToolBar *tbVardek;
    QPushButton *chF;  // "Materiálový filtr", a toggle
    platform::ListGrid *GSklad;
    QCheckBox *Check1;
    QMenu *mnuOdrezek;  // also the grid's right-click menu
    QAction *mnuNovy, *mnuUpraveni, *mnuSmazani, *mnuZavrit;
    QMenu *mnuTisk;
    QAction *mnuMaterialVeSkladu;

    // Toolbar buttons by key: "PO", "UO", "SO", "TiskMS", "Konec".
    QAction *klavesa(const QString &key) const;

    // The stored rows behind the grid's rows, in list order; empty while the grid shows the
    // blank row of an empty list.
    const std::vector<sklad::Odrezek> &radky() const { return radky_; }
    // The stored row of the current grid row.
    std::optional<sklad::Odrezek> aktualniRadek() const;
    // The material the list is narrowed to (while the filter is pressed).
    std::optional<QString> filtr() const;

    // The offcut panel of the edit dialog for a new piece or for the current row.
    void NovyOdrezek();
    void UpraveniOdrezku();
    void TiskSkladuOdrezku();

    void NaplnSkladOdrezku(const QString &mode);
    void SmazOdrezkyZeSkladu();
    // A click on the heading of column c: sorts by it unless it carries the sort mark.
    void SeradPodleSloupce(int c);

    // The open stock window, or nullptr.
    static frmSklad *aktualni();

    // Shows the window modally (through the program's modal service, which tests drive);
    // returns when it has been closed.
    int zobraz();

private:
    void GSklad_Click();
    void nastavPrikazy(bool zapnout, bool vcetneTisku);
    void chF_Click();

    std::vector<sklad::Odrezek> radky_;
    std::optional<QString> filtr_;
    int oznacenySloupec_ = -1;
};
