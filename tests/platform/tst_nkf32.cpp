/*
 * Checks conversion between Japanese encodings through the option strings of NkfConvertFile and
 * NkfConvertBytes. Expected bytes come from kv::EncodeText, whose code types 0 to 3 stand for the
 * targets, so both converters are held to the same output. A source that cannot be converted must
 * report false or 0 and leave the earlier target file or buffer as it was. The data tables feed
 * the test functions by column name.
 */
#include "core/encoding/modkanjicodeconvert.h"
#include "platform/modnkf32.h"
#include "platform/nkf32.h"
#include "testsupport.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {
const QString kText = QString::fromUtf8("ISO-2022-JPの文書：ｶﾀｶﾅ、①～\\~ です。\r\n");
}

class tst_Nkf32 : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void convertFile_data();
    void convertFile();
    void options_data();
    void options();

private:
    QTemporaryDir m_dir;
};

void tst_Nkf32::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

void tst_Nkf32::convertFile_data()
{
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<bool>("written");
    QTest::addColumn<QByteArray>("target");
    const QByteArray jis = kv::EncodeText(kText, 2).bytes;
    const QByteArray sjis = kv::EncodeText(kText, 0).bytes;
    QTest::newRow("jis to sjis") << jis << true << sjis;
    // A converter that stopped at the zero byte would give only the first copy; the second must be
    // converted too.
    QTest::newRow("embedded zero kept with what follows")
        << jis + QByteArray(1, '\0') + jis << true << sjis + QByteArray(1, '\0') + sjis;
    // Two-byte mode turns 2422 into 82a0, then ESC ( J returns to single bytes and 41 passes
    // through.
    QTest::newRow("jis read with ESC ( J") << QByteArray::fromHex("1b244224221b284a41") << true
                                          << QByteArray::fromHex("82a041");
    // "old" is what convertFile writes to the target beforehand, so a row that expects false also
    // proves the target was left alone.
    QTest::newRow("empty source") << QByteArray() << false << QByteArray("old");
    QTest::newRow("zero byte alone") << QByteArray(1, '\0') << true << QByteArray(1, '\0');
    QTest::newRow("broken jis") << QByteArray::fromHex("1b244224") << false << QByteArray("old");
    QTest::newRow("unrecognised") << QByteArray::fromHex("808080") << false << QByteArray("old");
}

void tst_Nkf32::convertFile()
{
    QFETCH(QByteArray, source);
    QFETCH(bool, written);
    QFETCH(QByteArray, target);
    const QString s = m_dir.filePath(QStringLiteral("src.html"));
    const QString t = m_dir.filePath(QStringLiteral("kvn1temp.html"));
    QVERIFY(kvtest::writeFile(s, source));
    QVERIFY(kvtest::writeFile(t, "old"));
    QCOMPARE(kv::NkfConvertFile(s, t, QStringLiteral("-s")), written);
    QCOMPARE(kvtest::readFile(t).toHex(), target.toHex());
}

void tst_Nkf32::options_data()
{
    QTest::addColumn<QString>("options");
    QTest::addColumn<int>("codeType");
    QTest::newRow("s") << "-s" << 0;
    QTest::newRow("e") << "-e" << 1;
    QTest::newRow("upper-case J") << "-J" << 2;
    QTest::newRow("default") << "" << 2;
    QTest::newRow("w") << "-w" << 3;
}

void tst_Nkf32::options()
{
    QFETCH(QString, options);
    QFETCH(int, codeType);
    QByteArray out("untouched");
    // The input is Shift_JIS for each row, so the -s row must give back the same bytes it was
    // given.
    const QByteArray in = kv::EncodeText(kText, 0).bytes;
    QCOMPARE(kv::NkfConvertBytes(in, out, options), kv::EncodeText(kText, codeType).bytes.size());
    QCOMPARE(out, kv::EncodeText(kText, codeType).bytes);

    QByteArray kept("untouched");
    QCOMPARE(kv::NkfConvertBytes(QByteArray::fromHex("808080"), kept, options), qsizetype(0));
    QCOMPARE(kept, QByteArray("untouched"));
    // A missing source must not leave an empty target behind.
    QVERIFY(!kv::NkfConvertFile(m_dir.filePath(QStringLiteral("missing")),
                                m_dir.filePath(QStringLiteral("t")), options));
    QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("t"))));
}

QTEST_GUILESS_MAIN(tst_Nkf32)
#include "tst_nkf32.moc"
