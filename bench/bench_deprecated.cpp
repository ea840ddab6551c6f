// Timing of the deprecated-markup conversion in the design pane with its
// undo history: a 1 MB page with 2,000 font elements, from the press of
// "変　換 (&C)" to the next occurrence shown in the dialog. Beside it in the
// same run, the program's simpler path on the same page: the element's
// tags replaced in the pane with ReplaceText and the next one found with a
// plain search and selected.
#include "benchsupport.h"
#include "core/common/mdlcss.h"
#include "core/common/msgbox.h"
#include "core/text/texthistory.h"
#include "editor/designpane.h"
#include "platform/windowregistry.h"
#include "tools/deprecatedrun.h"
#include "tools/dlgdeprecated.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

QString generate()
{
    QString t = QStringLiteral("<html>\r\n<head>\r\n<title>bench</title>\r\n<style type=\"text/css\">\r\n"
                               "<!--\r\np { margin : 0 ; }\r\n-->\r\n</style>\r\n</head>\r\n<body>\r\n");
    const QString filler = QStringLiteral("Lorem ipsum dolor sit amet, consectetur adipiscing elit. ").repeated(4);
    for (int i = 0; i < 2000; ++i) {
        t += QStringLiteral("<p>") + filler + QStringLiteral("<font size=\"%1\" color=\"#336699\" face=\"Arial, "
                                                             "sans-serif\">item %2</font> ")
                                                  .arg(1 + i % 7)
                                                  .arg(i)
             + filler + QStringLiteral("</p>\r\n");
    }
    return t + QStringLiteral("</body>\r\n</html>\r\n");
}

void report(const char *what, std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    std::printf("%s: %zu samples, median %.1f ms, max %.1f ms\n", what, ms.size(), ms[ms.size() / 2],
                ms.back());
}

// The simpler path: n conversions of the first font element into a span,
// each followed by the search for the next one, its selection, and a bare
// dialog shown again as the conversion's dialog is.
std::vector<double> simplePath(kv::DesignPane &pane, int n, std::vector<double> &skips)
{
    QDialog dialog;
    dialog.resize(400, 200);
    auto showAgain = [&dialog] {
        dialog.hide();
        dialog.show();
        QCoreApplication::processEvents();
    };
    std::vector<double> ms;
    int pos = 0;
    for (int i = 0; i < n; ++i) {
        ms.push_back(bench::timedMs([&] {
            const QString t = pane.Text();
            const int open = int(t.indexOf(QLatin1String("<font"), pos));
            const int openEnd = int(t.indexOf(QLatin1Char('>'), open)) + 1;
            const int close = int(t.indexOf(QLatin1String("</font>"), openEnd));
            pane.ReplaceText(close, 7, QStringLiteral("</span>"));
            const QString span = QStringLiteral("<span class=\"c%1\">").arg(i % 7);
            pane.ReplaceText(open, openEnd - open, span);
            pos = open + int(span.size());
            const int next = int(pane.Text().indexOf(QLatin1String("<font"), pos));
            pane.setSelStart(next);
            pane.setSelLength(5);
            showAgain();
        }));
    }
    for (int i = 0; i < n; ++i) {
        skips.push_back(bench::timedMs([&] {
            const int next = int(pane.Text().indexOf(QLatin1String("<font"), pos));
            pos = next + 5;
            pane.setSelStart(next);
            pane.setSelLength(5);
            showAgain();
        }));
    }
    return ms;
}

} // namespace

int main(int argc, char **argv)
{
    bench::useOffscreen();
    QApplication app(argc, argv);
    kv::setMsgBoxHandler([](const kv::MsgBoxRequest &) { return int(kv::vbOK); });
    kv::registerWindow(QStringLiteral("dlgDeprecated"), &kv::dlgDeprecated::Open);

    kv::DesignPane pane;
    kv::clsTextHistoryMng history;
    history.setTextBox(&pane);
    mdlCSS::rtxDesign = &pane;
    mdlCSS::TextHistory = &history;
    mdlCSS::DocKind = 0;
    const QString text = generate();
    pane.setText(text);
    history.Reset();
    std::printf("page: %lld characters, 2,000 font elements\n", static_cast<long long>(text.size()));

    // Convert 100 in a row, each the first left in the body; then skip 900
    // and convert the 901st, so that the scan starts again at the top.
    std::vector<double> next, afterSkips, skip;
    QElapsedTimer timer;
    int shown = 0;
    enum { Converting, Skipping } phase = Converting;
    kv::setWindowScript(QStringLiteral("dlgDeprecated"), [&](QDialog *d) {
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        if (shown > 0)
            (phase == Converting ? next : skip).push_back(ms);
        ++shown;
        auto press = [&](const char *button) {
            timer.start();
            d->findChild<QAbstractButton *>(QLatin1String(button))->click();
            return QDialog::Accepted;
        };
        if (shown <= 100) {
            d->findChild<QLineEdit *>(QStringLiteral("txtClassName"))->setText(QStringLiteral("c%1").arg(shown % 7));
            return press("cmdNext");
        }
        if (shown <= 1000) {
            phase = Skipping;
            return press("cmdSkip");
        }
        if (shown == 1001) {
            phase = Converting;
            d->findChild<QLineEdit *>(QStringLiteral("txtClassName"))->setText(QStringLiteral("deep"));
            return press("cmdNext");
        }
        if (shown == 1002)
            afterSkips.push_back(ms);
        return press("cmdQuit");
    });

    QElapsedTimer whole;
    const qint64 heapBefore = bench::heapBytes();
    whole.start();
    kv::ExecDeprecated(nullptr);
    const double heapKb = double(bench::heapBytes() - heapBefore) / 1024.0;
    const double total = double(whole.nsecsElapsed()) / 1e6;

    next.erase(next.end() - std::min<size_t>(next.size(), 1), next.end()); // the deep one
    report("convert -> next occurrence shown", next);
    report("skip -> next occurrence shown", skip);
    report("convert the 901st -> first occurrence shown again", afterSkips);
    std::printf("whole run with the closing adjust tool: %.0f ms; heap growth (text, history) %.1f KB\n", total,
                heapKb);
    const QString after = pane.Text();
    mdlCSS::rtxDesign = nullptr;
    mdlCSS::TextHistory = nullptr;

    kv::DesignPane simple;
    simple.setText(text);
    std::vector<double> simpleSkips;
    const std::vector<double> simpleNext = simplePath(simple, 100, simpleSkips);
    report("simpler path: replace, search, select", simpleNext);
    report("simpler path: search, select", simpleSkips);

    bench::Verdict v;
    // 101 elements converted (100 in a row, and the 901st), the rest left.
    v.check("101 font elements converted, 1,899 left",
            after.count(QLatin1String("<font")) == 1899 && after.count(QLatin1String("</font>")) == 1899
                && after.count(QLatin1String("class=\"deep\"")) == 1
                && after.count(QLatin1String("<span class=\"c")) == 100);
    v.check("text before the style element untouched", after.left(text.indexOf(QLatin1String("<style")))
                                                           == text.left(text.indexOf(QLatin1String("<style"))));
    v.ratio("convert -> next occurrence shown (simpler path)", bench::median(next), bench::median(simpleNext), 10);
    v.ratio("skip -> next occurrence shown (simpler path)", bench::median(skip), bench::median(simpleSkips), 6);
    return v.exitCode();
}
