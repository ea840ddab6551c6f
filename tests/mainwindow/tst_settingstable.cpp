/*
 * Writes the settings keys into an in-memory INI text, compares the bytes, reads them back, and
 * tries single number texts against their ranges and defaults. The values live partly in mdlCSS
 * statics and partly in members of the fixture; values() passes the members to the code under
 * test, and number() finds a variable again by its Section/Key name. Both kinds of variable
 * outlast a test function, so init() has to reset them or a read could pass on leftovers.
 */
#include "core/files/inifile.h"
#include "core/common/mdlcss.h"
#include "mainwindow/settingstable.h"
#include "testsupport.h"

#include <QtTest>
#include <array>

using kv::IniFile;

class tst_SettingsTable : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void writtenBytesReadBack();
    void windowSizeLeftAloneWhenNotRestored();
    void numberRules_data();
    void numberRules();

private:
    // ReadSettingsKeys changes m_width through this result, so it refers to the members and must
    // not outlive the fixture. The 20 is the length of both arrays and has to change with them.
    kv::SettingsValues values() { return {m_width, m_height, m_sites.data(), m_folders.data(), 20}; }
    int number(const QString &name) const;

    int m_width = 0;
    int m_height = 0;
    std::array<QString, 20> m_sites;
    std::array<QString, 20> m_folders;
};

void tst_SettingsTable::init()
{
    kvtest::resetSharedState();
    m_width = m_height = 0;
    m_sites = {};
    m_folders = {};
}

// Returns what the variable behind a key holds now, so a data row can name its target as text,
// such as FontSize/LS.
int tst_SettingsTable::number(const QString &name) const
{
    if (name == QLatin1String("State/W"))
        return m_width;
    if (name == QLatin1String("State/H"))
        return m_height;
    const std::pair<const char *, int &> shared[] = {
        {"FontSize/RT", mdlCSS::RTFontSize}, {"FontSize/LS", mdlCSS::ListFontSize},
        {"FontSize/TV", mdlCSS::TVFontSize}, {"FontSize/SB", mdlCSS::SBFontSize},
        {"KeyType/S", mdlCSS::StyleKeyType}, {"KeyType/T", mdlCSS::TagKeyType},
        {"DlgType/C", mdlCSS::ShowCodeDialog}, {"SV/S", mdlCSS::ShowSiteView},
        {"SV/W", mdlCSS::TVWidthIndex}};
    for (const auto &[key, v] : shared)
        if (name == QLatin1String(key))
            return v;
    // Ends the run, so a misspelt key in a data row cannot pass as a value of 0.
    qFatal("no key %s", qPrintable(name));
}

void tst_SettingsTable::writtenBytesReadBack()
{
    m_width = 9000;
    m_height = 6000;
    // The blanks at both ends make the writer put the value in quotes; the check after the read
    // shows that the blanks come back and the quotes do not.
    mdlCSS::LocalSiteFolder = QStringLiteral(" /srv/サイト/ ");
    mdlCSS::RTFontSize = -3;
    mdlCSS::ListFontSize = 40;
    mdlCSS::TVFontSize = 9;
    mdlCSS::SBFontSize = 14;
    mdlCSS::StyleKeyType = 1;
    mdlCSS::TagKeyType = 255;
    mdlCSS::ShowCodeDialog = 0;
    mdlCSS::ShowSiteView = 0;
    mdlCSS::TVWidthIndex = 4;
    mdlCSS::BrowserNames[0] = QStringLiteral("Firefox");
    mdlCSS::BrowserPaths[0] = QStringLiteral("/usr/bin/firefox");
    // Filling the first and last slots leaves the ones between empty, and those are written as 1=/
    // and so on.
    mdlCSS::BrowserNames[9] = QStringLiteral("Last");
    mdlCSS::BrowserPaths[9] = QStringLiteral("/opt/a/b");
    m_sites[0] = QStringLiteral("top");
    m_folders[0] = QStringLiteral("/home/a/top/");
    m_sites[19] = QStringLiteral("end");
    m_folders[19] = QStringLiteral("/home/a/end/");

    IniFile ini;
    kv::WriteSettingsKeys(ini, values(), true);
    // Name and path are joined with a slash and the path starts with its own, so Firefox and
    // /usr/bin/firefox give a double slash.
    QByteArray browsers = "[WB]\r\n0=Firefox//usr/bin/firefox\r\n";
    for (int i = 1; i < 9; ++i)
        browsers += QByteArray::number(i) + "=/\r\n";
    browsers += "9=Last//opt/a/b\r\n";
    QByteArray sites = "[LS]\r\n0=top//home/a/top/\r\n";
    for (int i = 1; i < 19; ++i)
        sites += QByteArray::number(i) + "=/\r\n";
    sites += "19=end//home/a/end/\r\n";
    const QByteArray expected = "[State]\r\nW=9000\r\nH=6000\r\n[Site]\r\nP=\" /srv/サイト/ \"\r\n"
                                "[FontSize]\r\nRT=-3\r\nLS=40\r\nTV=9\r\nSB=14\r\n"
                                "[KeyType]\r\nS=1\r\nT=255\r\n[DlgType]\r\nC=0\r\n"
                                + browsers + sites + "[SV]\r\nS=0\r\nW=4\r\n";
    QCOMPARE(ini.toBytes(), expected);

    const auto sitesBefore = m_sites;
    const auto foldersBefore = m_folders;
    const auto browserNames = mdlCSS::BrowserNames;
    const auto browserPaths = mdlCSS::BrowserPaths;
    // Called by hand to empty the variables, so the checks below cannot pass on values left from
    // the writing.
    init();
    IniFile back;
    back.setText(QString::fromUtf8(expected));
    kv::ReadSettingsKeys(back, false, values());
    QCOMPARE(m_width, 9000);
    QCOMPARE(m_height, 6000);
    QCOMPARE(mdlCSS::LocalSiteFolder, QStringLiteral(" /srv/サイト/ "));
    const std::pair<const char *, int> numbers[] = {
        {"FontSize/RT", -3}, {"FontSize/LS", 40}, {"FontSize/TV", 9}, {"FontSize/SB", 14},
        {"KeyType/S", 1},    {"KeyType/T", 255},  {"DlgType/C", 0},   {"SV/S", 0},
        {"SV/W", 4}};
    for (const auto &[key, v] : numbers)
        QVERIFY2(number(QLatin1String(key)) == v, key);
    QCOMPARE(m_sites, sitesBefore);
    QCOMPARE(m_folders, foldersBefore);
    QCOMPARE(mdlCSS::BrowserNames, browserNames);
    QCOMPARE(mdlCSS::BrowserPaths, browserPaths);

    // Written again unchanged, the file keeps every byte.
    IniFile again;
    again.setText(QString::fromUtf8(expected));
    kv::WriteSettingsKeys(again, values(), true);
    QCOMPARE(again.toBytes(), expected);
}

void tst_SettingsTable::windowSizeLeftAloneWhenNotRestored()
{
    IniFile ini = kv::FirstSettingsFile();
    QCOMPARE(ini.toBytes(), QByteArray("[State]\r\nW=11000\r\nH=8652\r\n[Site]\r\nP=\r\n[FontSize]\r\nRT=11\r\n"
                                       "[KeyType]\r\nS=0\r\nT=0\r\n"));
    // 1234 differs from both the first file's 11000 and the member's 5000, so the check shows who
    // wrote W last. With false neither size is written.
    ini.setValue(QStringLiteral("State"), QStringLiteral("W"), QStringLiteral("1234"));
    m_width = 5000;
    m_height = 4000;
    kv::WriteSettingsKeys(ini, values(), false);
    QVERIFY(ini.toBytes().startsWith("[State]\r\nW=1234\r\nH=8652\r\n[Site]\r\n"));
}

void tst_SettingsTable::numberRules_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("older");
    QTest::addColumn<int>("expected");

    QTest::newRow("byte at its top") << "KeyType/S" << "255" << false << 255;
    // A text outside the type's range falls back to the key's default instead of being clipped:
    // 256 gives 0 here, and 32768 gives 11 for FontSize/TV below.
    QTest::newRow("byte above its top") << "KeyType/S" << "256" << false << 0;
    QTest::newRow("byte below zero") << "DlgType/C" << "-1" << false << 1;
    // A half goes to the even neighbour, so 2.5 gives 2 and 3.5 gives 4.
    QTest::newRow("half rounds to even down") << "FontSize/LS" << "2.5" << false << 2;
    QTest::newRow("half rounds to even up") << "FontSize/LS" << "3.5" << false << 4;
    QTest::newRow("short above its top") << "FontSize/TV" << "32768" << false << 11;
    QTest::newRow("short at its bottom") << "FontSize/TV" << "-32768" << false << -32768;
    QTest::newRow("int at its top") << "State/W" << "2147483647" << false << 2147483647;
    QTest::newRow("int above its top") << "State/W" << "2147483648" << false << 11000;
    QTest::newRow("not a number") << "State/H" << "12px" << false << 8652;
    QTest::newRow("zero font size kept") << "FontSize/RT" << "0" << false << 0;
    // The older flag changes two outcomes: a zero font size becomes 11, and a missing pane width
    // becomes 0 instead of 2.
    QTest::newRow("older zero font size") << "FontSize/RT" << "0" << true << 11;
    QTest::newRow("pane width missing") << "SV/W" << "" << false << 2;
    QTest::newRow("older pane width missing") << "SV/W" << "" << true << 0;
    QTest::newRow("older pane width read") << "SV/W" << "3" << true << 3;
}

void tst_SettingsTable::numberRules()
{
    QFETCH(QString, key);
    QFETCH(QString, text);
    QFETCH(bool, older);
    QFETCH(int, expected);
    IniFile ini;
    const QStringList parts = key.split(QLatin1Char('/'));
    // An empty text leaves the key out, which is how the rows for a missing width are made.
    if (!text.isEmpty())
        ini.setValue(parts[0], parts[1], text);
    kv::ReadSettingsKeys(ini, older, values());
    QCOMPARE(number(key), expected);
}

QTEST_GUILESS_MAIN(tst_SettingsTable)
#include "tst_settingstable.moc"
