// Reading hand-written HTML: the attributes of a tag, and the tags that
// stand in the markup rather than in comments, scripts or style text.
#include "core/text/tagscan.h"

#include <QtTest>

using namespace kv;

class tst_TagScan : public QObject
{
    Q_OBJECT
private slots:
    void attributes_data();
    void attributes();
    void markupTag_data();
    void markupTag();
};

// An attribute without a value is listed by its bare name, one with an empty value as "alt=", so
// the two cases stay distinct in the expected text.
void tst_TagScan::attributes_data()
{
    QTest::addColumn<QString>("tag");       // the text behind the element name
    QTest::addColumn<QString>("attributes"); // name=value, joined by "|"
    // The style=x inside the quoted title must not be taken for an attribute; only the real style
    // behind it counts.
    QTest::newRow("quoted values are one value")
        << " title=\" style=x\" style=\"color:red\"" << "title= style=x|style=color:red";
    QTest::newRow("any blank separates") << "\tsrc=\"a.png\"\r\nalt=''\n  id=x" << "src=a.png|alt=|id=x";
    QTest::newRow("blanks around =") << " style \t= \"a\" b" << "style=a|b";
    QTest::newRow("slash ends a name") << " checked/ disabled/>" << "checked|disabled";
    // An unquoted value ends at a blank, not at a slash, so the path keeps its last slash. In a
    // name, as in the row before, the slash is a separator.
    QTest::newRow("slash of an unquoted value stays in it") << " href=a/b/ >" << "href=a/b/";
    // Without a closing quote even the blank, the "=" and the ">" belong to the value, leaving one
    // attribute.
    QTest::newRow("quote left open runs to the end") << " a=\"x y=z>" << "a=x y=z>";
}

void tst_TagScan::attributes()
{
    QFETCH(QString, tag);
    QStringList found;
    for (const TagAttribute &a : ScanTagAttributes(tag)) {
        // Names and values come back as offsets into the scanned text, with the end just behind
        // the last character.
        QString s = tag.mid(a.nameStart, a.nameEnd - a.nameStart);
        if (a.hasValue)
            s += QLatin1Char('=') + tag.mid(a.valueStart, a.valueEnd - a.valueStart);
        found << s;
    }
    QTEST(found.join(QLatin1Char('|')), "attributes");
}

// The expected numbers are the positions of the "<", or -1 where no such tag stands in the markup.
// Where both are equal, exactly one tag was found.
void tst_TagScan::markupTag_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    const QString css = QStringLiteral("<style>/* for <body> */</style><body>");
    QTest::newRow("style text") << css << "body" << int(css.lastIndexOf(QLatin1String("<body"))) << 31;
    const QString html = QStringLiteral("<!-- <BODY> --><Body>");
    QTest::newRow("comment, letter case ignored") << html << "body" << 15 << 15;
    const QString script = QStringLiteral("<script type=\"text/javascript\">w('</head>')</script></HEAD>");
    // The tag is given without its "<", so an end tag starts with the slash. The 52 characters
    // before the match hold the whole script element, including the "</head>" in its string.
    QTest::newRow("script text") << script << "/head>" << 52 << 52;
    // The ">" at 14 lies in a quoted value and must not end the start tag.
    const QString quoted = QStringLiteral("<script src=\"a>b\"></script><body>");
    QTest::newRow("script start tag holding >") << quoted << "body" << 27 << 27;
    // "<!-->" and "<!--->" are complete comments, so the scan goes on right behind them, at 5 and
    // at 17.
    QTest::newRow("empty comments") << "<!--><body><!---><body>" << "body" << 5 << 17;
    QTest::newRow("comment never closed hides nothing") << "<!-- <body>" << "body" << 5 << 5;
    QTest::newRow("style never closed hides nothing") << "<head><style>p{}</head><body>" << "body" << 23 << 23;
    // The style text is not skipped as it has no end tag, but the "<body>" at 20 still lies in a
    // quoted value; the real one follows at 38.
    QTest::newRow("style never closed: its start tag's values are no markup")
        << "<head><style title=\"<body>\">p{}</head><body>" << "body" << 38 << 38;
    QTest::newRow("style never closed: a half-written start tag hides nothing")
        << "<style type=\"a\"\r\n<body>" << "body" << 17 << 17;
    // Here the first ">" outside quotes is that of "<body>", so the p tag swallows it. A
    // half-written style tag, as in the row above, does not.
    QTest::newRow("a half-written start tag of another element runs to its >")
        << "<p type=\"a\"\r\n<body>" << "body" << -1 << -1;
    // A start tag that never closes hides only its closed quoted values.
    QTest::newRow("start tag never closed: a tag in a closed value is text")
        << "<p title=\"<body>\"" << "body" << -1 << -1;
    // No ">" stands outside the quotes, so the p tag never closes and the scan resumes behind its
    // value, at 16.
    QTest::newRow("start tag never closed: the rest behind its values is markup")
        << "<p title=\"<b>\"\r\n<body" << "body" << 16 << 16;
    // Declarations, "<?" and "</" without a name are bogus comments running
    // to the first ">"; one never closed hides nothing.
    QTest::newRow("declaration runs to its >") << "<!x <body>><body>" << "body" << 11 << 11;
    QTest::newRow("comment opener inside a declaration opens none")
        << "<!DOCTYPE \"<!--\"><body>-->" << "body" << 17 << 17;
    QTest::newRow("<? runs to its >, quotes or not") << "<?x a=\"<body>\"?><body>" << "body" << 16 << 16;
    QTest::newRow("</ without a name runs to its >") << "</ <body>\"><body>" << "body" << 11 << 11;
    QTest::newRow("</> hides nothing after it") << "</><body>" << "body" << 3 << 3;
    QTest::newRow("declaration never closed hides nothing") << "<!x <body" << "body" << 4 << 4;
    // The closing quote comes only after "</style>", so the value is not honoured: the end tag
    // counts, and the "<body>" at 18 is markup.
    QTest::newRow("style never closed: a value over its end tag is a quote left open")
        << "<style a=\"</style><body>\"" << "body" << 18 << 18;
    // The name is not style, yet the end tag still runs to its first ">" and takes the "<style>"
    // with it.
    QTest::newRow("end tag text is no markup") << "</styldy<style>p{}<body>" << "style" << -1 << -1;
    QTest::newRow("tag after an end tag") << "</p><body>" << "body" << 4 << 4;
    // The tag is matched as a prefix, so "head" also finds "<header>". A caller who wants the
    // exact name adds the ">", as the "/head>" row does.
    QTest::newRow("prefix: header counts as head") << "<header><head>" << "head" << 0 << 8;
    // "</style" followed by a quote is no end tag, so the first "<body>" is still style text.
    QTest::newRow("style text goes on past </style and a quote")
        << "<style>a{content:\"</style\"}<body></style><body>" << "body" << 41 << 41;
    // Positions count UTF-16 units, not bytes: the four Japanese characters add 4 to the offset.
    QTest::newRow("attribute value")
        << "<meta content=\"<body> の書き方\"><img alt='<body>'><body>" << "body" << 46 << 46;
    QTest::newRow("styles is no style element") << "<styles><body></styles>" << "body" << 8 << 8;
    QTest::newRow("none") << "<p>body</p>" << "body" << -1 << -1;
}

void tst_TagScan::markupTag()
{
    QFETCH(QString, text);
    QFETCH(QString, tag);
    QTEST(FindMarkupTag(text, tag), "first");
    QTEST(FindLastMarkupTag(text, tag), "last");
}

QTEST_GUILESS_MAIN(tst_TagScan)
#include "tst_tagscan.moc"
