// The program's version information: what the original kept in its executable's
// version resource and showed in the About box, file filters and page footers.
#pragma once

#include <QString>

namespace verze {

QString ProductName();  // "Vardek"
QString CompanyName();  // the maker's name
QString Comments();     // the comment line: the product's web address
// The address a click on the web address opens (the comment line with the web scheme).
QString WebovaAdresa();

}  // namespace verze
