// The label-sheet layout preview of the options dialog: the paper labels, the print
// areas over them and the printable part of an A4 page.
#pragma once

#include <QString>

namespace pg {
class Document;
}

namespace cutplan_output {

// The preview's own conversion and page (not 1440 / 25.4, and not the label printing's).
constexpr double kTwipuNaMmNahledu = 56.668;
constexpr double kSirkaStrankyNahledu = 11907;
constexpr double kVyskaStrankyNahledu = 16839.9;
// More paper rows are never drawn.
constexpr int kNejvicRadPapiru = 100;

// The texts of the options dialog's label boxes, as they stand (units included).
struct TextyStitku {
    QString txtS[17];  // lengths; 0-5 paper, 7-12 print, 13-16 printer margins; 6 unused
    QString txtPS[3];  // counts: paper columns, print columns, print rows
};

// How many paper label rows fit the page: the top origin, label width and vertical gap in
// twips; at most kNejvicRadPapiru.
int PocetRadPapiru(double shora, double sirka, double mezeraY);

// Redraws the preview document from the box texts. An empty or unreadable length counts
// as 0 mm, an empty or unreadable count as 0 (nothing of that set is drawn).
void NahledRozvrzeniStitku(const TextyStitku &boxy, pg::Document &vsp);

}  // namespace cutplan_output
