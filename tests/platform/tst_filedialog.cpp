/*
 * Measures whether the columns of Qt's file dialog are wide enough for their texts, with the
 * default font and with enlarged ones. Each test fills a temporary folder, describes the dialog in
 * a FileDialogRequest, shows what CreateFileDialog returns and looks up the tree view and file
 * system model inside it. The model loads in the background, so the tests poll until the texts
 * exist before comparing font metrics with header sections. The application font is shared state,
 * saved at the start and put back before the final checks.
 */
#include "platform/commondialogs.h"
#include "platform/qttranslations.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QScreen>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

#include <memory>

// Qt's own file dialog, as the program opens it where the desktop has none.
class tst_FileDialog : public QObject
{
    Q_OBJECT
private slots:
    // Text widths depend on the language, so the translations go in once, before any dialog is
    // built.
    void initTestCase() { kv::platform::InstallQtTranslations(qApp); }
    void sizeColumnHoldsSizes_data();
    void sizeColumnHoldsSizes();
    void columnsShownWhole_data();
    void columnsShownWhole();
};

void tst_FileDialog::sizeColumnHoldsSizes_data()
{
    // The enum travels as an int, which QFETCH carries without a registered metatype; the test
    // casts it back to Kind.
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("points");
    // Zero points leaves the application font as it is.
    QTest::newRow("open, default font") << int(kv::platform::FileDialogRequest::Open) << 0;
    QTest::newRow("open, large font") << int(kv::platform::FileDialogRequest::Open) << 20;
    QTest::newRow("save, large font") << int(kv::platform::FileDialogRequest::Save) << 20;
}

void tst_FileDialog::sizeColumnHoldsSizes()
{
    QFETCH(int, kind);
    QFETCH(int, points);
    const QFont before = QApplication::font();
    if (points > 0) {
        QFont f = before;
        f.setPointSize(points);
        QApplication::setFont(f);
    }
    QTemporaryDir dir;
    QFile big(dir.filePath(QStringLiteral("big.html")));
    // 1023 << 20 is 1,072,693,248 bytes, one MiB short of a GiB, which makes for a long size text.
    // Resizing sets the length without writing that much data.
    QVERIFY(big.open(QIODevice::WriteOnly) && big.resize(qint64(1023) << 20));
    big.close();
    kv::platform::FileDialogRequest r;
    r.kind = kv::platform::FileDialogRequest::Kind(kind);
    r.title = QStringLiteral("ファイルを開く");
    r.directory = dir.path();
    r.filter = QStringLiteral("HTMLファイル (*.html)");
    std::unique_ptr<QFileDialog> dialog(kv::platform::CreateFileDialog(nullptr, r));
    dialog->show();
    // This is the object name of the detail view in Qt's widget dialog; a native dialog would have
    // no such child and fail the check below.
    auto *tree = dialog->findChild<QTreeView *>(QStringLiteral("treeView"));
    QVERIFY(tree);
    auto *model = dialog->findChild<QFileSystemModel *>();
    QVERIFY(model);
    QModelIndex size;
    // Polled because the model lists the folder asynchronously; the index is fetched anew on each
    // try, since an early one may be invalid or still without text.
    QTRY_VERIFY((size = model->index(dir.filePath(QStringLiteral("big.html")), 1)).isValid()
                && !size.data().toString().isEmpty());
    const QFontMetrics fm(tree->font());
    const int needed = fm.horizontalAdvance(size.data().toString());
    // Restored before the check, because a failing QVERIFY2 returns at once and would hand the
    // large font to the next row.
    QApplication::setFont(before);
    QVERIFY2(tree->header()->sectionSize(1) > needed,
             qPrintable(QStringLiteral("%1 for %2 (%3)").arg(tree->header()->sectionSize(1)).arg(needed)
                            .arg(size.data().toString())));
}

void tst_FileDialog::columnsShownWhole_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("points");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<int>("rows");
    // Four rows: the three files match the first filter entry, and the images folder is listed as
    // well.
    QTest::newRow("open, default font") << int(kv::platform::FileDialogRequest::Open) << 0
                                        << kv::platform::QtFileFilter(QStringLiteral(
                                               "HTMLファイル,CSSファイル|*.html;*.htm;*.xhtml;*.css|すべてのファイル|*.*"))
                                        << 4;
    // The first entry takes only *.css, which leaves style.css and the images folder: two rows.
    QTest::newRow("save, large font") << int(kv::platform::FileDialogRequest::Save) << 16
                                      << kv::platform::QtFileFilter(QStringLiteral(
                                             "CSSファイル(*.css)|*.css|HTMLファイル(*.html)|*.html;*.htm;*.xhtml"))
                                      << 2;
}

// At the size the dialog opens with, every text of the size, type and date
// columns fits its column, and every column fits the view.
void tst_FileDialog::columnsShownWhole()
{
    QFETCH(int, kind);
    QFETCH(int, points);
    QFETCH(QString, filter);
    QFETCH(int, rows);
    const QFont before = QApplication::font();
    if (points > 0) {
        QFont f = before;
        f.setPointSize(points);
        QApplication::setFont(f);
    }
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("images")));
    for (const char *name : {"index.html", "style.css", "menu.xhtml"}) {
        QFile f(dir.filePath(QLatin1String(name)));
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write("<p>x</p>") > 0);
    }
    kv::platform::FileDialogRequest r;
    r.kind = kv::platform::FileDialogRequest::Kind(kind);
    r.title = QStringLiteral("ファイルを開く");
    r.directory = dir.path();
    r.filter = filter;
    // The dialog has no parent, so the pointer owns it. Being declared after the temporary folder,
    // it is destroyed before the folder is removed.
    std::unique_ptr<QFileDialog> dialog(kv::platform::CreateFileDialog(nullptr, r));
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    auto *tree = dialog->findChild<QTreeView *>(QStringLiteral("treeView"));
    auto *model = dialog->findChild<QFileSystemModel *>();
    QVERIFY(tree && model);
    const QModelIndex root = model->index(dir.path());
    QTRY_COMPARE(model->rowCount(root), rows);
    // Types and dates come in from the file system's own thread.
    auto known = [&] {
        // Only type and date are awaited: the size of a folder may stay empty, and waiting for it
        // would time out.
        for (int row = 0; row < rows; ++row)
            for (int column = 2; column <= 3; ++column)
                if (model->index(row, column, root).data().toString().isEmpty())
                    return false;
        return true;
    };
    QTRY_VERIFY(known());
    // Lets pending events run, so that width changes set off by the late texts are done before
    // measuring.
    QTest::qWait(50);
    const QFontMetrics fm(tree->font());
    // Collects each text that doesn't fit, so one failure names them all with their widths.
    QStringList cut;
    for (int row = 0; row < model->rowCount(root); ++row) {
        for (int column = 1; column <= 3; ++column) {
            const QString text = model->index(row, column, root).data().toString();
            // A text exactly as wide as its section counts as cut, since the cell needs some
            // margin too.
            if (fm.horizontalAdvance(text) >= tree->header()->sectionSize(column))
                cut << QStringLiteral("%1 (%2 of %3)").arg(text).arg(fm.horizontalAdvance(text)).arg(tree->header()->sectionSize(column));
        }
    }
    int all = 0;
    for (int column = 0; column < tree->header()->count(); ++column)
        all += tree->header()->isSectionHidden(column) ? 0 : tree->header()->sectionSize(column);
    // The viewport leaves out the frame and any vertical scroll bar, so this is the width the
    // columns really have.
    const int view = tree->viewport()->width();
    QApplication::setFont(before);
    QCOMPARE(cut, QStringList());
    // Only a screen too narrow for them leaves the columns to scroll.
    const int screen = dialog->screen()->availableGeometry().width();
    QVERIFY2(all <= view || dialog->frameGeometry().width() >= screen,
             qPrintable(QStringLiteral("columns %1, view %2, dialog %3 of %4")
                            .arg(all).arg(view).arg(dialog->frameGeometry().width()).arg(screen)));
}

QTEST_MAIN(tst_FileDialog)
#include "tst_filedialog.moc"
