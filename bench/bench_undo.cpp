// Undo history memory and the cost of one keystroke in the design pane.
#include "core/editbuffer.h"
#include "core/texthistory.h"
#include "editor/designpane.h"
#include "mainwindow/frmmain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <cstdio>

static QString makeDocument(int bytes)
{
    QString line = QStringLiteral("<p class=\"note\">日本語のテキスト sample text 0123456789</p>\r\n");
    QString t;
    while (t.size() < bytes)
        t += line;
    return t;
}

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    {
        kv::PlainEditBuffer b(makeDocument(200 * 1024));
        kv::clsTextHistoryMng h;
        h.setTextBox(&b);
        h.Reset();
        for (int i = 0; i < 10000; ++i) {
            b.setSelStart((i * 7919) % b.TextLength());
            b.setSelText(QStringLiteral("x"));
        }
        std::printf("undo memory: 10000 single-character edits to a 200 KB document: %.2f MB\n",
                    double(h.MemoryUse()) / (1024.0 * 1024.0));
    }

    {
        kv::frmMain w;
        w.rtxDesign->setText(makeDocument(1024 * 1024));
        w.MarkSaved();
        w.rtxDesign->setSelStart(w.rtxDesign->TextLength() / 2);
        const int n = 200;
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < n; ++i)
            QTest::keyClick(w.rtxDesign, Qt::Key_A);
        std::printf("keystroke in a 1 MB document (change, modified check, history): %.2f ms\n",
                    double(t.nsecsElapsed()) / 1e6 / n);
    }
    return 0;
}
