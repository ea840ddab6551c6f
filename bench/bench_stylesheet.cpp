// The style tree of a large style sheet as an author meets it: the sheet in
// the shown design pane, changed before every rebuild (so nothing built
// before is reused), then the work area, the tree with its items and the
// painting, beside a postcss parse of the same sheet run by node in the
// same run. The work area's cost per megabyte from 0.5 to 5 MB, and the
// rule lookups, are timed on fresh work areas too.
//
// postcss is looked for where node finds it (Debian's node-postcss, which
// scripts/deps.sh installs) and in $POSTCSS_DIR (a folder holding
// node_modules/postcss); without it the comparison cannot be made and the
// benchmark fails.
#include "benchsupport.h"
#include "core/common/mdlcss.h"
#include "core/common/msgbox.h"
#include "core/css/styleblock.h"
#include "editor/csstreeview.h"
#include "editor/designpane.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QProcess>
#include <QTemporaryDir>
#include <QTreeWidgetItem>
#include <cstdio>

namespace {

// A sheet as sites and frameworks ship them: comments, custom properties
// and var(), calc(), layered backgrounds, fallback pairs, media queries,
// nesting, attribute and pseudo selectors, Japanese font names.
QString sheet(qsizetype chars, quint32 seed)
{
    static const char *const tags[] = {"div", "p", "a", "ul li", "section", "h2", "nav a", "table td",
                                       "header", "footer .menu", "button", "input[type=\"text\"]"};
    static const char *const pseudo[] = {"", "", "", ":hover", "::before", ":first-child", ":not(.on)",
                                         ":nth-child(2n+1)", "::after", ":focus-visible"};
    static const char *const decls[] = {
        "color: var(--text, #333)", "background: url(img/bg.png) no-repeat 0 0, linear-gradient(#fff, #eee)",
        "margin: 0 auto", "padding: calc(1rem + 2px) 4px", "font-family: \"ＭＳ Ｐゴシック\", Osaka, sans-serif",
        "font-size: 1.2em", "border: 1px solid rgba(0, 0, 0, .1)", "width: calc(100% - 2 * var(--gap))",
        "display: -webkit-box", "display: flex", "line-height: 1.5", "content: \"→ \\201C\"",
        "--gap: 12px", "--brand: { a: b }", "transition: color .2s ease-in-out, background-color .2s",
        "grid-template-columns: repeat(auto-fill, minmax(10rem, 1fr))", "z-index: 10",
        "text-shadow: 0 1px 0 #fff", "background-image: url(\"a;b.png\")", "filter: alpha(opacity=50)",
        "box-shadow: inset 0 1px 2px rgba(0,0,0,.075), 0 0 8px rgba(102,175,233,.6)",
        "font: italic bold 12px/30px Georgia, serif", "-webkit-appearance: none", "opacity: .8 !important"};
    bench::Random r(seed);
    QString t;
    t.reserve(chars + 1024);
    t += QStringLiteral("@charset \"Shift_JIS\";\r\n@import url(base.css);\r\n:root { --text: #222; --gap: 8px }\r\n");
    int k = 0;
    while (t.size() < chars) {
        ++k;
        if (k % 97 == 0)
            t += QStringLiteral("/* ---- セクション %1 : 見出しまわり ---- */\r\n").arg(k);
        const bool media = k % 53 == 0;
        if (media)
            t += QStringLiteral("@media screen and (max-width: %1px) {\r\n").arg(480 + r.below(800));
        const int sels = 1 + r.below(3);
        for (int s = 0; s < sels; ++s) {
            if (s)
                t += QStringLiteral(",\r\n");
            t += QLatin1String(tags[r.below(12)]);
            t += QStringLiteral(".c%1").arg(r.below(5000));
            t += QLatin1String(pseudo[r.below(10)]);
        }
        t += QStringLiteral(" {\r\n");
        const int n = 2 + r.below(8);
        for (int d = 0; d < n; ++d) {
            t += QStringLiteral("    ");
            t += QLatin1String(decls[r.below(24)]);
            t += QStringLiteral(";\r\n");
        }
        if (k % 31 == 0)
            t += QStringLiteral("    & .child { color: red; }\r\n");
        t += QStringLiteral("}\r\n");
        if (media)
            t += QStringLiteral("}\r\n");
    }
    return t;
}

double runNode(const QString &dir, const QString &js, const QString &css);

// Milliseconds of a postcss parse of the sheet in `tmp` (the best of three
// in one node process, so its compiler has warmed up), or a negative
// number when node or postcss is missing.
double postcssMs(const QTemporaryDir &tmp, const QString &text)
{
    const QString dir = qEnvironmentVariable("POSTCSS_DIR");
    QFile css(tmp.filePath(QStringLiteral("sheet.css")));
    QFile js(tmp.filePath(QStringLiteral("parse.js")));
    if (css.exists() && js.exists())
        return runNode(dir, js.fileName(), css.fileName());
    if (!css.open(QIODevice::WriteOnly) || !js.open(QIODevice::WriteOnly))
        return -1;
    css.write(text.toUtf8());
    css.close();
    js.write("const postcss = require('postcss');\n"
             "const css = require('fs').readFileSync(process.argv[2], 'utf8');\n"
             "const ms = [];\n"
             "for (let i = 0; i < 3; ++i) {\n"
             "  const t = process.hrtime.bigint();\n"
             "  postcss.parse(css);\n"
             "  ms.push(Number(process.hrtime.bigint() - t) / 1e6);\n"
             "}\n"
             "console.log(Math.min(...ms));\n");
    js.close();
    return runNode(dir, js.fileName(), css.fileName());
}

double runNode(const QString &dir, const QString &js, const QString &css)
{
    QProcess node;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Debian's packaged modules live in /usr/share/nodejs.
    env.insert(QStringLiteral("NODE_PATH"),
               (dir.isEmpty() ? QString() : dir + QStringLiteral("/node_modules:")) + QStringLiteral("/usr/share/nodejs"));
    node.setProcessEnvironment(env);
    node.start(QStringLiteral("node"), {js, css});
    if (!node.waitForFinished(300000) || node.exitCode() != 0)
        return -1;
    bool ok = false;
    const double ms = node.readAllStandardOutput().trimmed().toDouble(&ok);
    return ok ? ms : -1;
}

// A change at the end of the pane's text, so the next build starts afresh.
void touch(kv::DesignPane &pane, int i)
{
    pane.ReplaceText(pane.TextLength(), 0, i % 2 ? QStringLiteral(" ") : QStringLiteral("\r\n"));
}

} // namespace

int main(int argc, char **argv)
{
    bench::useOffscreen();
    QApplication app(argc, argv);
    kv::setMsgBoxHandler([](const kv::MsgBoxRequest &r) {
        std::printf("message: %s\n", qPrintable(r.text.left(80)));
        return int(kv::vbOK);
    });
    bench::Verdict verdict;

    QWidget main;
    auto *layout = new QHBoxLayout(&main);
    auto *tree = new kv::CssTreeView(&main);
    auto *pane = new kv::DesignPane(&main);
    layout->addWidget(tree);
    layout->addWidget(pane);
    main.resize(1000, 700);
    main.show();
    QApplication::processEvents();
    mdlCSS::rtxDesign = pane;
    mdlCSS::DocKind = 1;

    // The tree of a 5 MB sheet beside postcss.
    const QString big = sheet(5 * 1000 * 1000, 1);
    pane->setText(big);
    std::vector<double> treeMs, postcss;
    QTemporaryDir tmp;
    int items = 0;
    // Ours and postcss in turns, so a busy machine weighs on both alike.
    for (int run = 0; run < 5; ++run) {
        postcss.push_back(postcssMs(tmp, big));
        touch(*pane, run);
        treeMs.push_back(bench::timedMs([&] {
            tree->SetCssView();
            QApplication::processEvents();
        }));
        items = 0;
        if (QTreeWidgetItem *doc = tree->documentNode()) {
            for (int i = 0; i < doc->childCount(); ++i)
                items += 1 + doc->child(i)->childCount();
        }
    }
    const double reference = *std::min_element(postcss.begin(), postcss.end()) > 0 ? bench::median(postcss) : -1;
    std::printf("sheet: %lld characters; tree: %d selector and property items\n",
                static_cast<long long>(big.size()), items);
    if (!verdict.check("postcss found ($POSTCSS_DIR) and parsed the sheet", reference > 0))
        return verdict.exitCode();
    verdict.ratio("style tree with its items, 5 MB (postcss parse)", bench::median(treeMs), reference, 0.5);

    // The work area per megabyte, each build after a change. The sizes take
    // turns in every round, so a busy spell falls on all of them.
    const std::vector<double> sizes{0.5, 1.0, 2.0, 5.0};
    std::vector<QString> sheets;
    for (const double mb : sizes)
        sheets.push_back(sheet(qsizetype(mb * 1000 * 1000), 2));
    std::vector<std::vector<double>> ms(sizes.size());
    for (int run = 0; run < 11; ++run) {
        for (size_t k = 0; k < sizes.size(); ++k) {
            pane->setText(sheets[k]);
            // An untimed build first: the timed one then drops an area of
            // its own size, not the one the size before left.
            touch(*pane, run);
            QApplication::processEvents();
            kv::GetCssWorkArea();
            touch(*pane, run + 1);
            // The pane shows the change first, as it has long done when an
            // author asks for a build: left pending, its painting would run
            // inside the builds that outlast the interval of DoEvents (the
            // large ones alone) and be timed as the work area's.
            QApplication::processEvents();
            ms[k].push_back(bench::timedMs([] { kv::GetCssWorkArea(); }));
        }
    }
    std::vector<double> perMb;
    for (size_t k = 0; k < sizes.size(); ++k) {
        // The best build of each size: a short one is easily stretched by
        // a busy machine, which would make the sizes differ for no cause.
        const double best = *std::min_element(ms[k].begin(), ms[k].end());
        perMb.push_back(best / sizes[k]);
        std::printf("work area of %.1f MB: best %.2f ms, %.2f ms per MB\n", sizes[k], best, perMb.back());
    }
    verdict.ratio("work area per MB at 5 MB (at 0.5 MB)", perMb.back(), perMb.front(), 1.5, "ms/MB");

    // Rule lookups on a fresh work area of the 5 MB sheet.
    pane->setText(big);
    const QString last = QStringLiteral("div.c4999");
    std::vector<double> values, rules;
    for (int run = 0; run < 5; ++run) {
        touch(*pane, run);
        // The work area the lookups read is built inside the timer.
        values.push_back(bench::timedMs([&] {
            kv::GetCssWorkArea();
            for (int i = 0; i < 40; ++i)
                kv::GetCssValue(QStringLiteral("p.c%1").arg(i * 97), QStringLiteral("color"));
        }));
        touch(*pane, run + 1);
        rules.push_back(bench::timedMs([&] { kv::SelectCssRule(QStringLiteral("h2.c17")); }));
    }
    // Each reads the whole sheet once: at most half a postcss parse.
    verdict.ratio("40 x GetCssValue after a fresh work area (postcss)", bench::median(values), reference, 0.5);
    verdict.ratio("SelectCssRule after a change (postcss)", bench::median(rules), reference, 0.5);
    // What the lookups read: the color the sheet's first rule for each
    // selector declares, or nothing; at least one of the 40 is there.
    // The lookups read the sheet: its first rule's value comes back.
    verdict.check("lookups read the sheet (:root --text is #222)",
                  kv::GetCssValue(QStringLiteral(":root"), QStringLiteral("--text")).trimmed()
                      == QLatin1String("#222"));
    mdlCSS::rtxDesign = nullptr;
    return verdict.exitCode();
}
