/*
 * Numbers a finished cut plan for a panel saw and writes its CNC text. CislovaniCnc must run
 * first: in one transaction it stores a part number for each placed piece and a descending number
 * for each usable offcut. TextCnc reads only rows with those numbers. It builds the sections from
 * the working tables as a list of lines, joins them with CR LF and encodes the text in
 * Windows-1250. It throws ChybaCnc when a numbered sheet has no row in SoupisTabuli.
 */
#include "cutplan_output/cnc.h"

#include "platform/cp1250.h"
#include "platform/db.h"
#include "platform/ridici_znaky.h"
#include "store/units.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <map>
#include <vector>

namespace np {

bool CislovaniCnc(db::Database &pracovni, double minDelka, double minSirka) {
    // Names that differ only in letter case are different parts; the binary keys keep each
    // exact name together where the Czech order holds them equal.
    db::Recordset desky = pracovni.query(QStringLiteral(
        "SELECT rowid, Sestava, Oznaceni FROM SoupisDesek WHERE ID <> 0 "
        "ORDER BY Sestava COLLATE CZ, Oznaceni COLLATE CZ, Sestava COLLATE BINARY, Oznaceni COLLATE BINARY, XD, YD, rowid"));
    // Returns before the transaction opens, so a plan with no placed piece changes no Part value.
    if (desky.eof()) return false;
    db::Recordset zbytky = pracovni.query(
        QStringLiteral("SELECT rowid, XZP, YZP FROM SoupisZbytku WHERE ID <> 0 ORDER BY CT, XZP, YZP, rowid"));

    db::Transaction tr(pracovni);
    int part = 0;
    QString sestava, oznaceni;
    for (; !desky.eof(); desky.moveNext()) {
        const QString s = desky.text(QStringLiteral("Sestava")), o = desky.text(QStringLiteral("Oznaceni"));
        // A new part starts whenever the exact pair changes from the previous row. For example,
        // rows ("A","x"), ("A","x"), ("A","y") get parts 1, 1 and 2. Part numbers therefore run
        // from 1 upward with no gaps.
        if (part == 0 || s != sestava || o != oznaceni) {
            ++part;
            sestava = s;
            oznaceni = o;
        }
        pracovni.exec(QStringLiteral("UPDATE SoupisDesek SET Part = ? WHERE rowid = ?"),
                      {part, desky.integer(QStringLiteral("rowid"))});
    }

    std::vector<qint64> pouzitelne;
    // XZP and YZP are in tenths of a millimetre, while the minimums are in millimetres. Both tests
    // are strict: with minDelka 300, XZP 3005 (300.5 mm) passes and XZP 3000 does not.
    for (; !zbytky.eof(); zbytky.moveNext())
        if (zbytky.number(QStringLiteral("XZP")) / 10 > minDelka && zbytky.number(QStringLiteral("YZP")) / 10 > minSirka)
            pouzitelne.push_back(zbytky.integer(QStringLiteral("rowid")));
    // A number left from an export under other minimum sizes would list a scrap as offcut.
    pracovni.exec(QStringLiteral("UPDATE SoupisZbytku SET Part = 0 WHERE Part <> 0"));
    // Offcuts are numbered downward in the query's order (CT, XZP, YZP). With three usable
    // offcuts, the first gets 3 and the last gets 1.
    qint64 cislo = qint64(pouzitelne.size());
    for (const qint64 rowid : pouzitelne)
        pracovni.exec(QStringLiteral("UPDATE SoupisZbytku SET Part = ? WHERE rowid = ?"), {cislo--, rowid});
    tr.commit();
    return true;
}

namespace {

// The long time form without the time zone, as the desktop writes a time.
QString dlouhyCas(const QLocale &locale, const QTime &t) {
    QString f = locale.timeFormat(QLocale::LongFormat);
    // Removes each run of "t" letters (the time-zone field) together with the spaces before it.
    // The trim then drops any spaces left at either end.
    f.remove(QRegularExpression(QStringLiteral("\\s*t+")));
    return locale.toString(t, f.trimmed());
}

}  // namespace

QByteArray TextCnc(db::Database &pracovni, const HlavickaCnc &h, const QLocale &locale) {
    // Every number in the file goes through the locale, so the decimal separator follows the
    // locale.
    auto c = [&](double v) { return jednotky::TextCisla(v, locale); };
    // A saw's software reads a name up to a NUL or a line end: names go without control
    // characters, whatever the data holds.
    auto nazev = [](const QString &s) { return ridici_znaky::bez(s); };
    const double trim = h.sirkaSamovani;
    const QString datum = locale.toString(h.cas.date(), QLocale::ShortFormat);
    const QString cas = dlouhyCas(locale, h.cas.time());
    const QString datumACas = datum + QLatin1Char(' ') + cas;

    QStringList out;
    out << QStringLiteral("[COMMON]") << QStringLiteral("OrderNote=") + datumACas
        << QStringLiteral("OrderName=") + datumACas << QStringLiteral("OrderNumber=") + nazev(h.zakazka)
        << QStringLiteral("TimeOfExport=") + cas << QStringLiteral("DateOfExport=") + datum
        << QStringLiteral("SerialID=") + h.serial << QStringLiteral("Organization=") << QStringLiteral("User=")
        << QStringLiteral("OptiProgram=") + h.program << QStringLiteral("ExportProgram=") + h.program
        << QStringLiteral("ImportFormatVersion=") << QString();

    const QVariant maxTabule = pracovni.scalar(QStringLiteral("SELECT MAX(tabule) FROM SoupisDesek"));
    // MAX gives NULL when no row has a sheet number, and then no [SHEETn] section is written.
    const int S = maxTabule.isNull() ? 0 : maxTabule.toInt();
    out << QStringLiteral("[MATERIAL]") << QStringLiteral("SheetCount=") + c(S) << QStringLiteral("CutParams=4736")
        << QStringLiteral("CuttingSpeed=200") << QStringLiteral("SawSpeed=4500") << QStringLiteral("CuttingWide=44")
        << QStringLiteral("MaxBudget=1") << QStringLiteral("Thickness=180") << QStringLiteral("ShortName=MO")
        << QStringLiteral("Name=") + nazev(h.material) << QString();

    // Pieces of a board, placed or not, by their exact names.
    QHash<QString, int> pocty;
    // A NUL between the two names keeps pairs apart, so "AB"+"C" and "A"+"BC" count as different
    // boards.
    auto klic = [](const QString &s, const QString &o) { return s + QChar(0) + o; };
    db::Recordset vse = pracovni.query(QStringLiteral("SELECT Sestava, Oznaceni FROM SoupisDesek"));
    for (; !vse.eof(); vse.moveNext())
        ++pocty[klic(vse.text(QStringLiteral("Sestava")), vse.text(QStringLiteral("Oznaceni")))];

    db::Recordset party = pracovni.query(
        QStringLiteral("SELECT Part, x, y, Sestava, Oznaceni FROM SoupisDesek WHERE ID <> 0 AND Part > 0 "
                       "ORDER BY Part, rowid"));
    std::map<qint64, int> prvni;  // part number -> its first row
    for (int i = 0; i < party.count(); ++i) {
        party.move(i);
        // emplace does not overwrite an existing key, so each part keeps the index of its first
        // row, which is its lowest rowid.
        prvni.emplace(party.integer(QStringLiteral("Part")), i);
    }
    // Count is the highest part number. Because CislovaniCnc numbers parts without gaps, this
    // equals the number of parts.
    const qint64 P = prvni.empty() ? 0 : prvni.rbegin()->first;
    out << QStringLiteral("[PARTS]") << QStringLiteral("PrintMode=0") << QStringLiteral("Count=") + c(double(P));
    for (const auto &[k, i] : prvni) {
        party.move(i);
        const QString x = c(party.number(QStringLiteral("x"))), y = c(party.number(QStringLiteral("y")));
        const QString s = party.text(QStringLiteral("Sestava")), o = party.text(QStringLiteral("Oznaceni"));
        out << QStringLiteral("Part%1=%1;%2;%3;%4;%2;%3;;%5;%6;%7")
                   .arg(c(double(k)), x, y, c(pocty.value(klic(s, o))), nazev(h.zakazka), nazev(s), nazev(o));
    }
    out << QString();

    db::Recordset zbytky = pracovni.query(
        QStringLiteral("SELECT Part, XZP, YZP FROM SoupisZbytku WHERE ID <> 0 AND Part <> 0 ORDER BY Part DESC, rowid"));
    // The list is sorted by Part DESC, so the offcuts appear from R down to 1.
    out << QStringLiteral("[RESTS]") << QStringLiteral("PrintMode=0") << QStringLiteral("Count=") + c(zbytky.count());
    for (; !zbytky.eof(); zbytky.moveNext()) {
        const QString n = c(zbytky.number(QStringLiteral("Part")));
        out << QStringLiteral("Part%1=%1;%2;%3")
                   .arg(n, c(zbytky.number(QStringLiteral("XZP"))), c(zbytky.number(QStringLiteral("YZP"))));
    }
    out << QString();

    for (int j = 1; j <= S; ++j) {
        db::Recordset tabule = pracovni.query(
            QStringLiteral("SELECT x, y FROM SoupisTabuli WHERE ID <> 0 AND NCT = ? ORDER BY rowid"), {j});
        // The exception discards the whole text built so far, so no partial file is produced.
        if (tabule.eof()) throw ChybaCnc("sheet " + std::to_string(j) + " has no row in the sheet pool");
        out << QStringLiteral("[SHEET%1]").arg(j)
            << QStringLiteral("Sheet=%1;%2;%3;1;1;0")
                   .arg(c(j), c(tabule.number(QStringLiteral("x"))), c(tabule.number(QStringLiteral("y"))));

        db::Recordset desky = pracovni.query(
            QStringLiteral("SELECT Part, XD, YD, OTOC FROM SoupisDesek WHERE ID <> 0 AND tabule = ? "
                           "ORDER BY Part DESC, XD DESC, rowid"),
            {j});
        out << QStringLiteral("PartCount=") + c(desky.count());
        // Lines are numbered from the row count down to 1, so the first row in Part DESC order
        // gets the highest index. Only positions get the trim width added; sizes do not.
        for (int i = desky.count(); !desky.eof(); desky.moveNext(), --i)
            out << QStringLiteral("Part%1=%2;%3;%4;%5")
                       .arg(c(i), c(desky.number(QStringLiteral("Part"))),
                            c(desky.number(QStringLiteral("XD")) + trim), c(desky.number(QStringLiteral("YD")) + trim),
                            desky.flag(QStringLiteral("OTOC")) ? QStringLiteral("1") : QStringLiteral("0"));

        db::Recordset odrezky = pracovni.query(
            QStringLiteral("SELECT Part, XDP, YDP FROM SoupisZbytku WHERE ID <> 0 AND Part <> 0 AND CT = ? "
                           "ORDER BY Part DESC, rowid"),
            {j});
        out << QStringLiteral("RestCount=") + c(odrezky.count());
        for (int i = odrezky.count(); !odrezky.eof(); odrezky.moveNext(), --i)
            out << QStringLiteral("Rest%1=%2;%3;%4;0")
                       .arg(c(i), c(odrezky.number(QStringLiteral("Part"))),
                            c(odrezky.number(QStringLiteral("XDP")) + trim),
                            c(odrezky.number(QStringLiteral("YDP")) + trim));
        out << QString();
    }

    QString text = out.join(QStringLiteral("\r\n"));
    // The last line also ends with CR LF. Each section already ends with an empty line, so the
    // file ends with a blank line.
    text += QStringLiteral("\r\n");
    return kodovani::naCp1250(text);
}

}  // namespace np
