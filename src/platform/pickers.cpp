/*
 * Offers a font picker and a colour picker, each of which returns nothing when the user cancels.
 * Each first checks for a handler installed with setFontHandler or setColorHandler and, only when
 * none is set, shows a dialog parented to the given widget or else to the active window. The font
 * picker builds its own dialog: Qt's font dialog embedded as a widget, plus a colour swatch and a
 * button to change the colour, with font and colour read back only when the dialog is accepted.
 */
#include "platform/pickers.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace pickers {

namespace {

// Function-local statics hold the installed handlers; each is created on first use and is empty
// until one is set.
FontHandler &fontHandler() {
    static FontHandler h;
    return h;
}
ColorHandler &colorHandler() {
    static ColorHandler h;
    return h;
}

void showSwatch(QLabel *swatch, const QColor &c) {
    swatch->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid gray;").arg(c.name()));
}

std::optional<FontChoice> chooseFontReal(const FontChoice &start, QWidget *parent) {
    QDialog dialog(parent ? parent : QApplication::activeWindow());
    dialog.setWindowTitle(QStringLiteral("Písmo"));
    auto *layout = new QVBoxLayout(&dialog);

    // Qt's font dialog, without its own buttons, embedded as a plain widget.
    auto *fonts = new QFontDialog(&dialog);
    // NoButtons and the Qt::Widget flag make QFontDialog a child panel of this dialog, which
    // supplies its own accept and cancel buttons. DontUseNativeDialog keeps Qt's own widgets.
    fonts->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
    fonts->setWindowFlags(Qt::Widget);
    QFont f(start.name);
    // A start size of 0 or less opens at 10 points.
    f.setPointSizeF(start.size > 0 ? start.size : 10);
    f.setBold(start.bold);
    f.setItalic(start.italic);
    f.setUnderline(start.underline);
    f.setStrikeOut(start.strikeout);
    fonts->setCurrentFont(f);
    layout->addWidget(fonts);

    QColor color = start.color;
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Barva:")));
    auto *swatch = new QLabel;
    swatch->setFixedSize(40, 18);
    showSwatch(swatch, color);
    row->addWidget(swatch);
    auto *choose = new QPushButton(QStringLiteral("Změnit barvu..."));
    // The lambda captures color and swatch by reference. It can only run while exec() keeps this
    // frame alive, and the connection ends with the dialog. A cancelled colour dialog gives an
    // invalid colour, which leaves the choice unchanged.
    QObject::connect(choose, &QPushButton::clicked, &dialog, [&] {
        const QColor c = QColorDialog::getColor(color, &dialog, QStringLiteral("Barva"));
        if (c.isValid()) {
            color = c;
            showSwatch(swatch, color);
        }
    });
    row->addWidget(choose);
    row->addStretch();
    layout->addLayout(row);

    auto *buttons = new QDialogButtonBox;
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Storno"), QDialogButtonBox::RejectRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);

    // A cancelled dialog returns nothing, discarding any colour picked in the meantime.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QFont chosen = fonts->currentFont();
    FontChoice out;
    out.name = chosen.family();
    out.size = chosen.pointSizeF();
    out.bold = chosen.bold();
    out.italic = chosen.italic();
    out.underline = chosen.underline();
    out.strikeout = chosen.strikeOut();
    out.color = color;
    return out;
}

}  // namespace

std::optional<FontChoice> chooseFont(const FontChoice &start, QWidget *parent) {
    // An installed handler replaces the dialog entirely, and its answer is returned as it is.
    if (fontHandler()) return fontHandler()(start);
    return chooseFontReal(start, parent);
}

std::optional<QColor> chooseColor(const QColor &start, QWidget *parent) {
    if (colorHandler()) return colorHandler()(start);
    const QColor c = QColorDialog::getColor(start, parent ? parent : QApplication::activeWindow(), QStringLiteral("Barva"));
    // getColor gives an invalid colour on cancel, which becomes an empty result.
    if (!c.isValid()) return std::nullopt;
    return c;
}

// Setting an empty handler brings the dialogs back.
void setFontHandler(FontHandler h) { fontHandler() = std::move(h); }
void setColorHandler(ColorHandler h) { colorHandler() = std::move(h); }

}  // namespace pickers
