/*
 * Checks that Japanese texts reach Qt's stock widgets after InstallQtTranslations has run on the
 * application. initTestCase installs them before a widget is built that would look up its texts,
 * and its failure keeps Qt Test from running the other functions. The remaining tests build a
 * button box or a file dialog and compare what it shows.
 */
#include "platform/qttranslations.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QTemporaryDir>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

// Qt's own dialogs speak Japanese once the program's start-up installed
// Qt's translations.
class tst_QtTranslations : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void standardButtons_data();
    void standardButtons();
    void fileDialog();
    void fileTypeColumn();
};

void tst_QtTranslations::initTestCase()
{
    QVERIFY2(kv::platform::InstallQtTranslations(qApp), "qtbase_ja is not in Qt's translations folder");
}

void tst_QtTranslations::standardButtons_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("text");
    QTest::newRow("cancel") << int(QDialogButtonBox::Cancel) << QStringLiteral("キャンセル");
    QTest::newRow("open") << int(QDialogButtonBox::Open) << QStringLiteral("開く");
    QTest::newRow("save") << int(QDialogButtonBox::Save) << QStringLiteral("保存");
}

void tst_QtTranslations::standardButtons()
{
    QFETCH(int, button);
    QFETCH(QString, text);
    const auto which = QDialogButtonBox::StandardButton(button);
    QDialogButtonBox box{QDialogButtonBox::StandardButtons{which}};
    QCOMPARE(box.button(which)->text(), text);
}

void tst_QtTranslations::fileDialog()
{
    QFileDialog dialog;
    // A native dialog would have no QLabel children to read, so Qt's own widgets are asked for
    // before the search.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    QStringList labels;
    for (const QLabel *l : dialog.findChildren<QLabel *>())
        labels << l->text();
    // The label text keeps its & mnemonic marker, so the expected string contains it. On failure
    // the labels found are printed.
    QVERIFY2(labels.contains(QStringLiteral("ファイル名(&N):")), qPrintable(labels.join(u'|')));
    QVERIFY2(labels.contains(QStringLiteral("ファイルの種類:")), qPrintable(labels.join(u'|')));
}

// The type column of the dialog's file list names a folder in Japanese.
void tst_QtTranslations::fileTypeColumn()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("img")));
    QFileDialog dialog(nullptr, QString(), dir.path());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    auto *model = dialog.findChild<QFileSystemModel *>();
    QVERIFY(model);
    const QModelIndex folder = model->index(dir.filePath(QStringLiteral("img")));
    // QFileSystemModel gathers file details on another thread; the type in column 2 may be empty
    // at first, so the check is retried until it arrives.
    QTRY_VERIFY(folder.isValid() && !model->data(folder.siblingAtColumn(2)).toString().isEmpty());
    QCOMPARE(model->data(folder.siblingAtColumn(2)).toString(), QStringLiteral("フォルダ"));
}

QTEST_MAIN(tst_QtTranslations)
#include "tst_qttranslations.moc"
