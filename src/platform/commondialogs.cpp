#include "platform/commondialogs.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLocale>
#include <QTreeView>
#include <QStringList>
#include <algorithm>
#include <memory>
#include <utility>

namespace kv::platform {

namespace {
FileDialogHandler &fileHandler()
{
    static FileDialogHandler h;
    return h;
}
ColorDialogHandler &colorHandler()
{
    static ColorDialogHandler h;
    return h;
}

// The size column of Qt's own dialog is laid out for short English texts;
// it is widened to hold a size in the font in use.
void fitSizeColumn(QFileDialog &dialog)
{
    auto *tree = dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
    if (!tree || !tree->header() || tree->header()->count() < 2)
        return;
    QHeaderView *header = tree->header();
    const QFontMetrics fm(tree->font());
    const QLocale locale = QLocale::system();
    int width = header->sectionSizeHint(1);
    for (qint64 bytes : {qint64(1023), qint64(1023) << 10, qint64(1023) << 20, qint64(1023) << 30})
        width = std::max(width, fm.horizontalAdvance(locale.formattedDataSize(bytes)) + 4 * fm.averageCharWidth());
    if (header->sectionSize(1) < width)
        header->resizeSection(1, width);
}

QString runFile(QWidget *parent, const FileDialogRequest &r)
{
    if (fileHandler())
        return fileHandler()(r);
    std::unique_ptr<QFileDialog> dialog(CreateFileDialog(parent, r));
    if (dialog->exec() != QDialog::Accepted)
        return QString();
    return dialog->selectedFiles().value(0);
}
} // namespace

QFileDialog *CreateFileDialog(QWidget *parent, const FileDialogRequest &r)
{
    QString start = r.directory;
    if (r.kind == FileDialogRequest::Save && !r.fileName.isEmpty())
        start = r.directory + QLatin1Char('/') + r.fileName;
    auto *dialog = new QFileDialog(parent, r.title, start, r.filter);
    switch (r.kind) {
    case FileDialogRequest::Open:
        dialog->setFileMode(QFileDialog::ExistingFile);
        break;
    case FileDialogRequest::Save:
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setFileMode(QFileDialog::AnyFile);
        break;
    case FileDialogRequest::Folder:
        dialog->setFileMode(QFileDialog::Directory);
        dialog->setOption(QFileDialog::ShowDirsOnly);
        break;
    }
    fitSizeColumn(*dialog);
    return dialog;
}

QString QtFileFilter(const QString &pairs)
{
    const QStringList parts = pairs.split(QLatin1Char('|'));
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        if (patterns == QLatin1String("*.*"))
            patterns = QStringLiteral("*");
        out << parts[i] + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return out.join(QLatin1String(";;"));
}

QString GetOpenFileName(QWidget *parent, const QString &title, const QString &dir,
                        const QString &filter)
{
    return runFile(parent, {FileDialogRequest::Open, title, dir, QString(), filter});
}

QString GetSaveFileName(QWidget *parent, const QString &title, const QString &dir,
                        const QString &fileName, const QString &filter)
{
    return runFile(parent, {FileDialogRequest::Save, title, dir, fileName, filter});
}

QString BrowseForFolder(QWidget *parent, const QString &title, const QString &startDir)
{
    return runFile(parent, {FileDialogRequest::Folder, title, startDir, QString(), QString()});
}

QColor GetColor(QWidget *parent, const QColor &initial)
{
    if (colorHandler())
        return colorHandler()(initial);
    return QColorDialog::getColor(initial, parent);
}

FileDialogHandler setFileDialogHandler(FileDialogHandler h)
{
    return std::exchange(fileHandler(), std::move(h));
}

ColorDialogHandler setColorDialogHandler(ColorDialogHandler h)
{
    return std::exchange(colorHandler(), std::move(h));
}

} // namespace kv::platform
