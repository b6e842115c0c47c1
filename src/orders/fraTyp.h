// The assembly panel of the edit dialog: name, piece count, description and schema picture.
#pragma once

#include "orders/frmNovy.h"

#include <QRectF>
#include <functional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

// The schema box: a click anywhere on it (hint or picture included) opens the gallery.
class SchemaBox : public QFrame {
    Q_OBJECT
public:
    using QFrame::QFrame;
signals:
    void klik();

protected:
    void mousePressEvent(QMouseEvent *event) override;
};

class fraTyp : public NovyPanel {
    Q_OBJECT
public:
    explicit fraTyp(frmNovy *dlg);

    SchemaBox *Picture1;
    QLabel *lblKlik;
    QLabel *imgSchema;
    QLabel *lblSchema;  // hidden: the IDE of the chosen schema ("" = none)
    QLineEdit *txtNT;
    QLineEdit *txtPocetElementuVSestave;
    QToolButton *UpDown4Nahoru;
    QToolButton *UpDown4Dolu;
    QPlainTextEdit *txtP;
    QPushButton *cmdStorno;
    QPushButton *cmdUlozitP;

    // Writes the schema id into lblSchema; a changed caption re-evaluates Save and loads
    // the picture.
    void nastavSchema(const QString &id);
    QString schema() const;

    // The schema gallery (opened by a click on the schema box); set by the price-list
    // side. It gets this panel and writes the chosen id through nastavSchema.
    static inline std::function<void(fraTyp &)> GalerieSchemat;

    void pravidloUlozeni();
    // Leaving the count box: whole number of at least 1.
    void pravidloPoctu();
    // Where the schema picture of w x h twips is shown inside the 1920 x 2040 box.
    static QRectF umisteniSchematu(int w, int h);

private:
    void nactiSchema();
    void uloz();
};
