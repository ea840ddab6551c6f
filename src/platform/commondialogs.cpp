#include "platform/commondialogs.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QStringList>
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

QString runFile(QWidget *parent, const FileDialogRequest &r)
{
    if (fileHandler())
        return fileHandler()(r);
    switch (r.kind) {
    case FileDialogRequest::Open:
        return QFileDialog::getOpenFileName(parent, r.title, r.directory, r.filter);
    case FileDialogRequest::Save: {
        const QString start = r.fileName.isEmpty() ? r.directory
                                                   : r.directory + QLatin1Char('/') + r.fileName;
        return QFileDialog::getSaveFileName(parent, r.title, start, r.filter);
    }
    case FileDialogRequest::Folder:
        return QFileDialog::getExistingDirectory(parent, r.title, r.directory);
    }
    return QString();
}
} // namespace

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
