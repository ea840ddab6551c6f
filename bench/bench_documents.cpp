// Opening a large EUC-JP document into the design pane and saving it back,
// beside the bare path in the same run: iconv decoding the file into a
// QPlainTextEdit, and iconv encoding it into a QSaveFile.
#include "benchsupport.h"
#include "core/common/mdlcss.h"
#include "core/encoding/modkanjicodeconvert.h"
#include "core/common/msgbox.h"
#include "editor/designpane.h"
#include "mainwindow/documents.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/sites.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// The text must come out the same on each call, since main builds it a second time to compare with
// the pane. Every line ends in CRLF, which the bare path restores before its bytes are compared.
QString bigDocument()
{
    QString s = QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\r\n<html lang=\"ja\">\r\n"
                               "<head>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=EUC-JP\">\r\n"
                               "<title>大きな文書</title>\r\n<style type=\"text/css\">\r\n<!--\r\n");
    // The first arg fills %1 and the second %2, so i = 41 gives div.block41 with a margin of 1px.
    for (int i = 0; i < 2000; ++i)
        s += QStringLiteral("div.block%1 p {\r\n    color : #333333 ;\r\n    margin : %2px 0px ;\r\n}\r\n").arg(i).arg(i % 40);
    s += QStringLiteral("-->\r\n</style>\r\n</head>\r\n<body>\r\n");
    const QString para = QStringLiteral("<p>ホームページを手書きで作るときは、まず文書の構造をHTMLで組み立て、"
                                        "見た目はすべてCSSに任せるのが基本です。ﾊﾝｶｸもあります。</p>\r\n");
    // The length is measured in EUC-JP bytes, not characters, because kanji and kana take two
    // bytes there. The whole text is encoded again for each test, so paragraphs go in 200 at a
    // time; the result passes 1,000,000 bytes by at most one such batch and the closing tags.
    while (kv::EncodeText(s, 1).bytes.size() < 1000 * 1000)
        s += para.repeated(200);
    return s + QStringLiteral("</body>\r\n</html>\r\n");
}

} // namespace

int main(int argc, char **argv)
{
    // Qt reads the platform when QApplication is constructed, so it has to be set before that; a
    // value already in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    bench::allowWebEngineAsRoot();
    QApplication app(argc, argv);
    // Questions raised through this handler are answered No, so the run does not wait for input.
    kv::setMsgBoxHandler([](const kv::MsgBoxRequest &) { return int(kv::vbNo); });

    // Declared before the window, so the folder is removed only after the window has been
    // destroyed.
    QTemporaryDir dir;
    const QString site = dir.path() + QStringLiteral("/site/");
    QDir().mkpath(site);
    const QByteArray bytes = kv::EncodeText(bigDocument(), 1).bytes;
    {
        QFile f(site + QStringLiteral("big.html"));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
    }

    kv::frmMain main;
    mdlCSS::LocalSiteFolder = site;
    mdlCSS::ShowCodeDialog = 0;
    main.Sites->SiteOpen = -1;
    kv::DocumentManager &docs = *main.Documents;
    main.show();
    QCoreApplication::processEvents();

    kv::FileNode node;
    node.text = QStringLiteral("big.html");
    node.fullPath = QStringLiteral("site\\big.html");
    node.index = 1;

    QPlainTextEdit bare;
    // The same size as the pane, so that both lay out and paint a comparable area.
    bare.resize(main.rtxDesign->size());
    bare.show();
    // The target code comes first, then the source. Both converters are made once here, which
    // keeps their setup out of the timings.
    bench::Iconv decode("UTF-8", "EUC-JP-MS"), encode("EUC-JP-MS", "UTF-8");
    const QString barePath = site + QStringLiteral("bare.html");
    bool bareSame = true;

    std::vector<double> open, save, bareOpen, bareSave;
    bool loaded = true;
    // Ours and the bare path in turns.
    for (int run = 0; run < 7; ++run) {
        // Runs before the clock starts, so its cost is not counted as opening.
        docs.SetDefaultHtml();
        QElapsedTimer t;
        t.start();
        docs.tvwFile_NodeClick(node);
        // Layout and first paint of the shown pane.
        QCoreApplication::processEvents();
        open.push_back(t.nsecsElapsed() / 1e6);
        // Code 1 is EUC-JP. The flag gathers all seven runs, so one wrong detection or one
        // document marked modified fails the check.
        loaded = loaded && mdlCSS::CodeType == 1 && main.DocModified == 0;

        // The save uses the code found on opening; with another one the bytes could not match the
        // original file.
        mdlCSS::SaveCodeType = mdlCSS::CodeType;
        t.restart();
        docs.WriteFile();
        save.push_back(t.nsecsElapsed() / 1e6);

        // The old text is dropped and its events are handled before the restart, so the bare
        // opening does not pay for them.
        bare.clear();
        QCoreApplication::processEvents();
        t.restart();
        {
            QFile in(site + QStringLiteral("big.html"));
            in.open(QIODevice::ReadOnly);
            bare.setPlainText(QString::fromUtf8(decode.run(in.readAll())));
            QCoreApplication::processEvents();
        }
        bareOpen.push_back(t.nsecsElapsed() / 1e6);
        t.restart();
        {
            QSaveFile out(barePath);
            out.open(QIODevice::WriteOnly);
            // toPlainText separates lines with LF alone. Without the replacement the file would be
            // one byte short for each line and fail the comparison.
            out.write(encode.run(bare.toPlainText().replace(QLatin1Char('\n'), QLatin1String("\r\n")).toUtf8()));
            // QSaveFile puts its temporary file in place only on commit, so this step belongs
            // inside the timed part.
            out.commit();
        }
        bareSave.push_back(t.nsecsElapsed() / 1e6);
    }
    QFile f(site + QStringLiteral("big.html"));
    f.open(QIODevice::ReadOnly);
    // Read after the last run and compared with the bytes written at the start.
    const bool same = f.readAll() == bytes;
    QFile g(barePath);
    g.open(QIODevice::ReadOnly);
    bareSame = g.readAll() == bytes;

    std::printf("document: %lld bytes EUC-JP, 2000 style rules, %d lines\n", static_cast<long long>(bytes.size()),
                main.rtxDesign->blockCount());
    bench::Verdict v;
    v.check("loaded as EUC-JP, unmodified", loaded);
    v.check("text in the pane is the document", main.rtxDesign->Text() == bigDocument());
    v.check("saved bytes identical (ours, bare)", same && bareSame);
    // The median of seven runs is the fourth in order, so a single slow run does not decide the
    // ratio.
    v.ratio("open: detect, decode, load, checks (iconv + QPlainTextEdit)", bench::median(open),
            bench::median(bareOpen), 2.0);
    v.ratio("save: encode, atomic write, checks (iconv + QSaveFile)", bench::median(save), bench::median(bareSave),
            4.0);
    return v.exitCode();
}
