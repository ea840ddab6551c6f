#pragma once
// The common dialogs (file open and save, colour, folder browser), each one
// function that a test can script.
#include <QColor>
#include <QString>
#include <functional>

class QFileDialog;
class QWidget;

namespace kv::platform {

struct FileDialogRequest
{
    enum Kind { Open, Save, Folder };
    Kind kind = Open;
    QString title;
    QString directory;   // start folder
    QString fileName;    // proposed name (save)
    QString filter;      // "HTML (*.html *.htm);;..."
};

// A filter list in the stored form, "caption|pattern;pattern|...", as the
// file dialog's filter: "caption (pattern pattern);;..." ("*.*" is "*").
QString QtFileFilter(const QString &pairs);

// Return "" when cancelled.
QString GetOpenFileName(QWidget *parent, const QString &title, const QString &dir,
                        const QString &filter);
QString GetSaveFileName(QWidget *parent, const QString &title, const QString &dir,
                        const QString &fileName, const QString &filter);
QString BrowseForFolder(QWidget *parent, const QString &title, const QString &startDir);

// The dialog the three functions above run when no handler is set (the
// desktop's own where the platform has one, else Qt's with its size, type
// and date columns wide enough for their texts in the font in use, and
// the dialog wide enough to show them).
QFileDialog *CreateFileDialog(QWidget *parent, const FileDialogRequest &r);

// Returns an invalid colour when cancelled.
QColor GetColor(QWidget *parent, const QColor &initial);

using FileDialogHandler = std::function<QString(const FileDialogRequest &)>;
using ColorDialogHandler = std::function<QColor(const QColor &initial)>;

FileDialogHandler setFileDialogHandler(FileDialogHandler h);
ColorDialogHandler setColorDialogHandler(ColorDialogHandler h);

} // namespace kv::platform
