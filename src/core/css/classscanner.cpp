/*
 * Collects class and id selectors of an element from CSS text by plain substring search, not by
 * parsing rules. URL spans are cut first so that dots in file names do not pass for classes. Each
 * pass then hands the text between a match and the next "{" to a callback, which tidies it and
 * keeps or drops it. Duplicates stay in the list.
 */
#include "core/css/classscanner.h"

#include "core/common/doevents.h"
#include "core/common/plaintext.h"
#include "core/css/styleblock.h"
#include "core/css/stylescanner.h"

#include <algorithm>

namespace kv {

namespace {

const Qt::CaseSensitivity CI = Qt::CaseInsensitive;

// One pass: every occurrence of `needle`; the entry starts `skip`
// characters into the match and runs to the next "{".
template <typename Take>
void scanPass(const QString &text, const QString &needle, qsizetype skip, QStringList &out, Take take)
{
    qsizetype from = 0;
    while (true) {
        const qsizetype hit = text.indexOf(needle, from, CI);
        if (hit < 0)
            return;
        // For "div.a, div.b {" with element "div", skip is 3: the first entry is ".a, div.b " and
        // the next, found by searching on from its start, is ".b ".
        const qsizetype start = hit + skip;
        const qsizetype brace = text.indexOf(QLatin1Char('{'), start);
        if (brace < 0)
            return;
        take(QStringView(text).mid(start, brace - start), out);
        DoEvents();
        // The search goes on in the text that begins with the entry.
        from = std::max(start, hit + 1);
    }
}

// An entry as the work area would hold it: comments out, line breaks out,
// tabs as blanks, trimmed.
QString asWorkArea(QStringView entry)
{
    return NormalizeAsWorkArea(StyleScanner::withoutComments(entry, 0, int(entry.size())));
}

} // namespace

QString RemoveUrlSpans(const QString &text)
{
    QString out;
    qsizetype from = 0;
    ForEachSpan(text, QLatin1String("url"), QLatin1Char(')'), [&](qsizetype u, qsizetype close) {
        out += QStringView(text).mid(from, u - from);
        // The one assignment moves both the start of the next copied piece and the point where
        // ForEachSpan searches on.
        return from = close + 1;
    });
    // A cut always leaves this above 0, so 0 means no closed span was found.
    if (from == 0)
        return text;
    out += QStringView(text).mid(from);
    return out;
}

QStringList ScanClassEntries(const QString &text, const QString &element,
                             const ClassScanOptions &options)
{
    QStringList out;
    auto take = [&options](QStringView entry, QStringList &list) {
        const QString e = options.normaliseEntries ? asWorkArea(entry) : TrimBlanks(entry);
        if (options.dropColonEntries && e.contains(QLatin1Char(':')))
            return;
        list << e;
    };
    const qsizetype skip = element.size();
    const QString cut = RemoveUrlSpans(text);
    // Classes come before ids in the result, whatever their order in the text.
    scanPass(cut, element + QLatin1Char('.'), skip, out, take);
    switch (options.ids) {
    case ClassScanOptions::IdPass::OnCutText:
        scanPass(cut, element + QLatin1Char('#'), skip, out, take);
        break;
    case ClassScanOptions::IdPass::OnUncutText:
        // The uncut text still holds its URLs, so a "#" inside one can match here.
        scanPass(text, element + QLatin1Char('#'), skip, out, take);
        break;
    case ClassScanOptions::IdPass::None:
        break;
    }
    return out;
}

QStringList ScanMenuClassEntries(const QString &text, const ClassScanOptions &options)
{
    QStringList out;
    const QString needle = QStringLiteral("a.menu");
    const bool normalise = options.normaliseEntries;
    // The whole needle is skipped, leaving what follows it: "a.menu2 {" gives "2", and "a.menu {"
    // gives an empty entry. Entries with a colon are dropped here whatever dropColonEntries says.
    scanPass(RemoveUrlSpans(text), needle, needle.size(), out, [normalise](QStringView entry, QStringList &list) {
        QString e = normalise ? asWorkArea(entry) : entry.toString();
        e.remove(QLatin1Char(' '));
        if (!e.contains(QLatin1Char(':')))
            list << e;
    });
    return out;
}

} // namespace kv
