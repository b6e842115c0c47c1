// The font and colour dialogs. The font dialog also chooses the text colour, as the
// original's common font dialog did. Tests replace both with answering functions.
#pragma once

#include <QColor>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace pickers {

struct FontChoice {
    QString name;
    double size = 10;  // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;
    QColor color = Qt::black;
};

// nullopt when the user cancelled.
std::optional<FontChoice> chooseFont(const FontChoice &start, QWidget *parent = nullptr);
std::optional<QColor> chooseColor(const QColor &start, QWidget *parent = nullptr);

using FontHandler = std::function<std::optional<FontChoice>(const FontChoice &)>;
using ColorHandler = std::function<std::optional<QColor>(const QColor &)>;
// An empty handler restores the real dialog.
void setFontHandler(FontHandler handler);
void setColorHandler(ColorHandler handler);

}  // namespace pickers
