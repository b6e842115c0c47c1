#include "platform/ridici_znaky.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QValidator>

namespace ridici_znaky {

namespace {

constexpr QChar kNel(0x85);

bool jeKonecRadku(QChar c) {
    return c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == kNel || c == QChar::LineSeparator ||
           c == QChar::ParagraphSeparator;
}

// `radky`: line ends stay as they are, NEL as the line end of a text box.
QString vycisti(const QString &text, int *pozice, bool radky) {
    QString vysledek;
    vysledek.reserve(text.size());
    int novaPozice = 0;
    // Where the caret goes counts each character kept and each blank put in for a run of
    // separators by where it came from: the blank by the run's first separator.
    auto pridej = [&](QChar c, qsizetype odkud) {
        vysledek += c;
        if (pozice && odkud < *pozice) ++novaPozice;
    };
    qsizetype zacatekBehu = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (radky && jeKonecRadku(c)) {
            zacatekBehu = -1;
            pridej(c == kNel ? QChar(QChar::LineSeparator) : c, i);
            continue;
        }
        if (c == QLatin1Char('\t') || jeKonecRadku(c)) {
            if (zacatekBehu < 0) zacatekBehu = i;
            continue;
        }
        if (jeRidici(c)) continue;
        // A line end of a note and the start of the text are blanks too.
        if (zacatekBehu >= 0 && !vysledek.isEmpty() && !vysledek.back().isSpace() && !c.isSpace())
            pridej(QLatin1Char(' '), zacatekBehu);
        zacatekBehu = -1;
        pridej(c, i);
    }
    if (pozice) *pozice = novaPozice;
    return vysledek;
}

// Takes every text, cleaned, with the caret kept after what was typed or pasted.
class BezRidicich : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString &input, int &pos) const override {
        int novaPozice = pos;
        const QString vysledek = bez(input, &novaPozice);
        if (vysledek != input) {
            input = vysledek;
            pos = novaPozice;
        }
        return Acceptable;
    }
};

// Cleans every paragraph of the box. A paragraph never holds its own end; a line end
// within it (U+2028) is one of the note's and stays.
void vycisti(QPlainTextEdit *box) {
    QTextDocument *doc = box->document();
    QTextCursor kurzor = box->textCursor();
    int kotva = kurzor.anchor(), pozice = kurzor.position();
    QTextCursor c(doc);
    bool upraveno = false;
    // From the last paragraph: a change moves no paragraph still to be read.
    for (QTextBlock b = doc->lastBlock(); b.isValid(); b = b.previous()) {
        const QString text = b.text();
        const QString cisty = bezVPoznamce(text);
        if (cisty == text) continue;
        const int zacatek = b.position(), konec = zacatek + int(text.size());
        auto posun = [&](int &p) {
            if (p > konec) {
                p += int(cisty.size() - text.size());
            } else if (p >= zacatek) {
                int vBloku = p - zacatek;
                bezVPoznamce(text, &vBloku);
                p = zacatek + vBloku;
            }
        };
        posun(kotva);
        posun(pozice);
        if (!upraveno) {
            // Undone together with the paste or the keys that brought them.
            c.joinPreviousEditBlock();
            upraveno = true;
        }
        c.setPosition(zacatek);
        c.setPosition(konec, QTextCursor::KeepAnchor);
        c.insertText(cisty);
    }
    if (!upraveno) return;
    c.endEditBlock();
    kurzor.setPosition(kotva);
    kurzor.setPosition(pozice, QTextCursor::KeepAnchor);
    box->setTextCursor(kurzor);
}

}  // namespace

bool jeRidici(QChar c) {
    const char16_t u = c.unicode();
    return u < 0x20 || (u >= 0x7F && u <= 0x9F) || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

QString bez(const QString &text, int *pozice) { return vycisti(text, pozice, false); }

QString bezVPoznamce(const QString &text, int *pozice) { return vycisti(text, pozice, true); }

void hlidej(QLineEdit *box) {
    if (box) box->setValidator(new BezRidicich(box));
}

void hlidej(QComboBox *box) {
    if (box && box->lineEdit()) hlidej(box->lineEdit());
}

void hlidej(QPlainTextEdit *box) {
    if (!box) return;
    vycisti(box);
    // The change runs the signal again and finds nothing left.
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [box] { vycisti(box); });
}

}  // namespace ridici_znaky
