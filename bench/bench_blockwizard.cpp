// Timings of the block wizard on a style sheet of 5,000 rules, 2,000 of
// them "div." and "div#" selectors: the element choice (class scan), the
// class choice (reading and showing 28 values) and the finish of a rule
// with 30 kept declarations, the style tree rebuilt. Beside each, in the
// same run, the program's simpler path over the same text: a regular
// expression listing the same entries, one read of the sheet into the
// work area, and the rule's text put in place with the tree rebuilt.
#include "benchsupport.h"
#include "core/common/mdlcss.h"
#include "core/css/styleblock.h"
#include "core/common/msgbox.h"
#include "editor/csstreeview.h"
#include "editor/designpane.h"
#include "platform/services.h"
#include "wizards/dlgbox.h"

#include <QApplication>
#include <QRegularExpression>
#include <QComboBox>
#include <QElapsedTimer>
#include <cstdio>

namespace {

QString sheet()
{
    QString t;
    for (int i = 0; i < 4999; ++i) {
        if (i % 5 == 0)
            t += QStringLiteral("div.c%1 {\r\n    width : 80% ;\r\n    background : url(div.i%1.gif) ;\r\n}\r\n").arg(i);
        else if (i % 5 == 1)
            t += QStringLiteral("div#n%1 {\r\n    margin : 0 ;\r\n    color : #123456 ;\r\n}\r\n").arg(i);
        else
            t += QStringLiteral("p.p%1 {\r\n    padding : 4px ;\r\n    font-size : 12px ;\r\n}\r\n").arg(i);
    }
    t += QStringLiteral("div.target {\r\n    width : 10px !important ;\r\n    z-index : 3 ;\r\n");
    for (int k = 0; k < 30; ++k)
        t += QStringLiteral("    kept-%1 : value %1 ;\r\n").arg(k);
    t += QStringLiteral("}\r\n");
    return t;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    kv::setMsgBoxHandler([](const kv::MsgBoxRequest &r) {
        std::printf("message: %s\n", qPrintable(r.text));
        return int(kv::vbOK);
    });
    kv::DesignPane pane;
    kv::CssTreeView tree;
    mdlCSS::rtxDesign = &pane;
    mdlCSS::DocKind = 1;
    // The wizard's finish rebuilds this tree, as the main window's would.
    struct TreeServices : kv::Services
    {
        kv::CssTreeView *tree = nullptr;
        void SetCssView() override { tree->SetCssView(); }
    } services;
    services.tree = &tree;
    const kv::ServicesScope offered(services);
    const QString text = sheet();
    pane.setText(text);
    tree.SetCssView();

    std::vector<double> element, klass, finish, refElement, refFinish;
    int rows = 0;
    bool written = true, listed = true, same = true;
    const QRegularExpression entry(QStringLiteral("(?:^|\\})\\s*div([.#][\\w-]+)\\s*\\{"));
    // Medians of 15: the choices take about a millisecond.
    for (int run = 0; run < 15; ++run) {
        pane.setText(text);
        tree.SetCssView();
        kv::dlgBox wizard;
        wizard.Form_Load();
        element.push_back(bench::timedMs([&] {
            wizard.cmbSelector->setCurrentIndex(1);
            emit wizard.cmbSelector->activated(1);
        }));
        rows = wizard.cmbClassName->count();
        // The reference between the two choices, so a burst of load on a
        // busy machine falls on it as on them.
        QStringList simple;
        refElement.push_back(bench::timedMs([&] {
            const QString t = pane.Text();
            for (auto it = entry.globalMatch(t); it.hasNext();)
                simple << it.next().captured(1);
        }));
        const int row = wizard.cmbClassName->findText(QStringLiteral(".target"));
        klass.push_back(bench::timedMs([&] {
            wizard.cmbClassName->setCurrentIndex(row);
            emit wizard.cmbClassName->activated(row);
        }));
        for (int i = 0; i < 3; ++i)
            wizard.cmdNext_Click();
        finish.push_back(bench::timedMs([&] { wizard.cmdNext_Click(); }));
        const QString after = pane.Text();
        const qsizetype at = after.indexOf(QLatin1String("div.target {"));
        const QString rule = after.mid(at, after.indexOf(QLatin1Char('}'), at) + 1 - at);
        // The 30 kept lines, width and z-index: 32 declarations, and the
        // text before the rule as it was.
        bool kept = rule.count(QLatin1String(" ;\r\n")) == 32 && after.left(at) == text.left(at);
        for (int k = 0; k < 30; ++k)
            kept = kept && rule.contains(QStringLiteral("    kept-%1 : value %1 ;\r\n").arg(k));
        if (!kept && run == 0)
            std::printf("%s\n", qPrintable(rule));
        written = written && kept;

        // The simpler paths, on the same text.
        pane.setText(text);
        refFinish.push_back(bench::timedMs([&] {
            const QString t = pane.Text();
            const int from = int(t.indexOf(QLatin1String("div.target {")));
            const int to = int(t.indexOf(QLatin1Char('}'), from)) + 1;
            pane.ReplaceText(from, to - from, rule);
            tree.SetCssView();
        }));
        listed = listed && simple.size() == 2001; // and div.target
        same = same && pane.Text() == after;
    }
    std::printf("    class rows: %d\n", rows);
    bench::Verdict v;
    v.check("the rule written with its 32 lines, the text before it kept", written);
    v.check("the simpler path lists the same 2,001 entries", listed);
    v.check("the simpler path writes the same text", same);
    // The 2,000 classes and ids of div, besides the list's own rows.
    v.check("2,000 entries and the list's own rows", rows >= 2000 && rows <= 2003);
    v.ratio("element choice, class scan (regular expression)", bench::median(element), bench::median(refElement), 10);
    v.ratio("class choice, GetVal and GetProperty (regular expression)", bench::median(klass), bench::median(refElement),
            4);
    v.ratio("finish, tree rebuilt (rule replaced, tree rebuilt)", bench::median(finish), bench::median(refFinish), 2);
    return v.exitCode();
}
