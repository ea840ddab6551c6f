/*
 * Checks which system error texts kv::FileErrorText replaces with a Japanese message and which it
 * passes through. Most inputs come from qt_error_string, so they match the wording of the platform
 * the test runs on.
 */
#include "core/common/fileerrors.h"

#include <QtTest>
#include <cerrno>

class tst_FileErrors : public QObject
{
    Q_OBJECT
private slots:
    void text_data();
    void text();
};

void tst_FileErrors::text_data()
{
    QTest::addColumn<QString>("system");
    QTest::addColumn<QString>("shown");
    const QString denied = QStringLiteral("アクセス権がありません.");
    const QString missing = QStringLiteral("ファイルまたはフォルダが見つかりません.");
    const QString full = QStringLiteral("ディスクの空き容量が足りません.");
    const QString readOnly = QStringLiteral("読み取り専用のファイルシステムには書き込めません.");
    // Two different errors, EACCES and EPERM, have to end in the same message.
    QTest::newRow("permission denied") << qt_error_string(EACCES) << denied;
    QTest::newRow("operation not permitted") << qt_error_string(EPERM) << denied;
    QTest::newRow("no such file") << qt_error_string(ENOENT) << missing;
    QTest::newRow("no space left") << qt_error_string(ENOSPC) << full;
    QTest::newRow("read-only file system") << qt_error_string(EROFS) << readOnly;
    // A fixed English text, so this wording is covered even where qt_error_string gives another
    // one.
    QTest::newRow("C library's text") << QStringLiteral("Read-only file system") << readOnly;
    // Input and expected text are the same call, which shows that a text without a message of its
    // own comes back unchanged.
    QTest::newRow("other failures keep the system's text")
        << qt_error_string(ENOTDIR) << qt_error_string(ENOTDIR);
    QTest::newRow("Qt's own text kept") << QStringLiteral("Filename refers to a directory")
                                        << QStringLiteral("Filename refers to a directory");
    QTest::newRow("no text") << QString() << QString();
}

void tst_FileErrors::text()
{
    QFETCH(QString, system);
    QFETCH(QString, shown);
    QCOMPARE(kv::FileErrorText(system), shown);
}

QTEST_GUILESS_MAIN(tst_FileErrors)
#include "tst_fileerrors.moc"
