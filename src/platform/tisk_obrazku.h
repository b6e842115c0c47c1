// A picture printed at its own size or put on the clipboard: what the picture preview and
// the price-list window offer on the picture's context menu.
#pragma once

class QPixmap;
class QString;

namespace tiskobrazku {

// Prints the picture at its own size (96 pixels to the inch) at the top-left corner of a
// page of the default printer, as a job named nazev. No printer, no default printer, or a job
// the print system does not take, gets "Chyba tisku" with the reason.
void tiskni(const QPixmap &obrazek, const QString &nazev);
// Empties the clipboard and puts the picture on it.
void doSchranky(const QPixmap &obrazek);

}  // namespace tiskobrazku
