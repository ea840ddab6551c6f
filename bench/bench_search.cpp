// The find and replace windows on a 10 MB document in the real pane: one
// find click that scans the whole text (down and up), and one replace click
// (replace, search on over the whole text, both histories).
#include "core/mdlcss.h"
#include "core/texthistory.h"
#include "editor/designpane.h"
#include "platform/beep.h"
#include "tools/dlgconv.h"
#include "tools/dlgfind.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// About ten million characters of markup and Japanese text, with the
// searched word once near the start and once at the very end.
QString generate()
{
    QString t = QStringLiteral("<html>\r\n<body>\r\n<p>Marker one</p>\r\n");
    const QString para = QStringLiteral("<p class=\"para\">ホームページを手書きで作るときは、まず文書の構造を"
                                        "HTMLで組み立て、見た目はCSSに任せます。 Some running text.</p>\r\n");
    t.reserve(10 * 1000 * 1000 + 1000);
    while (t.size() < 10 * 1000 * 1000)
        t += para;
    return t + QStringLiteral("<p>MARKER two</p>\r\n</body>\r\n</html>\r\n");
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double timed(const std::function<void()> &f)
{
    QElapsedTimer t;
    t.start();
    f();
    return double(t.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    kv::platform::setBeepHandler([] {});
    const QString text = generate();
    const int first = int(text.indexOf(QLatin1String("Marker")));
    const int last = int(text.lastIndexOf(QLatin1String("MARKER")));

    kv::DesignPane pane;
    pane.setText(text);
    kv::clsTextHistoryMng history;
    history.setTextBox(&pane);
    history.Reset();
    StatusPanels status;
    mdlCSS::rtxDesign = &pane;
    mdlCSS::TextHistory = &history;
    mdlCSS::StatusBar1 = &status;

    bool ok = true;
    std::vector<double> down, up, replace;
    kv::dlgFind::ShowWindow();
    kv::dlgFind *find = kv::dlgFind::Instance();
    find->cmbFind->setEditText(QStringLiteral("marker"));
    for (int run = 0; run < 7; ++run) {
        find->Option1[0]->click();
        pane.setSelStart(first);
        pane.setSelLength(6);
        down.push_back(timed([&] { find->cmdFind->click(); }));
        ok = ok && pane.SelStart() == last;
        find->Option1[1]->click();
        up.push_back(timed([&] { find->cmdFind->click(); }));
        ok = ok && pane.SelStart() == first;
    }
    kv::dlgFind::Unload();

    kv::dlgConv::ShowWindow();
    kv::dlgConv *conv = kv::dlgConv::Instance();
    conv->cmbFind->setEditText(QStringLiteral("marker"));
    for (int run = 0; run < 7; ++run) {
        pane.setSelStart(first);
        pane.setSelLength(6);
        const QString with = run % 2 ? QStringLiteral("Marker") : QStringLiteral("marker");
        conv->cmbConv->setEditText(with);
        replace.push_back(timed([&] { conv->cmdConv->click(); }));
        ok = ok && pane.SelStart() == last && pane.Text().mid(first, 6) == with;
    }
    kv::dlgConv::Unload();

    std::printf("document: %lld characters, %d lines\n", static_cast<long long>(text.size()), pane.blockCount());
    std::printf("find click, down over the whole text: median %.1f ms, worst %.1f ms (limit 100 ms)\n",
                median(down), *std::max_element(down.begin(), down.end()));
    std::printf("find click, up over the whole text:   median %.1f ms, worst %.1f ms (limit 100 ms)\n",
                median(up), *std::max_element(up.begin(), up.end()));
    std::printf("replace click, search on, histories:  median %.1f ms, worst %.1f ms (limit 150 ms)\n",
                median(replace), *std::max_element(replace.begin(), replace.end()));
    ok = ok && median(down) <= 100 && median(up) <= 100 && median(replace) <= 150;
    mdlCSS::rtxDesign = nullptr;
    mdlCSS::TextHistory = nullptr;
    mdlCSS::StatusBar1 = nullptr;
    std::printf("%s\n", ok ? "within the limits" : "OUTSIDE THE LIMITS");
    return ok ? 0 : 1;
}
