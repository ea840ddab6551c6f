// Timings of the wizards' rule writer and class scanner on large generated
// style sheets held in the plain edit buffer.
#include "core/classscanner.h"
#include "core/editbuffer.h"
#include "core/mdlcss.h"
#include "core/msgbox.h"
#include "core/rulewriter.h"
#include "core/styleblock.h"

#include <QGuiApplication>
#include <QElapsedTimer>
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

template <typename F, typename S>
double medianOf(int runs, F f, S setup)
{
    std::vector<double> ms;
    for (int r = 0; r < runs; ++r) {
        setup();
        QElapsedTimer timer;
        timer.start();
        f();
        ms.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

bool g_over = false;

void report(const char *what, double ms, double limit)
{
    g_over = g_over || ms > limit;
    std::printf("%-52s %8.2f ms  (limit %g ms) %s\n", what, ms, limit, ms <= limit ? "ok" : "OVER");
}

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
    const double ms = medianOf(
        9,
        [&] {
            kv::RuleWriteSession session(doc);
            session.PrepareStyleBlock();
            session.WriteRule(rule);
            session.Commit();
        },
        [&] { doc.setText(text); });
    report(what, ms, 20);
    const QString t = doc.Text();
    const qsizetype at = t.indexOf(QLatin1String("div.last {"));
    const QString written = at < 0 ? QString() : t.mid(at, t.indexOf(QLatin1Char('}'), at) - at);
    std::printf("    lines written: %lld (expected %d)\n",
                static_cast<long long>(written.count(QLatin1String(" ;\r\n"))), kOwn + kKept);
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
    QStringList entries;
    const double scan = medianOf(
        9, [&] { entries = kv::ScanClassEntries(area, QStringLiteral("p")); }, [] {});
    report("class scan, 2,000 entries", scan, 50);
    std::printf("    entries: %lld, text %lld characters\n", static_cast<long long>(entries.size()),
                static_cast<long long>(area.size()));
    std::printf("%s\n", g_over ? "A LIMIT DOES NOT HOLD" : "all limits hold");
    return g_over ? 1 : 0;
}
