// The page wizard in the finished main window on an HTML document whose
// style element holds 5,000 rules: opening (work area, GetVal, GetProperty)
// and the finish (six rules written as one change, two tree rebuilds);
// beside the program's simpler path on the same page in the same run: the
// work area read once (opening) and two tree rebuilds (finishing).
#include "benchsupport.h"
#include "core/common/msgbox.h"
#include "core/css/styleblock.h"
#include "editor/csstreeview.h"
#include "editor/designpane.h"
#include "mainwindow/dlgsplash.h"
#include "mainwindow/frmmain.h"
#include "platform/windowregistry.h"
#include "wizards/dlgpage.h"
#include "wizards/wizardfields.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QRegularExpression>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Builds one large page and runs the page wizard over it seven times in a live main window, timing
// the opening and the finish separately. The menu action starts the wizard, and a window script
// registered under dlgPage drives it from inside that call: it takes the opening time, edits two
// fields and clicks through to the end. After the action returns, the text is checked, the page is
// put back and the reference work is timed on it. The medians and the text check give the exit
// code.
QString document()
{
    QString rules;
    for (int i = 0; i < 5000; ++i) {
        // The body and a:link rules go in just before .c2500, with 2,500 class rules on either
        // side. There is no a:visited rule, so the one looked for after the finish has to come
        // from the wizard.
        if (i == 2500)
            rules += QStringLiteral("body { color : #333333 ; margin : 0 ; font-size : 12px ; }\r\n"
                                    "a:link { color : blue ; }\r\n");
        // The second margin value runs from 0 to 39 and starts again, so .c41 gets 1px. The text
        // check matches this exact spacing, so a change here needs the same change in both
        // patterns below.
        rules += QStringLiteral(".c%1 { color : red ; margin : 0 %2px ; }\r\n").arg(i).arg(i % 40);
    }
    return QStringLiteral("<html>\r\n<head>\r\n<title>t</title>\r\n<style type=\"text/css\">\r\n<!--\r\n") + rules
           + QStringLiteral("-->\r\n</style>\r\n</head>\r\n<body>\r\n<p>x</p>\r\n</body>\r\n</html>\r\n");
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir home;
    // The home and the platform are settled before the QApplication is made, since it reads
    // QT_QPA_PLATFORM at that moment. A platform already set in the environment is kept.
    bench::usePrivateHome(home.path());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    bench::allowWebEngineAsRoot();
    QApplication app(argc, argv);
    kv::setMsgBoxHandler([](const kv::MsgBoxRequest &) { return 1; });
    kv::dlgSplash::Interval = 0;
    kv::frmMain w;
    w.Form_Load();
    w.show();
    if (!QTest::qWaitFor([&] { return w.isEnabled(); }))
        std::fprintf(stderr, "the splash did not close\n");

    const QString text = document();
    std::vector<double> opens, finishes, refOpens, refFinishes;
    bool written = true;
    QElapsedTimer t;
    for (int run = 0; run < 7; ++run) {
        // Each run loads the page afresh, as the one before left the reference's added spaces in
        // the text.
        w.rtxDesign->setText(text);
        w.MarkSaved();
        w.mnuStyleview->trigger();
        double open = 0;
        // The script holds open and t by reference, so it is registered for each run and taken out
        // again before open goes out of scope.
        kv::setWindowScript(QStringLiteral("dlgPage"), [&](QDialog *d) {
            open = t.nsecsElapsed() / 1e6;
            auto *p = qobject_cast<kv::dlgPage *>(d);
            p->fontColor->Clear();
            p->link[1]->Show(QStringLiteral("purple"));
            // Through the pages; the sample page is not part of the finish.
            for (int i = 0; i < 3; ++i)
                d->findChild<QAbstractButton *>(QStringLiteral("cmdNext"))->click();
            // The shared timer starts again here, dropping the opening and the first three clicks.
            // It is read only after the menu action returns, so finish covers the fourth click and
            // all that the action still does after it.
            t.start();
            d->findChild<QAbstractButton *>(QStringLiteral("cmdNext"))->click();
            return d->result();
        });
        t.start();
        w.mnuPage->trigger();
        const double finish = t.nsecsElapsed() / 1e6;
        kv::setWindowScript(QStringLiteral("dlgPage"), nullptr);
        opens.push_back(open);
        finishes.push_back(finish);
        // The body's color cleared, the visited-link color written, every
        // other rule kept.
        const QString after = w.rtxDesign->Text();
        // The space before the brace keeps this from matching the body tag. A missing rule gives
        // -1, and the check below then fails on body >= 0 whatever text was cut out.
        const qsizetype body = after.indexOf(QLatin1String("body {"));
        const QString bodyRule = after.mid(body, after.indexOf(QLatin1Char('}'), body) - body);
        const qsizetype link = after.indexOf(QLatin1String("a:visited {"));
        const QString linkRule = after.mid(link, after.indexOf(QLatin1Char('}'), link) - link);
        const qsizetype rules = after.count(QRegularExpression(
            QStringLiteral("\\.c\\d+ \\{ color : red ; margin : 0 \\d+px ; \\}")));
        if (run == 0)
            std::printf("kept rules %lld\n%s\n", static_cast<long long>(rules), qPrintable(linkRule));
        // One bad run keeps written false through the later ones. A class rule that is lost or
        // merely reformatted lowers the count below 5,000.
        written = written && body >= 0 && !bodyRule.contains(QLatin1String("#333333"))
                  && bodyRule.contains(QLatin1String("margin : 0")) && link >= 0
                  && linkRule.contains(QLatin1String("purple"))
                  && after.count(QRegularExpression(QStringLiteral("\\.c\\d+ \\{ color : red ; margin : 0 \\d+px ; \\}")))
                         == 5000;
        // The simpler paths on the same page.
        w.rtxDesign->setText(text);
        // A space at the very end makes the text differ from what was just loaded without touching
        // a rule. Events are handled before the timing, so work posted by the change is not
        // counted.
        w.rtxDesign->ReplaceText(w.rtxDesign->TextLength(), 0, QStringLiteral(" "));
        QApplication::processEvents();
        refOpens.push_back(bench::timedMs([] { kv::GetCssWorkArea(); }));
        w.rtxDesign->ReplaceText(w.rtxDesign->TextLength(), 0, QStringLiteral(" "));
        refFinishes.push_back(bench::timedMs([&] {
            for (int i = 0; i < 2; ++i) {
                w.StyleTree()->SetCssView();
                QApplication::processEvents();
            }
        }));
    }
    std::printf("page wizard, 5,000 rules (%lld chars)\n", static_cast<long long>(text.size()));
    bench::Verdict v;
    v.check("body color cleared, visited link written, 5,000 rules kept", written);
    // The last number is the ratio allowed: with a reference median of 10 ms, the opening may take
    // 80 ms.
    v.ratio("open, median of 7 (work area read once)", bench::median(opens), bench::median(refOpens), 8);
    v.ratio("finish, median of 7 (two tree rebuilds)", bench::median(finishes), bench::median(refFinishes), 3);
    return v.exitCode();
}
