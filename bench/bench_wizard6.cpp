// The menu, table, list and inline wizards in the real main window, opened
// from their menu entries and driven through the modal runner: opening
// (work area and class list) and finishing (rules written, tree rebuilt)
// on a sheet of 5,000 rules, beside ten times the same on a sheet of 500
// rules, so the cost grows no faster than the sheet; and beside the
// program's simpler path on the same page in the same run: the work area
// read once (opening), the style tree rebuilt once after a change
// (finishing).
#include "benchsupport.h"
#include "core/common/mdlcss.h"
#include "core/common/msgbox.h"
#include "core/css/styleblock.h"
#include "editor/csstreeview.h"
#include "editor/designpane.h"
#include "mainwindow/dlgsplash.h"
#include "mainwindow/frmmain.h"
#include "platform/windowregistry.h"
#include "wizards/csswizardbase.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

namespace {

const char *kProps[] = {"color", "background", "margin", "padding", "font-size", "border", "width"};
const char *kValues[] = {"#1A2B3C", "#FFF", "0", "4px", "12px", "1px solid", "80%"};

// A page whose style element holds `rules` rules, some list, table and
// menu classes among them.
QString page(int rules)
{
    QString t = QStringLiteral("<html>\r\n<head>\r\n<title>t</title>\r\n<style type=\"text/css\">\r\n<!--\r\n");
    for (int i = 0; i < rules; ++i) {
        if (i % 100 == 0)
            t += QStringLiteral("/* section %1 */\r\n").arg(i / 100);
        t += QStringLiteral("#b%1 .c{\r\n").arg(i);
        for (int p = 0; p < 7; ++p)
            t += QLatin1String(kProps[p]) + QLatin1Char(':') + QLatin1String(kValues[(p + i) % 7]) + QLatin1Char(';');
        t += QStringLiteral("\r\n}\r\n");
        if (i % 50 == 0)
            t += QStringLiteral("ul.l%1 { list-style-image : url(ul.x%1.gif) ; }\r\ntable#t%1 { }\r\n"
                                "span.s%1 { color : red ; }\r\n").arg(i);
    }
    for (const char *e : {"table", "th", "td", "caption", "ul", "li", "span", "a"}) {
        t += QLatin1String(e) + QStringLiteral(".bench {\r\n    color : red ;\r\n");
        for (int k = 0; k < 10; ++k)
            t += QStringLiteral("    kept-%1 : %1px ;\r\n").arg(k);
        t += QStringLiteral("}\r\n");
    }
    t += QStringLiteral("DIV.menubench { color : red ; }\r\nA.menubench { color : red ; }\r\n"
                         "A.menubench:hover { color : blue ; }\r\n");
    return t + QStringLiteral("-->\r\n</style>\r\n</head>\r\n<body>\r\n<p>x</p>\r\n</body>\r\n</html>\r\n");
}

struct Wizard
{
    const char *label;
    const char *window;
    void (kv::frmMain::*entry)();
};

const Wizard kWizards[] = {
    {"menu", "dlgMenu", &kv::frmMain::mnuMenu_Click},
    {"table", "dlgTable", &kv::frmMain::mnuTable_Click},
    {"list", "dlgList", &kv::frmMain::mnuList_Click},
    {"inline", "dlgInline", &kv::frmMain::mnuInline_Click},
};

struct Timing
{
    double open = -1;
    double finish = -1;
    bool finished = false;
    double refOpen = -1;
    double refFinish = -1;
};

// Opens the wizard from its menu entry on `text`, chooses the class
// ".bench" (and the first element), goes to the last page and finishes.
Timing drive(kv::frmMain &main, const Wizard &w, const QString &text)
{
    main.rtxDesign->setText(text);
    mdlCSS::DocKind = 0;
    main.MarkSaved();
    QApplication::processEvents();
    Timing r;
    QElapsedTimer t;
    kv::setWindowScript(QLatin1String(w.window), [&](QDialog *d) {
        r.open = double(t.nsecsElapsed()) / 1e6;
        auto *wiz = qobject_cast<kv::CssWizardBase *>(d);
        if (!wiz)
            return int(QDialog::Rejected);
        if (wiz->cmbSelector && wiz->cmbSelector->count() > 1) {
            wiz->cmbSelector->setCurrentIndex(1);
            emit wiz->cmbSelector->activated(1);
        }
        if (wiz->cmbClassName) {
            const int i = wiz->cmbClassName->findText(QStringLiteral("bench"), Qt::MatchContains);
            if (i >= 0) {
                wiz->cmbClassName->setCurrentIndex(i);
                emit wiz->cmbClassName->activated(i);
            }
        }
        for (int guard = 0; guard < 20 && wiz->isVisible() && wiz->PageState() < wiz->LastPage(); ++guard)
            wiz->cmdNext->click();
        QElapsedTimer f;
        f.start();
        if (wiz->isVisible())
            wiz->cmdNext->click();
        QApplication::processEvents();
        r.finish = double(f.nsecsElapsed()) / 1e6;
        r.finished = !wiz->isVisible();
        if (wiz->isVisible())
            wiz->CancelButton->click();
        return wiz->result();
    });
    t.start();
    (main.*w.entry)();
    kv::setWindowScript(QLatin1String(w.window), nullptr);
    // The simpler paths on the same page.
    main.rtxDesign->setText(text);
    // A change, so the work area is read afresh.
    main.rtxDesign->ReplaceText(main.rtxDesign->TextLength(), 0, QStringLiteral(" "));
    QApplication::processEvents();
    r.refOpen = bench::timedMs([] { kv::GetCssWorkArea(); });
    main.rtxDesign->ReplaceText(main.rtxDesign->TextLength(), 0, QStringLiteral(" "));
    r.refFinish = bench::timedMs([&] {
        main.StyleTree()->SetCssView();
        QApplication::processEvents();
    });
    return r;
}

} // namespace

int main(int argc, char **argv)
{
    bench::useOffscreen();
    bench::allowWebEngineAsRoot();
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
    QApplication app(argc, argv);
    kv::setMsgBoxHandler([](const kv::MsgBoxRequest &) { return int(kv::vbOK); });
    kv::dlgSplash::Interval = 0;
    bench::Verdict verdict;

    kv::frmMain main;
    main.Form_Load();
    main.show();
    if (!verdict.check("the main window is ready", QTest::qWaitFor([&] { return main.isEnabled(); })))
        return verdict.exitCode();

    const QString large = page(5000);
    const QString small = page(500);
    std::printf("pages: %lld and %lld characters (5,000 and 500 rules)\n", static_cast<long long>(large.size()),
                static_cast<long long>(small.size()));
    for (const Wizard &w : kWizards) {
        std::vector<double> openL, finishL, openS, finishS, refOpen, refFinish;
        bool finished = true;
        for (int run = 0; run < 5; ++run) {
            const Timing l = drive(main, w, large);
            const Timing s = drive(main, w, small);
            openL.push_back(l.open);
            finishL.push_back(l.finish);
            openS.push_back(10 * s.open);
            finishS.push_back(10 * s.finish);
            refOpen.push_back(l.refOpen);
            refFinish.push_back(l.refFinish);
            finished = finished && l.finished && s.finished && l.open >= 0 && s.open >= 0;
        }
        char what[96];
        std::snprintf(what, sizeof what, "%s wizard: opened and finished through its entry", w.label);
        verdict.check(what, finished);
        std::snprintf(what, sizeof what, "%s wizard: open, 5,000 rules (10 x 500 rules)", w.label);
        verdict.ratio(what, bench::median(openL), bench::median(openS), 1.5);
        verdict.ratio("  open, 5,000 rules (work area read once)", bench::median(openL), bench::median(refOpen), 10);
        std::snprintf(what, sizeof what, "%s wizard: finish, 5,000 rules (10 x 500 rules)", w.label);
        verdict.ratio(what, bench::median(finishL), bench::median(finishS), 1.5);
        verdict.ratio("  finish, 5,000 rules (tree rebuilt once)", bench::median(finishL), bench::median(refFinish), 4);
    }
    return verdict.exitCode();
}
