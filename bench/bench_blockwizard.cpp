// Timings of the block wizard on a style sheet of 5,000 rules, 2,000 of
// them "div." and "div#" selectors: the element choice (class scan), the
// class choice (reading and showing 28 values) and the finish of a rule
// with 30 kept declarations, the style tree rebuilt.
#include "core/mdlcss.h"
#include "core/msgbox.h"
#include "editor/csstreeview.h"
#include "editor/designpane.h"
#include "platform/services.h"
#include "wizards/dlgbox.h"

#include <QApplication>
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

bool g_over = false;

void report(const char *what, double ms, double limit)
{
    g_over = g_over || ms > limit;
    std::printf("%-48s %8.2f ms  (limit %g ms) %s\n", what, ms, limit, ms <= limit ? "ok" : "OVER");
}

double since(QElapsedTimer &t)
{
    const double ms = double(t.nsecsElapsed()) / 1e6;
    t.restart();
    return ms;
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

    kv::dlgBox wizard;
    wizard.Form_Load();
    QElapsedTimer t;
    t.start();
    wizard.cmbSelector->setCurrentIndex(1);
    emit wizard.cmbSelector->activated(1);
    report("element choice (class scan)", since(t), 50);
    std::printf("    class rows: %d\n", wizard.cmbClassName->count());
    const int row = wizard.cmbClassName->findText(QStringLiteral(".target"));
    wizard.cmbClassName->setCurrentIndex(row);
    emit wizard.cmbClassName->activated(row);
    report("class choice (GetVal, GetProperty)", since(t), 30);
    for (int i = 0; i < 3; ++i)
        wizard.cmdNext_Click();
    t.restart();
    wizard.cmdNext_Click();
    report("finish, 30 kept lines, tree rebuilt", since(t), 300);
    const QString after = pane.Text();
    const qsizetype at = after.indexOf(QLatin1String("div.target {"));
    std::printf("    lines written: %lld (expected 32)\n",
                static_cast<long long>(after.mid(at).count(QLatin1String(" ;\r\n"))));
    std::printf("%s\n", g_over ? "A LIMIT DOES NOT HOLD" : "all limits hold");
    return g_over ? 1 : 0;
}
