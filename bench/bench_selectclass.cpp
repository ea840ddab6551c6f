// Loading the element dialog for "div" in the real pane: an HTML document
// whose style element holds 5,000 rules and which links 10 style sheets of
// 500 KB each. The list is checked against a plain reading of the sheets,
// line by line, and the search as described: cut the text at each hit,
// take the text to the next "{", search again from the cut.
#include "core/text/editbuffer.h"
#include "core/common/mdlcss.h"
#include "core/common/msgbox.h"
#include "core/css/styleblock.h"
#include "editor/designpane.h"
#include "tools/dlgselectclass.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// The shape of a rule follows i % 6. Shapes 0, 1 and 3 each put one entry in the reference list,
// the other three none, so the search also has to pass over text that doesn't match.
QString rule(int i)
{
    switch (i % 6) {
    // The image name holds "div." too, which counts as a hit unless the url is cut out first.
    case 0: return QStringLiteral("div.c%1 { color: red; background: url(img/div.bg%1.gif) }\r\n").arg(i);
    case 1: return QStringLiteral("p.p%1, div.box%1 p { margin: 0 }\r\n").arg(i);
    case 2: return QStringLiteral("/* 見出しの飾り %1 */\r\nh3.h%1 { font-size: 120% }\r\n").arg(i);
    // The brace stands on its own line, so the selector runs up to a line break.
    case 3: return QStringLiteral("div#id%1.wide\r\n{ width: 100% }\r\n").arg(i);
    case 4: return QStringLiteral("a.menu%1:hover { color: blue }\r\n").arg(i);
    default: return QStringLiteral("span.note%1 { font-weight: bold }\r\n").arg(i);
    }
}

// Adds whole blocks of 200 rules until the UTF-8 size reaches bytes, so a sheet may overshoot by
// up to one block. The size is taken in bytes because the comments are Japanese. Sheet 0 starts at
// rule 0 like the style element, so its first selectors repeat there.
QString sheet(int n, qsizetype bytes)
{
    QString t;
    for (int i = 0; t.toUtf8().size() < bytes; ++i) {
        for (int k = 0; k < 200; ++k)
            t += rule(n * 100000 + i * 200 + k);
    }
    return t;
}

// The search of the description on a text.
void referencePass(QStringView copy, const QString &needle, QStringList &out)
{
    while (true) {
        const qsizetype hit = copy.indexOf(needle, 0, Qt::CaseInsensitive);
        if (hit < 0)
            return;
        // The cut keeps the needle's last character: "p.p1, div.box1 p { margin: 0 }" yields
        // ".box1 p". The next search starts here and not behind the brace, so "div.a div.b {"
        // would yield ".a div.b" and then ".b".
        copy = copy.mid(hit + needle.size() - 1);
        const qsizetype brace = copy.indexOf(QLatin1Char('{'));
        if (brace < 0)
            return;
        QString e = copy.left(brace).toString();
        while (e.startsWith(QLatin1Char(' ')))
            e.remove(0, 1);
        while (e.endsWith(QLatin1Char(' ')))
            e.chop(1);
        out << e;
    }
}

// Removes each stretch from "url" to the next ")". Left in, "div.bg0.gif" of rule 0 would give a
// false entry reaching to the brace of the following rule. An unclosed url stays as it is.
QString referenceUrlCut(QString t)
{
    qsizetype u = t.indexOf(QLatin1String("url"), 0, Qt::CaseInsensitive);
    while (u >= 0) {
        const qsizetype close = t.indexOf(QLatin1Char(')'), u);
        if (close < 0)
            break;
        t.remove(u, close - u + 1);
        // The text has closed up at u, so the search resumes there.
        u = t.indexOf(QLatin1String("url"), u, Qt::CaseInsensitive);
    }
    return t;
}

// Classes come before IDs within one text, and only the class pass reads the text without its
// urls. The order matters, since main compares the lists item by item.
void referenceEntries(const QString &text, QStringList &out)
{
    referencePass(referenceUrlCut(text), QStringLiteral("div."), out);
    referencePass(text, QStringLiteral("div#"), out);
}

// Joins the lines with nothing between them, so "div#id3.wide" and the "{" on the next line become
// "div#id3.wide{". A file that can't be opened gives an empty text and thus no entries.
QString readLines(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    QString joined;
    while (!f.atEnd()) {
        QByteArray line = f.readLine();
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        joined += QString::fromUtf8(line);
    }
    return joined;
}

} // namespace

int main(int argc, char **argv)
{
    // Runs without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Prints the message and answers OK, so no box waits for a click.
    kv::setMsgBoxHandler([](const kv::MsgBoxRequest &r) {
        std::printf("message: %s\n", qPrintable(r.text));
        return int(kv::vbOK);
    });

    QTemporaryDir site;
    QString links;
    QStringList sheetPaths;
    for (int n = 0; n < 10; ++n) {
        const QString name = QStringLiteral("css/sheet%1.css").arg(n);
        QDir().mkpath(site.filePath(QStringLiteral("css")));
        QFile f(site.filePath(name));
        if (!f.open(QIODevice::WriteOnly) || f.write(sheet(n, 500 * 1024).toUtf8()) < 0)
            return 2;
        // Same order as the links, which the reference list relies on.
        sheetPaths << site.filePath(name);
        links += QStringLiteral("<link rel=\"stylesheet\" type=\"text/css\" href=\"%1\">\r\n").arg(name);
    }
    QString style;
    for (int i = 0; i < 5000; ++i)
        style += rule(i);
    const QString html = QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\r\n"
                                        "<html lang=\"ja\">\r\n<head>\r\n<title>bench</title>\r\n")
        + links + QStringLiteral("<style type=\"text/css\">\r\n<!--\r\n") + style
        + QStringLiteral("-->\r\n</style>\r\n</head>\r\n<body>\r\n<p>本文</p>\r\n</body>\r\n</html>\r\n");

    kv::DesignPane pane;
    pane.setText(html);
    mdlCSS::rtxDesign = &pane;
    mdlCSS::DocKind = 0;
    mdlCSS::CodeType = 3;
    // The relative hrefs match the sheets under this folder; index.html itself is never written.
    mdlCSS::CurrentFilePath = site.filePath(QStringLiteral("index.html"));
    mdlCSS::ElementName = QStringLiteral("div");
    const int selStart = int(html.indexOf(QStringLiteral("本文")));

    // The reference list.
    kv::GetCssWorkArea();
    QStringList reference{QStringLiteral("(クラス/IDなし)")};
    referenceEntries(mdlCSS::CssWorkArea, reference);
    for (const QString &path : sheetPaths)
        referenceEntries(readLines(path), reference);

    std::printf("document: %lld characters, 5000 rules, 10 linked sheets of 500 KB, %lld entries\n",
                static_cast<long long>(html.size()), static_cast<long long>(reference.size()));
    bool ok = true;
    double worst = 0;
    for (int run = 1; run <= 3; ++run) {
        pane.setSelStart(selStart);
        pane.setSelLength(2);
        QElapsedTimer timer;
        timer.start();
        // Only the construction is timed; the list is read after the clock is taken.
        kv::dlgSelectClass dialog;
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        QStringList list;
        for (int i = 0; i < dialog.cmbClass->count(); ++i)
            list << dialog.cmbClass->itemText(i);
        // Order and duplicates count.
        const bool same = list == reference;
        const bool kept = pane.SelStart() == selStart && pane.SelLength() == 2;
        std::printf("load %d: %.1f ms, list %s, selection %s\n", run, ms, same ? "identical" : "DIFFERS",
                    kept ? "kept" : "MOVED");
        worst = std::max(worst, ms);
        ok = ok && same && kept;
    }
    ok = ok && worst <= 300.0;
    // The pane is local to main, so the global pointer is cleared before it goes.
    mdlCSS::rtxDesign = nullptr;
    std::printf("slowest load %.1f ms (limit 300 ms): %s\n", worst, ok ? "within the limits" : "OUTSIDE THE LIMITS");
    return ok ? 0 : 1;
}
