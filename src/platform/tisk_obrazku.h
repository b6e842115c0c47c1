// A picture printed at its own size or put on the clipboard: what the picture preview and
// the price-list window offer on the picture's context menu.
#pragma once

#include <functional>
#include <memory>

class QPixmap;
class QPrinter;

namespace tiskobrazku {

// Prints the picture at its own size (96 pixels to the inch) at the top-left corner of the
// page of the default printer. Failures (no printer, a failed job) are passed over.
void tiskni(const QPixmap &obrazek);
// Empties the clipboard and puts the picture on it.
void doSchranky(const QPixmap &obrazek);

// The printer pictures go to (tests give one that writes a PDF file); nullptr or an
// invalid printer prints nothing. An empty function restores the default printer.
using Tiskarna = std::function<std::unique_ptr<QPrinter>()>;
void setTiskarna(Tiskarna tiskarna);

}  // namespace tiskobrazku
