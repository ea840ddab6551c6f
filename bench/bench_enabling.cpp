// Keystroke-to-enabling in a 1 MB document: a typed character runs the
// design pane's change handler (modified state, undo snapshot, the "<body"
// search of CheckPosition) before the key returns.
#include "editor/designpane.h"
#include "mainwindow/frmmain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

QString document(bool html)
{
    QString line = QStringLiteral("<p class=\"x\">lorem ipsum dolor sit amet, consectetur adipiscing</p>\r\n");
    if (!html)
        line = QStringLiteral(".x p { color : red ; margin : 0 auto ; padding : 1em 2em ; }\r\n");
    QString t = html ? QStringLiteral("<html><head><title>t</title></head>\r\n<body>\r\n") : QString();
    while (t.size() < 1024 * 1024)
        t += line;
    if (html)
        t += QStringLiteral("</body></html>\r\n");
    return t;
}

void type(kv::DesignPane *pane, QChar c)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QString(c));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(pane, &press);
    QCoreApplication::sendEvent(pane, &release);
}

void run(kv::frmMain &w, bool html, const char *label)
{
    w.rtxDesign->setText(document(html));
    w.MarkSaved();
    w.rtxDesign->setSelStart(w.rtxDesign->TextLength() / 2);
    std::vector<double> keys, checks;
    QElapsedTimer t;
    for (int i = 0; i < 200; ++i) {
        t.start();
        type(w.rtxDesign, QLatin1Char('a' + i % 26));
        keys.push_back(t.nsecsElapsed() / 1e6);
        t.start();
        w.CheckPosition();
        checks.push_back(t.nsecsElapsed() / 1e6);
    }
    auto report = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return std::make_pair(v[v.size() / 2], v[v.size() * 95 / 100]);
    };
    const auto k = report(keys);
    const auto c = report(checks);
    std::printf("%s (%lld chars): keystroke median %.3f ms, p95 %.3f ms; CheckPosition median %.3f ms, p95 %.3f ms; in body: %s\n",
                label, static_cast<long long>(w.rtxDesign->TextLength()), k.first, k.second,
                c.first, c.second, w.CaretInHead == 0 ? "yes" : "no");
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    kv::frmMain w;
    run(w, true, "1 MB HTML");
    run(w, false, "1 MB style sheet");
    return 0;
}
