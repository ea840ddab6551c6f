/*
 * Checks reading, editing and saving of INI text, both on an IniFile in memory and through
 * GetIniString and WriteIniString, which work on a path. The rules under test are that names
 * ignore case, the first match wins, edits leave the other lines as they are, and a value reads
 * back exactly as it was set. Text that would break the line structure is refused before it
 * reaches the lines or the file. Saved files are UTF-8 with CR LF, while code page 932 is also
 * accepted on loading.
 */
#include "core/files/inifile.h"
#include "core/common/mdlcss.h"
#include "core/files/pathservices.h"
#include "testsupport.h"

#include <QTemporaryDir>
#include <QtTest>

class tst_IniFile : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this before every test function and every data row, so no row depends on state
    // left by an earlier one.
    void init() { kvtest::resetSharedState(); }
    void reading_data();
    void reading();
    void writing_data();
    void writing();
    void valuesReadBackAsWritten_data();
    void valuesReadBackAsWritten();
    void lineBreakRefused_data();
    void lineBreakRefused();
    void fileIsCrlfUtf8AndCp932IsRead();
    void singleValuesThroughTheFile();
    void writeFailureIsReported();
};

// Holds a repeated key and a repeated section on purpose: W=1 and the second [state] must lose to
// the first ones. The key h has blanks around it, and P ends in a backslash just before its
// closing quote.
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
    // The backslash before the closing quote is plain text, not an escape, so it stays in the
    // value.
    QTest::newRow("double quotes stripped") << "Site" << "P" << "C:\\My Site\\" << true;
    QTest::newRow("single quotes stripped") << "Site" << "Q" << "single" << true;
    QTest::newRow("one quote kept") << "Site" << "R" << "\"unbalanced" << true;
    QTest::newRow("empty value") << "Site" << "E" << "" << true;
    QTest::newRow("blanks inside brackets trimmed") << "font size" << "RT" << "12" << true;
    QTest::newRow("missing key") << "Site" << "Z" << "" << false;
    QTest::newRow("missing section") << "Nope" << "W" << "" << false;
    // The lookup stops at the first [State], so X counts as missing although it stands further
    // down.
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
    // The default stands in for a missing key, not for an empty value: E is present and gives an
    // empty string even when "def" is passed.
    QCOMPARE(ini.value(section, key, QStringLiteral("def")), present ? expected : QStringLiteral("def"));
}

void tst_IniFile::writing_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("after");
    // The section header keeps its spelling, but the key line is rewritten with the caller's: x=1
    // becomes X=v.
    QTest::newRow("existing key replaced where it stands")
        << "[A]\nx=1\ny=2\n[B]\nz=3" << "a" << "X" << "[A]\nX=v\ny=2\n[B]\nz=3";
    // The new line goes right after x=1 and not at the end of the section, so the blank line and
    // the comment stay next to [B].
    QTest::newRow("new key after the last key of its section")
        << "[A]\nx=1\n\n; about B\n[B]\nz=3" << "A" << "n" << "[A]\nx=1\nn=v\n\n; about B\n[B]\nz=3";
    QTest::newRow("new key in an empty section") << "[A]\n[B]\nz=3" << "A" << "n" << "[A]\nn=v\n[B]\nz=3";
    QTest::newRow("new section at the end") << "[A]\nx=1" << "C" << "k" << "[A]\nx=1\n[C]\nk=v";
    QTest::newRow("empty file") << "" << "S" << "k" << "[S]\nk=v";
    // A byte-order mark left in the text hides no section.
    QTest::newRow("byte-order mark before the first section")
        << QStringLiteral("\uFEFF[A]\nx=1") << "A" << "n" << "[A]\nx=1\nn=v";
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

// A value is put in double quotes when reading would otherwise change it, that is when it has
// blanks at an end or a matching pair of quotes around it. Reading strips one outer pair, so ""x""
// gives back "x" with its own quotes. Other values are written raw.
void tst_IniFile::valuesReadBackAsWritten_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("line"); // as written
    QTest::newRow("plain, written raw") << "C:\\My Site\\" << "k=C:\\My Site\\";
    QTest::newRow("one quote, written raw") << "\"unbalanced" << "k=\"unbalanced";
    // The value begins with a and ends with c, so the inner quotes are not taken for an outer pair
    // and need no protection.
    QTest::newRow("quote inside, written raw") << "a \"b\" c" << "k=a \"b\" c";
    QTest::newRow("empty") << "" << "k=";
    QTest::newRow("leading blanks") << "  site/" << "k=\"  site/\"";
    QTest::newRow("trailing tab") << "site\t" << "k=\"site\t\"";
    QTest::newRow("ideographic space") << "\u3000名前/" << "k=\"\u3000名前/\"";
    QTest::newRow("double quotes around") << "\"x\"" << "k=\"\"x\"\"";
    QTest::newRow("single quotes around") << "'x'" << "k=\"'x'\"";
    QTest::newRow("two quotes") << "\"\"" << "k=\"\"\"\"";
    QTest::newRow("only blanks") << "   " << "k=\"   \"";
    // The line starts with k=, so the brackets cannot be read as a section header.
    QTest::newRow("looks like a section") << "[KeyType]" << "k=[KeyType]";
}

void tst_IniFile::valuesReadBackAsWritten()
{
    QFETCH(QString, value);
    QFETCH(QString, line);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("k.ini"));
    kv::IniFile ini;
    // The same key stands in two sections, which shows whether an edit of S leaks into T.
    ini.setText(QStringLiteral("[S]\nk=old\n[T]\nk=other"));
    QVERIFY(ini.setValue(QStringLiteral("S"), QStringLiteral("k"), value));
    QCOMPARE(ini.lines().at(1), line);
    QVERIFY(ini.save(path));
    kv::IniFile back;
    QVERIFY(back.load(path));
    QCOMPARE(back.value(QStringLiteral("S"), QStringLiteral("k")), value);
    // Must come before the write below, which replaces this value in T.
    QCOMPARE(back.value(QStringLiteral("T"), QStringLiteral("k")), QStringLiteral("other"));
    QVERIFY(kv::WriteIniString(path, QStringLiteral("T"), QStringLiteral("k"), value) != 0);
    QCOMPARE(kv::GetIniString(path, QStringLiteral("T"), QStringLiteral("k")), value);
}

void tst_IniFile::lineBreakRefused_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    // If let through, this would put a second [T] ahead of the real one; as the first section
    // wins, k in T would then read shadow instead of other.
    QTest::newRow("LF in a value") << "S" << "k" << "a\n[T]\nk=shadow";
    QTest::newRow("CR LF in a value") << "S" << "k" << "a\r\nb";
    QTest::newRow("CR at the end") << "S" << "k" << "a\r";
    QTest::newRow("LF in a new key") << "S" << "n\nk" << "v";
    QTest::newRow("LF in a new section") << "U\n[T]" << "k" << "v";
}

void tst_IniFile::lineBreakRefused()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    const QString text = QStringLiteral("[S]\nk=old\n[T]\nk=other");
    kv::IniFile ini;
    ini.setText(text);
    // Each row has one part with a line break, in section, key or value, so at least one of the
    // three must be turned down.
    QVERIFY(!kv::IniFile::canHold(value) || !kv::IniFile::canHold(key) || !kv::IniFile::canHold(section));
    QVERIFY(!ini.setValue(section, key, value));
    // A refused call leaves the lines untouched, with no half-made section or key.
    QCOMPARE(ini.lines().join(QLatin1Char('\n')), text);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("k.ini"));
    QVERIFY(ini.save(path));
    // Zero reports the refusal. The byte comparison below shows that the file still holds just
    // what save wrote.
    QCOMPARE(kv::WriteIniString(path, section, key, value), 0);
    QCOMPARE(kv::GetIniString(path, QStringLiteral("T"), QStringLiteral("k")), QStringLiteral("other"));
    QCOMPARE(kvtest::readFile(path), QByteArray("[S]\r\nk=old\r\n[T]\r\nk=other\r\n"));
}

void tst_IniFile::fileIsCrlfUtf8AndCp932IsRead()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("k.ini"));
    kv::IniFile ini;
    ini.setValue(QStringLiteral("LS"), QStringLiteral("0"), QStringLiteral("日本語サイト/C:\\表\\"));
    QVERIFY(ini.save(path));
    // No byte-order mark is written, and the last line ends in CR LF too.
    QCOMPARE(kvtest::readFile(path), QByteArray("[LS]\r\n0=") + QStringLiteral("日本語サイト/C:\\表\\").toUtf8() + "\r\n");
    kv::IniFile back;
    QVERIFY(back.load(path));
    QCOMPARE(back.value(QStringLiteral("ls"), QStringLiteral("0")), QStringLiteral("日本語サイト/C:\\表\\"));

    // Code page 932: "表" is 0x95 0x5C, whose second byte is the backslash.
    kvtest::writeFile(path, QByteArray("[LS]\r\n0=\x95\x5C/C:\\\x95\x5C\\\r\n"));
    // 0x95 cannot start a character in UTF-8, so these bytes are not valid UTF-8 and have to be
    // read as code page 932.
    QVERIFY(back.load(path));
    QCOMPARE(back.value(QStringLiteral("LS"), QStringLiteral("0")), QStringLiteral("表/C:\\表\\"));
    QVERIFY(!back.load(dir.filePath(QStringLiteral("missing.ini"))));
    // A failed load empties the object; the lines of the earlier load do not linger.
    QVERIFY(back.lines().isEmpty());
}

void tst_IniFile::singleValuesThroughTheFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("k.ini"));
    // The file does not exist yet; reading gives an empty string, and the first write below
    // creates it.
    QCOMPARE(kv::GetIniString(path, QStringLiteral("S"), QStringLiteral("k")), QString());
    QVERIFY(kv::WriteIniString(path, QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("1")) != 0);
    QVERIFY(kv::WriteIniString(path, QStringLiteral("s"), QStringLiteral("j"), QStringLiteral("2")) != 0);
    QVERIFY(kv::WriteIniString(path, QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("3")) != 0);
    // Three writes leave two keys: s finds [S], j is added after k, and K replaces k=1 in place
    // with the new spelling.
    QCOMPARE(kvtest::readFile(path), QByteArray("[S]\r\nK=3\r\nj=2\r\n"));
    QCOMPARE(kv::GetIniString(path, QStringLiteral("S"), QStringLiteral("k")), QStringLiteral("3"));
    QCOMPARE(kv::GetIniString(path, QStringLiteral("S"), QStringLiteral("x")), QString());
}

void tst_IniFile::writeFailureIsReported()
{
    QTemporaryDir dir;
    // The parent folder is missing and saving does not create it, so the write has to fail.
    const QString path = dir.filePath(QStringLiteral("no-such-folder/k.ini"));
    kv::IniFile ini;
    ini.setValue(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("1"));
    QString error;
    QVERIFY(!ini.save(path, &error));
    QVERIFY(!error.isEmpty());
    // The path function has no error text; its zero result is the sign of failure.
    QCOMPARE(kv::WriteIniString(path, QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("1")), 0);
}

QTEST_GUILESS_MAIN(tst_IniFile)
#include "tst_inifile.moc"
