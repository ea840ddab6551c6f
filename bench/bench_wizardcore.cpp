// Timings of the wizards' rule writer and class scanner on large generated
// style sheets held in the plain edit buffer, each beside the program's
// simpler path over the same text in the same run: the rule written is
// beside the rule's text replaced in place, found by a plain search; the
// class scan beside a regular expression listing the same entries.
#include "benchsupport.h"
#include "core/css/classscanner.h"
#include "core/text/editbuffer.h"
#include "core/common/mdlcss.h"
#include "core/common/msgbox.h"
#include "core/css/rulewriter.h"
#include "core/css/styleblock.h"

#include <QGuiApplication>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kRules = 5000;
constexpr int kOwn = 10;
constexpr int kKept = 40;

// 5,000 rules of 7 declarations; the last one holds the 10 properties the
// writer handles and 40 it keeps.
QString sheet()
{
    QString t;
    t.reserve(kRules * 130);
    for (int i = 0; i < kRules - 1; ++i) {
        if (i % 100 == 0)
            t += QStringLiteral("/* section %1 */\r\n").arg(i / 100);
        t += QStringLiteral("div.c%1 {\r\n    color : #123456 ;\r\n    margin : 0 ;\r\n    padding : "
                            "4px ;\r\n    width : 80% ;\r\n    background : url(i%1.gif) ;\r\n    "
                            "font-size : 12px ;\r\n    border : 1px solid ;\r\n}\r\n")
                 .arg(i);
    }
    t += QStringLiteral("div.last {\r\n");
    for (int p = 0; p < kOwn; ++p)
        t += QStringLiteral("    own-%1 : %1px ;\r\n").arg(p);
    for (int p = 0; p < kKept; ++p)
        t += QStringLiteral("    kept-%1 : value %1 !important ;\r\n").arg(p);
    t += QStringLiteral("}\r\n");
    return t;
}

QString htmlOf(const QString &css)
{
    return QStringLiteral("<html>\r\n<head>\r\n<title>t</title>\r\n<style type=\"text/css\">\r\n<!--\r\n")
           + css + QStringLiteral("-->\r\n</style>\r\n</head>\r\n<body>\r\n<p>x</p>\r\n</body>\r\n</html>\r\n");
}

bench::Verdict g_verdict;

void replaceLastRule(int kind, const QString &text, const char *what)
{
    kv::PlainEditBuffer doc(text);
    mdlCSS::rtxDesign = &doc;
    mdlCSS::DocKind = kind;
    kv::GetCssWorkArea();
    kv::RuleSpec rule;
    rule.lookup = QStringLiteral("DIV.LAST");
    rule.selector = QStringLiteral("div.last");
    for (int p = 0; p < kOwn; ++p)
        rule.own.push_back({QStringLiteral("own-%1").arg(p), QStringLiteral("%1em").arg(p), QString()});
    std::vector<double> ours, simple;
    QString result;
    for (int run = 0; run < 31; ++run) {
        doc.setText(text);
        ours.push_back(bench::timedMs([&] {
            kv::RuleWriteSession session(doc);
            session.PrepareStyleBlock();
            session.WriteRule(rule);
            session.Commit();
        }));
        result = doc.Text();
        // The simpler path: the same rule text put in place of the old one.
        doc.setText(text);
        simple.push_back(bench::timedMs([&] {
            const QString t = doc.Text();
            const int at = int(t.indexOf(QLatin1String("div.last {")));
            const int end = int(t.indexOf(QLatin1Char('}'), at)) + 1;
            const int newAt = int(result.indexOf(QLatin1String("div.last {")));
            const int newEnd = int(result.indexOf(QLatin1Char('}'), newAt)) + 1;
            doc.ReplaceText(at, end - at, result.mid(newAt, newEnd - newAt));
        }));
    }
    char label[128];
    std::snprintf(label, sizeof label, "%s (rule replaced in place)", what);
    g_verdict.ratio(label, bench::median(ours), bench::median(simple), 12);
    // What the writer must leave: every rule before the last one as it was,
    // the own properties with their new values, the kept ones as they were.
    const qsizetype at = result.indexOf(QLatin1String("div.last {"));
    const QString written = at < 0 ? QString() : result.mid(at, result.indexOf(QLatin1Char('}'), at) - at);
    bool rightLines = written.count(QLatin1String(" ;\r\n")) == kOwn + kKept;
    for (int p = 0; p < kOwn; ++p)
        rightLines = rightLines && written.contains(QStringLiteral("own-%1 : %1em ;\r\n").arg(p));
    for (int p = 0; p < kKept; ++p)
        rightLines = rightLines && written.contains(QStringLiteral("kept-%1 : value %1 !important ;\r\n").arg(p));
    const qsizetype oldAt = text.indexOf(QLatin1String("div.last {"));
    std::snprintf(label, sizeof label, "    %d lines written as expected, rest untouched", kOwn + kKept);
    g_verdict.check(label, rightLines && at == oldAt && result.left(at) == text.left(oldAt)
                               && result.mid(result.indexOf(QLatin1Char('}'), at))
                                      == text.mid(text.indexOf(QLatin1Char('}'), oldAt)));
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    kv::setMsgBoxHandler([](const kv::MsgBoxRequest &r) {
        std::printf("message: %s\n", qPrintable(r.text));
        return int(kv::vbOK);
    });

    const QString css = sheet();
    std::printf("sheet: %d rules, %lld characters\n", kRules, static_cast<long long>(css.size()));
    replaceLastRule(1, css, "replace last rule, style sheet (10 own, 40 kept)");
    replaceLastRule(0, htmlOf(css), "replace last rule, HTML style element (10 own, 40 kept)");

    // Class scan over a work area with 2,000 entries (1,000 classes and
    // 1,000 ids of p) among other rules and url values.
    QString area;
    for (int i = 0; i < 4000; ++i) {
        if (i % 4 == 0)
            area += QStringLiteral("p.k%1 { background : url(p.x%1.gif) ; color : red ; }").arg(i);
        else if (i % 4 == 1)
            area += QStringLiteral("p#n%1 { margin : 0 ; }").arg(i);
        else
            area += QStringLiteral("div.d%1 { padding : 0 ; width : 10px ; }").arg(i);
    }
    QStringList entries, simple;
    const QRegularExpression entry(QStringLiteral("(?:^|\\})\\s*p([.#][\\w-]+)\\s*\\{"));
    std::vector<double> scanMs, simpleMs;
    for (int run = 0; run < 31; ++run) {
        scanMs.push_back(bench::timedMs([&] { entries = kv::ScanClassEntries(area, QStringLiteral("p")); }));
        simpleMs.push_back(bench::timedMs([&] {
            simple.clear();
            for (auto it = entry.globalMatch(area); it.hasNext();)
                simple << it.next().captured(1);
        }));
    }
    std::printf("    entries: %lld (regular expression %lld), text %lld characters\n",
                static_cast<long long>(entries.size()), static_cast<long long>(simple.size()),
                static_cast<long long>(area.size()));
    g_verdict.ratio("class scan, 2,000 entries (regular expression)", bench::median(scanMs), bench::median(simpleMs),
                    4);
    g_verdict.check("    2,000 entries found, as the expression finds", entries.size() == 2000 && simple.size() == 2000);
    return g_verdict.exitCode();
}
