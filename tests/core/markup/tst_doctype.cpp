/*
 * Checks, with data tables, the code that writes, recognises, finds and replaces the document type
 * of a web page. Rows 0 to 8 are known declarations, row 9 leaves the declaration of the page
 * alone and row 10 takes it away. Qt Test fills a table in each function ending in _data and then
 * runs its partner once per row. The last test chains the parts: it finds the range in a text
 * buffer, hands it to the edit and compares text, caret and number of change notices. Expected
 * positions are computed from the sizes of the shared constants.
 */
#include "core/markup/doctype.h"
#include "core/text/editbuffer.h"

#include <QtTest>

using namespace kv;

namespace {
// The text of row 0, so Find must answer 0 for it and Apply with row 0 must write it back
// unchanged. It has 63 characters and no line break.
const QString T401 = QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">");
// Unlike X11 this has no blank before the line break, just as row 6 is written. The XML
// declaration is left out, so a test puts XmlSjis and a line break in front to get row 6 in full.
const QString X10S = QStringLiteral("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\"\r\n"
                                    "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">");
// Row 8 in full, beginning with XmlSjis. The encoding name has nine characters, so a test that
// swaps in EUC-JP, with six, expects the caret at the size of this text minus 3.
const QString X11 = QStringLiteral("<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n"
                                   "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.1//EN\" \r\n"
                                   "\"http://www.w3.org/TR/xhtml11/DTD/xhtml11.dtd\">");
// 42 characters, without the line break behind it. Where a range takes in both declarations, its
// length is this size plus 2 plus the size of the document type.
const QString XmlSjis = QStringLiteral("<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>");
// Holds no html start tag, only the end tag, which must not be taken for one. Each test puts its
// own start tag in front, and this part has to come through unchanged.
const QString Body = QStringLiteral("\r\n<head></head>\r\n<body><p>a</p></body>\r\n</html>\r\n");
const QString HtmlJa = QStringLiteral("<html lang=\"ja\">");
// XHTML 1.1 knows only xml:lang, so row 8 writes no lang.
const QString Html11 = QStringLiteral("<html xmlns=\"http://www.w3.org/1999/xhtml\" xml:lang=\"ja\">");
// XHTML 1.0 carries the language twice, since an XML reader goes by xml:lang and an HTML reader by
// lang.
const QString Html10 = QStringLiteral("<html xmlns=\"http://www.w3.org/1999/xhtml\" xml:lang=\"ja\" lang=\"ja\">");
}

// Qt Test finds the slots by name, so a table is used only if it is called like its test plus
// _data. The tests run in the order declared here and keep no state in the object between them.
class tst_DocType : public QObject
{
    Q_OBJECT
private slots:
    void declarations_data();
    void declarations();
    void encodingNames_data();
    void encodingNames();
    void preselection_data();
    void preselection();
    void location_data();
    void location();
    void htmlStartTag_data();
    void htmlStartTag();
    void apply_data();
    void apply();
};

// Every blank and line break counts: rows 1, 3, 4, 5, 7 and 8 have a blank before the line break,
// row 6 has none.
void tst_DocType::declarations_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("text");
    // Rows 5 to 8 begin with this. The HTML rows are given the same encoding name and must not
    // show it.
    const QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"EUC-JP\"?>\r\n");
    QTest::newRow("0") << 0 << "HTML4.01 Transitional (システム識別子なし)"
        << "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">";
    QTest::newRow("1") << 1 << "HTML4.01 Transitional (システム識別子付き)"
        << "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" \r\n"
           "\"http://www.w3.org/TR/html4/loose.dtd\">";
    QTest::newRow("2") << 2 << "HTML4.01 Strict (システム識別子なし)"
        << "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\">";
    QTest::newRow("3") << 3 << "HTML4.01 Strict (システム識別子付き)"
        << "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\" \r\n"
           "\"http://www.w3.org/TR/html4/strict.dtd\">";
    QTest::newRow("4") << 4 << "HTML4.01 Frameset (システム識別子付き)"
        << "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Frameset//EN\" \r\n"
           "\"http://www.w3.org/TR/html4/frameset.dtd\">";
    QTest::newRow("5") << 5 << "XHTML1.0 Transitional"
        << xml + "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" \r\n"
                 "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">";
    QTest::newRow("6 has no blank before its line break") << 6 << "XHTML1.0 Strict"
        << xml + "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\"\r\n"
                 "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">";
    QTest::newRow("7") << 7 << "XHTML1.0 Frameset"
        << xml + "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Frameset//EN\" \r\n"
                 "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-frameset.dtd\">";
    QTest::newRow("8") << 8 << "XHTML1.1"
        << xml + "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.1//EN\" \r\n"
                 "\"http://www.w3.org/TR/xhtml11/DTD/xhtml11.dtd\">";
    // Null here, but empty and not null in row 10: the first keeps the declaration of the page,
    // the second puts nothing in its place and so removes it.
    QTest::newRow("9 writes nothing") << 9 << "その他" << QString();
    QTest::newRow("10 writes the empty text") << 10 << "(なし)" << "";
}

void tst_DocType::declarations()
{
    QFETCH(int, row);
    QFETCH(QString, text);
    // QTEST compares with the named column of the current row, whose type must be that of the
    // value, here QString.
    QTEST(DocType::Caption(row), "caption");
    const QString decl = DocType::Declaration(row, QStringLiteral("EUC-JP"));
    QCOMPARE(decl, text);
    // QCOMPARE takes a null and an empty QString for equal, so rows 9 and 10 could be swapped
    // without failing the line above. This check tells them apart.
    QCOMPARE(decl.isNull(), text.isNull());
    QCOMPARE(DocType::IsXhtmlRow(row), row >= 5 && row <= 8);
}

// Both UTF-8 codes give one name, because the byte-order mark is no part of it, and the unknown
// code 9 falls back to Shift_JIS. Letter case is fixed as well.
void tst_DocType::encodingNames_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("name");
    QTest::newRow("Shift_JIS") << 0 << "Shift_JIS";
    QTest::newRow("EUC-JP") << 1 << "EUC-JP";
    QTest::newRow("ISO-2022-JP") << 2 << "iso-2022-jp";
    QTest::newRow("UTF-8 with byte-order mark") << 3 << "utf-8";
    QTest::newRow("UTF-8 without byte-order mark") << 4 << "utf-8";
    QTest::newRow("unknown code") << 9 << "Shift_JIS";
}

void tst_DocType::encodingNames()
{
    QFETCH(int, code);
    QFETCH(QString, name);
    QCOMPARE(DocType::EncodingName(code), name);
    // Row 8 puts the name to use in its XML declaration. The comparison runs on into the document
    // type, so a lost line break or a doubled XML declaration fails too.
    QVERIFY(DocType::Declaration(8, DocType::EncodingName(code))
                .startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"") + name + "\"?>\r\n<!DOCTYPE html "));
}

void tst_DocType::preselection_data()
{
    QTest::addColumn<QString>("declaration");
    QTest::addColumn<int>("row");
    for (int row = 0; row <= 8; ++row) {
        QString d = DocType::Declaration(row, QStringLiteral("utf-8"));
        // Rows 5 to 8 lose their XML declaration here, as the text given to RowOf begins at the
        // document type. For rows 0 to 4 indexOf gives 0 and the text stays whole.
        d = d.mid(d.indexOf(QStringLiteral("<!DOCTYPE")));
        QTest::newRow(qPrintable(QStringLiteral("written row %1").arg(row))) << d << row;
        QTest::newRow(qPrintable(QStringLiteral("row %1 in small letters").arg(row))) << d.toLower() << row;
    }
    // Frameset is listed only with a system identifier, as row 4. Without one it is not rounded to
    // that row but counts as unknown, 9.
    QTest::newRow("frameset without system identifier")
        << "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Frameset//EN\">" << 9;
    // The public identifier decides. A system identifier that does not belong to it counts as
    // absent, which gives 2 and neither 3 nor the Transitional row 1.
    QTest::newRow("strict with the loose system identifier")
        << "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\" \"http://www.w3.org/TR/html4/loose.dtd\">" << 2;
    // A system identifier counts only behind the public one, so this is row 0 and not row 1.
    QTest::newRow("system identifier before the public one")
        << "<!DOCTYPE HTML \"http://www.w3.org/TR/html4/loose.dtd\" \"-//W3C//DTD HTML 4.01 Transitional//EN\">" << 0;
    QTest::newRow("HTML 3.2") << "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2 Final//EN\">" << 9;
    // A document type without a public identifier is still a declaration, hence 9. Row 10 is kept
    // for pages that have none.
    QTest::newRow("HTML5") << "<!DOCTYPE html>" << 9;
}

void tst_DocType::preselection()
{
    QFETCH(QString, declaration);
    QTEST(DocType::RowOf(declaration), "row");
}

// start and length are the range that Apply replaces. A length of 0 cuts nothing, and start is
// then 0 too. The row tells the cases apart: 9 for a declaration that is unknown or not closed, 10
// for none.
void tst_DocType::location_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("xmlFirst");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("row");
    QTest::newRow("declaration at the start") << T401 + "\r\n<html>" << false << 0 << int(T401.size()) << 0;
    // The comment has 14 characters and its line break 2, so the range starts at 16. The > inside
    // the comment must not end it.
    QTest::newRow("a comment before the declaration")
        << "<!-- a > b -->\r\n" + T401 + "\r\n<html>" << false << 16 << int(T401.size()) << 0;
    // The range is 42 characters, 2 for the line break and then X10S. With the XML declaration
    // left out of it, a change to an HTML row would leave that line standing.
    QTest::newRow("xml declaration first goes with the range")
        << XmlSjis + "\r\n" + X10S + "\r\n<html>" << true << 0 << int(XmlSjis.size() + 2 + X10S.size()) << 6;
    // The XML declaration written here has 21 characters and stands in for XmlSjis at the head of
    // X11, hence the minus and the plus.
    QTest::newRow("xml declaration in capitals") << "<?XML version=\"1.0\"?>" + X11.mid(XmlSjis.size()) + "<html>"
        << true << 0 << int(X11.size() - XmlSjis.size() + 21) << 8;
    QTest::newRow("no declaration") << "<html>\r\n</html>" << false << 0 << 0 << 10;
    QTest::newRow("empty text") << "" << false << 0 << 0 << 10;
    QTest::newRow("declaration without >") << "<!DOCTYPE HTML PUBLIC" << false << 0 << 0 << 9;
    QTest::newRow("declaration of another kind") << "<!doctype html>\r\n<html>" << false << 0 << 15 << 9;
    // Behind the html start tag a declaration is no declaration of the
    // document; replacing it would shift the rewritten start tag.
    QTest::newRow("declaration after <html counts as none")
        << "<html>\r\n" + T401 << false << 0 << 0 << 10;
    // The first > behind the declaration is that of the html tag. A range up to there would cut
    // the tag away, so the length is 0.
    QTest::newRow("declaration closed only by the html start tag")
        << "<!DOCTYPE HTML PUBLIC \"x\"\r\n<html lang=\"en\">" << false << 0 << 0 << 9;
    // Row 10 says that there is no document type, yet the XML declaration is a range by itself: an
    // XHTML row brings its own and would double it.
    QTest::newRow("xml declaration without declaration is replaced")
        << XmlSjis + "\r\n<html>" << true << 0 << int(XmlSjis.size()) << 10;
    QTest::newRow("html tag in a comment does not end the search")
        << "<!-- <html> -->" + T401 + "\r\n<html>" << false << 15 << int(T401.size()) << 0;
    QTest::newRow("declaration in a comment is none")
        << "<!-- " + T401 + " -->\r\n<html>" << false << 0 << 0 << 10;
    QTest::newRow("htmlx before the declaration does not end the search")
        << "<htmlx>" + T401 + "\r\n<html>" << false << 7 << int(T401.size()) << 0;
    // The p tag is still open, so the > of the XML declaration closes that tag and belongs to it.
    // The range starts behind it, at 6 + 42 = 48, and xmlFirst is false.
    QTest::newRow("xml declaration closing an open start tag stays with the tag")
        << "<p a\r\n" + XmlSjis + T401 + "\r\n<html>" << false << int(6 + XmlSjis.size()) << int(T401.size()) << 0;
    QTest::newRow("declaration inside a quote left open is none")
        << "<p title=\"x " + T401 + "\r\n<html>" << false << 0 << 0 << 10;
    // An end tag runs to its > in the same way: 4 + 21 + 2 = 27 is the start, and 50 is the size
    // of the Strict declaration.
    QTest::newRow("xml declaration closing an end tag stays with it")
        << "</a <?xml version=\"1.0\"?>\r\n<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\">" << false << 27
        << 50 << 2;
    QTest::newRow("xml declaration and an unclosed declaration")
        << XmlSjis + "\r\n<!DOCTYPE\r\n<html>" << true << 0 << int(XmlSjis.size()) << 9;
}

void tst_DocType::location()
{
    QFETCH(QString, text);
    const DocType::Location loc = DocType::Find(text);
    QTEST(loc.XmlDeclFirst, "xmlFirst");
    QTEST(loc.DeclStart, "start");
    QTEST(loc.DeclLength, "length");
    QTEST(loc.Row, "row");
}

// The new tag is the language part of the row followed by what is left of the old tag. xmlns,
// xml:lang and lang are dropped in any letter case; other attributes keep their order, quotes and
// spelling.
void tst_DocType::htmlStartTag_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("old");
    QTest::addColumn<QString>("tag");
    QTest::newRow("HTML row") << 0 << "<html>" << HtmlJa;
    QTest::newRow("XHTML 1.0 row") << 6 << "<HTML>" << Html10;
    QTest::newRow("XHTML 1.1 row drops lang") << 8 << "<html lang=\"en\">" << Html11;
    QTest::newRow("その他 writes the HTML tag") << 9 << Html10 << HtmlJa;
    QTest::newRow("(なし) writes the HTML tag") << 10 << Html11 << HtmlJa;
    QTest::newRow("other attributes kept in order")
        << 5 << "<html dir=\"rtl\" LANG=en class='a b' xmlns=\"x\" id=top XML:LANG = \"en\">"
        << "<html xmlns=\"http://www.w3.org/1999/xhtml\" xml:lang=\"ja\" lang=\"ja\" dir=\"rtl\" class='a b' id=top>";
    // Each run of blanks and line breaks between attributes becomes one blank, and the line break
    // before > goes.
    QTest::newRow("line breaks between attributes")
        << 2 << "<html\r\n  lang=\"en\"\r\n  dir=\"ltr\"\r\n>" << "<html lang=\"ja\" dir=\"ltr\">";
    // The first = behind the tag name begins an attribute name and the second one its value. So
    // xmlns= is text inside the quotes here and must not be dropped as an attribute.
    QTest::newRow("quote behind a second =: one value, kept whole")
        << 0 << "<html==\" xmlns=\">" << "<html lang=\"ja\" ==\" xmlns=\">";
    QTest::newRow("form feed before a quoted value")
        << 10 << "<html=\f\"\r\nlang=\">" << "<html lang=\"ja\" =\f\"\r\nlang=\">";
    // The blank before ">" is not kept: "--" would meet it as "-->".
    QTest::newRow("last attribute ending in -- keeps a blank before >")
        << 0 << "<html x-- lang=en>" << "<html lang=\"ja\" x-- >";
    // A comment also ends at "--!>", so the blank has to stay in this case as well.
    QTest::newRow("-- before a blank and > keeps the blank") << 10 << "<html a--! >" << "<html lang=\"ja\" a--! >";
    QTest::newRow("one dash closes nothing") << 2 << "<html x- >" << "<html lang=\"ja\" x->";
    QTest::newRow("quoted > kept") << 0 << "<html title=\"a > b\" lang=\"en\">" << "<html lang=\"ja\" title=\"a > b\">";
}

void tst_DocType::htmlStartTag()
{
    QFETCH(int, row);
    QFETCH(QString, old);
    QTEST(DocType::HtmlStartTag(row, old), "tag");
}

// code is an encoding code as in encodingNames and shows only in XHTML rows. caret is the end of
// the declaration written, or of the html tag when row 9 writes none.
void tst_DocType::apply_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("caret");

    // replace changes the string it is called on, so it works on a copy of the constant.
    const QString x11utf8 = QString(X11).replace(QStringLiteral("Shift_JIS"), QStringLiteral("utf-8"));
    QTest::newRow("HTML 4.01 to XHTML 1.1")
        << T401 + "\r\n<html>" + Body << 8 << 3 << x11utf8 + "\r\n" + Html11 + Body << int(x11utf8.size());
    const QString strict = QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\">");
    QTest::newRow("xml and XHTML 1.0 Strict to HTML 4.01 Strict")
        << XmlSjis + "\r\n" + X10S + "\r\n" + Html10 + Body << 2 << 0
        << strict + "\r\n" + HtmlJa + Body << int(strict.size());
    QTest::newRow("comment before the declaration stays")
        << "<!-- top -->\r\n" + T401 + "\r\n<html>" + Body << 2 << 0
        << "<!-- top -->\r\n" + strict + "\r\n" + HtmlJa + Body << int(14 + strict.size());
    // No line break is added, so the declaration and the html tag touch.
    QTest::newRow("no declaration: inserted at the very start")
        << "<html>" + Body << 0 << 0 << T401 + HtmlJa + Body << int(T401.size());
    QTest::newRow("その他 keeps the declaration, rewrites the html tag")
        << "<!DOCTYPE html>\r\n" + Html11 + Body << 9 << 0
        << "<!DOCTYPE html>\r\n" + HtmlJa + Body << int(17 + HtmlJa.size());
    // The line break behind the old declaration is outside the range and stays as an empty first
    // line. Nothing is written at the start, so the caret is at 0.
    QTest::newRow("(なし) removes the declaration and the xml declaration")
        << X11 + "\r\n" + Html11 + Body << 10 << 0 << "\r\n" + HtmlJa + Body << 0;
    QTest::newRow("xml declaration without declaration: replaced, not doubled")
        << XmlSjis + "\r\n<html>" + Body << 8 << 1
        << QString(X11).replace(QStringLiteral("Shift_JIS"), QStringLiteral("EUC-JP")) + "\r\n" + Html11 + Body
        << int(X11.size() - 3);
    // chopped(1) takes off the closing > so that the kept attributes can follow.
    QTest::newRow("other attributes of the html tag stay")
        << T401 + "\r\n<html dir=\"ltr\" class=\"top\">" + Body << 6 << 0
        << DocType::Declaration(6, "Shift_JIS") + "\r\n" + Html10.chopped(1) + " dir=\"ltr\" class=\"top\">" + Body
        << int(DocType::Declaration(6, "Shift_JIS").size());
    QTest::newRow("declaration after the html tag: inserted at the start, the tag rewritten once")
        << "<html>\r\n" + T401 + Body << 2 << 0 << strict + HtmlJa + "\r\n" + T401 + Body << int(strict.size());
    QTest::newRow("quoted > inside the html tag")
        << T401 + "\r\n<html title=\"a>b\">" + Body << 0 << 0
        << T401 + "\r\n<html lang=\"ja\" title=\"a>b\">" + Body << int(T401.size());
    QTest::newRow("blank line before the xml declaration: replaced, not doubled")
        << "\r\n" + X11 + "\r\n" + Html11 + Body << 8 << 1
        << "\r\n" + QString(X11).replace(QStringLiteral("Shift_JIS"), QStringLiteral("EUC-JP")) + "\r\n" + Html11 + Body
        << int(2 + X11.size() - 3);
    QTest::newRow("xml declaration behind a comment: replaced with the declaration, not doubled")
        << "<!-- top -->\r\n" + X11 + "\r\n" + Html11 + Body << 8 << 1
        << "<!-- top -->\r\n" + QString(X11).replace(QStringLiteral("Shift_JIS"), QStringLiteral("EUC-JP")) + "\r\n"
               + Html11 + Body
        << int(14 + X11.size() - 3);
    // Nothing but a line break stands between the three declarations, so the range reaches back to
    // 12, right behind the comment.
    QTest::newRow("two xml declarations before the declaration go with it")
        << "<!-- top -->" + XmlSjis + "\r\n" + XmlSjis + T401 + "\r\n<html>" + Body << 2 << 0
        << "<!-- top -->" + strict + "\r\n" + HtmlJa + Body << int(12 + strict.size());
    // The p tag stands in between, so only the document type is replaced. The caret adds 10 for
    // the comment, 42 for the XML declaration and 5 for the p tag with its line break.
    QTest::newRow("xml declaration apart from the declaration stays")
        << "<!-- a -->" + XmlSjis + "<p>\r\n" + T401 + "\r\n<html>" + Body << 2 << 0
        << "<!-- a -->" + XmlSjis + "<p>\r\n" + strict + "\r\n" + HtmlJa + Body
        << int(10 + XmlSjis.size() + 5 + strict.size());
    QTest::newRow("no html tag: only the declaration")
        << T401 + "\r\n<p>x</p>" << 2 << 0 << strict + "\r\n<p>x</p>" << int(strict.size());

    // The html element as a browser reads it: its name ends at a blank, "/"
    // or ">", and a tag inside a comment is text.
    QTest::newRow("htmlx is another element")
        << T401 + "\r\n<htmlx>" + Body << 2 << 0 << strict + "\r\n<htmlx>" + Body << int(strict.size());
    QTest::newRow("htmlarea is another element")
        << "<htmlarea>\r\n<html>" + Body << 0 << 0 << T401 + "<htmlarea>\r\n" + HtmlJa + Body << int(T401.size());
    // With no html tag to rewrite and no declaration to write the text stays as it is, and apply()
    // then expects no change notice.
    QTest::newRow("htmlx only: その他 writes nothing") << "<htmlx>" + Body << 9 << 0 << "<htmlx>" + Body << 0;
    const QString template_ = QStringLiteral("<!-- template: <html lang=\"en\"> -->\r\n");
    QTest::newRow("html tag inside a comment stays, the real one is rewritten")
        << template_ + "<html>" + Body << 9 << 0 << template_ + HtmlJa + Body << int(template_.size() + HtmlJa.size());
    const QString openStyle = QStringLiteral("<style title=\"<html>\">\r\n");
    QTest::newRow("html tag in a value of a style never closed stays, the real one is rewritten")
        << openStyle + "<html>" << 9 << 0 << openStyle + HtmlJa << int(openStyle.size() + HtmlJa.size());
    // A declaration or another "<!" runs to its first ">" as a browser
    // reads it.
    QTest::newRow("comment opener inside the declaration hides no html tag")
        << "<!DOCTYPE HTML PUBLIC \"x\" <!-- y>\r\n<html>\r\n-->" << 2 << 0
        << strict + "\r\n" + HtmlJa + "\r\n-->" << int(strict.size());
    // The only > is that of the html tag, so there is no range to cut. The new declaration goes to
    // the very start and the old text stays, tag included.
    QTest::newRow("html tag closing a declaration left open is its text")
        << "<!DOCTYPE HTML PUBLIC \"x\"\r\n<html lang=\"en\">" + Body << 0 << 0
        << T401 + "<!DOCTYPE HTML PUBLIC \"x\"\r\n<html lang=\"en\">" + Body << int(T401.size());
    QTest::newRow("html tag closing a bogus comment is its text")
        << "<!D\r\n<html>" + Body << 0 << 0 << T401 + "<!D\r\n<html>" + Body << int(T401.size());
    QTest::newRow("html tag where a quote is left open is its text")
        << "<p title=\"a\r\n</b>\r\n<html>" + Body << 0 << 0 << T401 + "<p title=\"a\r\n</b>\r\n<html>" + Body
        << int(T401.size());
    // A comment never closed hides nothing; the tag written must not close it
    // over the declaration.
    QTest::newRow("html tag rewritten after a comment left open closes no comment")
        << "<!-- a\r\n" + T401 + "\r\n<html x-- lang=en>" + Body << 2 << 0
        << "<!-- a\r\n" + strict + "\r\n<html lang=\"ja\" x-- >" + Body << int(8 + strict.size());
    // The declaration in the comment counts as none, so the new one goes to position 0, in front
    // of the comment. Only the html tag behind the comment is rewritten.
    QTest::newRow("declaration and html tag inside a comment stay")
        << "<!-- " + T401 + " <html> -->\r\n<html dir=\"ltr\">" + Body << 2 << 0
        << strict + "<!-- " + T401 + " <html> -->\r\n<html lang=\"ja\" dir=\"ltr\">" + Body << int(strict.size());
    QTest::newRow("html tag closed by a slash")
        << T401 + "\r\n<html/>" + Body << 0 << 0 << T401 + "\r\n<html lang=\"ja\" />" + Body << int(T401.size());
    QTest::newRow("html tag with a line break after the name")
        << T401 + "\r\n<HTML\r\nlang=en>" + Body << 0 << 0 << T401 + "\r\n" + HtmlJa + Body << int(T401.size());
}

void tst_DocType::apply()
{
    QFETCH(QString, text);
    QFETCH(int, row);
    QFETCH(int, code);
    PlainEditBuffer buffer(text);
    int changes = 0;
    buffer.addChangeListener([&] { ++changes; });
    // The range holds for this text only, so it is taken before anything is written. Apply is
    // given no position for the html tag and has to find that itself.
    const DocType::Location loc = DocType::Find(buffer.Text());
    DocType::Apply(buffer, loc.DeclStart, loc.DeclLength, row, DocType::EncodingName(code));
    QTEST(buffer.Text(), "result");
    QTEST(buffer.SelStart(), "caret");
    QCOMPARE(buffer.SelLength(), 0);
    // Declaration and html tag must go in as one change, so that no listener sees a page with just
    // one of them replaced. A text that comes out the same must not notify at all.
    QCOMPARE(changes, buffer.Text() == text ? 0 : 1);
}

// Runs with a QCoreApplication and no GUI. The moc file is included below because the Q_OBJECT
// class is defined in a source file.
QTEST_GUILESS_MAIN(tst_DocType)
#include "tst_doctype.moc"
