/*
 * Tests an INI store at two levels: the IniFile object, which holds the lines in memory between
 * load and save, and the functions that read or write one value straight through a file. Lookups
 * ignore the case of section and key names and take the first match. Writes change or insert a
 * single line and leave the others in place. Files go out as UTF-8 with CR LF, while code page 932
 * is also accepted on reading.
 */
#include "core/inifile.h"
#include "core/mdlcss.h"
#include "core/pathservices.h"
#include "testsupport.h"

#include <QTemporaryDir>
#include <QtTest>

class tst_IniFile : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls init() before each data row too, so shared state can't leak from one row into
    // the next.
    void init() { kvtest::resetSharedState(); }
    void reading_data();
    void reading();
    void writing_data();
    void writing();
    void fileIsCrlfUtf8AndCp932IsRead();
    void singleValuesThroughTheFile();
    void writeFailureIsReported();
};

// The repeats are deliberate: a second W in [State] and a second [state] section show that the
// first one wins.
static const char *const Sample =
    "; comment\r\n"
    "[State]\r\n"
    "W=11000\r\n"
    "  h  =  8652  \r\n"
    "W=1\r\n"
    "[Site]\r\n"
    "P=\"C:\\My Site\\\"\r\n"
    "Q='single'\r\n"
    "R=\"unbalanced\r\n"
    "E=\r\n"
    "[ font size ]\r\n"
    "RT=12\r\n"
    "[state]\r\n"
    "X=second section\r\n";

void tst_IniFile::reading_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("present");
    QTest::newRow("plain value") << "State" << "W" << "11000" << true;
    QTest::newRow("names ignore case") << "STATE" << "w" << "11000" << true;
    QTest::newRow("blanks around key and value trimmed") << "State" << "H" << "8652" << true;
    // The backslash before the closing quote is plain text, not an escape, so a folder path keeps
    // its last character.
    QTest::newRow("double quotes stripped") << "Site" << "P" << "C:\\My Site\\" << true;
    QTest::newRow("single quotes stripped") << "Site" << "Q" << "single" << true;
    QTest::newRow("one quote kept") << "Site" << "R" << "\"unbalanced" << true;
    QTest::newRow("empty value") << "Site" << "E" << "" << true;
    QTest::newRow("blanks inside brackets trimmed") << "font size" << "RT" << "12" << true;
    // value() returns an empty string here just as for the existing E=, and only contains() tells
    // the two apart.
    QTest::newRow("missing key") << "Site" << "Z" << "" << false;
    QTest::newRow("missing section") << "Nope" << "W" << "" << false;
    QTest::newRow("second section of same name unseen") << "State" << "X" << "" << false;
}

void tst_IniFile::reading()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    QFETCH(bool, present);
    kv::IniFile ini;
    ini.setText(QString::fromUtf8(Sample));
    QCOMPARE(ini.value(section, key), expected);
    QCOMPARE(ini.contains(section, key), present);
    // A present but empty value must win over the default, so E= gives an empty string and not
    // def.
    QCOMPARE(ini.value(section, key, QStringLiteral("def")), present ? expected : QStringLiteral("def"));
}

void tst_IniFile::writing_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("after");
    // The key takes the spelling of the caller, x becoming X, while the section header keeps its
    // own.
    QTest::newRow("existing key replaced where it stands")
        << "[A]\nx=1\ny=2\n[B]\nz=3" << "a" << "X" << "[A]\nX=v\ny=2\n[B]\nz=3";
    // The line goes in before the blank line, so the comment above [B] stays with its section.
    QTest::newRow("new key after the last key of its section")
        << "[A]\nx=1\n\n; about B\n[B]\nz=3" << "A" << "n" << "[A]\nx=1\nn=v\n\n; about B\n[B]\nz=3";
    QTest::newRow("new key in an empty section") << "[A]\n[B]\nz=3" << "A" << "n" << "[A]\nn=v\n[B]\nz=3";
    QTest::newRow("new section at the end") << "[A]\nx=1" << "C" << "k" << "[A]\nx=1\n[C]\nk=v";
    // Empty text counts as no lines at all, otherwise a blank line would stand before [S].
    QTest::newRow("empty file") << "" << "S" << "k" << "[S]\nk=v";
}

void tst_IniFile::writing()
{
    QFETCH(QString, before);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, after);
    kv::IniFile ini;
    ini.setText(before);
    ini.setValue(section, key, QStringLiteral("v"));
    QCOMPARE(ini.lines().join(QLatin1Char('\n')), after);
}

void tst_IniFile::fileIsCrlfUtf8AndCp932IsRead()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("k.ini"));
    kv::IniFile ini;
    ini.setValue(QStringLiteral("LS"), QStringLiteral("0"), QStringLiteral("日本語サイト/C:\\表\\"));
    QVERIFY(ini.save(path));
    // Comparing raw bytes also proves that there is no byte order mark and that the last line is
    // closed.
    QCOMPARE(kvtest::readFile(path), QByteArray("[LS]\r\n0=") + QStringLiteral("日本語サイト/C:\\表\\").toUtf8() + "\r\n");
    kv::IniFile back;
    QVERIFY(back.load(path));
    QCOMPARE(back.value(QStringLiteral("ls"), QStringLiteral("0")), QStringLiteral("日本語サイト/C:\\表\\"));

    // Code page 932: "表" is 0x95 0x5C, whose second byte is the backslash.
    kvtest::writeFile(path, QByteArray("[LS]\r\n0=\x95\x5C/C:\\\x95\x5C\\\r\n"));
    // 0x95 can't start a UTF-8 sequence, so the text has to be read as code page 932. Taken byte
    // by byte, each 0x5C would turn into a stray backslash.
    QVERIFY(back.load(path));
    QCOMPARE(back.value(QStringLiteral("LS"), QStringLiteral("0")), QStringLiteral("表/C:\\表\\"));
    // A failed load also empties the object, which until now held the lines of the previous file.
    QVERIFY(!back.load(dir.filePath(QStringLiteral("missing.ini"))));
    QVERIFY(back.lines().isEmpty());
}

void tst_IniFile::singleValuesThroughTheFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("k.ini"));
    // A missing file is no error for a reader: it gives an empty string.
    QCOMPARE(kv::GetIniString(path, QStringLiteral("S"), QStringLiteral("k")), QString());
    QVERIFY(kv::WriteIniString(path, QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("1")) != 0);
    QVERIFY(kv::WriteIniString(path, QStringLiteral("s"), QStringLiteral("j"), QStringLiteral("2")) != 0);
    // The third write finds k under another case and replaces it where it stands, so K=3 comes
    // before j=2 and no second section appears.
    QVERIFY(kv::WriteIniString(path, QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("3")) != 0);
    QCOMPARE(kvtest::readFile(path), QByteArray("[S]\r\nK=3\r\nj=2\r\n"));
    QCOMPARE(kv::GetIniString(path, QStringLiteral("S"), QStringLiteral("k")), QStringLiteral("3"));
    QCOMPARE(kv::GetIniString(path, QStringLiteral("S"), QStringLiteral("x")), QString());
}

void tst_IniFile::writeFailureIsReported()
{
    QTemporaryDir dir;
    // The folder doesn't exist and saving doesn't create it, which makes the write fail on any
    // platform.
    const QString path = dir.filePath(QStringLiteral("no-such-folder/k.ini"));
    kv::IniFile ini;
    ini.setValue(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("1"));
    QString error;
    QVERIFY(!ini.save(path, &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(kv::WriteIniString(path, QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("1")), 0);
}

QTEST_GUILESS_MAIN(tst_IniFile)
#include "tst_inifile.moc"
