/*
 * Runs file, folder and colour choices through an installed handler or, without one, as Qt
 * dialogs. The three path functions pack their arguments into a request for runFile, which asks
 * the handler first and otherwise executes the dialog built by CreateFileDialog and takes its
 * first selected path. ColumnFitter measures texts and widens the columns before the dialog
 * appears, again on its show event, and after changes in the file model. The two handlers are
 * process-wide state and stay in force until replaced.
 */
#include "platform/commondialogs.h"

#include <QAbstractFileIconProvider>
#include <QColorDialog>
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLocale>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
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

// The widest text of a column: the header's own and the given texts.
int columnWidth(const QTreeView &tree, int column, const QStringList &texts)
{
    const QFontMetrics fm(tree.font());
    int width = tree.header()->sectionSizeHint(column);
    // Four average characters are added to each text: 80 pixels of text at 7 per character ask for
    // 108. The header's own hint is taken as it is.
    for (const QString &t : texts)
        width = std::max(width, fm.horizontalAdvance(t) + 4 * fm.averageCharWidth());
    return width;
}

// The texts the type and date columns will show before the folder is read:
// the kinds of the filter's files and of a folder, and a late date.
QStringList typeTexts(const QFileDialog &dialog, const FileDialogRequest &r)
{
    QStringList texts;
    // Captures what follows "*.": "HTML (*.html *.htm)" yields html and htm, while "*.*" yields
    // nothing because an asterisk cannot be captured.
    static const QRegularExpression pattern(QStringLiteral("\\*\\.([^\\s()*;]+)"));
    const QMimeDatabase mimes;
    for (auto it = pattern.globalMatch(r.filter); it.hasNext();) {
        // Matching by extension looks at the name alone, so the made-up "x.html" need not exist on
        // disk.
        const QMimeType type = mimes.mimeTypeForFile(QStringLiteral("x.") + it.next().captured(1),
                                                     QMimeDatabase::MatchExtension);
        texts << (type.comment().isEmpty() ? type.name() : type.comment());
    }
    if (const QAbstractFileIconProvider *icons = dialog.iconProvider())
        texts << icons->type(QFileInfo(r.directory.isEmpty() ? QDir::homePath() : r.directory));
    return texts;
}

// Qt's own dialog lays out its columns for short English texts, so a
// Japanese type such as "HTML ドキュメント" or a date is cut. Each column
// is widened to its texts, and the dialog to show them beside the names.
class ColumnFitter : public QObject
{
public:
    ColumnFitter(QFileDialog *dialog, QStringList types)
        : QObject(dialog), m_dialog(dialog), m_types(std::move(types))
    {
        m_tree = dialog->findChild<QTreeView *>(QStringLiteral("treeView"));
        // Leaves the dialog alone when it has no such tree view or too few columns. fit() relies
        // on this check: it uses m_tree untested and touches columns 1 to 3.
        if (!m_tree || !m_tree->header() || m_tree->header()->count() < 4)
            return;
        dialog->installEventFilter(this);
        // Types and dates arrive one by one from the file system's thread.
        if (auto *model = dialog->findChild<QFileSystemModel *>()) {
            connect(model, &QFileSystemModel::directoryLoaded, this, &ColumnFitter::later);
            connect(model, &QAbstractItemModel::rowsInserted, this, &ColumnFitter::later);
            connect(model, &QAbstractItemModel::dataChanged, this, &ColumnFitter::later);
        }
        // Only the columns are fitted here; the dialog's width waits for the show event, when the
        // viewport has a real size to compare with.
        fit(false);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_dialog && event->type() == QEvent::Show)
            fit(true);
        return QObject::eventFilter(watched, event);
    }

private:
    void later()
    {
        // A burst of model signals collapses into one queued fit, so a folder with many files is
        // not measured once per signal.
        if (m_pending)
            return;
        m_pending = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                // Cleared before fitting, so a signal raised during the fit can queue another one.
                m_pending = false;
                fit(m_dialog->isVisible());
            },
            Qt::QueuedConnection);
    }

    void fit(bool shown)
    {
        QHeaderView *header = m_tree->header();
        const QLocale locale = QLocale::system();
        QStringList sizes;
        // 1023 is the largest whole count before the next unit takes over at 1024, which makes
        // these the long size texts for bytes and the three units above.
        for (qint64 bytes : {qint64(1023), qint64(1023) << 10, qint64(1023) << 20, qint64(1023) << 30})
            sizes << locale.formattedDataSize(bytes);
        // Month, day, hour and minute all have two digits here, so shorter dates fit as well.
        const QStringList dates{locale.toString(QDateTime(QDate(2000, 12, 28), QTime(23, 58)), QLocale::ShortFormat)};
        QStringList types = m_types;
        // What the folder really holds, once it is read.
        if (const QAbstractItemModel *model = m_tree->model()) {
            const QModelIndex root = m_tree->rootIndex();
            // The 500-row limit bounds the work of each fit in a large folder; a longer type text
            // further down is not measured.
            for (int row = 0; row < model->rowCount(root) && row < 500; ++row)
                types << model->index(row, 2, root).data().toString();
        }
        // Indexed by column number. Entry 0 is null because the name column is not fitted, and the
        // loop must therefore start at 1.
        const QStringList *texts[] = {nullptr, &sizes, &types, &dates};
        for (int column = 1; column <= 3; ++column) {
            const int width = columnWidth(*m_tree, column, *texts[column]);
            // Columns only grow, so a width the user has enlarged is kept.
            if (header->sectionSize(column) < width)
                header->resizeSection(column, width);
        }
        if (!shown)
            return;
        // Room for about thirty characters of names beside the other columns.
        const QFontMetrics fm(m_tree->font());
        // The name column counts with its present width or thirty characters, whichever is larger:
        // at 7 pixels per character a 180-pixel column counts as 210.
        int wanted = std::max(header->sectionSize(0), 30 * fm.averageCharWidth());
        for (int column = 1; column < header->count(); ++column)
            if (!header->isSectionHidden(column))
                wanted += header->sectionSize(column);
        wanted += m_tree->verticalScrollBar()->sizeHint().width() + 2 * m_tree->frameWidth();
        // The shortfall is measured on the viewport but added to the dialog: wanting 700 in a
        // 560-pixel viewport widens a 600-pixel dialog by 140 to 740, if the screen has room.
        const int missing = wanted - m_tree->viewport()->width();
        if (missing <= 0)
            return;
        int width = m_dialog->width() + missing;
        if (const QScreen *screen = m_dialog->screen())
            width = std::min(width, screen->availableGeometry().width());
        // After the cap to the screen the result may be narrower than the dialog already is; it is
        // then left as it was.
        if (width > m_dialog->width())
            m_dialog->resize(width, m_dialog->height());
    }

    QFileDialog *m_dialog;
    QTreeView *m_tree = nullptr;
    QStringList m_types;
    bool m_pending = false;
};

QString runFile(QWidget *parent, const FileDialogRequest &r)
{
    // A handler receives the request before any dialog is built, and its answer is returned
    // unchanged.
    if (fileHandler())
        return fileHandler()(r);
    std::unique_ptr<QFileDialog> dialog(CreateFileDialog(parent, r));
    if (dialog->exec() != QDialog::Accepted)
        return QString();
    // value(0) gives an empty string for an empty selection, the same result as cancelling.
    return dialog->selectedFiles().value(0);
}
} // namespace

QFileDialog *CreateFileDialog(QWidget *parent, const FileDialogRequest &r)
{
    QString start = r.directory;
    // Qt takes the last part of the start path as the proposed name, so a save request joins
    // folder and name.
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
    // The fitter is a child of the dialog and is deleted with it. It comes after the mode
    // settings, since it looks up the dialog's widgets at once.
    new ColumnFitter(dialog, typeTexts(*dialog, r));
    return dialog;
}

QString QtFileFilter(const QString &pairs)
{
    const QStringList parts = pairs.split(QLatin1Char('|'));
    QStringList out;
    // Walks caption and pattern two at a time; a last caption without a pattern is dropped.
    // "HTML|*.html;*.htm|All|*.*" becomes "HTML (*.html *.htm);;All (*)".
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
    // Handing back the old handler lets a caller restore it afterwards.
    return std::exchange(fileHandler(), std::move(h));
}

ColorDialogHandler setColorDialogHandler(ColorDialogHandler h)
{
    return std::exchange(colorHandler(), std::move(h));
}

} // namespace kv::platform
