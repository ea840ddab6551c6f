/*
 * Runs the folder chooser against scripted dialog answers instead of a user. A test creates a
 * CommonDialogScript, queues an answer where it needs one, and calls mShowDialog. It then compares
 * the path and display name with the answer, and the recorded requests with the properties set
 * beforehand. Path and display name reflect the latest call, so they are read right after it.
 */
#include "platform/clsbrowsfolders.h"
#include "testsupport.h"

#include <QDir>
#include <QtTest>

using kv::clsBrowsFolders;

class tst_clsBrowsFolders : public QObject
{
    Q_OBJECT
private slots:
    void choice_data();
    void choice();
    void secondShowClearsFirst();
    void startFolder();
};

void tst_clsBrowsFolders::choice_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("chosen");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("display");
    QTest::newRow("cancel") << "" << false << "" << "";
    // The trailing slash is dropped and the display name is the last path component; the root
    // below must keep its slash in both.
    QTest::newRow("folder") << "/home/user/サイト/" << true << "/home/user/サイト" << "サイト";
    QTest::newRow("root") << "/" << true << "/" << "/";
}

void tst_clsBrowsFolders::choice()
{
    QFETCH(QString, answer);
    QFETCH(bool, chosen);
    QFETCH(QString, path);
    QFETCH(QString, display);
    kvtest::CommonDialogScript script;
    script.answerFile(answer);
    clsBrowsFolders b;
    b.setPDialogTitle(QStringLiteral("ローカルサイトのフォルダを選択して下さい"));
    b.setPUseDir(false);
    b.setPInitDir(0);
    b.setPFlags(1);
    QCOMPARE(b.mShowDialog(), chosen);
    QCOMPARE(b.pPathName(), path);
    QCOMPARE(b.pDisplayName(), display);
    QCOMPARE(script.requests().size(), 1);
    QCOMPARE(script.requests().first().kind, kv::platform::FileDialogRequest::Folder);
    QCOMPARE(script.requests().first().title, b.pDialogTitle());
}

void tst_clsBrowsFolders::secondShowClearsFirst()
{
    kvtest::CommonDialogScript script;
    script.answerFile(QStringLiteral("/srv/www"));
    clsBrowsFolders b;
    QVERIFY(b.mShowDialog());
    QCOMPARE(b.pPathName(), QStringLiteral("/srv/www"));
    // The script's single answer is used up, so this call fails and must not leave "/srv/www"
    // behind.
    QVERIFY(!b.mShowDialog());
    QCOMPARE(b.pPathName(), QString());
    QCOMPARE(b.pDisplayName(), QString());
}

void tst_clsBrowsFolders::startFolder()
{
    kvtest::CommonDialogScript script;
    clsBrowsFolders b;
    // No answer is queued in this test: the return values don't matter, because the script records
    // a request for each call anyway.
    b.mShowDialog();
    b.setPUseInitDir(QStringLiteral("/srv"));
    b.mShowDialog();   // not used while pUseDir is false
    b.setPUseDir(true);
    b.mShowDialog();
    QCOMPARE(script.requests().size(), 3);
    QCOMPARE(script.requests().at(0).directory, QDir::homePath());
    QCOMPARE(script.requests().at(1).directory, QDir::homePath());
    QCOMPARE(script.requests().at(2).directory, QStringLiteral("/srv"));
}

QTEST_MAIN(tst_clsBrowsFolders)
#include "tst_clsbrowsfolders.moc"
