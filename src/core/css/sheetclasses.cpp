/*
 * Collects the class and ID entries offered for an element and wraps a selection in that element
 * with the entry chosen. SetCmbClass drives the collecting: it scans the document's own style
 * text, then GetImportPath fills the ImportList from the design pane and GetImportClass appends
 * the entries of the local sheets in that list. The steps share the mdlCSS state (document kind,
 * work area, design pane, current file path), and GetImportClass depends on the list GetImportPath
 * has just filled. Each step runs under its own error tag, so entries gathered earlier stay in the
 * list when a later step fails.
 */
#include "core/css/sheetclasses.h"

#include "core/css/classscanner.h"
#include "core/css/csslink.h"
#include "core/common/doevents.h"
#include "core/text/editbuffer.h"
#include "core/common/errortrap.h"
#include "core/common/fileerrors.h"
#include "core/common/kverror.h"
#include "core/common/mdlcss.h"
#include "core/encoding/modkanjicodeconvert.h"
#include "core/common/msgbox.h"
#include "core/files/pathservices.h"
#include "core/common/plaintext.h"
#include "core/css/styleblock.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace kv {

namespace {

const Qt::CaseSensitivity CI = Qt::CaseInsensitive;

QString dropLeadingBlanks(const QString &s)
{
    // Only U+0020 is skipped; a tab or line break counts as part of the word that follows.
    qsizetype a = 0;
    while (a < s.size() && s[a] == QLatin1Char(' '))
        ++a;
    return s.mid(a);
}

// What comes before the first blank, or when there is none before the
// first ">".
QString firstWord(const QString &s)
{
    qsizetype end = s.indexOf(QLatin1Char(' '));
    if (end < 0)
        end = s.indexOf(QLatin1Char('>'));
    return end < 0 ? s : s.left(end);
}

// The stylesheet address of one piece of the head, if it links one.
std::optional<QString> linkedAddress(const QString &piece)
{
    const qsizetype rel = piece.indexOf(QLatin1String(" REL"), 0, CI);
    if (rel < 0)
        return std::nullopt;
    // The character after REL is normally its "=".
    QString value = piece.mid(rel + 5);
    // For REL = "stylesheet" the character skipped above is a blank, so the "=" is still in front;
    // it has to go before the leading blanks are dropped, or firstWord would return it alone.
    value.remove(QLatin1Char('='));
    value = firstWord(dropLeadingBlanks(value));
    value.remove(QLatin1Char('"'));
    // Only double quotes go: a value in apostrophes never matches.
    if (TrimBlanks(value).toUpper() != QLatin1String("STYLESHEET"))
        return std::nullopt;
    const qsizetype href = piece.indexOf(QLatin1String(" HREF"), 0, CI);
    if (href < 0)
        return std::nullopt;
    // Searching for the "=" from HREF on, not at a fixed offset, allows blanks before it.
    const qsizetype eq = piece.indexOf(QLatin1Char('='), href);
    if (eq < 0)
        return std::nullopt;
    QString address = firstWord(dropLeadingBlanks(piece.mid(eq + 1)));
    address.remove(QLatin1Char('"'));
    address.remove(QLatin1Char('\''));
    return TrimBlanks(address);
}

void showOutside()
{
    MsgBox(QStringLiteral("ローカルサイト外のCSSファイルからは「クラス/ID」のリストを取得できません."),
           vbOKOnly | vbInformation, QStringLiteral("外部CSSへの参照"));
}

void showMissing()
{
    MsgBox(QStringLiteral("存在しないCSSファイルへの参照が記載されています."), vbOKOnly | vbInformation,
           QStringLiteral("外部CSSチェック"));
}

} // namespace

SheetClassKind ElementDialogClasses(const QString &element)
{
    // The values go in by position: three tags of the same type follow each other, so reordering
    // the fields of SheetClassKind would swap them without a compile error.
    return {element, false, QStringLiteral("dlgSelectClass.SetCmbClass"),
            QStringLiteral("dlgSelectClass.GetImportPath"), QStringLiteral("dlgSelectClass.GetImportClass")};
}

SheetClassKind LinkDialogClasses()
{
    return {QStringLiteral("A"), true, QStringLiteral("dlgInsLink.SetCmbClass"),
            QStringLiteral("dlgInsertLink.GetImportPath"), QStringLiteral("dlgInsertLink.GetImportClass")};
}

QString NoClassEntry()
{
    // The text must not begin with "." or "#": WrapInElement would then write it out as a class or
    // an ID.
    return QStringLiteral("(クラス/IDなし)");
}

QStringList SheetEntries(const QString &css, const QString &element, bool dropColonEntries)
{
    ClassScanOptions options;
    options.ids = ClassScanOptions::IdPass::OnUncutText;
    options.dropColonEntries = dropColonEntries;
    return ScanClassEntries(css, element, options);
}

QStringList ImportAddresses(const QString &text)
{
    QStringList out;
    QStringView x(text);
    const qsizetype head = text.indexOf(QLatin1String("<HEAD"), 0, CI);
    if (head >= 0) {
        const qsizetype headEnd = text.lastIndexOf(QLatin1String("</HEAD>"), -1, CI);
        // A head that is never closed gives an empty list, its @import rules included.
        if (headEnd < 0)
            return out;
        // After "<HEAD" and the character that follows it (the ">").
        const qsizetype from = head + 6;
        // The last end tag can stand before the start of the head's content; the empty view then
        // finds neither links nor imports.
        x = headEnd > from ? x.mid(from, headEnd - from) : QStringView();

        // Pieces from the first LINK on, each up to its ">" and one more
        // character, while a LINK is left in the rest.
        qsizetype pos = x.indexOf(QLatin1String("<LINK"), 0, CI);
        // Without a LINK, lastLink is -1 and the loop does not run, so pos 0 leaves the whole head
        // to the @import pass.
        if (pos < 0)
            pos = 0;
        const qsizetype lastLink = x.lastIndexOf(QLatin1String("<LINK"), -1, CI);
        while (lastLink >= pos) {
            const qsizetype gt = x.indexOf(QLatin1Char('>'), pos);
            // With pos 0 and ">" at 20 the piece is 22 characters long, cut short where the text
            // ends. Without a ">" it is one character. The length is at least 1 either way, so pos
            // gets past lastLink and the loop ends.
            const qsizetype len = gt < 0 ? 1 : std::min(gt - pos + 2, x.size() - pos);
            if (auto address = linkedAddress(x.mid(pos, len).toString()))
                out << *address;
            pos += len;
            DoEvents();
        }
        x = x.mid(pos);
    }

    ForEachSpan(x, QLatin1String("@import"), QLatin1Char(';'), [&](qsizetype at, qsizetype semi) {
        // The 7 is the length of "@import": with the keyword at 10 and the ";" at 30, the 13
        // characters from 17 on are passed.
        out << ImportRuleAddress(x.mid(at + 7, semi - at - 7));
        return at + 1;
    });
    return out;
}

bool IsOutsideAddress(const QString &address)
{
    // A scheme needs two characters or more before its ":", so "file:" matches but the drive
    // letter in "C:\site\a.css" does not.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    return address.startsWith(QLatin1Char('/')) || address.startsWith(QLatin1Char('\\'))
        || address.contains(QLatin1String("http")) || scheme.match(address).hasMatch();
}

QString JoinedSheetText(const QByteArray &bytes)
{
    const int codeType = GuessCodeType(bytes, mdlCSS::CodeType).codeType;
    QString text = DecodeText(bytes, codeType).text;
    // Nothing takes the place of a line break: "A.x," and "A.y" on two lines become "A.x,A.y".
    text.remove(QLatin1Char('\r'));
    text.remove(QLatin1Char('\n'));
    return text;
}

std::optional<QStringList> SetCmbClass(const SheetClassKind &kind, ImportList &imports)
{
    if (mdlCSS::DocKind != 0 && mdlCSS::DocKind != 1)
        return std::nullopt;
    QStringList entries{NoClassEntry()};
    // Set as the last step of the trapped block, so it stays false when anything in there throws.
    // The list then holds just the first entry, and imports stays as the caller passed it.
    bool ownSheetRead = false;
    Trapped(kind.setTag, [&] {
        QString source;
        if (mdlCSS::DocKind == 0) {
            // Must run before CssWorkArea is read, which could otherwise still hold an earlier
            // state of the document. The work area has its at-rules taken out, which is why
            // GetImportPath looks for @import in the design pane's text instead.
            GetCssWorkArea();
            source = mdlCSS::CssWorkArea;
        } else if (mdlCSS::rtxDesign) {
            source = mdlCSS::rtxDesign->Text();
        }
        entries << SheetEntries(source, kind.element, kind.dropColonInOwnSheet);
        ownSheetRead = true;
    });
    if (!ownSheetRead)
        return entries;
    GetImportPath(kind, imports);
    GetImportClass(kind, imports, entries);
    return entries;
}

void GetImportPath(const SheetClassKind &kind, ImportList &imports)
{
    // Emptied outside the trap, so a failure below cannot leave addresses of an earlier opening in
    // the list.
    imports = ImportList();
    Trapped(kind.pathTag, [&] {
        if (!mdlCSS::rtxDesign)
            return;
        for (const QString &address : ImportAddresses(mdlCSS::rtxDesign->Text())) {
            imports.Addresses << address;
            imports.ImportPaths << GetAbsolutePath(mdlCSS::CurrentFilePath, address);
            // Moved on only after both lists have grown, so it covers complete pairs. If resolving
            // the third address throws, Addresses holds three items and ImportPaths two, and the
            // index stays at 1.
            imports.ImportLastIndex = int(imports.ImportPaths.size()) - 1;
        }
    });
}

void GetImportClass(const SheetClassKind &kind, const ImportList &imports, QStringList &entries)
{
    // A document never saved has no folder its sheets could be found in.
    if (mdlCSS::CurrentFilePath.isEmpty())
        return;
    Trapped(kind.classTag, [&] {
        for (int i = 0; i <= imports.ImportLastIndex; ++i) {
            // Judged by the address as written: a resolved path may itself begin with "/" and
            // would then count as outside.
            if (IsOutsideAddress(imports.Addresses.value(i))) {
                showOutside();
                continue;
            }
            const QString path = imports.ImportPaths.value(i);
            // Only a regular file: a folder, pipe or device could block the reading.
            if (path.isEmpty() || !QFileInfo(path).isFile()) {
                showMissing();
                // Leaves only the trapped block; the entries of the sheets read before stay in the
                // list.
                return;
            }
            QFile f(path);
            if (!f.open(QIODevice::ReadOnly))
                throw RuntimeError(75, UnreadableSheetText(path, f.errorString()));
            const QByteArray bytes = f.readAll();
            // readAll reports no failure by itself and returns the bytes it got, so without this
            // check a sheet read halfway would be listed as if complete.
            if (f.error() != QFileDevice::NoError)
                throw RuntimeError(75, UnreadableSheetText(path, f.errorString()));
            // The ":" filter of the kind is for the own sheet only; here it is off for both
            // dialogs.
            entries << SheetEntries(JoinedSheetText(bytes), kind.element, false);
            DoEvents();
        }
    });
}

QString WrapInElement(const QString &element, const QString &entry, const QString &selected)
{
    // For ".note" the start tag gets class="note", for "#top" id="top"; mid(1) drops the mark. The
    // entry of NoClassEntry begins with "(" and so adds no attribute.
    QString start = QLatin1Char('<') + element;
    if (entry.startsWith(QLatin1Char('.')))
        start += QStringLiteral(" class=\"") + entry.mid(1) + QLatin1Char('"');
    else if (entry.startsWith(QLatin1Char('#')))
        start += QStringLiteral(" id=\"") + entry.mid(1) + QLatin1Char('"');
    return start + QLatin1Char('>') + selected + QStringLiteral("</") + element + QLatin1Char('>');
}

} // namespace kv
