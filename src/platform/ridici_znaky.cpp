#include "platform/ridici_znaky.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QValidator>

namespace ridici_znaky {

namespace {

// Takes every text, with its control characters dropped and the caret kept where it was.
class BezRidicich : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString &input, int &pos) const override {
        QString vysledek;
        int novaPozice = pos;
        for (qsizetype i = 0; i < input.size(); ++i) {
            if (!jeRidici(input.at(i))) vysledek += input.at(i);
            else if (i < pos) --novaPozice;
        }
        if (vysledek.size() != input.size()) {
            input = vysledek;
            pos = novaPozice;
        }
        return Acceptable;
    }
};

// Removes the control characters of every line of the box. A line of a plain text box never
// holds its own end, so what is found here is dropped; the line separator within a paragraph
// stays, it is a line end too.
void vycisti(QPlainTextEdit *box) {
    QTextDocument *doc = box->document();
    QTextCursor c(doc);
    bool upraveno = false;
    for (QTextBlock b = doc->lastBlock(); b.isValid(); b = b.previous()) {
        const QString text = b.text();
        for (qsizetype i = text.size() - 1; i >= 0; --i) {
            const QChar z = text.at(i);
            if (!jeRidici(z) || z == QChar::LineSeparator) continue;
            if (!upraveno) {
                // Undone together with the paste or the keys that brought them.
                c.joinPreviousEditBlock();
                upraveno = true;
            }
            c.setPosition(b.position() + int(i));
            c.setPosition(b.position() + int(i) + 1, QTextCursor::KeepAnchor);
            c.removeSelectedText();
        }
    }
    if (upraveno) c.endEditBlock();
}

}  // namespace

bool jeRidici(QChar c) {
    const char16_t u = c.unicode();
    return u < 0x20 || (u >= 0x7F && u <= 0x9F) || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

QString bez(const QString &text) {
    QString vysledek;
    vysledek.reserve(text.size());
    for (const QChar c : text)
        if (!jeRidici(c)) vysledek += c;
    return vysledek;
}

void hlidej(QLineEdit *box) {
    if (box) box->setValidator(new BezRidicich(box));
}

void hlidej(QComboBox *box) {
    if (box && box->lineEdit()) hlidej(box->lineEdit());
}

void hlidej(QPlainTextEdit *box) {
    if (!box) return;
    vycisti(box);
    // Removing runs the signal again and finds nothing left.
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [box] { vycisti(box); });
}

}  // namespace ridici_znaky
