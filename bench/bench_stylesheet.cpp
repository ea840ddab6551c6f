// Timings of the work area, the style tree and the rule lookups on a large
// generated style sheet held in the plain edit buffer.
#include "core/editbuffer.h"
#include "core/mdlcss.h"
#include "core/msgbox.h"
#include "core/styleblock.h"
#include "editor/csstreeview.h"

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

const char *kProps[] = {"color", "background", "margin", "padding", "font-size", "border", "width"};
const char *kValues[] = {"#1A2B3C", "#FFF", "0", "4px", "12px", "1px solid", "80%"};

QString generate(int rules)
{
    QString t;
    t.reserve(rules * 110);
    t += QStringLiteral("@charset \"Shift_JIS\";\r\n@import url(base.css);\r\n");
    for (int i = 0; i < rules; ++i) {
        if (i % 100 == 0)
            t += QStringLiteral("/* section %1 */\r\n").arg(i / 100);
        t += QStringLiteral("#b%1 .c{\r\n").arg(i);
        for (int p = 0; p < 7; ++p)
            t += QLatin1String(kProps[p]) + QLatin1Char(':') + QLatin1String(kValues[(p + i) % 7])
                 + QLatin1Char(';');
        t += QStringLiteral("\r\n");
        t += QStringLiteral("}\r\n");
    }
    return t;
}

template <typename F, typename S = void (*)()>
double bestOf(int runs, F f, S setup = [] {})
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

void report(const char *what, double ms, double limit)
{
    std::printf("%-44s %9.2f ms  (limit %g ms) %s\n", what, ms, limit, ms <= limit ? "ok" : "OVER");
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                     : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    kv::setMsgBoxHandler([](const kv::MsgBoxRequest &r) {
        std::printf("message: %s\n", qPrintable(r.text));
        return int(kv::vbOK);
    });

    constexpr int rules = 5000;
    kv::PlainEditBuffer buf(generate(rules));
    mdlCSS::rtxDesign = &buf;
    mdlCSS::DocKind = 1;
    std::printf("sheet: %d rules, %d declarations, %lld characters\n", rules, rules * 7,
                static_cast<long long>(buf.Text().size()));

    report("GetCssWorkArea", bestOf(9, [] { kv::GetCssWorkArea(); }), 10);

    QWidget main;
    auto *tree = new kv::CssTreeView(&main);
    main.resize(300, 600);
    main.show();
    report("SetCssView (work area + tree with items)", bestOf(5, [tree] { tree->SetCssView(); }), 250);
    const int nodes = tree->documentNode()->childCount();

    // The first lookup after a new work area parses it.
    const double values = bestOf(
        5,
        [] {
            for (int i = 0; i < 40; ++i)
                kv::GetCssValue(QStringLiteral("#b%1 .c").arg(rules - 1 - i * 97), QLatin1String(kProps[i % 7]));
        },
        [] { kv::GetCssWorkArea(); });
    report("40 x GetCssValue (after a fresh work area)", values, 20);
    kv::GetCssWorkArea();
    const QString sample = kv::GetCssValue(QStringLiteral("#b%1 .c").arg(rules - 1), QStringLiteral("width"));

    const QString last = QStringLiteral("#b%1 .c").arg(rules - 1);
    int found = 0;
    report("SelectCssRule (last rule)", bestOf(9, [&] { found = kv::SelectCssRule(last); }), 10);
    const bool ruleOk = found == 1 && buf.SelText().startsWith(last) && buf.SelText().endsWith(QLatin1Char('}'));
    report("SelectCssProperty (last rule, last property)",
           bestOf(9, [&] { found = kv::SelectCssProperty(last, QStringLiteral("width")); }), 10);
    const bool propOk = found == 1 && buf.SelText().startsWith(QLatin1String("width:"));
    std::printf("tree selector nodes: %d, last width: %s, rule selected: %s, declaration selected: %s\n",
                nodes, qPrintable(sample), ruleOk ? "yes" : "NO", propOk ? "yes" : "NO");
    return 0;
}
