// Timings of the menu, table, list and inline wizards' framework in the
// real main window: opening a wizard on a 5,000-rule sheet (work-area
// rebuild and class list), the list wizard's element choice, and a finish
// that writes four rules with ten kept lines each (tree rebuild included).
#include "../tests/wizards/policywizard.h"
#include "core/msgbox.h"
#include "editor/designpane.h"
#include "mainwindow/dlgsplash.h"
#include "mainwindow/frmmain.h"
#include "platform/windowregistry.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

const char *kProps[] = {"color", "background", "margin", "padding", "font-size", "border", "width"};
const char *kValues[] = {"#1A2B3C", "#FFF", "0", "4px", "12px", "1px solid", "80%"};

// The style-helper benchmark's sheet, plus some list and table classes and
// the four table rules a finish rewrites.
QString sheet(int rules)
{
    QString t;
    t += QStringLiteral("@charset \"Shift_JIS\";\r\n@import url(base.css);\r\n");
    for (int i = 0; i < rules; ++i) {
        if (i % 100 == 0)
            t += QStringLiteral("/* section %1 */\r\n").arg(i / 100);
        t += QStringLiteral("#b%1 .c{\r\n").arg(i);
        for (int p = 0; p < 7; ++p)
            t += QLatin1String(kProps[p]) + QLatin1Char(':') + QLatin1String(kValues[(p + i) % 7]) + QLatin1Char(';');
        t += QStringLiteral("\r\n}\r\n");
        if (i % 50 == 0)
            t += QStringLiteral("ul.l%1 { list-style-image : url(ul.x%1.gif) ; }\r\ntable#t%1 { }\r\n").arg(i);
    }
    for (const char *e : {"table", "th", "td", "caption"}) {
        t += QLatin1String(e) + QStringLiteral(".bench {\r\n    color : red ;\r\n");
        for (int k = 0; k < 10; ++k)
            t += QStringLiteral("    kept-%1 : %1px ;\r\n").arg(k);
        t += QStringLiteral("}\r\n");
    }
    return t;
}

QString html(const QString &css)
{
    return QStringLiteral("<html>\r\n<head>\r\n<title>t</title>\r\n<style type=\"text/css\">\r\n<!--\r\n") + css
           + QStringLiteral("-->\r\n</style>\r\n</head>\r\n<body>\r\n<p>x</p>\r\n</body>\r\n</html>\r\n");
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void report(const char *what, double ms, double limit)
{
    std::printf("%-52s %8.2f ms  (limit %g ms) %s\n", what, ms, limit, ms <= limit ? "ok" : "OVER");
}

double ms(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
    QApplication app(argc, argv);
    kv::setMsgBoxHandler([](const kv::MsgBoxRequest &) { return int(kv::vbOK); });
    kv::dlgSplash::Interval = 0;

    kv::frmMain main;
    main.Form_Load();
    main.show();
    if (!QTest::qWaitFor([&] { return main.isEnabled(); }))
        std::printf("the splash did not close\n");
    kv::registerWindow(QStringLiteral("dlgPolicyWizard"), &PolicyWizard::Open);

    const QString text = html(sheet(5000));
    std::printf("document: %lld characters, 5,000 rules and more\n", static_cast<long long>(text.size()));

    std::vector<double> opening, choice, finish;
    int entries = 0;
    int kept = 0;
    for (int run = 0; run < 5; ++run) {
        main.rtxDesign->setText(text);
        mdlCSS::DocKind = 0;
        main.MarkSaved();

        // Opening: from the call to the wizard standing loaded.
        PolicyWizard::Use(kv::TableWizardPolicy());
        QElapsedTimer t;
        kv::setWindowScript(QStringLiteral("dlgPolicyWizard"), [&](QDialog *d) {
            opening.push_back(ms(t));
            auto *w = static_cast<PolicyWizard *>(d);
            entries = w->cmbClassName->count();
            w->cmbClassName->setCurrentText(QStringLiteral(".bench"));
            emit w->cmbClassName->activated(w->cmbClassName->currentIndex());
            while (w->PageState() < w->LastPage())
                w->cmdNext_Click();
            QElapsedTimer f;
            f.start();
            w->cmdNext_Click();
            finish.push_back(ms(f));
            return d->result();
        });
        t.start();
        kv::openWindow(QStringLiteral("dlgPolicyWizard"), &main);
        const QString after = main.rtxDesign->Text();
        kept = int(after.count(QLatin1String("    kept-")));

        // The list wizard's element choice.
        PolicyWizard::Use(kv::ListWizardPolicy());
        kv::setWindowScript(QStringLiteral("dlgPolicyWizard"), [&](QDialog *d) {
            auto *w = static_cast<PolicyWizard *>(d);
            w->cmbSelector->setCurrentIndex(1);
            QElapsedTimer c;
            c.start();
            emit w->cmbSelector->activated(1);
            choice.push_back(ms(c));
            return int(QDialog::Rejected);
        });
        kv::openWindow(QStringLiteral("dlgPolicyWizard"), &main);
    }
    kv::setWindowScript(QStringLiteral("dlgPolicyWizard"), nullptr);

    report("open the table wizard (work area, class list)", median(opening), 100);
    std::printf("    class list rows: %d\n", entries);
    report("list wizard: element choice", median(choice), 50);
    report("finish: four rules, 10 kept lines each, tree", median(finish), 300);
    std::printf("    kept lines written: %d (expected 40)\n", kept);
    return 0;
}
