// The enabling's position check while typing in 1 MB and 10 MB documents,
// in the shown main window with every key's events processed: in the head
// of a page, in its body, and in a style sheet without a body. Checks that
// the check's answer is right at each place.
#include "benchsupport.h"
#include "editor/designpane.h"
#include "mainwindow/frmmain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <cstdio>
#include <vector>

namespace {

QString document(bool html, int bytes)
{
    QString line = QStringLiteral("<p class=\"x\">lorem ipsum dolor sit amet, consectetur adipiscing</p>\r\n");
    if (!html)
        line = QStringLiteral(".x p { color : red ; margin : 0 auto ; padding : 1em 2em ; }\r\n");
    QString t = html ? QStringLiteral("<html><head><title>t</title></head>\r\n<body>\r\n") : QString();
    while (t.size() * 2 < bytes)
        t += line;
    if (html)
        t += QStringLiteral("</body></html>\r\n");
    return t;
}

void settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

bool run(kv::frmMain &w, bool html, int mb, int caret, bool inBody, const char *label)
{
    w.rtxDesign->setText(document(html, mb * 1024 * 1024));
    w.MarkSaved();
    w.rtxDesign->setSelStart(caret < 0 ? w.rtxDesign->TextLength() / 2 : caret);
    settle();
    std::vector<double> keys, checks;
    for (int i = 0; i < 120; ++i) {
        QElapsedTimer t;
        t.start();
        QTest::keyClick(w.rtxDesign, char('a' + i % 26));
        settle();
        keys.push_back(double(t.nsecsElapsed()) / 1e6);
        t.start();
        w.CheckPosition();
        checks.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    const bench::Stats k = bench::stats(keys);
    const bench::Stats c = bench::stats(checks);
    const bool right = (w.CaretInHead == 0) == inBody && w.mnuTagStyle->isEnabled() == inBody;
    std::printf("%2d MB %-18s keystroke median %.3f ms, p95 %.3f ms; CheckPosition median %.4f ms, p95 %.4f ms; "
                "in body: %s (%s)\n",
                mb, label, k.median, k.p95, c.median, c.p95, w.CaretInHead == 0 ? "yes" : "no",
                right ? "right" : "WRONG");
    return right;
}

} // namespace

int main(int argc, char *argv[])
{
    bench::useOffscreen();
    bench::allowWebEngineAsRoot();
    QApplication app(argc, argv);
    kv::frmMain w;
    w.show();
    if (!QTest::qWaitForWindowExposed(&w))
        return bench::fail("window not exposed");
    w.rtxDesign->setFocus();
    bool ok = true;
    for (const int mb : {1, 10}) {
        ok = run(w, true, mb, 10, false, "HTML, in the head") && ok;
        ok = run(w, true, mb, -1, true, "HTML, in the body") && ok;
        ok = run(w, false, mb, -1, false, "style sheet") && ok;
    }
    return ok ? 0 : bench::fail("position check gave a wrong answer");
}
