// Timings of the adjust tool on a large generated style sheet: the text
// rewrite alone and the whole command on the plain edit buffer and on the
// design pane. The command's limits are ratios to its own parts timed in
// the same run (the rewrite, and loading a sheet of that size into the
// pane). With --checks-only the text is checked and no timing limit is.
#include "benchsupport.h"
#include "core/text/editbuffer.h"
#include "core/common/mdlcss.h"
#include "core/css/ordercss.h"
#include "editor/designpane.h"
#include "tools/stylecommands.h"

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

const char *kProps[] = {"color", "background", "margin", "padding"};
const char *kMore[] = {"border", "width", "line-height"};
const char *kValues[] = {"#1A2B3C", "#FFF", "0", "4px", "12px"};

QString declaration(const char *property, const char *value)
{
    return QStringLiteral("    ") + QLatin1String(property) + QStringLiteral(": ") + QLatin1String(value)
           + QStringLiteral(";\r\n");
}

// 5,000 rules; 1,000 of them repeat the selector of the rule before (in
// other letter case) and declare its color once more: 1,000 surplus
// declarations.
QString generate()
{
    QString t;
    t += QStringLiteral("@charset \"UTF-8\";\r\n@import url(base.css);\r\n");
    for (int i = 0; i < 5000; ++i) {
        if (i % 100 == 0)
            t += QStringLiteral("/* section %1 */\r\n").arg(i / 100);
        const bool repeat = i % 5 == 4;
        if (repeat) {
            t += QStringLiteral("#B%1 .C {\r\n").arg(i - 1);
            for (int p = 0; p < 3; ++p)
                t += declaration(kMore[p], kValues[(p + i) % 5]);
            t += declaration("color", "red");
        } else {
            t += QStringLiteral("#b%1 .c {\r\n").arg(i);
            for (int p = 0; p < 4; ++p)
                t += declaration(kProps[p], kValues[(p + i) % 5]);
        }
        t += QStringLiteral("}\r\n");
        if (i == 2500)
            t += QStringLiteral("@media print {\r\n  #b1 .c { color: black }\r\n}\r\n");
    }
    return t;
}

QString written(const char *property, const char *value)
{
    return QStringLiteral("    ") + QLatin1String(property) + QStringLiteral(" : ") + QLatin1String(value)
           + QStringLiteral(" ;\r\n");
}

// What the tool makes of generate(): at-rules first, each repeated rule
// merged into the one before it (whose color becomes the marker, the
// repeat's color staying last), comments gone, the media block last.
QString expected()
{
    const QString marker = QStringLiteral("    ") + kv::OrderCssMarker() + QStringLiteral("\r\n");
    QString t = QStringLiteral("@charset \"UTF-8\";\r\n@import url(base.css);\r\n\r\n");
    for (int i = 0; i < 5000; ++i) {
        if (i % 5 == 4)
            continue;
        t += QStringLiteral("#b%1 .c {\r\n").arg(i);
        const bool merged = i % 5 == 3 && i + 1 < 5000;
        for (int p = 0; p < 4; ++p)
            t += merged && p == 0 ? marker : written(kProps[p], kValues[(p + i) % 5]);
        if (merged) {
            for (int p = 0; p < 3; ++p)
                t += written(kMore[p], kValues[(p + i + 1) % 5]);
            t += written("color", "red");
        }
        t += QStringLiteral("}\r\n");
    }
    t += QStringLiteral("@media print {\r\n  #b1 .c { color: black }\r\n}\r\n");
    return t;
}

} // namespace

int main(int argc, char **argv)
{
    const bool checksOnly = argc > 1 && QByteArray(argv[1]) == "--checks-only";
    bench::useOffscreen();
    QApplication app(argc, argv);
    const QString css = generate();
    const QString once = kv::OrderCssText(css);
    if (once != expected())
        return bench::fail("the rewritten sheet differs from the expected one");
    std::printf("sheet: %lld characters, result %lld characters, %lld markers\n",
                static_cast<long long>(css.size()), static_cast<long long>(once.size()),
                static_cast<long long>(once.count(kv::OrderCssMarker())));

    // The command and its parts in turns, so a busy machine weighs on all
    // alike.
    kv::PlainEditBuffer buf;
    kv::DesignPane pane;
    mdlCSS::DocKind = 1;
    std::vector<double> texts, commands, onPanes, loads;
    for (int run = 0; run < 9; ++run) {
        texts.push_back(bench::timedMs([&] { kv::OrderCssText(css); }));
        mdlCSS::rtxDesign = &buf;
        commands.push_back(bench::timedMs([&] {
            buf.setText(css);
            kv::OrderCss(nullptr);
        }));
        mdlCSS::rtxDesign = &pane;
        onPanes.push_back(bench::timedMs([&] {
            pane.setText(css);
            kv::OrderCss(nullptr);
        }));
        // The pane holds the result now: the sheet differs from it, so the
        // load is a real one.
        loads.push_back(bench::timedMs([&] { pane.setText(css); }));
    }
    const double text = bench::median(texts), command = bench::median(commands);
    const double onPane = bench::median(onPanes), load = bench::median(loads);
    std::printf("OrderCssText, 5,000 rules: %.1f ms\n", text);
    std::printf("OrderCss command on the plain buffer: %.1f ms\n", command);
    std::printf("OrderCss command on the design pane (text load included): %.1f ms\n", onPane);
    std::printf("  loading a sheet of that size into the pane alone: %.1f ms\n", load);
    pane.setText(css);
    kv::OrderCss(nullptr);
    const bool paneOk = pane.Text() == once;
    mdlCSS::rtxDesign = &buf;
    buf.setText(css);
    kv::OrderCss(nullptr);
    const bool bufOk = buf.Text() == once;
    mdlCSS::rtxDesign = nullptr;
    if (!paneOk || !bufOk)
        return bench::fail("the command wrote another text than the rewrite");
    std::printf("rewritten text as expected\n");
    if (checksOnly)
        return 0;
    bench::Verdict v;
    v.ratio("OrderCss on the plain buffer (the rewrite alone)", command, text, 3.0);
    v.ratio("OrderCss on the pane (the rewrite + loading the pane)", onPane, text + load, 2.0);
    return v.exitCode();
}
