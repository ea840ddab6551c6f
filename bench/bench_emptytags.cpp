// The empty-element converter in the real pane: a 1 MB HTML document with
// 20,000 empty-element tags, converted to XHTML and back by the dialog's OK.
// Checks the result against the tag-by-tag replacement and that each run is
// one undo step.
#include "benchsupport.h"
#include "core/text/editbuffer.h"
#include "core/markup/emptytags.h"
#include "core/common/mdlcss.h"
#include "core/common/msgbox.h"
#include "core/text/texthistory.h"
#include "editor/designpane.h"
#include "tools/dlgempty.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRadioButton>
#include <cstdio>

namespace {

// The upper-case BR needs the search that ignores case, and the attributes put varied characters
// before the closing bracket. Some entries have no %1.
const char *kTags[] = {
    "<br>", "<img src=\"images/photo%1.png\" alt=\"写真 %1\" width=\"120\" height=\"90\">", "<hr>",
    "<input type=\"text\" name=\"field%1\" value=\"\">", "<BR clear=all>", "<meta name=\"k%1\" content=\"v\">",
};

// Lines of text with five tags each until 20,000 tags stand in about 1 MB.
QString generate()
{
    QString t = QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\r\n"
                               "<html lang=\"ja\">\r\n<head>\r\n<title>bench</title>\r\n</head>\r\n<body>\r\n");
    for (int i = 0; i < 20000; ++i) {
        // A paragraph opens at i % 5 == 0 and closes at 4; 20,000 is a multiple of five, so the
        // last one is closed too.
        if (i % 5 == 0)
            t += QStringLiteral("<p class=\"para\">段落 %1 の本文です。 Some running text ").arg(i);
        const QString tag = QString::fromUtf8(kTags[i % 6]);
        // QString::arg warns when there is no marker to fill, so plain tags are added as they are.
        // For i = 7 the entry is 7 % 6 = 1, the image, with 7 in both its file name and its alt
        // text.
        t += tag.contains(QLatin1String("%1")) ? tag.arg(i) : tag;
        t += QStringLiteral(" text between tags ");
        if (i % 5 == 4)
            t += QStringLiteral("</p>\r\n");
    }
    return t + QStringLiteral("</body>\r\n</html>\r\n");
}

// The tag-by-tag replacement of the converter's description.
int tagByTag(kv::EditBuffer &pane, bool toXhtml)
{
    int count = 0;
    for (int p = 0; p < kv::EmptyTags::PrefixCount; ++p) {
        const QString prefix = kv::EmptyTags::Prefix(p);
        // Read afresh for each prefix, because the edits made for the one before have shifted the
        // positions.
        QString t = pane.Text();
        qsizetype a = t.lastIndexOf(prefix, -1, Qt::CaseInsensitive);
        // Working from the end backwards keeps the positions in t valid for the pane: each edit
        // lies behind the tag's start, and everything before it is unchanged.
        while (a >= 0) {
            const qsizetype b = t.indexOf(QLatin1Char('>'), a);
            if (b >= 0) {
                // Selects the two characters before the bracket. In "<br>" the bracket is at 3, so
                // "br" is selected and becomes "br /", giving "<br />". On the way back the two
                // are " /" and are removed.
                pane.setSelStart(int(b - 2));
                pane.setSelLength(2);
                const QString two = pane.SelText();
                // A tag that already ends in " /" is neither changed nor counted, so the count can
                // be compared with the number the dialog reports.
                if (toXhtml && two != QLatin1String(" /")) {
                    pane.setSelText(two + QStringLiteral(" /"));
                    ++count;
                } else if (!toXhtml && two == QLatin1String(" /")) {
                    pane.setSelText(QString());
                    ++count;
                }
            }
            // Cuts off the tag just handled and all after it, so the next search finds an earlier
            // one. A tag with no bracket before that cut gives b = -1 and is left alone.
            t.truncate(a);
            a = t.lastIndexOf(prefix, -1, Qt::CaseInsensitive);
        }
    }
    return count;
}

} // namespace

int main(int argc, char **argv)
{
    bench::useOffscreen();
    QApplication app(argc, argv);
    const QString html = generate();

    // The reference runs on a buffer without a widget and supplies the expected text and count for
    // both directions.
    kv::PlainEditBuffer reference(html);
    const int refToX = tagByTag(reference, true);
    const QString xhtml = reference.Text();
    const int refToH = tagByTag(reference, false);
    const bool roundTrip = reference.Text() == html;

    kv::DesignPane pane;
    pane.setText(html);
    kv::clsTextHistoryMng history;
    history.setTextBox(&pane);
    // Reset comes after the page is loaded and the pane attached, before any step is counted.
    history.Reset();
    mdlCSS::rtxDesign = &pane;
    mdlCSS::TextHistory = &history;
    mdlCSS::DocKind = 0;
    QString report;
    // The message is stored rather than shown, and its text later tells how many tags the dialog
    // converted.
    kv::setMsgBoxHandler([&](const kv::MsgBoxRequest &r) {
        report = r.text;
        return int(kv::vbOK);
    });

    std::printf("document: %lld characters, reference: %d to XHTML, %d back, round trip %s\n",
                static_cast<long long>(html.size()), refToX, refToH, roundTrip ? "exact" : "DIFFERS");
    bool ok = roundTrip;
    // The order matters: the second run starts from the XHTML that the first one leaves in the
    // pane. The texts are held by reference and outlive the table.
    const struct { int option; const QString &before; const QString &after; int count; const char *name; } runs[] = {
        {0, html, xhtml, refToX, "to XHTML"},
        {1, xhtml, html, refToH, "to HTML"},
    };
    for (const auto &run : runs) {
        kv::dlgEmpty dialog;
        dialog.OptionEmpty[run.option]->setChecked(true);
        const int steps = history.Count();
        QElapsedTimer timer;
        timer.start();
        // The clock covers the whole handler, including the report; comparing, undoing and redoing
        // come after it.
        dialog.OKButton_Click();
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        const bool same = pane.Text() == run.after;
        const bool counted = report == QString::number(run.count) + QStringLiteral(" 件を変換しました");
        const int added = history.Count() - steps;
        // One Undo has to bring back the text from before the run. The Redo then restores the
        // converted text, which the next run needs as its input.
        history.Undo();
        const bool undone = pane.Text() == run.before;
        history.Redo();
        std::printf("%s: %.1f ms, text %s, count %s, %d undo step(s), undo %s\n", run.name, ms,
                    same ? "equal" : "DIFFERS", counted ? "equal" : qPrintable(report), added,
                    undone ? "restores" : "FAILS");
        // The limit is a fixed 300 ms for each direction, not a ratio. A failure is only
        // remembered, so both directions are still run and printed.
        ok = ok && same && counted && added == 1 && undone && ms <= 300.0;
    }
    // These globals point to locals of main, so they are cleared before those are destroyed.
    mdlCSS::rtxDesign = nullptr;
    mdlCSS::TextHistory = nullptr;
    std::printf("%s\n", ok ? "within the limits" : "OUTSIDE THE LIMITS");
    return ok ? 0 : 1;
}
