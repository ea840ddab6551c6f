/*
 * Edits the document in the design pane for two menu commands: one links an external style sheet,
 * the other rewrites the document's own style sheet. Both branch on mdlCSS::DocKind, 0 for an HTML
 * document and 1 for a style sheet, work out the new text from the pane's text and put it in
 * through replaceRange. SetCssView then rebuilds the style tree, with the author's view kept after
 * a link and the caret at the start after a rewrite. During the rewrite an AdjustState holds the
 * busy state and undoes it on every way out.
 */
#include "tools/stylecommands.h"

#include "core/common/errortrap.h"
#include "core/common/busycursor.h"
#include "core/css/csslink.h"
#include "core/common/doevents.h"
#include "core/text/editbuffer.h"
#include "core/text/keptview.h"
#include "core/common/kverror.h"
#include "core/common/mdlcss.h"
#include "core/common/msgbox.h"
#include "core/css/ordercss.h"
#include "core/css/styleblock.h"
#include "platform/services.h"
#include "platform/windowregistry.h"

#include <QWidget>
#include <exception>

namespace kv {

namespace {

const QString CRLF = QStringLiteral("\r\n");
const Qt::CaseSensitivity CI = Qt::CaseInsensitive;

void setPanel(int panel, const QString &text)
{
    if (mdlCSS::StatusBar1)
        mdlCSS::StatusBar1->setPanelText(panel, text);
}

// Style tree rebuilt, caret at the start, focus in the design pane.
void showResult(EditBuffer *ed)
{
    ed->setSelStart(0);
    services().SetCssView();
    ed->setSelLength(0);
    if (auto *w = dynamic_cast<QWidget *>(ed))
        w->setFocus();
    mdlCSS::ShowLineNumber();
}

// Style tree rebuilt with the author's caret, selection and view kept,
// focus in the design pane.
void showKept(EditBuffer *ed, KeptView &kept)
{
    services().SetCssView();
    kept.restore();
    if (auto *w = dynamic_cast<QWidget *>(ed))
        w->setFocus();
    mdlCSS::ShowLineNumber();
}

// A length of 0 replaces nothing and so inserts the text at from, which is how InsCssLink uses it.
// The author's selection is lost here, so callers set or restore the caret afterwards.
void replaceRange(EditBuffer *ed, int from, int length, const QString &text)
{
    ed->setSelStart(from);
    ed->setSelLength(length);
    ed->setSelText(text);
}

// The busy state of the adjust tool, undone on every way out.
class AdjustState
{
public:
    explicit AdjustState(QWidget *window) : m_window(window)
    {
        // Panel 3 is read before the progress message overwrites it; end() writes this text back.
        m_kept = mdlCSS::StatusBar1 ? mdlCSS::StatusBar1->panelText(3) : QString();
        SetBusyCursor();
        if (m_window)
            m_window->setEnabled(false);
        setPanel(3, QStringLiteral("適化(アジャスト)中です.しばらくお待ち下さい."));
    }
    ~AdjustState() { end(); }
    const QString &kept() const { return m_kept; }
    void restoreCursor() { ResetBusyCursor(); }
    // Takes effect once: OrderCss ends the state before it shows a result or an error, and the
    // destructor's later call finds m_ended set and does nothing.
    void end()
    {
        if (m_ended)
            return;
        m_ended = true;
        setPanel(3, m_kept);
        ResetBusyCursor();
        if (m_window)
            m_window->setEnabled(true);
    }
    // A syntax message: cursor back before it, window enabled after it.
    void refuse(const QString &text)
    {
        restoreCursor();
        MsgBox(text, vbCritical, QStringLiteral("構文チェック"));
        end();
    }

private:
    QWidget *m_window;
    QString m_kept;
    bool m_ended = false;
    BusyScope m_busy;
};

} // namespace

void InsCssLink(QWidget *mainWindow)
{
    EditBuffer *ed = mdlCSS::rtxDesign;
    if (!ed)
        return;
    try {
        // The link goes into the head, not at the caret: the author goes on
        // where he was.
        KeptView kept(ed);
        // Emptied first, so that an address left from an earlier choice cannot pass for a new one
        // when nothing is chosen.
        mdlCSS::CssLinkUrl.clear();
        mdlCSS::ImgUrlTarget = 30;
        // The chooser leaves the chosen address in CssLinkUrl.
        openWindow(QStringLiteral("dlgImgUrl"), mainWindow);
        const QString url = mdlCSS::CssLinkUrl;
        // The chooser's untouched default names no style sheet.
        if (url.trimmed().isEmpty() || url.trimmed() == QLatin1String("http://")) {
            MsgBox(QStringLiteral("ファイルのパスを取得できませんでした."), vbInformation,
                   QStringLiteral("外部CSSファイル選択"));
            return;
        }
        const QString t = ed->Text();
        if (mdlCSS::DocKind == 0) {
            const int b = CssLinkInsertPos(t);
            if (b < 0) {
                MsgBox(QStringLiteral("挿入すべき箇所が見つかりませんでした."), vbCritical,
                       QStringLiteral("構文チェック"));
                return;
            }
            replaceRange(ed, b, 0, CssLinkElement(url, mdlCSS::XhtmlMode == -1) + CRLF);
        } else if (mdlCSS::DocKind == 1) {
            const int at = CssImportInsertPos(t);
            const QString rule = CssImportRule(url);
            // At position 0 the rule takes the first line and the break pushes the old text down;
            // further on, the break comes first so that the rule starts on its own line.
            replaceRange(ed, at, 0, at == 0 ? rule + CRLF : CRLF + rule);
        }
        showKept(ed, kept);
    } catch (const std::exception &e) {
        ReportError(QStringLiteral("Main.InsCssLink"), e);
    }
}

void OrderCss(QWidget *mainWindow)
{
    EditBuffer *ed = mdlCSS::rtxDesign;
    if (!ed)
        return;
    // Declared outside the try block, so that the handler can end it before the error is shown.
    AdjustState state(mainWindow);
    try {
        ed->setSelStart(0);
        const QString t = ed->Text();
        int from = 0;
        int length = int(t.size());
        QString written;
        if (mdlCSS::DocKind == 0) {
            const int h = FindHeadStartTag(t);
            if (h < 0)
                return state.refuse(QStringLiteral("HEADタグが見つかりません."));
            // A failed search gives -1 and h is at least 0 here, so he < h catches both a missing
            // end tag and one that stands before the head.
            int he = int(t.lastIndexOf(QLatin1String("</HEAD>"), -1, CI));
            if (he < h)
                return state.refuse(QStringLiteral("HEADタグが閉じられていません."));
            he += 7;
            const int s = FindStyleStartTag(t, h, he);
            if (s < 0)
                return state.refuse(QStringLiteral("STYLEタグが見つかりません."));
            // An unclosed start tag gives gt -1 and thereby se -1, so one test refuses it together
            // with a missing end tag or one that ends beyond the head.
            const int gt = int(t.indexOf(QLatin1Char('>'), s));
            const int se = gt < 0 ? -1 : int(t.indexOf(QLatin1String("</STYLE>"), gt, CI));
            if (se < 0 || se + 8 > he)
                return state.refuse(QStringLiteral("STYLEタグが閉じられていません."));
            // Merging across elements would swallow what stands between them.
            if (FindStyleStartTag(t, se + 8, he) >= 0)
                return state.refuse(QStringLiteral(
                    "HEAD内にSTYLEタグが複数あります.1つにまとめてから実行して下さい."));
            // The whole element is replaced, both tags included. With s 100, gt 122 and se 150,
            // the attributes are the 16 characters from 106, the rules the 27 characters from 123,
            // and length is 58.
            from = s;
            length = se + 8 - s;
            written = OrderCssElement(QStringView(t).mid(s + 6, gt - s - 6),
                                      QStringView(t).mid(gt + 1, se - gt - 1));
        } else if (mdlCSS::DocKind == 1) {
            written = OrderCssText(t);
        } else {
            // Only HTML documents and style sheets have a style sheet to rewrite.
            return;
        }
        // One change of the text: one step of the undo history.
        if (written != QStringView(t).mid(from, length))
            replaceRange(ed, from, length, written);
        ed->setSelStart(0);
        ed->setSelLength(0);
        setPanel(1, QStringLiteral("1行目"));
        setPanel(2, QString());
        // The window must be enabled again before showResult, since a widget in a disabled window
        // cannot take the focus.
        state.end();
        showResult(ed);
    } catch (const std::exception &e) {
        setPanel(2, QString());
        state.end();
        ReportError(QStringLiteral("Main.OrderCss"), e);
    }
}

// OrderCss does not ask by itself, so its caller has to put this question first. The text warns
// that comments and empty blocks are deleted and that class and ID names are matched without
// regard to case.
bool ConfirmOrderCss()
{
    const QString text = QStringList{QStringLiteral("ご注意: 「スタイルの適化(アジャスト)」"),
                                     QStringLiteral("○スタイル内の既存のコメント(/*  */)は削除されます."),
                                     QStringLiteral("○クラス/ID 名の大文字・小文字は区別しません."),
                                     QStringLiteral("○プロパティの無い、空のセレクタブロックは削除されます.")}
                             .join(CRLF);
    return MsgBox(text, vbOKCancel | vbInformation, QStringLiteral("スタイルの適化(アジャスト)")) == vbOK;
}

} // namespace kv
