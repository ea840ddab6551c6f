/*
 * Reads the values of a column layout from a style sheet, fills in sample values, writes the
 * layout's rules back and builds the matching page skeleton. The buffer and the static mdlCSS
 * members are shared, so init() resets them before each row. Tests that use a sheet set the
 * document kind and text and call GetCssWorkArea before ReadColumnValues reads the work area.
 * Writing then merges three sources in order: the sheet, the sample and the row's own edits.
 * Detection, skeleton and insertion work on strings alone.
 */
#include "core/rules/columnlayout.h"
#include "core/text/editbuffer.h"
#include "core/common/mdlcss.h"
#include "core/css/styleblock.h"
#include "testpages.h"
#include "testsupport.h"

#include <QtTest>

using kvtest::stylePage;

namespace {

const QString CRLF = QStringLiteral("\r\n");

// A block value by "part.property" ("0.height", "c.background-position").
kv::ValuePriority &field(kv::ColumnValues &v, const QString &path)
{
    // The path is cut at its first dot: "c.background-position" gives block "c" and the property,
    // and "0.height" gives part 0. The reference returned points into v, so callers can assign
    // through it, and it is valid only while v lives.
    const QString block = path.section(u'.', 0, 0);
    const QString prop = path.section(u'.', 1);
    if (block == QLatin1String("c")) {
        kv::ColumnContainerValues &c = v.container;
        const std::pair<const char *, kv::ValuePriority *> map[] = {
            {"height", &c.height},
            {"width", &c.width},
            {"margin", &c.margin},
            {"padding", &c.padding},
            {"background-color", &c.backgroundColor},
            {"background-image", &c.backgroundImage},
            {"background-repeat", &c.backgroundRepeat},
            {"background-position", &c.backgroundPosition}};
        for (const auto &m : map)
            if (prop == QLatin1String(m.first))
                return *m.second;
    } else {
        // Part 0 is the header, 1 the left column and 2 the main column. This has to match the
        // order used by ReadColumnValues, as the test rows address parts by number.
        kv::ColumnPartValues &p = v.part[size_t(block.toInt())];
        const std::pair<const char *, kv::ValuePriority *> map[] = {
            {"height", &p.height},
            {"width", &p.width},
            {"margin", &p.margin},
            {"padding", &p.padding},
            {"font-size", &p.fontSize},
            {"color", &p.color},
            {"background-color", &p.backgroundColor},
            {"background-image", &p.backgroundImage},
            {"background-repeat", &p.backgroundRepeat},
            {"background-position", &p.backgroundPosition},
            {"position", &p.position},
            {"left", &p.left},
            {"float", &p.floatValue}};
        for (const auto &m : map)
            if (prop == QLatin1String(m.first))
                return *m.second;
    }
    // A mistyped path ends the test program at once. qFatal does not return, which is why no
    // return statement follows.
    qFatal("no field %s", qPrintable(path));
}
} // namespace

class tst_ColumnLayout : public QObject
{
    Q_OBJECT
private slots:
    // Runs before every data row, so nothing left in the shared members by one row reaches the
    // next. The buffer keeps its old text until the test sets a new one.
    void init()
    {
        kvtest::resetSharedState();
        mdlCSS::rtxDesign = &m_doc;
    }
    void detect_data();
    void detect();
    void readValues_data();
    void readValues();
    void sample();
    void writeRules_data();
    void writeRules();
    void skeleton();
    void insertSkeleton_data();
    void insertSkeleton();

private:
    kv::PlainEditBuffer m_doc;
};

// The main column is required: with the header it is layout 0, with the left column 1, with both
// 2. Any other mix gives 4, and the container does not count.
void tst_ColumnLayout::detect_data()
{
    QTest::addColumn<QString>("workArea");
    QTest::addColumn<int>("layout");
    QTest::newRow("nothing") << "p { color : red ; }" << 4;
    QTest::newRow("container only") << "#ccontainer { width : 700px ; }" << 4;
    QTest::newRow("header and main") << "#cheader { } #cmain { }" << 0;
    QTest::newRow("left and main, any case") << "#CLeft { } #cMain { }" << 1;
    // The order of the rules in the sheet plays no part, nor does the case of the IDs.
    QTest::newRow("all three") << "#cmain { } #cleft { } #cheader { }" << 2;
    QTest::newRow("header and left without main") << "#cheader { } #cleft { }" << 4;
    QTest::newRow("one alone") << "#cmain { }" << 4;
    // The search accepts an ID that merely begins with the wanted name, so "#cheaderx" counts as
    // the header.
    QTest::newRow("longer IDs count") << "#cheaderx { } #cmainbox { }" << 0;
    // The text is searched as a whole, not selector by selector, so "#cleft" inside url() is
    // enough to find a left column.
    QTest::newRow("inside a value") << "p { background : url(#cleft) ; } #cmain { }" << 1;
}

void tst_ColumnLayout::detect()
{
    QFETCH(QString, workArea);
    QTEST(kv::DetectColumnLayout(workArea), "layout");
}

void tst_ColumnLayout::readValues_data()
{
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("priority");

    // All rows read the same sheet. The header and the container have a background image and the
    // left column has none, which decides whether their repeat and position are reported. The main
    // column is spread over two rules.
    const QString sheet = QStringLiteral(
        "#cheader { margin : 1px 2px !important ; background-image : url(a.png) ;"
        " background-repeat : REPEAT-X ; background-position : left top !important ; }\r\n"
        "#cleft { background-repeat : repeat-y ; background-position : right ; width : 160px ; }\r\n"
        "#cmain { float : right ; font-size : 12pt ; }\r\n"
        "#cmain { color : red !important ; }\r\n"
        "#ccontainer { width : 700px ; background-image : url(b.png) ; background-repeat : no-repeat ; }\r\n");
    QTest::newRow("priority kept whole") << sheet << "0.margin" << "1px 2px" << "!important";
    // The blank between the value and "!" remains in position values, while margin in the row
    // above comes back without it.
    QTest::newRow("position keeps its blank before !") << sheet << "0.background-position" << "left top "
                                                        << "!important";
    QTest::newRow("repeat with an image") << sheet << "0.background-repeat" << "REPEAT-X" << "";
    // The sheet does say repeat-y for the left column, but without an image the value is dropped
    // on reading.
    QTest::newRow("repeat without an image is empty") << sheet << "1.background-repeat" << "" << "";
    QTest::newRow("position without an image is empty") << sheet << "1.background-position" << "" << "";
    // No float is set for #cleft in the sheet, so "left" is a default given to this part alone.
    QTest::newRow("left column floats left by default") << sheet << "1.float" << "left" << "";
    QTest::newRow("header gets no default float") << sheet << "0.float" << "" << "";
    QTest::newRow("main keeps its float") << sheet << "2.float" << "right" << "";
    // The float above comes from the first #cmain rule and the color from the second, so a later
    // rule adds to an earlier one and does not replace it.
    QTest::newRow("later rule adds") << sheet << "2.color" << "red" << "!important";
    QTest::newRow("container repeat") << sheet << "c.background-repeat" << "no-repeat" << "";
    QTest::newRow("container width") << sheet << "c.width" << "700px" << "";
}

void tst_ColumnLayout::readValues()
{
    QFETCH(QString, sheet);
    QFETCH(QString, path);
    mdlCSS::DocKind = 1;
    m_doc.setText(sheet);
    // Fills CssWorkArea from the buffer, so it has to come after both the kind and the text are
    // set and before the values are read.
    kv::GetCssWorkArea();
    kv::ColumnValues v = kv::ReadColumnValues(mdlCSS::CssWorkArea);
    QTEST(field(v, path).value, "value");
    QTEST(field(v, path).priority, "priority");
}

void tst_ColumnLayout::sample()
{
    kv::ColumnValues v;
    // The values set here show what a sample leaves alone. Layout 1 has no header, so its height
    // must survive together with its priority.
    field(v, "0.height") = {"5px", "!important"};
    field(v, "2.margin") = {"3px", ""};
    kv::ApplyColumnSample(v, kv::LeftMain);
    // Layout 1 leaves the header and the main width alone, priorities too.
    QCOMPARE(field(v, "0.height").value, QStringLiteral("5px"));
    QCOMPARE(field(v, "0.height").priority, QStringLiteral("!important"));
    QCOMPARE(field(v, "2.width").value, QString());
    // The main column does belong to layout 1, but the sample has no margin for it, so the one
    // already there stays.
    QCOMPARE(field(v, "2.margin").value, QStringLiteral("3px"));
    QCOMPARE(field(v, "c.width").value, QStringLiteral("700px"));
    QCOMPARE(field(v, "1.width").value, QStringLiteral("160px"));
    QCOMPARE(field(v, "1.height").value, QStringLiteral("800px"));
    QCOMPARE(field(v, "1.float").value, QStringLiteral("left"));
    QCOMPARE(field(v, "2.height").value, QStringLiteral("800px"));
    // Applied on top of the earlier result. Now the header is part of the layout, so its 5px
    // becomes 90px and the main column gets a width.
    kv::ApplyColumnSample(v, kv::HeaderMain);
    QCOMPARE(field(v, "0.height").value, QStringLiteral("90px"));
    QCOMPARE(field(v, "2.width").value, QStringLiteral("100%"));
    // Fresh values show that NoLayout fills in nothing.
    kv::ColumnValues none;
    kv::ApplyColumnSample(none, kv::NoLayout);
    QCOMPARE(field(none, "2.height").value, QString());
}

// Each row gives a sheet and expects its full text after writing. This covers values as well as
// the place of each rule and the line breaks around it.
void tst_ColumnLayout::writeRules_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("layout");
    QTest::addColumn<bool>("withSample");
    QTest::addColumn<QStringList>("edits");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");

    // The container comes first and the end-float rule last, each appended behind the existing
    // text. The main column has no width line, because the sample for layout 2 sets none and empty
    // values are not written.
    QTest::newRow("layout 2 on a sheet without layout adds five rules in order")
        << 1 << 2 << true << QStringList() << "p { color : red ; }\r\n"
        << "p { color : red ; }\r\n"
           "\r\n#ccontainer {\r\n    width : 700px ;\r\n}"
           "\r\n#cheader {\r\n    height : 90px ;\r\n    width : 100% ;\r\n    padding : 10px ;\r\n"
           "    color : #FFFFFF ;\r\n    background-color : #663300 ;\r\n}"
           "\r\n#cleft {\r\n    height : 800px ;\r\n    width : 160px ;\r\n    padding : 10px ;\r\n"
           "    color : #FFFFFF ;\r\n    background-color : #FF9933 ;\r\n    float : left ;\r\n}"
           "\r\n#cmain {\r\n    height : 800px ;\r\n    padding : 10px ;\r\n    color : #000000 ;\r\n"
           "    background-color : #FFFF99 ;\r\n}"
           "\r\n#cendfloat {\r\n    clear : left ;\r\n}";

    // Existing rules stay where they were and keep properties the layout does not handle, such as
    // border. The main column's float is dropped while its position stays. Removing #cleft and
    // #cendfloat leaves their line breaks behind as empty lines, and the body rule is untouched.
    QTest::newRow("layout 0 over layout 2 rewrites in place and removes the rest")
        << 1 << 0 << false << QStringList()
        << "#ccontainer { width : 700px ; }\r\n"
           "#cheader { height : 90px ; border : 1px solid red ; }\r\n"
           "#cleft { width : 160px ; float : left ; }\r\n"
           "#cmain { position : absolute ; float : right ; color : red !important ; }\r\n"
           "#cendfloat { clear : left ; }\r\n"
           "body { margin : 0 ; }\r\n"
        << "#ccontainer {\r\n    width : 700px ;\r\n}\r\n"
           "#cheader {\r\n    height : 90px ;\r\n    border : 1px solid red ;\r\n}\r\n"
           "\r\n"
           "#cmain {\r\n    position : absolute ;\r\n    color : red !important ;\r\n}\r\n"
           "\r\n"
           "body { margin : 0 ; }\r\n";

    // The end-float rule is found in any case and rewritten in place with clear alone, so its
    // width is lost. The new rules are appended after it. The container has no values but still
    // gets an empty rule, and the left column gets its default float.
    QTest::newRow("layout 1 replaces the end-float rule and removes the header")
        << 1 << 1 << false << QStringList{"2.left=0px"}
        << "#cheader { color : red ; }\r\n#CEndFloat { clear : both ; width : 0 ; }\r\n"
        << "\r\n#cendfloat {\r\n    clear : left ;\r\n}\r\n"
           "\r\n#ccontainer {\r\n}"
           "\r\n#cleft {\r\n    float : left ;\r\n}"
           "\r\n#cmain {\r\n    left : 0px ;\r\n}";

    // Repeat and position are edited in but not written, since the container has no image. The
    // header shows that the output order is fixed: margin comes before font-size although the
    // edits name them the other way round.
    QTest::newRow("container background lines only with an image")
        << 1 << 0 << false
        << QStringList{"c.background-repeat=repeat-x", "c.background-position=left", "0.font-size=12pt",
                       "0.margin=1px!important"}
        << "#ccontainer { background-color : red ; }\r\n"
        << "#ccontainer {\r\n    background-color : red ;\r\n}\r\n"
           "\r\n#cheader {\r\n    margin : 1px !important ;\r\n    font-size : 12pt ;\r\n}"
           "\r\n#cmain {\r\n}";

    // Layout 4 deletes without adding anything. The line breaks after the three removed rules
    // remain, and the p rule and the page around the style block stay as they were.
    QTest::newRow("layout 4 removes every layout rule in an html style block")
        << 0 << 4 << false << QStringList()
        << stylePage("#cheader { color : red ; }\r\np { margin : 0 ; }\r\n#ccontainer { width : 1px ; }\r\n"
                     "#cendfloat { clear : left ; }\r\n")
        << stylePage("\r\np { margin : 0 ; }\r\n\r\n\r\n");
}

void tst_ColumnLayout::writeRules()
{
    QFETCH(int, kind);
    QFETCH(int, layout);
    QFETCH(bool, withSample);
    QFETCH(QStringList, edits);
    QFETCH(QString, before);
    mdlCSS::DocKind = kind;
    m_doc.setText(before);
    kv::GetCssWorkArea();
    kv::ColumnValues v = kv::ReadColumnValues(mdlCSS::CssWorkArea);
    // The sample goes in before the edits, so an edit overrides a sample value.
    if (withSample)
        kv::ApplyColumnSample(v, layout);
    for (const QString &e : edits) {
        const QString value = e.section(u'=', 1);
        const qsizetype bang = value.indexOf(u'!');
        // For "0.margin=1px!important" the path is "0.margin" and the rest is "1px!important" with
        // bang at 3. This gives the value "1px" and the priority "!important".
        field(v, e.section(u'=', 0, 0)) = {bang < 0 ? value : value.left(bang), bang < 0 ? QString() : value.mid(bang)};
    }
    const int changes = kvtest::writeInOneSession(m_doc, [&](kv::RuleWriteSession &session) {
        kv::WriteColumnRules(session, v, layout);
    });
    QTEST(m_doc.Text(), "after");
    // One change is expected however many rules were written or removed, even for the row that
    // adds five.
    QCOMPARE(changes, 1);
}

// The full text is compared, including line breaks and the Japanese hint comments. The div with
// the ID cendfloat appears just in layouts 1 and 2, the ones with a left column. It stands behind
// the main column and inside the container, where its clear rule takes effect.
void tst_ColumnLayout::skeleton()
{
    QCOMPARE(kv::ColumnSkeleton(0),
             QStringLiteral("\r\n<div id=\"ccontainer\"><!--全体枠-->\r\n<div id=\"cheader\"><!--ヘッダ開始-->\r\n"
                            "ここにヘッダ部の内容を記載します\r\n\r\n</div><!--ヘッダ終了-->\r\n\r\n"
                            "<div id=\"cmain\"><!--メインカラム開始-->\r\nここにメインカラムの内容を記載します\r\n\r\n"
                            "</div><!--メインカラム終了-->\r\n</div><!--全体枠終了-->"));
    QCOMPARE(kv::ColumnSkeleton(1),
             QStringLiteral("\r\n<div id=\"ccontainer\"><!--全体枠-->\r\n<div id=\"cleft\"><!--左カラム開始-->\r\n"
                            "ここに左カラムの内容を記載します\r\n\r\n</div><!--左カラム終了-->\r\n\r\n"
                            "<div id=\"cmain\"><!--メインカラム開始-->\r\nここにメインカラムの内容を記載します\r\n\r\n"
                            "</div><!--メインカラム終了-->\r\n<div id=\"cendfloat\"></div>\r\n"
                            "</div><!--全体枠終了-->"));
    QCOMPARE(kv::ColumnSkeleton(2),
             QStringLiteral("\r\n<div id=\"ccontainer\"><!--全体枠-->\r\n<div id=\"cheader\"><!--ヘッダ開始-->\r\n"
                            "ここにヘッダ部の内容を記載します\r\n\r\n</div><!--ヘッダ終了-->\r\n\r\n"
                            "<div id=\"cleft\"><!--左カラム開始-->\r\n"
                            "ここに左カラムの内容を記載します\r\n\r\n</div><!--左カラム終了-->\r\n\r\n"
                            "<div id=\"cmain\"><!--メインカラム開始-->\r\nここにメインカラムの内容を記載します\r\n\r\n"
                            "</div><!--メインカラム終了-->\r\n<div id=\"cendfloat\"></div>\r\n"
                            "</div><!--全体枠終了-->"));
    // With no layout there is nothing to insert, so the result is empty.
    QCOMPARE(kv::ColumnSkeleton(4), QString());
}

void tst_ColumnLayout::insertSkeleton_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("inserted");
    // The insertion point is directly behind the ">" of the start tag. The line break that follows
    // moves behind the inserted text, and the tag name may be in capitals.
    QTest::newRow("after a start tag with attributes")
        << "<html><head></head>\r\n<BODY class=\"a\" onload=\"f()\">\r\n<p>x</p></body>"
        << "<html><head></head>\r\n<BODY class=\"a\" onload=\"f()\">[S]\r\n<p>x</p></body>" << true;
    // Two traps in one text: the first "<body>" is inside a style element, and the first ">" of
    // the real tag is inside a quoted value. Stopping at either would break the page.
    QTest::newRow("body named in a style comment and a > in an attribute value")
        << "<html><head><style>/* page background for <body> */</style></head>\r\n<body title=\"a>b\">x</body>"
        << "<html><head><style>/* page background for <body> */</style></head>\r\n<body title=\"a>b\">[S]x</body>"
        << true;
    // The ">" of a child selector must not be taken for the end of a tag. Without a body tag the
    // text comes back unchanged and the flag is false.
    QTest::newRow("no body: a style sheet stays as it is")
        << "p > a { color : red ; }\r\n" << "p > a { color : red ; }\r\n" << false;
    QTest::newRow("unterminated body tag") << "<html><body" << "<html><body" << false;
}

void tst_ColumnLayout::insertSkeleton()
{
    QFETCH(QString, text);
    // Starts as true, so the rows expecting false pass only if the function sets the flag itself.
    bool inserted = true;
    QTEST(kv::InsertColumnSkeleton(text, QStringLiteral("[S]"), &inserted), "after");
    QTEST(inserted, "inserted");
}

// Creates the application object and runs the private slots as tests. The moc output for the class
// is included after it.
QTEST_MAIN(tst_ColumnLayout)
#include "tst_columnlayout.moc"
