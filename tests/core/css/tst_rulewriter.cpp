/*
 * Checks how CSS rules are written into, replaced in and removed from a document as a single
 * change. load() puts a text into the shared document and counts changes from then on. A
 * RuleWriteSession works on a buffer of its own, to which mdlCSS::rtxDesign points meanwhile, and
 * nothing reaches the document before Commit(). For HTML, PrepareStyleBlock() comes before the
 * first rule, and when it fails the later steps have no effect. The data rows fix the exact text,
 * since declarations the caller did not name, comments and unreadable rules must survive.
 */
#include "core/text/editbuffer.h"
#include "core/common/mdlcss.h"
#include "core/css/rulewriter.h"
#include "core/css/styleblock.h"
#include "testpages.h"
#include "testsupport.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QtTest>

// Needed for the data column that tells what to do with a rule left without lines.
Q_DECLARE_METATYPE(kv::EmptyRule)

using kvtest::htmlPage;

namespace {

const QString CRLF = QStringLiteral("\r\n");

// Builds a page around the given rules. With commentMarks false the style element has no comment
// marks, so a new rule must find its place by the end tag instead.
QString styled(const QString &rules, bool commentMarks = true)
{
    if (!commentMarks)
        return htmlPage(QStringLiteral("<style type=\"text/css\">\r\n") + rules + QStringLiteral("</style>\r\n"));
    return kvtest::stylePage(rules);
}

// "property=value" or "property=value!important", one per own declaration;
// "property~=value" for a value filled in.
std::vector<kv::RuleDeclaration> decls(const QStringList &items)
{
    std::vector<kv::RuleDeclaration> out;
    for (const QString &s : items) {
        // Each item must hold an equals sign. In "color=red!important" it is at 5 and the mark at
        // 9, so the value is mid(6, 3), "red", and the priority is "!important".
        const qsizetype eq = s.indexOf(QLatin1Char('='));
        qsizetype bang = s.indexOf(QLatin1Char('!'));
        // Blanks and case around the word do not matter. Just the first exclamation mark is looked
        // at, and if anything else follows it, the mark stays in the value.
        if (bang >= 0 && s.mid(bang + 1).trimmed().compare(QLatin1String("important"), Qt::CaseInsensitive) != 0)
            bang = -1; // part of the value
        kv::RuleDeclaration d;
        // In "margin~=0" the tilde stands right before the equals sign. It sets fill and is left
        // out of the name, hence the eq - 1 in the next line.
        d.fill = eq > 0 && s.at(eq - 1) == QLatin1Char('~');
        d.property = s.left(d.fill ? eq - 1 : eq);
        d.value = bang < 0 ? s.mid(eq + 1) : s.mid(eq + 1, bang - eq - 1);
        d.priority = bang < 0 ? QString() : s.mid(bang);
        out.push_back(d);
    }
    return out;
}

} // namespace

class tst_RuleWriter : public QObject
{
    Q_OBJECT
private slots:
    // The pointer is set after the reset, which would otherwise be free to undo it. Tests that use
    // another buffer change the pointer themselves.
    void init()
    {
        kvtest::resetSharedState();
        mdlCSS::rtxDesign = &m_doc;
        m_doc.setText(QString());
    }
    void textSteps_data();
    void textSteps();
    void writeRule_data();
    void writeRule();
    void finishIsOneChange();
    void noHeadNoBodyWritesNothing();
    void removeRule_data();
    void removeRule();
    void unreadableRuleStays();
    void clipboard();

private:
    // The order matters: kind and text must be in place before GetCssWorkArea() reads them, and
    // the listener is added after setText() so that loading does not count as a change.
    void load(int kind, const QString &text)
    {
        // The document is shared by the tests, so a listener left from an earlier load() would
        // count each change once more. Zero means that none has been added yet.
        if (m_listener)
            m_doc.removeChangeListener(m_listener);
        mdlCSS::DocKind = kind;
        m_doc.setText(text);
        kv::GetCssWorkArea();
        m_listener = m_doc.addChangeListener([this] { ++m_changes; });
        m_changes = 0;
    }
    kv::PlainEditBuffer m_doc;
    // Changes of the document since the last load().
    int m_changes = 0;
    int m_listener = 0;
};

void tst_RuleWriter::textSteps_data()
{
    // Names the function under test: "fold" for FoldLineBreaks(), "cut" for CutNameComment(),
    // anything else for OwnLine().
    QTest::addColumn<QString>("fn");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");

    QTest::newRow("fold one pair") << "fold" << "a\r\n\r\nb" << "a\r\nb";
    // Pairs are replaced in one pass from the left and the result is not folded again. Of three
    // breaks the first two become one and the third stays, which leaves two.
    QTest::newRow("fold three breaks leaves two") << "fold" << "a\r\n\r\n\r\nb" << "a\r\n\r\nb";
    QTest::newRow("fold four breaks leaves two") << "fold" << "\r\n\r\n\r\n\r\n" << "\r\n\r\n";
    QTest::newRow("fold lone CR LF kept") << "fold" << "a\r\nb\r\n" << "a\r\nb\r\n";
    QTest::newRow("comment cut") << "cut" << "/*x*/color" << "color";
    // The cut runs from the first opener to the last end mark, so the "l" between the two comments
    // goes as well.
    QTest::newRow("comment cut to last end") << "cut" << "co/*a*/l/*b*/or" << "coor";
    // Without an end mark, the rest of the name is cut.
    QTest::newRow("comment never closed") << "cut" << "color/*x" << "color";
    QTest::newRow("no comment") << "cut" << "color" << "color";
    // The backslash belongs to the slash, so no comment opens. Compare the row with two
    // backslashes below, where the first escapes the second and the comment is cut.
    QTest::newRow("escaped slash opens no comment") << "cut" << "a\\/*b*/c" << "a\\/*b*/c";
    QTest::newRow("comment marks inside a quoted string") << "cut" << "\"/**/\"" << "\"/**/\"";
    QTest::newRow("string over a line break") << "cut" << "a'x\r\n/*c*/'b" << "a'x\r\n/*c*/'b";
    QTest::newRow("comment marks inside an address") << "cut" << "url(/**/)/*c*/" << "url(/**/)";
    // The name of this function is aurl, not url, so its parentheses hold ordinary text and the
    // comment in them is cut.
    QTest::newRow("comment before url( after a word") << "cut" << "aurl(/*c*/)" << "aurl()";
    // The quote is part of the comment and opens no string that would hide the end mark.
    QTest::newRow("quote inside a comment") << "cut" << "a/*\"*/b" << "ab";
    QTest::newRow("comment after a string") << "cut" << "a'x'/*c*/b" << "a'x'b";
    QTest::newRow("escaped backslash before a comment") << "cut" << "a\\\\/*b*/c" << "a\\\\c";
    QTest::newRow("own line with priority") << "own" << "color=red!important"
                                            << "    color : red !important ;\r\n";
    QTest::newRow("own line without priority") << "own" << "margin=0" << "    margin : 0 ;\r\n";
    // A priority without a value is nothing to write.
    QTest::newRow("empty value gives no line") << "own" << "color=!important" << "";
}

void tst_RuleWriter::textSteps()
{
    QFETCH(QString, fn);
    QFETCH(QString, input);
    QFETCH(QString, expected);
    QString got;
    if (fn == QLatin1String("fold"))
        got = kv::FoldLineBreaks(input);
    else if (fn == QLatin1String("cut"))
        got = kv::CutNameComment(input);
    else
        got = kv::OwnLine(decls({input}).front());
    // For "own" the input goes through decls(), so it follows the notation described there.
    QCOMPARE(got, expected);
}

void tst_RuleWriter::writeRule_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    // The lookup finds the rule and ignores case, while the selector gives the spelling to write.
    // An empty selector means that the lookup text is written.
    QTest::addColumn<QString>("lookup");
    QTest::addColumn<QString>("selector");
    QTest::addColumn<QStringList>("own");
    // Names that the caller deals with itself. The writer drops them from the old rule instead of
    // keeping them.
    QTest::addColumn<QStringList>("handled");
    QTest::addColumn<kv::EmptyRule>("empty");
    QTest::addColumn<QString>("expected");

    const auto header = kv::EmptyRule::HeaderOnly;
    const auto del = kv::EmptyRule::Delete;
    const QString body = QStringLiteral("body {\r\n    color : red ;\r\n}\r\n");
    const QString newP = QStringLiteral("p {\r\n    margin : 0 ;\r\n}");

    // In a style sheet the new rule goes to the end after an empty line and gets no line break
    // behind it. In HTML, as the next row shows, it has no empty line before it and does end with
    // a line break.
    QTest::newRow("new rule in a style sheet")
        << 1 << body << "p" << "" << QStringList{"margin=0"} << QStringList() << header
        << body + CRLF + newP;
    QTest::newRow("new rule in html before -->")
        << 0 << styled(body) << "p" << "" << QStringList{"margin=0"} << QStringList() << header
        << styled(body + newP + CRLF);
    QTest::newRow("new rule in html without -->")
        << 0 << styled(body, false) << "p" << "" << QStringList{"margin=0"} << QStringList() << header
        << styled(body + newP + CRLF, false);
    // The whole style element is created, comment marks included.
    QTest::newRow("new rule in a head without style")
        << 0 << htmlPage(QString()) << "p" << "" << QStringList{"margin=0"} << QStringList() << header
        << styled(newP + CRLF);
    // The own line comes first and the rest follows in its old order, priority included. The empty
    // rules around it are not touched, although nothing is in them.
    QTest::newRow("rule replaced in place, others kept in order")
        << 1
        << QStringLiteral("a {\r\n}\r\np {\r\n    margin : 5px ;\r\n    color : red ;\r\n    "
                          "border : 0 !important ;\r\n}\r\nb {\r\n}\r\n")
        << "p" << "" << QStringList{"margin=0"} << QStringList() << header
        << QStringLiteral("a {\r\n}\r\np {\r\n    margin : 0 ;\r\n    color : red ;\r\n    "
                          "border : 0 !important ;\r\n}\r\nb {\r\n}\r\n");
    QTest::newRow("selector spelled by the writer, looked up in capitals")
        << 1 << QStringLiteral("div.menu1 {\r\n    color : red ;\r\n}\r\n") << "DIV.menu1"
        << "div.menu1" << QStringList{"width=10px!important"} << QStringList() << header
        << QStringLiteral("div.menu1 {\r\n    width : 10px !important ;\r\n    color : red ;\r\n}\r\n");
    // The comment moves to a line of its own but stays above the declaration it was written for.
    QTest::newRow("kept line with a comment before its name")
        << 1 << QStringLiteral("p {\r\n    /* note */ color : red ;\r\n    margin : 1px ;\r\n}")
        << "p" << "" << QStringList{"margin=0"} << QStringList() << header
        << QStringLiteral("p {\r\n    margin : 0 ;\r\n    /* note */\r\n    color : red ;\r\n}");
    // Where own lines first would change what wins a longhand, the
    // author's order stays: a changed value goes last, a value the rule
    // did not hold first.
    QTest::newRow("changed value over a longhand written after it goes last")
        << 1 << QStringLiteral("p {\r\n    margin : 0 ;\r\n    margin-top : 5px ;\r\n    color : red ;\r\n}")
        << "p" << "" << QStringList{"margin=3px", "color=red"} << QStringList() << header
        << QStringLiteral("p {\r\n    margin-top : 5px ;\r\n    color : red ;\r\n    margin : 3px ;\r\n}");
    // margin was not in the rule before, but it is set by the caller and not filled in, so it must
    // win over margin-top and goes last. The border shorthand still has to precede border-color,
    // or it would reset the colour.
    QTest::newRow("value set where a longhand was wins, kept shorthand stays before its longhand")
        << 1 << QStringLiteral("p {\r\n    margin-top : 5px ;\r\n    border : 1px solid ;\r\n    border-color : red ;\r\n}")
        << "p" << "" << QStringList{"margin=0", "border-color=red"} << QStringList() << header
        << QStringLiteral("p {\r\n    margin-top : 5px ;\r\n    border : 1px solid ;\r\n    border-color : red ;\r\n"
                          "    margin : 0 ;\r\n}");
    // The same rule with margin marked as filled in. It goes first, so the author's margin-top of
    // 5px still wins.
    QTest::newRow("value filled in goes first, kept shorthand stays before its longhand")
        << 1 << QStringLiteral("p {\r\n    margin-top : 5px ;\r\n    border : 1px solid ;\r\n    border-color : red ;\r\n}")
        << "p" << "" << QStringList{"margin~=0", "border-color=red"} << QStringList() << header
        << QStringLiteral("p {\r\n    margin : 0 ;\r\n    margin-top : 5px ;\r\n    border : 1px solid ;\r\n"
                          "    border-color : red ;\r\n}");
    // A form feed is a blank to the browser: the name is "padding-left".
    QTest::newRow("form feed after a kept longhand's name")
        << 1 << QStringLiteral("p {\r\n    padding-left\f : 4px ;\r\n    padding : 0 ;\r\n}") << "p" << ""
        << QStringList{"padding=0"} << QStringList() << header
        << QStringLiteral("p {\r\n    padding-left : 4px ;\r\n    padding : 0 ;\r\n}");
    // The form feed splits the name in two, so this is not the property color and must not be
    // turned into it.
    QTest::newRow("form feed inside a kept name stays")
        << 1 << QStringLiteral("p {\r\n    col\for : red ;\r\n}") << "p" << "" << QStringList{"margin=0"}
        << QStringList() << header << QStringLiteral("p {\r\n    margin : 0 ;\r\n    col\for : red ;\r\n}");
    // "!importan t" is no priority, though the work area, joining the
    // lines, reads one: the order decides.
    QTest::newRow("a priority broken by a line break weighs nothing")
        << 1 << QStringLiteral("p {\r\n    border : 2px dotted green ;\r\n    border-style : solid !importan\r\nt ;\r\n}")
        << "p" << "" << QStringList{"border-style=solid!important"} << QStringList() << header
        << QStringLiteral("p {\r\n    border : 2px dotted green ;\r\n    border-style : solid !importan\r\nt ;\r\n}");
    // color is cleared, but the comment above it is the author's text, so it passes to the next
    // declaration that stays.
    QTest::newRow("comment before a cleared declaration goes on to the next")
        << 1 << QStringLiteral("p {\r\n    /* a */\r\n    color : red ;\r\n    margin : 0 ;\r\n}")
        << "p" << "" << QStringList{"color="} << QStringList() << header
        << QStringLiteral("p {\r\n    /* a */\r\n    margin : 0 ;\r\n}");
    // Both colours are kept, and COLOR keeps its capitals. Just the blanks around the colon and
    // before the semicolon are made uniform; the two before the priority remain.
    QTest::newRow("duplicated property keeps both values")
        << 1 << QStringLiteral("p {\r\n    color : red ;\r\n    COLOR :\tblue  !important;\r\n}")
        << "p" << "" << QStringList{"margin=0"} << QStringList() << header
        << QStringLiteral("p {\r\n    margin : 0 ;\r\n    color : red ;\r\n    COLOR : blue  "
                          "!important ;\r\n}");
    // The empty line between the two strings survives here, whereas line-break pairs in a value
    // given by the caller are folded, as the last row shows.
    QTest::newRow("kept value over several lines keeps its lines")
        << 1 << QStringLiteral("p {\r\n    COLOR :\tblue\r\n  !important;\r\n    grid-template-areas:\r\n"
                               "      \"a b\"\r\n\r\n      \"c d\";\r\n}")
        << "p" << "" << QStringList{"margin=0"} << QStringList() << header
        << QStringLiteral("p {\r\n    margin : 0 ;\r\n    COLOR : blue\r\n  !important ;\r\n"
                          "    grid-template-areas : \"a b\"\r\n\r\n      \"c d\" ;\r\n}");
    // Nested blocks are collected behind the plain declarations. The brace in the comment closes
    // nothing, and @apply gets the semicolon it lacked, so that a line added after it later is
    // read on its own.
    QTest::newRow("nested rules and at-rules kept as written after the lines")
        << 1 << QStringLiteral("p {\r\n  margin: 0;\r\n  & em { color: red; }\r\n  @media print { margin: 1em; }\r\n"
                               "  color: blue;\r\n  &:hover {\r\n\r\n    color: navy; /* } */\r\n  }\r\n"
                               "  @apply --x\r\n}\r\nb {\r\n}\r\n")
        << "p" << "" << QStringList{"margin=0"} << QStringList() << header
        << QStringLiteral("p {\r\n    margin : 0 ;\r\n    color : blue ;\r\n    & em { color: red; }\r\n"
                          "    @media print { margin: 1em; }\r\n    &:hover {\r\n\r\n    color: navy; /* } */\r\n  }\r\n"
                          "    @apply --x;\r\n}\r\nb {\r\n}\r\n");
    // The one declaration is cleared, but the nested rule is still content, so even the delete
    // mode has to leave the rule.
    QTest::newRow("rule of nested rules only is not empty")
        << 1 << QStringLiteral("p {\r\n  margin: 1px;\r\n  & em { color: red; }\r\n}") << "p" << ""
        << QStringList{"margin="} << QStringList() << del
        << QStringLiteral("p {\r\n    & em { color: red; }\r\n}");
    // The caller hands back the value it had read, so nothing was edited and the pair of
    // declarations, a fallback for different browsers, stays together.
    QTest::newRow("own value as read keeps every declaration of it")
        << 1 << QStringLiteral("th {\r\n  text-align: inherit;\r\n  color: red;\r\n  text-align: -webkit-match-parent;\r\n}")
        << "th" << "" << QStringList{"text-align=inherit", "margin=0"} << QStringList() << header
        << QStringLiteral("th {\r\n    text-align : inherit ;\r\n    text-align : -webkit-match-parent ;\r\n"
                          "    margin : 0 ;\r\n    color : red ;\r\n}");
    // An edited value replaces the whole group; a remaining second declaration would win over it.
    QTest::newRow("own value changed writes one declaration")
        << 1 << QStringLiteral("th {\r\n  text-align: inherit;\r\n  text-align: -webkit-match-parent;\r\n}")
        << "th" << "" << QStringList{"text-align=center"} << QStringList() << header
        << QStringLiteral("th {\r\n    text-align : center ;\r\n}");
    QTest::newRow("own value with another priority writes one declaration")
        << 1 << QStringLiteral("p {\r\n  color: red;\r\n  color: var(--c);\r\n}")
        << "p" << "" << QStringList{"color=red!important"} << QStringList() << header
        << QStringLiteral("p {\r\n    color : red !important ;\r\n}");
    // The caller's value is the reading with line breaks and comment taken out: four blanks of
    // indent and the one after the comment make five. As it equals that reading, the original
    // lines and the comment are written.
    QTest::newRow("own value over several lines keeps its lines and its comment")
        << 1 << QStringLiteral("body {\r\n  font-family:\r\n    system-ui,\r\n    /* jp */ sans-serif;\r\n  color: red !important;\r\n}")
        << "body" << "" << QStringList{"font-family=system-ui,     sans-serif", "color=red!important"}
        << QStringList() << header
        << QStringLiteral("body {\r\n    font-family : system-ui,\r\n    /* jp */ sans-serif ;\r\n    color : red !important ;\r\n}");
    // The end of an open string is uncertain, so neither writing nor deleting may touch the rule.
    // The text stays equal and no change is reported.
    QTest::newRow("rule holding an open string left as written")
        << 1 << QStringLiteral("body {\r\n  font-family : \"ＭＳ ゴシック, serif ;\r\n  color : navy ;\r\n}\r\na { }\r\n")
        << "body" << "" << QStringList{"margin=0"} << QStringList() << del
        << QStringLiteral("body {\r\n  font-family : \"ＭＳ ゴシック, serif ;\r\n  color : navy ;\r\n}\r\na { }\r\n");
    // Put at the end, the new rule would lie inside the comment and have no effect.
    QTest::newRow("new rule goes before a comment left open")
        << 1 << QStringLiteral("p { color : red ; }\r\n/* open comment\r\nb { }\r\n")
        << "#cmain" << "" << QStringList{"margin=0"} << QStringList() << header
        << QStringLiteral("p { color : red ; }\r\n#cmain {\r\n    margin : 0 ;\r\n}\r\n/* open comment\r\nb { }\r\n");
    // The open rule starts in the middle of a line, so a line break is added before the new rule.
    // The blank after the closing brace stays where it was.
    QTest::newRow("new rule goes before a rule left open, on a line of its own")
        << 1 << QStringLiteral("p { color : red ; } q { color: blue")
        << "#cmain" << "" << QStringList{"margin=0"} << QStringList() << header
        << QStringLiteral("p { color : red ; } \r\n#cmain {\r\n    margin : 0 ;\r\n}\r\nq { color: blue");
    QTest::newRow("new rule in html goes before a comment left open")
        << 0 << styled(QStringLiteral("p { color : red ; }\r\n/* open comment\r\n")) << "#cmain" << ""
        << QStringList{"margin=0"} << QStringList() << header
        << styled(QStringLiteral("p { color : red ; }\r\n#cmain {\r\n    margin : 0 ;\r\n}\r\n/* open comment\r\n"));
    // Behind this text, "h1, h2" would become part of the new rule's selector.
    QTest::newRow("new rule goes before a selector without its block")
        << 1 << QStringLiteral("p { color : red ; }\r\nh1, h2") << "#cmain" << "" << QStringList{"margin=0"}
        << QStringList() << header << QStringLiteral("p { color : red ; }\r\n#cmain {\r\n    margin : 0 ;\r\n}\r\nh1, h2");
    // The quote before the x hides the closing brace, so the @media block is still open at the end
    // and would swallow a rule placed after it.
    QTest::newRow("new rule goes before an at-rule block left open")
        << 1 << QStringLiteral("p { color : red ; }\r\n@media print { b { } \"x }\r\n") << "#cmain" << ""
        << QStringList{"margin=0"} << QStringList() << header
        << QStringLiteral("p { color : red ; }\r\n#cmain {\r\n    margin : 0 ;\r\n}\r\n"
                          "@media print { b { } \"x }\r\n");
    // A rule placed after the statement would be read as its continuation, up to the next
    // semicolon or block.
    QTest::newRow("new rule goes before a statement without its semicolon")
        << 1 << QStringLiteral("p { color : red ; }\r\n@import url(a.css)") << "#cmain" << ""
        << QStringList{"margin=0"} << QStringList() << header
        << QStringLiteral("p { color : red ; }\r\n#cmain {\r\n    margin : 0 ;\r\n}\r\n@import url(a.css)");
    // "/*" inside an address opens no comment: cut, it would end the
    // token early and the rest of the rule would read otherwise.
    QTest::newRow("comment marks inside an address in a name are kept")
        << 1 << QStringLiteral("em.note{url(/*):x;url(/**/):/**/}") << "em.note" << "" << QStringList{"margin=0"}
        << QStringList() << header
        << QStringLiteral("em.note {\r\n    margin : 0 ;\r\n    url(/*) : x ;\r\n    url(/**/) : /**/ ;\r\n}");
    // A comment parts "t" from "urL(": the address stays one token.
    QTest::newRow("comment before an address in a name parts it")
        << 1 << QStringLiteral("p{I/**/urL(w\"):x/**/urL(W\"):}") << "p" << "" << QStringList{"margin=0"}
        << QStringList() << header
        << QStringLiteral("p {\r\n    margin : 0 ;\r\n    /**/\r\n    I urL(w\") : x/**/urL(W\"): ;\r\n}");
    QTest::newRow("blank before an address in a name kept, so it reads the same")
        << 1 << QStringLiteral("p{I urL(w\"):x urL(W\"):}") << "p" << "" << QStringList{"margin=0"} << QStringList()
        << header << QStringLiteral("p {\r\n    margin : 0 ;\r\n    I urL(w\") : x urL(W\"): ;\r\n}");
    // "/*" in a quoted string opens no comment to cut from the name, so the
    // name keeps the string and swallows nothing.
    QTest::newRow("comment marks in a string of a name are kept")
        << 1 << QStringLiteral("t{ ;\\ \\})1 a \"u/*;\"\r\n x */\r\n:r\\ \\})1 a \"u/*;\"\r\n x */\r\n:c: red); }")
        << "t" << "" << QStringList{"margin=0"} << QStringList() << header
        << QStringLiteral("t {\r\n    margin : 0 ;\r\n    \\ \\})1 a \"u/*;\" x */ : "
                          "r\\ \\})1 a \"u/*;\"\r\n x */\r\n:c: red) ;\r\n}");
    // Both backslashes count: the first keeps its blank in the name, and the second keeps the
    // brace from closing the rule.
    QTest::newRow("escaped blank before a brace in a name kept")
        << 1 << QStringLiteral("p{\\ \\}:1;color:red}") << "p" << "" << QStringList{"margin=0"} << QStringList()
        << header << QStringLiteral("p {\r\n    margin : 0 ;\r\n    \\ \\} : 1 ;\r\n    color : red ;\r\n}");
    QTest::newRow("escaped blank before a semicolon in a name kept")
        << 1 << QStringLiteral("p{a\\ \\;b:1;color:red}") << "p" << "" << QStringList{"margin=0"} << QStringList()
        << header << QStringLiteral("p {\r\n    margin : 0 ;\r\n    a\\ \\;b : 1 ;\r\n    color : red ;\r\n}");
    // A browser drops a name with a blank inside; run together it would
    // be a property that applies.
    QTest::newRow("blank inside a name kept")
        << 1 << QStringLiteral("p {\r\n    col  or : red ;\r\n    color : blue ;\r\n}") << "p" << ""
        << QStringList{"margin=0"} << QStringList() << header
        << QStringLiteral("p {\r\n    margin : 0 ;\r\n    col or : red ;\r\n    color : blue ;\r\n}");
    // The line break and the tab shrink to one blank, never to nothing. "col or" therefore does
    // not match color, and just the blue declaration is replaced by green.
    QTest::newRow("line break inside a name is no property of its own")
        << 1 << QStringLiteral("p{ \tcol\r\n\tor:red;color:blue}") << "p" << "" << QStringList{"color=green"}
        << QStringList() << header << QStringLiteral("p {\r\n    color : green ;\r\n    col or : red ;\r\n}");
    QTest::newRow("value after a form feed read back unchanged keeps its comment")
        << 1 << QStringLiteral("p{font-weight:\f600 /* w */;color:red}") << "p" << "" << QStringList{"font-weight=600"}
        << QStringList() << header << QStringLiteral("p {\r\n    font-weight : 600 /* w */ ;\r\n    color : red ;\r\n}");
    // A declaration with nothing before the colon cannot be written back as one, so it is dropped.
    QTest::newRow("empty name skipped")
        << 1 << QStringLiteral("p {\r\n    : red ;\r\n    color : blue ;\r\n}") << "p" << ""
        << QStringList() << QStringList() << header
        << QStringLiteral("p {\r\n    color : blue ;\r\n}");
    // Just the first p is written. It keeps its own red and does not take over blue, the value
    // that wins between the two rules.
    QTest::newRow("selector declared twice keeps its own values")
        << 1 << QStringLiteral("p {\r\n    color : red ;\r\n}\r\np {\r\n    color : blue ;\r\n}")
        << "p" << "" << QStringList{"margin=0"} << QStringList() << header
        << QStringLiteral("p {\r\n    margin : 0 ;\r\n    color : red ;\r\n}\r\np {\r\n    color : "
                          "blue ;\r\n}");
    // An own name with an empty value clears the property whatever its case, so Margin goes. float
    // goes because it is handled, and clear is named nowhere and stays.
    QTest::newRow("handled names and own names with empty values are not kept")
        << 1 << QStringLiteral("p {\r\n    Margin : 1px ;\r\n    float : left ;\r\n    clear : both ;\r\n}")
        << "p" << "" << QStringList{"margin=", "color=red"} << QStringList{"float"} << header
        << QStringLiteral("p {\r\n    color : red ;\r\n    clear : both ;\r\n}");
    QTest::newRow("empty rule written as header")
        << 1 << QStringLiteral("p {\r\n    margin : 1px ;\r\n}\r\n") << "p" << ""
        << QStringList{"margin="} << QStringList() << header << QStringLiteral("p {\r\n}\r\n");
    QTest::newRow("empty new rule written as header")
        << 1 << body << "p" << "" << QStringList() << QStringList() << header
        << body + CRLF + QStringLiteral("p {\r\n}");
    // The text of the rule goes but the line break after it stays, which leaves an empty line
    // between a and b.
    QTest::newRow("empty rule deleted")
        << 1 << QStringLiteral("a {\r\n}\r\np {\r\n    margin : 1px ;\r\n}\r\nb {\r\n}\r\n") << "p"
        << "" << QStringList{"margin="} << QStringList() << del
        << QStringLiteral("a {\r\n}\r\n\r\nb {\r\n}\r\n");
    // Removing the first p makes the next p the one that is found. That one is empty and goes too;
    // the third has a colour, so it is written out and the search stops there. The last empty p is
    // not reached.
    QTest::newRow("empty rule deleted with the empty ones after it")
        << 1 << QStringLiteral("p {\r\n}\r\na { }\r\np { }\r\np { color : red ; }\r\np { }") << "p" << ""
        << QStringList{"margin="} << QStringList() << del
        << QStringLiteral("\r\na { }\r\n\r\np {\r\n    color : red ;\r\n}\r\np { }");
    QTest::newRow("empty rule deleted, the next one written as the next finish would")
        << 1 << QStringLiteral("p { }\r\np { color:red }") << "p" << "" << QStringList{"margin="}
        << QStringList() << del << QStringLiteral("\r\np {\r\n    color : red ;\r\n}");
    // The opener stands in an attribute of the tag, so it must not be taken for the start of the
    // style text.
    QTest::newRow("rule found behind a comment opener in the style tag")
        << 0
        << QStringLiteral("<html><head>\r\n<style title=\"<!--\">\r\np {\r\n    color : red ;\r\n}\r\n</style>\r\n"
                          "</head><body></body></html>")
        << "p" << "" << QStringList{"margin=0"} << QStringList() << header
        << QStringLiteral("<html><head>\r\n<style title=\"<!--\">\r\np {\r\n    margin : 0 ;\r\n    color : red ;\r\n}\r\n"
                          "</style>\r\n</head><body></body></html>");
    const QString pRule = QStringLiteral("p {\r\n    margin : 0 ;\r\n}\r\n");
    // The opener is closed by its own last characters, so there is no end mark to write before,
    // and the rule goes in front of the end tag.
    QTest::newRow("new rule in html after a comment closed as it opens")
        << 0 << QStringLiteral("<html><head>\r\n<style type=\"text/css\"><!-->\r\n</style>\r\n</head><body></body></html>")
        << "p" << "" << QStringList{"margin=0"} << QStringList() << header
        << QStringLiteral("<html><head>\r\n<style type=\"text/css\"><!-->\r\n") + pRule
               + QStringLiteral("</style>\r\n</head><body></body></html>");
    QTest::newRow("new rule in html before a style start tag in the style text")
        << 0 << QStringLiteral("<html><head>\r\n<style type=\"text/css\">\r\n<style>\r\n</style>\r\n</head><body></body></html>")
        << "p" << "" << QStringList{"margin=0"} << QStringList() << header
        << QStringLiteral("<html><head>\r\n<style type=\"text/css\">\r\n") + pRule
               + QStringLiteral("<style>\r\n</style>\r\n</head><body></body></html>");
    // There is no rule to delete and none to write, but the place for a new one has been prepared,
    // and its line break remains.
    QTest::newRow("empty new rule under delete only places the caret")
        << 1 << body << "p" << "" << QStringList() << QStringList() << del << body + CRLF;
    QTest::newRow("rule with kept lines is not deleted")
        << 1 << QStringLiteral("p {\r\n    margin : 1px ;\r\n    color : red ;\r\n}") << "p" << ""
        << QStringList{"margin="} << QStringList() << del
        << QStringLiteral("p {\r\n    color : red ;\r\n}");
    // In an empty sheet the line break before the new rule is still written.
    QTest::newRow("line-break pairs in a value folded")
        << 1 << QString() << "p" << "" << QStringList{"content=a\r\n\r\nb"} << QStringList()
        << header << QStringLiteral("\r\np {\r\n    content : a\r\nb ;\r\n}");
}

void tst_RuleWriter::writeRule()
{
    QFETCH(int, kind);
    QFETCH(QString, text);
    QFETCH(QString, lookup);
    QFETCH(QString, selector);
    QFETCH(QStringList, own);
    QFETCH(QStringList, handled);
    QFETCH(kv::EmptyRule, empty);
    QFETCH(QString, expected);

    // Takes the place of message boxes, so the count at the end can show that none was asked for.
    kvtest::MsgBoxScript boxes;
    load(kind, text);
    kv::RuleSpec rule;
    rule.lookup = lookup;
    rule.selector = selector;
    rule.own = decls(own);
    rule.handled = handled;
    rule.empty = empty;
    {
        // The session has its own block so that it has ended before the shared pointer is checked
        // again.
        kv::RuleWriteSession session(m_doc);
        QVERIFY(session.PrepareStyleBlock());
        session.WriteRule(rule);
        // Nothing reaches the document before the commit.
        QCOMPARE(m_doc.Text(), text);
        // While the session is open, the shared functions must work on its buffer, or they would
        // change the document directly.
        QCOMPARE(mdlCSS::rtxDesign, &session.buffer());
        session.Commit();
    }
    // The cast gives both sides the same pointer type, which QCOMPARE requires.
    QCOMPARE(mdlCSS::rtxDesign, static_cast<kv::EditBuffer *>(&m_doc));
    QCOMPARE(m_doc.Text(), expected);
    // A commit that would leave the text as it was must not touch the document at all.
    QCOMPARE(m_changes, expected == text ? 0 : 1);
    QCOMPARE(boxes.count(), 0);
}

void tst_RuleWriter::finishIsOneChange()
{
    // Several rules, a removal and a fixed rule: one change of the text, and
    // the same text as writing each step straight into the document.
    const QString text = styled(QStringLiteral("#cheader {\r\n    color : red ;\r\n}\r\n#cleft {\r\n}\r\n"));
    // The same sequence runs against two sets of functions, so both routes get equal input in
    // equal order. place comes before replace, because the replacement goes to the selection that
    // placing has made.
    auto steps = [](auto &&writeRule, auto &&remove, auto &&replace, auto &&place) {
        kv::RuleSpec a;
        a.lookup = QStringLiteral("#cheader");
        a.own = decls({QStringLiteral("height=80px")});
        writeRule(a);
        kv::RuleSpec b;
        b.lookup = QStringLiteral("#cmain");
        b.own = decls({QStringLiteral("margin=0")});
        writeRule(b);
        remove(QStringLiteral("#cleft"));
        place(QStringLiteral("#CEndFloat"));
        replace(QStringLiteral("#cendfloat {\r\n    clear : both ;\r\n}"));
    };

    // Step by step on a second buffer.
    kv::PlainEditBuffer direct(text);
    mdlCSS::DocKind = 0;
    mdlCSS::rtxDesign = &direct;
    kv::GetCssWorkArea();
    // Makes sure of a style block before any rule position is looked for.
    QVERIFY(kv::SetStyleTag());
    steps(
        [&direct](const kv::RuleSpec &r) {
            // A result of 1 means that the rule was found and is now selected. Otherwise the caret
            // is moved to the place for a new rule, and the text set below goes in there.
            if (kv::SelectCssRule(r.lookup) != 1)
                kv::SetNewRulePos(QString());
            QString own;
            for (const auto &d : r.own)
                own += kv::OwnLine(d);
            QString kept;
            const QString names = kv::GetRuleProperties(r.lookup);
            for (const QString &n : names.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                // Each spec in steps() holds one declaration, so comparing with the first is
                // enough to keep the replaced property from being written twice.
                if (n.toLower() != r.own.front().property)
                    kept += QStringLiteral("    ") + n + QStringLiteral(" : ")
                            + kv::GetCssValue(r.lookup, n) + QStringLiteral(" ;\r\n");
            }
            direct.setSelText(kv::ComposeRule(r.lookup, own, kept, r.empty));
        },
        [&direct](const QString &s) {
            if (kv::SelectCssRule(s) == 1)
                direct.setSelText(QString());
        },
        [&direct](const QString &t) { direct.setSelText(t); },
        [](const QString &s) {
            if (kv::SelectCssRule(s) != 1)
                kv::SetNewRulePos(QString());
        });

    load(0, text);
    {
        kv::RuleWriteSession session(m_doc);
        QVERIFY(session.PrepareStyleBlock());
        steps([&session](const kv::RuleSpec &r) { session.WriteRule(r); },
              [&session](const QString &s) { session.RemoveRule(s); },
              [&session](const QString &t) { session.ReplaceSelection(t); },
              [&session](const QString &s) { session.PlaceRule(s); });
        // True because the text did change; the tests for blocked and unreadable input expect
        // false.
        QVERIFY(session.Commit());
    }
    QCOMPARE(m_changes, 1);
    QCOMPARE(m_doc.Text(), direct.Text());
    // The empty line before #cmain is what the removed #cleft leaves behind, as #cmain had been
    // added after it.
    QCOMPARE(m_doc.Text(),
             styled(QStringLiteral("#cheader {\r\n    height : 80px ;\r\n    color : red ;\r\n}\r\n"
                                   "\r\n#cmain {\r\n    margin : 0 ;\r\n}\r\n#cendfloat {\r\n    "
                                   "clear : both ;\r\n}\r\n")));
}

void tst_RuleWriter::noHeadNoBodyWritesNothing()
{
    kvtest::MsgBoxScript boxes;
    const QString text = QStringLiteral("<p>no head, no body</p>\r\n");
    load(0, text);
    // A selection is set so that the end of the test can show that a blocked session leaves it in
    // place.
    m_doc.setSelStart(3);
    m_doc.setSelLength(4);
    {
        kv::RuleWriteSession session(m_doc);
        QVERIFY(!session.PrepareStyleBlock());
        // Once blocked, the session accepts further steps without an error, so callers need not
        // test before each one.
        QVERIFY(session.blocked());
        kv::RuleSpec r;
        r.lookup = QStringLiteral("p");
        r.own = decls({QStringLiteral("margin=0")});
        session.WriteRule(r);
        session.RemoveRule(QStringLiteral("p"));
        session.ReplaceSelection(QStringLiteral("x"));
        QVERIFY(!session.Commit());
    }
    QCOMPARE(m_doc.Text(), text);
    QCOMPARE(m_changes, 0);
    QCOMPARE(m_doc.SelStart(), 3);
    QCOMPARE(m_doc.SelLength(), 4);
}

void tst_RuleWriter::removeRule_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // The rule goes without its line break, which explains the second break at the end of the
    // expected text.
    QTest::newRow("one rule") << QStringLiteral("a {\r\n}\r\nb {\r\n    color : red ;\r\n}\r\n")
                              << QStringLiteral("a {\r\n}\r\n\r\n");
    // One left behind would go at the next finish.
    QTest::newRow("rule written twice") << QStringLiteral("b { }\r\na { }\r\nB { color : red ; }\r\n")
                                        << QStringLiteral("\r\na { }\r\n\r\n");
    // The string is open until the line ends, so the brace below still closes the rule. The search
    // must go past this rule and not stop at it.
    QTest::newRow("unreadable rule stays, the next one goes")
        << QStringLiteral("b { content: \"x ;\r\n}\r\nb { }\r\n")
        << QStringLiteral("b { content: \"x ;\r\n}\r\n\r\n");
}

void tst_RuleWriter::removeRule()
{
    QFETCH(QString, text);
    load(1, text);
    {
        kv::RuleWriteSession session(m_doc);
        // Asking for a rule that does not exist is no error and adds no change. The capital B
        // below shows that case is ignored.
        session.RemoveRule(QStringLiteral("missing"));
        session.RemoveRule(QStringLiteral("B"));
        session.Commit();
    }
    QTEST(m_doc.Text(), "expected");
    QCOMPARE(m_changes, 1);
}

// A rule holding a string left open is neither removed nor replaced.
void tst_RuleWriter::unreadableRuleStays()
{
    const QString text = QStringLiteral("#cleft { content: \"open ;\r\n}\r\n#cendfloat { content: 'x ;\r\n}\r\np { }\r\n");
    load(1, text);
    {
        kv::RuleWriteSession session(m_doc);
        session.RemoveRule(QStringLiteral("#CLEFT"));
        // Placing succeeds, as the rule is there, but the replacement after it must not overwrite
        // text that cannot be read reliably.
        QVERIFY(session.PlaceRule(QStringLiteral("#CEndFloat")));
        session.ReplaceSelection(QStringLiteral("#cendfloat {\r\n    clear : left ;\r\n}"));
        QVERIFY(!session.Commit());
    }
    QCOMPARE(m_doc.Text(), text);
}

void tst_RuleWriter::clipboard()
{
    QClipboard *cb = QGuiApplication::clipboard();
    // Known content first, so the comparison cannot pass on something left there before.
    cb->setText(QStringLiteral("old"));
    const QString skeleton = QStringLiteral("<div class=\"a\">\r\n</div>");
    QVERIFY(kv::PutOnClipboard(skeleton));
    QCOMPARE(cb->text(), skeleton);
}

// The clipboard belongs to QGuiApplication, so this test needs a GUI application and not just the
// core one.
QTEST_MAIN(tst_RuleWriter)
#include "tst_rulewriter.moc"
