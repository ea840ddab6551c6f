/*
 * Works out the encoding of a file's bytes and compares it with the charset the document in the
 * design pane declares. CheckCodeType stores its result in mdlCSS::CodeType, which CheckCharset
 * then reads, so the file has to be examined first. A contradiction is either corrected in the
 * text after a question or, for some style sheets, settled by adopting the declared encoding as
 * the new CodeType. mdlCSS::SjisChosen influences whether Shift_JIS is questioned. CheckXhtml is
 * independent of this and derives XhtmlMode from the doctype.
 */
#include "core/encoding/encodingchecks.h"

#include "core/common/errortrap.h"
#include "core/common/doevents.h"
#include "core/text/editbuffer.h"
#include "core/common/fileerrors.h"
#include "core/common/kverror.h"
#include "core/common/mdlcss.h"
#include "core/encoding/modkanjicodeconvert.h"
#include "core/common/msgbox.h"

#include <QFile>
#include <QRegularExpression>

namespace kv {

namespace {

const QString Crlf = QStringLiteral("\r\n");

void notice(const QString &name)
{
    MsgBox(QStringLiteral("このファイルの文字コードは ") + name + QStringLiteral(" のようです."), vbInformation,
           QStringLiteral("文字コードのチェック"));
}

// The name that agrees with a CodeType (0 to 4) is its charset name in
// lower case.
QString agreeingName(int codeType)
{
    return CharsetOfCodeType(codeType).toLower();
}

bool askCorrection(int codeType)
{
    const QString text = QStringLiteral("文字コードと宣言に矛盾があります.") + Crlf
                         + QStringLiteral("修正しますか?[") + CharsetOfCodeType(codeType) + QLatin1Char(']');
    return MsgBox(text, vbYesNo | vbQuestion, QStringLiteral("CharSetチェック")) == vbYes;
}

// The declared name: lower case without the given words, "=", ";", blanks,
// double quotes and line breaks.
QString declaredName(QString decl, const QString &word)
{
    // Lowering comes first because the removal of word is case-sensitive and callers pass it in
    // lower case: "charset=EUC-JP" becomes "euc-jp". Single quotes are not removed here, so
    // callers turn them into double quotes beforehand.
    decl = decl.toLower();
    decl.remove(word);
    for (const char *s : {"=", ";", " ", "\"", "\r", "\n"})
        decl.remove(QLatin1String(s));
    return decl.trimmed();
}

// The encoding named by an XML declaration at the very start of the text:
// where its value starts and how long it is (without the quotes); pos -1
// when there is none.
struct XmlEncoding
{
    qsizetype pos = -1;
    qsizetype length = 0;
};

XmlEncoding leadingXmlEncoding(const QString &text)
{
    if (!text.startsWith(QLatin1String("<?xml"), Qt::CaseInsensitive))
        return {};
    const qsizetype end = text.indexOf(QLatin1String("?>"));
    if (end < 0)
        return {};
    // Group 1 is the opening quote, which the back reference requires again at the end; group 2 is
    // the bare value. Matching runs on the text before "?>" only, and as that part starts at 0,
    // the captured positions hold for the whole text too.
    static const QRegularExpression re(QStringLiteral("\\sencoding\\s*=\\s*([\"'])([^\"'>]*)\\1"),
                                       QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(QStringView(text).left(end));
    if (!m.hasMatch())
        return {};
    return {m.capturedStart(2), m.capturedLength(2)};
}

// Compares the first usable charset of a meta tag and the encoding of a leading XML declaration
// with code. An empty name never counts as a contradiction. One question covers both declarations,
// and only those that disagree are rewritten.
CharsetCheck checkHtmlCharset(EditBuffer &pane, int code)
{
    const QString text = pane.Text();
    qsizetype declPos = -1;
    QString decl;
    for (qsizetype meta = text.indexOf(QLatin1String("<meta "), 0, Qt::CaseInsensitive); meta >= 0;
         meta = text.indexOf(QLatin1String("<meta "), meta + 1, Qt::CaseInsensitive)) {
        DoEvents();
        const qsizetype close = text.indexOf(QLatin1Char('>'), meta);
        if (close < 0)
            break;
        QString tag = text.mid(meta, close - meta + 1);
        // One character replaces one character, so offsets found in tag still fit the original
        // text.
        tag.replace(QLatin1Char('\''), QLatin1Char('"'));
        const qsizetype cs = tag.indexOf(QLatin1String("charset"), 0, Qt::CaseInsensitive);
        if (cs < 0)
            continue;
        const qsizetype from = cs + 7;
        // The terminators are tried in this order, not by which is nearest. In content="text/html;
        // charset=EUC-JP" no ";" follows the name, so the closing quote ends it and decl is
        // "charset=EUC-JP", 14 characters long.
        qsizetype end = tag.indexOf(QLatin1Char(';'), from);
        if (end < 0)
            end = tag.indexOf(QLatin1Char('"'), from);
        if (end < 0)
            end = tag.indexOf(QLatin1String(" />"), from);
        if (end < 0)
            end = tag.indexOf(QLatin1Char('>'), from);
        if (end < 0)
            continue;
        declPos = meta + cs;
        decl = tag.mid(cs, end - cs);
        break;
    }
    const XmlEncoding xml = leadingXmlEncoding(text);

    CharsetCheck r;
    // Codes outside 0 to 4, such as the 9 of a file that could not be opened, have no charset to
    // compare with, so the selection and the text stay as they are.
    if (code >= 0 && code <= 4 && (declPos >= 0 || xml.pos >= 0)) {
        const QString agreeing = agreeingName(code);
        auto contradicts = [&](const QString &name) { return !name.isEmpty() && name != agreeing; };
        const bool metaWrong
            = declPos >= 0 && contradicts(declaredName(decl, QStringLiteral("charset")));
        const bool xmlWrong = xml.pos >= 0 && contradicts(text.mid(xml.pos, xml.length).trimmed().toLower());
        // The declaration is selected even when it agrees, and before the question, so the user
        // can see what is being asked about. The meta tag takes precedence over the XML
        // declaration.
        if (declPos >= 0) {
            pane.setSelStart(int(declPos));
            pane.setSelLength(int(decl.size()));
        } else {
            pane.setSelStart(int(xml.pos));
            pane.setSelLength(int(xml.length));
        }
        // Code 0 is questioned only when SjisChosen is set; the other codes are always questioned.
        const bool check = code != 0 || mdlCSS::SjisChosen != 0;
        if (check && (metaWrong || xmlWrong) && askCorrection(code)) {
            // The meta element lies after the XML declaration: replaced
            // first, it leaves the declaration's position as it is.
            if (metaWrong) {
                pane.setSelStart(int(declPos));
                pane.setSelLength(int(decl.size()));
                pane.setSelText(QStringLiteral("charset=") + CharsetOfCodeType(code));
            }
            if (xmlWrong) {
                pane.setSelStart(int(xml.pos));
                pane.setSelLength(int(xml.length));
                pane.setSelText(CharsetOfCodeType(code));
            }
            r.replaced = true;
        }
    }
    mdlCSS::SjisChosen = 0;
    return r;
}

// Handles the first @charset that has a ";" after it. Codes 1 to 4 can only lead to a correction
// of the text, whereas for code 0 the declaration may win and be handed back in adopted.
CharsetCheck checkCssCharset(EditBuffer &pane, int code)
{
    const QString text = pane.Text();
    const qsizetype at = text.indexOf(QLatin1String("@charset"), 0, Qt::CaseInsensitive);
    const qsizetype semi = at < 0 ? -1 : text.indexOf(QLatin1Char(';'), at);
    CharsetCheck r;
    if (semi >= 0) {
        // The ";" stays outside decl and the selection, so a replacement must not write one.
        QString decl = text.mid(at, semi - at);
        decl.replace(QLatin1Char('\''), QLatin1Char('"'));
        const QString name = declaredName(decl, QStringLiteral("@charset"));
        pane.setSelStart(int(at));
        pane.setSelLength(int(decl.size()));
        // The ";" closed something other than the rule.
        if (name.contains(QLatin1Char('@')) || name.contains(QLatin1Char('{')))
            return r;
        auto replace = [&](int c) {
            pane.setSelText(QStringLiteral("@charset \"") + CharsetOfCodeType(c) + QLatin1Char('"'));
            r.replaced = true;
        };
        if (code == 0) {
            if (mdlCSS::SjisChosen != 0 && !name.isEmpty() && name != QLatin1String("shift_jis")
                && askCorrection(0)) {
                replace(0);
                mdlCSS::SjisChosen = 0;
                return r;
            }
            // Reached for code 0 when nothing was asked or the user declined. A sheet taken for
            // code 0 that declares "utf-8" yields 3, which CheckCharset then stores as the
            // CodeType; an unlisted name yields 0 and changes nothing.
            r.adopted = name == QLatin1String("euc-jp")        ? 1
                        : name == QLatin1String("iso-2022-jp") ? 2
                        : name == QLatin1String("utf-8")       ? 3
                                                               : 0;
        } else if (code >= 1 && code <= 4) {
            if (!name.isEmpty() && name != agreeingName(code) && askCorrection(code))
                replace(code);
        }
    }
    mdlCSS::SjisChosen = 0;
    return r;
}

} // namespace

QString CodeTypePanelText(int codeType)
{
    switch (codeType) {
    case 0: return QStringLiteral("Shift_JIS");
    case 1: return QStringLiteral("EUC");
    case 2: return QStringLiteral("JIS");
    case 3:
    case 4: return QStringLiteral("UTF-8");
    default: return QStringLiteral("(不明)");
    }
}

// The notices only inform; the returned code is the guess either way. With notify false no message
// appears at all. With it true, the ordinary encodings also need ShowCodeDialog to be 1, while the
// UTF-16 ones do not.
int CodeTypeOfBytes(const QByteArray &bytes, bool notify)
{
    const bool ask = notify && mdlCSS::ShowCodeDialog == 1;
    const CodeTypeGuess g = GuessCodeType(bytes, mdlCSS::CodeType);
    // Encodings the program cannot edit are told even when the dialog is off.
    QString found;
    bool tell = ask;
    switch (g.detected) {
    case kcEuc: found = QStringLiteral("EUC"); break;
    case kcUtf8: found = QStringLiteral("UTF-8"); break;
    case kcUtf8Bom: found = QStringLiteral("UTF-8(BOM)"); break;
    case kcUtf16Le:
    case kcUtf16LeBom:
        found = QStringLiteral("サポート外[UTF-16(LE)]");
        tell = notify;
        break;
    case kcUtf16BeBom:
        found = QStringLiteral("サポート外[UTF-16(BE)]");
        tell = notify;
        break;
    default: break;
    }
    if (tell && !found.isEmpty())
        notice(found);
    // A guessed JIS is reported separately from g.detected, so it needs a notice of its own.
    if (g.jisGuessed && ask)
        notice(QStringLiteral("ISO-2022-JP(JIS)"));
    return g.codeType;
}

// An empty path stands for a document without a file and gives code 0, with the status bar updated
// to match. A file that cannot be opened gives 9, for which the charset checks neither ask nor
// rewrite.
void CheckCodeType(const QString &path)
{
    if (path.isEmpty()) {
        mdlCSS::CodeType = 0;
        if (mdlCSS::StatusBar1)
            mdlCSS::StatusBar1->setPanelText(4, CodeTypePanelText(0));
        return;
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        mdlCSS::CodeType = 9;
        mdlCSS::ShowErrorInfo(QStringLiteral("main.CheckCodeType"), 75, path + QStringLiteral(": ") + FileErrorText(f.errorString()));
        return;
    }
    mdlCSS::CodeType = CodeTypeOfBytes(f.readAll(), true);
}

// DocKind 0 is checked as HTML and 1 as CSS; another kind, or no pane, only clears SjisChosen. A
// standard exception is reported here rather than passed on, and the caller gets an empty result.
CharsetCheck CheckCharsetFor(int codeType)
{
    try {
        EditBuffer *pane = mdlCSS::rtxDesign;
        if (pane && mdlCSS::DocKind == 0)
            return checkHtmlCharset(*pane, codeType);
        if (pane && mdlCSS::DocKind == 1)
            return checkCssCharset(*pane, codeType);
        mdlCSS::SjisChosen = 0;
    } catch (const std::exception &e) {
        mdlCSS::SjisChosen = 0;
        ReportError(QString(), e);
    }
    return {};
}

// True means the pane's text was rewritten. Adopting the declared encoding changes CodeType but
// still returns false.
bool CheckCharset()
{
    const CharsetCheck r = CheckCharsetFor(mdlCSS::CodeType);
    if (r.adopted != 0)
        mdlCSS::CodeType = r.adopted;
    return r.replaced;
}

// XhtmlMode becomes -1 for an XHTML doctype and 0 otherwise. The reset comes first, so a missing
// pane or doctype cannot leave the value of an earlier document behind.
void CheckXhtml()
{
    mdlCSS::XhtmlMode = 0;
    if (!mdlCSS::rtxDesign)
        return;
    const QString text = mdlCSS::rtxDesign->Text();
    const qsizetype start = text.indexOf(QLatin1String("<!doctype"), 0, Qt::CaseInsensitive);
    const qsizetype end = start < 0 ? -1 : text.indexOf(QLatin1Char('>'), start);
    // The search stays within the first doctype, so the same identifier quoted in the body does
    // not count.
    if (end >= 0
        && QStringView(text).mid(start, end - start + 1).contains(QLatin1String("-//W3C//DTD XHTML"),
                                                                   Qt::CaseInsensitive))
        mdlCSS::XhtmlMode = -1;
}

} // namespace kv
