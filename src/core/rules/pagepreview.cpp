#include "core/rules/pagepreview.h"

#include "core/common/doevents.h"
#include "core/common/kverror.h"
#include "core/files/pathservices.h"
#include "core/common/plaintext.h"
#include "core/files/previewcopy.h"

#include <QRegularExpression>
#include <QUrl>

namespace kv {

namespace {

// The first value that is set, else the fall-back.
QString firstSet(std::initializer_list<QString> values, const QString &fallback)
{
    for (const QString &v : values)
        if (!v.isEmpty())
            return v;
    return fallback;
}

QString spanRule(int n, const QString &color, const QString &back, const QString &deco)
{
    QString s = QStringLiteral("SPAN.A%1 { color : ").arg(n) + color;
    if (!back.isEmpty())
        s += QStringLiteral("; background-color : ") + back;
    return s + QStringLiteral("; text-decoration : ") + deco + QStringLiteral("; }") + kCrLf;
}

QString bodyLine(const QString &prefix, const QString &value)
{
    return value.trimmed().isEmpty() ? QString() : prefix + value.trimmed() + QStringLiteral(" ;") + kCrLf;
}

QString lines(std::initializer_list<const char16_t *> items)
{
    QString s;
    for (const char16_t *l : items)
        s += QString::fromUtf16(l) + kCrLf;
    return s;
}

} // namespace

QString PreviewImagePath(const QString &imageValue, const QString &documentPath)
{
    QString p = imageValue;
    // The function name only: a folder or file named "curl..." keeps its letters.
    static const QRegularExpression urlFunction(QStringLiteral("url\\s*(?=\\()"),
                                                QRegularExpression::CaseInsensitiveOption);
    p.remove(urlFunction);
    for (const QChar c : {QLatin1Char('('), QLatin1Char(')'), QLatin1Char(';'), QLatin1Char('"'),
                          QLatin1Char('\'')})
        p.remove(c);
    p = p.trimmed();
    if (p.isEmpty() || documentPath.isEmpty())
        return QString();
    return GetAbsolutePath(documentPath, p);
}

QStringList PreviewPieces(const PageValues &v, const QString &documentPath)
{
    auto val = [&v](int i) { return v[size_t(i)].value; };
    QStringList pieces;
    pieces << QStringLiteral("<HTML>\r\n<HEAD>\r\n<TITLE>プレビュー</TITLE>\r\n"
                             "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=Shift_JIS\">\r\n"
                             "<meta http-equiv=\"Content-Style-Type\" content=\"text/css\">\r\n"
                             "<STYLE TYPE=\"text/css\">\r\n<!--\r\n");

    const QString blue = QStringLiteral("#0000FF");
    const QString purple = QStringLiteral("#800080");
    const QString underline = QStringLiteral("underline");
    const QString general = val(pvLinkColor);
    const QString generalDeco = val(pvLinkDeco);
    pieces << spanRule(1, firstSet({general}, blue), QString(), firstSet({generalDeco}, underline));
    pieces << spanRule(2, firstSet({val(pvUnvisitedColor), general}, blue), QString(),
                       firstSet({val(pvUnvisitedDeco), generalDeco}, underline));
    pieces << spanRule(3, firstSet({val(pvVisitedColor), general}, purple), QString(),
                       firstSet({val(pvVisitedDeco), generalDeco}, underline));
    pieces << spanRule(4, firstSet({val(pvActiveColor), general}, blue), QString(),
                       firstSet({val(pvActiveDeco), generalDeco}, underline));
    const bool hoverSet = !val(pvHoverBack).isEmpty() || !val(pvHoverDeco).isEmpty();
    pieces << spanRule(5, firstSet({val(pvHoverColor), general}, hoverSet ? purple : blue),
                       val(pvHoverBack), firstSet({val(pvHoverDeco), generalDeco}, underline));

    QString body = bodyLine(QStringLiteral("    color : "), val(pvTextColor))
                   + bodyLine(QStringLiteral("    font-family :"), val(pvFontFamily))
                   + bodyLine(QStringLiteral("    font-size : "), val(pvFontSize))
                   + bodyLine(QStringLiteral("    line-height : "), val(pvLineHeight))
                   + bodyLine(QStringLiteral("    background-color : "), val(pvBackColor));
    if (!val(pvBackImage).isEmpty()) {
        const QString path = PreviewImagePath(val(pvBackImage), documentPath);
        // The page lies in the per-user folder: the image by its file address.
        const QString address =
            path.isEmpty() ? QString() : QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
        body += QStringLiteral("    background-image : url(\"") + address + QStringLiteral("\") ;") + kCrLf;
        body += bodyLine(QStringLiteral("    background-attachment : "), val(pvBackScroll));
        body += bodyLine(QStringLiteral("    background-repeat : "), val(pvBackRepeat));
        if (!val(pvBackRepeat).isEmpty())
            body += bodyLine(QStringLiteral("    background-position : "), val(pvBackPosition));
    }
    if (!body.isEmpty())
        body = FoldLineBreaks(QStringLiteral("BODY {") + kCrLf + body + QLatin1Char('}'));
    pieces << body;

    pieces << lines({u"-->", u"</STYLE>", u"</HEAD>", u"<BODY>"});
    pieces << lines({u"<P>", u"[ページ全般]のプレビュー画面です。<BR>",
                     u"２バイト文字 : あいうえおかきくけこ安伊宇江於<BR>",
                     u"Alphabet : ABCDEFGHIJKLMN opqrstuvwxyz<BR>", u"Number : 1234567890<BR>",
                     u"</P>"});
    pieces << lines({u"<P>",
                     u"<SPAN CLASS=\"A1\">リンク全般のサンプルです</SPAN><BR><BR>",
                     u"<SPAN CLASS=\"A2\">未参照リンクのサンプルです</SPAN><BR><BR>",
                     u"<SPAN CLASS=\"A3\">既参照リンクのサンプルです</SPAN><BR><BR>",
                     u"<SPAN CLASS=\"A4\">アクティブ状態のサンプルです</SPAN><BR><BR>",
                     u"<SPAN CLASS=\"A5\">オンマウス状態のサンプルです</SPAN><BR>", u"</P>"});
    pieces << lines({u"<P>",
                     u"注: 色に関する値が指定されていない場合は Internet Explorer "
                     u"の初期値を適用していますので、御利用の環境とは異なることがあります。ご了承下さい。",
                     u"</P>"});
    pieces << QStringLiteral("</BODY>\r\n</HTML>");
    return pieces;
}

QString PreviewPageText(const PageValues &values, const QString &documentPath)
{
    QString text;
    for (const QString &piece : PreviewPieces(values, documentPath)) {
        text += piece + kCrLf;
        DoEvents();
    }
    return text;
}

QString WritePreviewPage(const QString &folder, const PageValues &values,
                         const QString &documentPath)
{
    // Without the per-user folder the page would land in "/".
    if (folder.isEmpty())
        throw RuntimeError(76, QStringLiteral("パスが見つかりません."));
    const QString path = folder + QStringLiteral("/preview.html");
    WritePreviewCopy(path, EncodePreviewCopy(PreviewPageText(values, documentPath), 0));
    return path;
}

} // namespace kv
