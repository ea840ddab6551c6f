#include "platform/commondialogs.h"
#include "platform/qttranslations.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

#include <memory>

// Qt's own file dialog, as the program opens it where the desktop has none.
class tst_FileDialog : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { kv::platform::InstallQtTranslations(qApp); }
    void sizeColumnHoldsSizes_data();
    void sizeColumnHoldsSizes();
};

void tst_FileDialog::sizeColumnHoldsSizes_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("points");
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
    QVERIFY(big.open(QIODevice::WriteOnly) && big.resize(qint64(1023) << 20));
    big.close();
    kv::platform::FileDialogRequest r;
    r.kind = kv::platform::FileDialogRequest::Kind(kind);
    r.title = QStringLiteral("ファイルを開く");
    r.directory = dir.path();
    r.filter = QStringLiteral("HTMLファイル (*.html)");
    std::unique_ptr<QFileDialog> dialog(kv::platform::CreateFileDialog(nullptr, r));
    dialog->show();
    auto *tree = dialog->findChild<QTreeView *>(QStringLiteral("treeView"));
    QVERIFY(tree);
    auto *model = dialog->findChild<QFileSystemModel *>();
    QVERIFY(model);
    QModelIndex size;
    QTRY_VERIFY((size = model->index(dir.filePath(QStringLiteral("big.html")), 1)).isValid()
                && !size.data().toString().isEmpty());
    const QFontMetrics fm(tree->font());
    const int needed = fm.horizontalAdvance(size.data().toString());
    QApplication::setFont(before);
    QVERIFY2(tree->header()->sectionSize(1) > needed,
             qPrintable(QStringLiteral("%1 for %2 (%3)").arg(tree->header()->sectionSize(1)).arg(needed)
                            .arg(size.data().toString())));
}

QTEST_MAIN(tst_FileDialog)
#include "tst_filedialog.moc"
