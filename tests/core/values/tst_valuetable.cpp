/*
 * Pins down the table of properties and the values offered for each, read through
 * kv::ListValueTable, and the lookup by name, kv::ListValueItems. The expected rows are kept here
 * as property and joined items, and become one data row each, so a change to a single property is
 * reported under that property's name. Position counts as well as content. Because the row test
 * walks the expected list, surplus rows in the real table are caught by a separate count, which
 * also sorts the rows by how they use the bracketed labels.
 */
#include "core/values/valuetable.h"

#include <QtTest>

class tst_ValueTable : public QObject
{
    Q_OBJECT
private slots:
    void rows_data();
    void rows();
    void rowCountAndKinds();
    void lookup_data();
    void lookup();
};

namespace {

// Expected rows in their order: property, then the items joined by "|".
const char *const kExpected[][2] = {
    {"text-decoration", "overline|underline|underline overline|line-through|none"},
    {"text-indent", "[数値の指定]"},
    {"text-transform", "capitalize|uppercase|lowercase|none"},
    {"line-height", "[数値の指定]|normal"},
    {"text-align", "left|right|center|justify"},
    {"vertical-align", "[数値の指定]|baseline|super|sub|top|middle|bottom"},
    {"text-justify", "auto|distribute|distribute-all-lines|inter-cluster|inter-ideograph|inter-word|newspaper"},
    {"letter-spacing", "[数値の指定]|normal"},
    {"word-spacing", "[数値の指定]|normal"},
    {"white-space", "normal|nowrap|pre"},
    {"line-break", "normal|strict"},
    {"word-break", "normal|break-all|keep-all"},
    {"writing-mode", "lr-tb|tb-rl"},
    {"text-underline-position", "below|above|auto|auto-pos"},
    {"ruby-align", "auto|left|center|right|distribute-letter|distribute-space|line-edge"},
    {"ruby-position", "above|inline"},
    {"layout-grid-mode", "both|none|line|char"},
    {"layout-grid-type", "loose|fixed|strict"},
    {"layout-grid-line", "[数値の指定]|none|auto"},
    {"layout-grid-char", "[数値の指定]|none|auto"},
    {"font-size", "[数値の指定]|medium|large|small|x-large|x-small|xx-large|xx-small|larger|smaller"},
    {"font-weight", "normal|bold|bolder|lighter|100|200|300|400|500|600|700|800|900"},
    {"font-style", "normal|italic|oblique"},
    {"font-variant", "normal|small-caps"},
    {"background-repeat", "repeat|repeat-x|repeat-y|no-repeat"},
    {"background-attachment", "scroll|fixed"},
    {"margin-top", "[数値の指定]|auto"},
    {"margin-right", "[数値の指定]|auto"},
    {"margin-bottom", "[数値の指定]|auto"},
    {"margin-left", "[数値の指定]|auto"},
    {"padding-top", "[数値の指定]|auto"},
    {"padding-right", "[数値の指定]|auto"},
    {"padding-bottom", "[数値の指定]|auto"},
    {"padding-left", "[数値の指定]|auto"},
    {"border-top-width", "[数値の指定]|thin|medium|thick"},
    {"border-right-width", "[数値の指定]|thin|medium|thick"},
    {"border-bottom-width", "[数値の指定]|thin|medium|thick"},
    {"border-left-width", "[数値の指定]|thin|medium|thick"},
    {"border-style", "[スタイルの指定]"},
    {"border-top-style", "none|solid|hidden|dotted|dashed|double|groove|ridge|inset|outset"},
    {"border-right-style", "none|solid|hidden|dotted|dashed|double|groove|ridge|inset|outset"},
    {"border-bottom-style", "none|solid|hidden|dotted|dashed|double|groove|ridge|inset|outset"},
    {"border-left-style", "none|solid|hidden|dotted|dashed|double|groove|ridge|inset|outset"},
    {"width", "[数値の指定]|auto"},
    {"height", "[数値の指定]|auto"},
    {"display", "block|inline|list-item|none"},
    {"visibility", "visible|hidden"},
    {"position", "static|relative|absolute|fixed"},
    {"top", "[数値の指定]|auto"},
    {"bottom", "[数値の指定]|auto"},
    {"left", "[数値の指定]|auto"},
    {"right", "[数値の指定]|auto"},
    {"float", "left|right|none"},
    {"clear", "left|right|both|none"},
    {"z-index", "auto|0|1|2|3|4|5|6|7|8|9|10|11|12|13|14|15|16|17|18|19|20"},
    {"overflow", "visible|auto|scroll|hidden"},
    {"list-style-type", "disc|circle|square|none|decimal|upper-roman|lower-roman|upper-alpha|lower-alpha"},
    {"list-style-position", "outside|inside"},
    {"table-layout", "fixed|auto"},
    {"caption-side", "top|bottom"},
    {"border-collapse", "collapse|separate"},
    {"empty-cells", "hide|show"},
    {"cursor", "auto|default|crosshair|pointer|move|e-resize|ne-resize|nw-resize|n-resize|se-resize|sw-resize|s-resize|w-resize|text|wait|help"},
    {"background-color", "[色の指定]"},
    {"border-bottom-color", "[色の指定]"},
    {"border-left-color", "[色の指定]"},
    {"border-right-color", "[色の指定]"},
    {"border-top-color", "[色の指定]"},
    {"scrollbar-base-color", "[色の指定]"},
    {"scrollbar-face-color", "[色の指定]"},
    {"scrollbar-arrow-color", "[色の指定]"},
    {"scrollbar-highlight-color", "[色の指定]"},
    {"scrollbar-3dlight-color", "[色の指定]"},
    {"scrollbar-shadow-color", "[色の指定]"},
    {"scrollbar-darkshadow-color", "[色の指定]"},
    {"color", "[文字色の指定]"},
    {"border-color", "[枠線色の指定]"},
    {"background-image", "[画像の指定]"},
    {"list-style-image", "[画像の指定]"},
    {"border-width", "[枠線の太さ指定]"},
    {"font-family", "[文字種の指定]"},
    {"margin", "[余白の指定]"},
    {"padding", "[余白の指定]"},
    {"page-break-after", "auto|always|empty-string"},
    {"page-break-before", "auto|always|empty-string"},
    {"background-position", "[位置の指定]"},
    {"border-spacing", "[間隔の指定]"},
    {"behavior", "[スクリプト指定]"},
    {"clip", "[矩形の指定]"},
    {"border-top", "[枠線の指定]"},
    {"border-right", "[枠線の指定]"},
    {"border-bottom", "[枠線の指定]"},
    {"border-left", "[枠線の指定]"},
    {"border", "[枠線の指定]"},
    {"background", "[背景の指定]"},
    {"font", "[フォントの指定]"},
};
// Taken from the array itself, so a row added above is tested without further edits. The literal
// 96 in rowCountAndKinds does not follow and has to be changed by hand.
constexpr int kRows = int(sizeof(kExpected) / sizeof(kExpected[0]));

} // namespace

void tst_ValueTable::rows_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QStringList>("items");
    // The property name doubles as the row tag. The items are split at "|", so an expected value
    // cannot itself contain that character; "normal|strict" becomes the two items normal and
    // strict.
    for (int i = 0; i < kRows; ++i)
        QTest::newRow(kExpected[i][0]) << i << QString::fromUtf8(kExpected[i][0])
                                       << QString::fromUtf8(kExpected[i][1]).split(u'|');
}

void tst_ValueTable::rows()
{
    QFETCH(int, index);
    QFETCH(QString, property);
    QFETCH(QStringList, items);
    const auto &table = kv::ListValueTable();
    // Must come before the indexing below: with a table shorter than the expected list,
    // table[index] would read past its end instead of failing the test.
    QVERIFY(index < int(table.size()));
    QCOMPARE(table[size_t(index)].property, property);
    QCOMPARE(table[size_t(index)].items, items);
}

// Checks the table as a whole. Each row falls into one of three groups, and the group sizes 33, 25
// and 38 add up to the 96 rows, so a row that changes group shifts two of the counts.
void tst_ValueTable::rowCountAndKinds()
{
    const auto &table = kv::ListValueTable();
    QCOMPARE(int(table.size()), 96);
    int bracketOnly = 0, numberFirst = 0, keywordsOnly = 0;
    for (const auto &row : table) {
        // Counts the items of this row that kv::IsValueEditorLabel accepts, that is the bracketed
        // entries as opposed to plain keywords.
        const int labels = int(std::count_if(row.items.begin(), row.items.end(),
                                             kv::IsValueEditorLabel));
        QVERIFY2(labels <= 1, qPrintable(row.property));
        // Has to be tested before the number group: text-indent holds only the number label, so it
        // counts as bracketOnly, while line-height, with the same label followed by normal, counts
        // as numberFirst.
        if (labels == 1 && row.items.size() == 1)
            ++bracketOnly;
        else if (labels == 1 && row.items.first() == QStringLiteral("[数値の指定]"))
            ++numberFirst;
        else if (labels == 0)
            ++keywordsOnly;
        else
            QFAIL(qPrintable(row.property));
    }
    QCOMPARE(bracketOnly, 33);
    QCOMPARE(numberFirst, 25);
    QCOMPARE(keywordsOnly, 38);
    // Equals the number of different bracketed texts in the expected rows, for example the
    // separate ones for a colour, a text colour and a border colour.
    QCOMPARE(kv::ValueEditorLabels().size(), 16);
}

void tst_ValueTable::lookup_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("first");
    QTest::addColumn<int>("count");
    // Four words (normal, bold, bolder, lighter) and the nine steps 100 to 900 make 13 items;
    // z-index below has auto and 0 to 20, which makes 22.
    QTest::newRow("font-weight") << "font-weight" << true << "normal" << 13;
    QTest::newRow("z-index") << "z-index" << true << "auto" << 22;
    // The table does have a row for color, so this row shows that the name is compared with its
    // letter case.
    QTest::newRow("upper-case name has no row") << "COLOR" << false << QString() << 0;
    QTest::newRow("unknown name") << "-moz-opacity" << false << QString() << 0;
}

void tst_ValueTable::lookup()
{
    QFETCH(QString, property);
    QFETCH(bool, found);
    QFETCH(QString, first);
    QFETCH(int, count);
    // Starts as the opposite of the expected answer, so the comparison fails if ListValueItems
    // leaves the flag unwritten.
    bool f = !found;
    const QStringList items = kv::ListValueItems(property, &f);
    QCOMPARE(f, found);
    QCOMPARE(items.size(), count);
    // An unknown name gives an empty list, and first() must not be called on one.
    if (count)
        QCOMPARE(items.first(), first);
}

// Runs without a GUI application, as the table needs no widgets. The moc output is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(tst_ValueTable)
#include "tst_valuetable.moc"
