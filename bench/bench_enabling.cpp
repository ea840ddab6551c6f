// The enabling's position check while typing in 1 MB and 10 MB documents,
// in the shown main window with every key's events processed: in the head
// of a page, in its body, and in a style sheet without a body. Checks that
// the check's answer is right at each place. A bare QPlainTextEdit with the
// same text, typed into the same way in the same run, is the reference:
// a keystroke may cost 2x its keystroke + 0.5 ms, the check alone half of
// its keystroke.
#include "benchsupport.h"
#include "editor/designpane.h"
#include "mainwindow/frmmain.h"

#include <QApplication>
#include <QPlainTextEdit>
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

bool run(kv::frmMain &w, QPlainTextEdit &bare, bench::Verdict &v, bool html, int mb, int caret, bool inBody,
         const char *label)
{
    const QString text = document(html, mb * 1024 * 1024);
    bare.setPlainText(text);
    {
        QTextCursor c = bare.textCursor();
        c.setPosition(caret < 0 ? int(text.size()) / 2 : caret);
        bare.setTextCursor(c);
    }
    w.rtxDesign->setText(text);
    w.MarkSaved();
    w.rtxDesign->setSelStart(caret < 0 ? w.rtxDesign->TextLength() / 2 : caret);
    settle();
    std::vector<double> keys, checks, bareKeys;
    // Ours and the bare editor in turns, 20 keys each.
    for (int i = 0; i < 120; ++i) {
        if (i % 20 == 0) {
            w.rtxDesign->setFocus();
            settle();
        }
        QElapsedTimer t;
        t.start();
        QTest::keyClick(w.rtxDesign, char('a' + i % 26));
        settle();
        keys.push_back(double(t.nsecsElapsed()) / 1e6);
        t.start();
        w.CheckPosition();
        checks.push_back(double(t.nsecsElapsed()) / 1e6);
        if (i % 20 == 19) {
            bare.setFocus();
            settle();
            for (int k = 0; k < 20; ++k) {
                bareKeys.push_back(bench::timedMs([&] {
                    QTest::keyClick(&bare, char('a' + k % 26));
                    settle();
                }));
            }
        }
    }
    const bench::Stats b = bench::stats(bareKeys);
    const bench::Stats k = bench::stats(keys);
    const bench::Stats c = bench::stats(checks);
    const bool right = (w.CaretInHead == 0) == inBody && w.mnuTagStyle->isEnabled() == inBody;
    std::printf("%2d MB %-18s keystroke median %.3f ms, p95 %.3f ms; CheckPosition median %.4f ms, p95 %.4f ms; "
                "in body: %s (%s)\n",
                mb, label, k.median, k.p95, c.median, c.p95, w.CaretInHead == 0 ? "yes" : "no",
                right ? "right" : "WRONG");
    char what[128];
    std::snprintf(what, sizeof what, "%2d MB %s: keystroke (bare editor)", mb, label);
    v.scaled(what, k.median, b.median, 2.0, 0.5);
    std::snprintf(what, sizeof what, "%2d MB %s: CheckPosition (bare keystroke)", mb, label);
    v.ratio(what, c.median, b.median, 0.5);
    const QString typed = w.rtxDesign->TextMid(caret < 0 ? int(text.size()) / 2 : caret, 120);
    QString expected;
    for (int i = 0; i < 120; ++i)
        expected += QLatin1Char(char('a' + i % 26));
    std::snprintf(what, sizeof what, "%2d MB %s: keys landed, answer right", mb, label);
    v.check(what, typed == expected && right);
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
    QPlainTextEdit bare;
    bare.setLineWrapMode(QPlainTextEdit::NoWrap);
    bare.setFont(w.rtxDesign->font());
    bare.resize(w.rtxDesign->size());
    bare.show();
    if (!QTest::qWaitForWindowExposed(&bare))
        return bench::fail("bare editor not exposed");
    bench::Verdict v;
    for (const int mb : {1, 10}) {
        run(w, bare, v, true, mb, 10, false, "HTML, in the head");
        run(w, bare, v, true, mb, -1, true, "HTML, in the body");
        run(w, bare, v, false, mb, -1, false, "style sheet");
    }
    return v.exitCode();
}
