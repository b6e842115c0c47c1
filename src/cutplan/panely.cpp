/*
 * Builds the two cut-plan panels of the edit dialog and turns their controls into the shared run
 * state. fraVolbaNP holds the formats added through pridejFormat. When a format is picked it sizes
 * the alternative-start slider from the order's board rows. On confirm it writes the slider
 * choice, the format ID and the mode tag, then closes the dialog; volba() is read afterwards and
 * answers only when that confirm happened. fraOptimalizace shows a 0–1000 bar with a centred
 * label, and its cancel closes the dialog and raises PrerusitOptimalizaci.
 */
#include "cutplan/panely.h"

#include "cutplan/cutplan_state.h"
#include "cutplan/rezimy.h"
#include "platform/twips.h"
#include "store/chyby_databaze.h"
#include "store/database_store.h"
#include "store/hlavni_okno.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QStyle>

namespace cutplan {

// The reference lets callers assign the tag in place. Without a main window the assignment lands
// in a function-local string that lives until the program ends, so callers never need to check for
// the window.
QString &tagHlavnihoOkna() {
    static QString mimoOkno;
    if (auto *w = app::hlavniOkno()) return w->tag();
    return mimoOkno;
}

}  // namespace cutplan

using namespace cutplan;

// Positions and sizes given to popisek and umisti are in the dialog's layout units, the panel
// itself being 4665 by 2700 of them. The mode list follows kRezimy's order, which volba and
// cmdOKNP_Click rely on to map an index back to its entry.
fraVolbaNP::fraVolbaNP(frmNovy *dlg, const QString &zakazka)
    : NovyPanel(dlg, QStringLiteral("fraVolbaNP"), 4665, 2700), zakazka_(zakazka) {
    popisek(QStringLiteral("Formát:"), 120, 60);
    cmbMaterialNP = umisti(new QComboBox, QStringLiteral("cmbMaterialNP"), 120, 300, 4425, 315);
    cmbMaterialNP->setEditable(false);
    popisek(QStringLiteral("Způsob řezání:"), 120, 720);
    cmbZpusobRezani = umisti(new QComboBox, QStringLiteral("cmbZpusobRezani"), 120, 960, 4425, 315);
    for (const PopisRezimu &r : kRezimy) cmbZpusobRezani->addItem(QString::fromUtf8(r.nazev));
    popisek(QStringLiteral("Další možnosti skladby NP:"), 120, 1380);
    slVolba = umisti(new QSlider(Qt::Horizontal), QStringLiteral("slVolba"), 120, 1620, 4425, 375);
    slVolba->setTickPosition(QSlider::TicksBelow);
    // Range 0..0 until a format is picked; cmbMaterialNP_Click widens it.
    slVolba->setRange(0, 0);
    cmdStornoVNP = umisti(new QPushButton(QStringLiteral("Zpět")), QStringLiteral("cmdStornoVNP"), 1560,
                          2160, 1455, 435);
    cmdStornoVNP->setToolTip(QStringLiteral("Návrat zpět "));
    cmdOKNP = umisti(new QPushButton(QStringLiteral("Pokračuj")), QStringLiteral("cmdOKNP"), 3090, 2160,
                     1455, 435);
    cmdOKNP->setToolTip(QStringLiteral("Potvrzení volby"));
    connect(cmbMaterialNP, &QComboBox::currentIndexChanged, this, [this] { cmbMaterialNP_Click(); });
    connect(cmdOKNP, &QPushButton::clicked, this, [this] { cmdOKNP_Click(); });
    connect(cmdStornoVNP, &QPushButton::clicked, this, [this] { cmdStornoVNP_Click(); });
}

void fraVolbaNP::pridejFormat(const QString &text, qint64 id) { cmbMaterialNP->addItem(text, id); }

std::optional<ZadaniNP> fraVolbaNP::volba() const {
    const int rezim = cmbZpusobRezani->currentIndex();
    // pokracovat_ is set only by cmdOKNP_Click. A panel closed any other way, or with no format or
    // mode selected, yields nothing.
    if (!pokracovat_ || cmbMaterialNP->currentIndex() < 0 || rezim < 0 || rezim >= int(std::size(kRezimy)))
        return std::nullopt;
    return ZadaniNP{zakazka_, cmbMaterialNP->currentData().toLongLong(), kRezimy[rezim].rezim};
}

void fraVolbaNP::cmbMaterialNP_Click() {
    // Index -1 comes while the combo is empty or cleared; nothing is read then.
    if (cmbMaterialNP->currentIndex() < 0) return;
    IDFormatNP = cmbMaterialNP->currentData().toLongLong();
    const QString &zakazka = zakazka_;
    qint64 radku = 0, nejvic = 0;
    // The slider needs the format's boards; a failure to read them leaves it as it is.
    if (!store::proved(
            [&] {
                // The number of the order's rows that use this format: exactly one leaves nothing
                // to choose, so the slider is disabled then.
                radku = store::HlavniDatabaze
                            .scalar(QStringLiteral(
                                        "SELECT COUNT(*) FROM Zakazky WHERE Zakazka = ? COLLATE CZ AND IDFormat = ?"),
                                    {zakazka, IDFormatNP})
                            .toLongLong();
                // The slider names the board row (within its assembly) of the first strip's start:
                // up to the largest number of board rows of the format in one assembly.
                nejvic = store::HlavniDatabaze
                             .scalar(QStringLiteral(
                                         "SELECT MAX(n) FROM (SELECT COUNT(*) AS n FROM Zakazky "
                                         "WHERE Zakazka = ? COLLATE CZ AND IDFormat = ? GROUP BY Sestava COLLATE CZ)"),
                                     {zakazka, IDFormatNP})
                             .toLongLong();
            },
            store::Operace::Cteni))
        return;
    // Example: assemblies with 3 and 5 rows of the format give nejvic 5 and a slider of 0..4. With
    // no rows, MAX yields NULL, which reads as 0, so the range stays 0..0.
    slVolba->setRange(0, static_cast<int>(std::max<qint64>(0, nejvic - 1)));
    slVolba->setEnabled(radku != 1);
    slVolba->update();
}

void fraVolbaNP::cmdOKNP_Click() {
    // A non-zero position is an alternative start; Optimalizace treats PouzitVolbuSkladby == -1 as
    // the order to use VolbaSkladby.
    if (slVolba->value() != 0) {
        PouzitVolbuSkladby = -1;
        VolbaSkladby = slVolba->value();
    } else {
        // an earlier choice that no pass consumed must not restrict this run
        PouzitVolbuSkladby = 0;
        VolbaSkladby = 0;
    }
    const int rezim = cmbZpusobRezani->currentIndex();
    // An out-of-range mode index leaves the previous tag as it was.
    if (rezim >= 0 && rezim < int(std::size(kRezimy))) tagHlavnihoOkna() = QString::fromUtf8(kRezimy[rezim].tag);
    if (cmbMaterialNP->currentIndex() >= 0) IDFormatNP = cmbMaterialNP->currentData().toLongLong();
    // Set before the dialog closes, so a volba() called after the close sees the confirm.
    pokracovat_ = true;
    if (auto *d = dialog()) d->zavri();
}

void fraVolbaNP::cmdStornoVNP_Click() {
    pokracovat_ = false;
    // The tag records the abandon, and pokracovat_ false makes volba() return nothing.
    tagHlavnihoOkna() = QStringLiteral("Storno");
    if (auto *d = dialog()) d->zavri();
}

fraOptimalizace::fraOptimalizace(frmNovy *dlg)
    : NovyPanel(dlg, QStringLiteral("fraOptimalizace"), 4335, 1815) {
    imgIkona = umisti(new QLabel, QStringLiteral("imgIkona"), 1920, 60, 480, 480);
    imgIkona->setPixmap(style()->standardIcon(QStyle::SP_BrowserReload).pixmap(twips::toPixels(480)));
    ProgressBar1 = umisti(new QProgressBar, QStringLiteral("ProgressBar1"), 120, 660, 4095, 255);
    // A fixed range of 0–1000 with no text; positions are set within it.
    ProgressBar1->setRange(0, 1000);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    lblNP = umisti(new QLabel, QStringLiteral("lblNP"), 120, 1020, 4095, 255);
    lblNP->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    nastavText(QStringLiteral("Optimalizuji..."));
    cmdStornoNP = umisti(new QPushButton(QStringLiteral("Storno")), QStringLiteral("cmdStornoNP"), 1440,
                         1320, 1455, 435);
    cmdStornoNP->setToolTip(QStringLiteral("Zastavení optimalizace a návrat zpět"));
    // the dialog shows the busy pointer during the run; the button keeps the arrow
    cmdStornoNP->setCursor(Qt::ArrowCursor);
    connect(cmdStornoNP, &QPushButton::clicked, this, [this] { cmdStornoNP_Click(); });
}

void fraOptimalizace::nastavText(const QString &text) {
    lblNP->setText(text);
    // centred on the panel and as wide as its text
    const int sirka = std::min(width(), lblNP->fontMetrics().horizontalAdvance(text) + 8);
    lblNP->setGeometry((width() - sirka) / 2, lblNP->y(), sirka, lblNP->height());
}

void fraOptimalizace::cmdStornoNP_Click() {
    if (auto *d = dialog()) d->zavri();
    // The cancel travels through PrerusitOptimalizaci, the same flag Optimalizace raises when the
    // optimiser refuses a size.
    PrerusitOptimalizaci = -1;
    // The parent showed the busy pointer during the run; it is put back to the arrow here.
    if (QWidget *w = app::rodicDialogu()) w->setCursor(Qt::ArrowCursor);
}
