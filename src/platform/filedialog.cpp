/*
 * show passes each request to the handler set by setHandler when there is one, and otherwise to a
 * non-native Qt dialog built from the request. qtFilters turns the pipe-separated filter text into
 * that dialog's name filters.
 */
#include "platform/filedialog.h"

#include "platform/twips.h"

#include <QApplication>
#include <QFileDialog>
#include <QRegularExpression>

namespace filedialog {

namespace {
// The handler is a function-local static, so it starts empty and is created on first use.
Handler &handler() {
    static Handler h;
    return h;
}

QString showReal(const Request &r, QWidget *parent) {
    if (!parent) parent = QApplication::activeWindow();
    QFileDialog dialog(parent, r.title, r.initialFolder);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilters(qtFilters(r.filter));
    if (r.kind == Kind::Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        // The overwrite question belongs to the caller.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(r.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    }
    if (!r.fileName.isEmpty()) dialog.selectFile(r.fileName);
    if (parent)
        dialog.move(parent->pos() + QPoint(twips::toPixels(r.hostTwips.x()), twips::toPixels(r.hostTwips.y())));
    if (dialog.exec() != QDialog::Accepted) return {};
    const QStringList files = dialog.selectedFiles();
    return files.isEmpty() ? QString() : files.first();
}
}  // namespace

QStringList qtFilters(const QString &filter) {
    QStringList out;
    const QStringList parts = filter.split(QLatin1Char('|'));
    // The loop reads description and pattern pairs and drops a last element that has no pattern:
    // "Data (*.db)|*.db;*.bak" gives "Data (*.db *.bak)".
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString desc = parts[i].trimmed();
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        // Qt reads the patterns from the last parentheses of the description.
        static const QRegularExpression inParens(QStringLiteral("\\([^()]*\\)\\s*$"));
        desc.remove(inParens);
        out << desc.trimmed() + QStringLiteral(" (") + patterns.trimmed() + QLatin1Char(')');
    }
    // Without one complete pair the list would be empty, so a filter matching every file is
    // supplied.
    if (out.isEmpty()) out << QStringLiteral("* (*)");
    return out;
}

QString show(const Request &request, QWidget *parent) {
    if (handler()) return handler()(request);
    return showReal(request, parent);
}

void setHandler(Handler h) { handler() = std::move(h); }

}  // namespace filedialog
