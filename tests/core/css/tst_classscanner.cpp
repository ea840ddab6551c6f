/*
 * Pins down how selectors are collected from style text by searching for an element name followed
 * by "." or "#" and taking the text up to the next "{". The tables cover three functions: removal
 * of url(...) spans, the general scan with its options, and the scan for menu classes. Many rows
 * fix behaviour that a real CSS parser would not show, such as matches inside longer names, so a
 * change to the scanner has to keep them.
 */
#include "core/css/classscanner.h"

#include <QtTest>

using IdPass = kv::ClassScanOptions::IdPass;
// Lets Qt Test store this enum in a data column and fetch it again.
Q_DECLARE_METATYPE(IdPass)

class tst_ClassScanner : public QObject
{
    Q_OBJECT
private slots:
    void urlSpans_data();
    void urlSpans();
    void entries_data();
    void entries();
    void menuEntries_data();
    void menuEntries();
};

void tst_ClassScanner::urlSpans_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("one span") << "a{b:url(p.gif) x}" << "a{b: x}";
    QTest::newRow("any letter case, several") << "URL(a)-Url(b)" << "-";
    QTest::newRow("no close ends the removal") << "url(a) url(b" << " url(b";
    // Removing "url(x)" leaves "u" and "rl(y)", which together read "url(y)". That stays, because
    // the search goes on behind the removed span and does not look back.
    QTest::newRow("removal does not join the text before") << "uurl(x)rl(y)" << "url(y)";
    QTest::newRow("nothing to remove") << "p.a {}" << "p.a {}";
}

void tst_ClassScanner::urlSpans()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(kv::RemoveUrlSpans(text), expected);
}

void tst_ClassScanner::entries_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("element");
    QTest::addColumn<IdPass>("ids");
    QTest::addColumn<bool>("dropColon");
    QTest::addColumn<bool>("normalise");
    QTest::addColumn<QStringList>("expected");

    const auto cut = IdPass::OnCutText;
    const auto uncut = IdPass::OnUncutText;
    // The search resumes right after a match and not after its brace. So "p.a, p.b {" first gives
    // ".a, p.b" and then, from the second name, ".b".
    QTest::newRow("entry up to the brace, lists split")
        << "p.note em { }\r\np.a, p.b {}" << "p" << cut << false << false
        << QStringList{".note em", ".a, p.b", ".b"};
    // The text has #x first, but classes and ids are gathered in two passes over the text, so both
    // .a entries come before the ids.
    QTest::newRow("classes before ids, duplicates kept")
        << "p#x {} p.a {} p.a {} p#y {}" << "p" << cut << false << false
        << QStringList{".a", ".a", "#x", "#y"};
    // "em" matches the end of "item", as no word boundary is asked for before the element name.
    QTest::newRow("any letter case, inside longer names")
        << "UL.A {} item.x {}" << "em" << cut << false << false << QStringList{".x"};
    QTest::newRow("element case ignored") << "UL.A {}" << "ul" << cut << false << false
                                          << QStringList{".A"};
    // The class pass looks for "div." and finds nothing here; the id pass takes all up to the
    // brace, the class included.
    QTest::newRow("id with class is one id entry") << "div#main.wide {}" << "div" << cut << false
                                                   << false << QStringList{"#main.wide"};
    QTest::newRow("url spans give no class")
        << "ul.a { list-style-image : url(ul.b.gif) }" << "ul" << cut << false << false
        << QStringList{".a"};
    QTest::newRow("url spans give no id on the cut text")
        << "ul.a { background : url(x#ul#y) }\r\nul#m {}" << "ul" << cut << false << false
        << QStringList{".a", "#m"};
    // On the uncut text the id pass meets "ul#y" inside the url and reads on to the next brace,
    // which belongs to the following rule. The entry thus spans a line break, and "#m" is then
    // found once more by itself.
    QTest::newRow("id pass on the uncut text")
        << "ul.a { background : url(x#ul#y) }\r\nul#m {}" << "ul" << uncut << false << false
        << QStringList{".a", "#y) }\r\nul#m", "#m"};
    QTest::newRow("no id pass") << "p#x {} p.a {}" << "p" << IdPass::None << false << false
                                << QStringList{".a"};
    // Without a ")" there is no span to cut, so the rule behind the open url is still found.
    QTest::newRow("url without close scans the text unchanged")
        << "p.a { background : url(x.gif }\r\np.b {}" << "p" << cut << false << false
        << QStringList{".a", ".b"};
    // The last "p.b" has no brace and ends the class pass, yet the id pass still runs and finds
    // "#z".
    QTest::newRow("no brace after a match ends that pass quietly")
        << "p.a {}\r\np#z {}\r\np.b" << "p" << cut << false << false << QStringList{".a", "#z"};
    QTest::newRow("colon entries dropped") << "a.menu:hover {} a.x {} a#y:hover {}" << "a" << cut
                                           << true << false << QStringList{".x"};
    QTest::newRow("colon entries kept") << "a.menu:hover {}" << "a" << cut << false << false
                                        << QStringList{".menu:hover"};
    // Without normalising, only blanks are trimmed, so the line break before the brace stays in
    // the entry.
    QTest::newRow("blank trim keeps a line break")
        << "p.a\r\n{}" << "p" << cut << false << false << QStringList{".a\r\n"};
    QTest::newRow("work-area trim drops it")
        << "p.a\r\n\t{}" << "p" << cut << false << true << QStringList{".a"};
    QTest::newRow("work-area trim drops comments")
        << "p.note /* old */ {} p.b/* x\r\n */ .c {} p.d /* open {}" << "p" << cut << false << true
        << QStringList{".note", ".b .c", ".d"};
    // With an empty element name the bare "." is enough for a match, whatever stands before it.
    QTest::newRow("empty element ends") << "x.a {} .b {}" << "" << IdPass::None << false << false
                                        << QStringList{".a", ".b"};
}

void tst_ClassScanner::entries()
{
    QFETCH(QString, text);
    QFETCH(QString, element);
    QFETCH(IdPass, ids);
    QFETCH(bool, dropColon);
    QFETCH(bool, normalise);
    QFETCH(QStringList, expected);
    kv::ClassScanOptions o;
    o.ids = ids;
    o.dropColonEntries = dropColon;
    o.normaliseEntries = normalise;
    QCOMPARE(kv::ScanClassEntries(text, element, o), expected);
}

// An entry here is what follows "a.menu" up to the brace: "a.menu1" gives "1", and "A.MENU" gives
// an empty entry that stays in the list. Blanks inside are removed as well, so " x 2 " becomes
// "x2".
void tst_ClassScanner::menuEntries_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("hover skipped, empty entry kept")
        << "a.menu1 {} a.menu1:hover {} A.MENU {}" << QStringList{"1", ""};
    QTest::newRow("blanks removed") << "a.menu x 2 {}" << QStringList{"x2"};
    QTest::newRow("url spans removed") << "b { background : url(a.menu9.gif) }" << QStringList();
}

void tst_ClassScanner::menuEntries()
{
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    QCOMPARE(kv::ScanMenuClassEntries(text), expected);
}

QTEST_GUILESS_MAIN(tst_ClassScanner)
#include "tst_classscanner.moc"
