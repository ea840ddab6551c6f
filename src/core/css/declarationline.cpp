#include "core/css/declarationline.h"

#include "core/text/editbuffer.h"
#include "core/common/plaintext.h"
#include "core/css/stylescanner.h"

namespace kv {

namespace {

ValuePriority split(const QString &text, bool trim)
{
    ValuePriority vp;
    const QString t = TrimBlanks(text);
    // "!" followed by blanks and "important" at the very end.
    if (t.endsWith(QLatin1String("important"), Qt::CaseInsensitive)) {
        qsizetype j = t.size() - 10;
        while (j >= 0 && t.at(j) == QLatin1Char(' '))
            --j;
        if (j >= 0 && t.at(j) == QLatin1Char('!')) {
            const qsizetype bang = text.lastIndexOf(QLatin1Char('!'));
            vp.priority = TrimBlanks(text.mid(bang));
            vp.value = trim ? TrimBlanks(text.left(bang)) : text.left(bang);
            return vp;
        }
    }
    vp.value = trim ? t : text;
    return vp;
}

} // namespace

ValuePriority SplitPriority(const QString &text)
{
    return split(text, true);
}

ValuePriority SplitPriorityUntrimmed(const QString &text)
{
    return split(text, false);
}

QString DeclarationLine(const QString &property, const QString &value, const QString &priority)
{
    // Blanks only: a no-break space at the end belongs to the value.
    const QString joined = StyleScanner::trimmedBlanks(value + QLatin1Char(' ') + priority).toString();
    // A value left open (a string, comment or bracket) takes in what
    // follows it: a " ;" would be written inside it.
    if (StyleScanner::leftOpen(joined))
        return property + QLatin1String(" : ") + joined;
    return property + QLatin1String(" : ") + joined + QLatin1String(" ;");
}

QString DeclarationTail(const QString &selected)
{
    qsizetype end = selected.size();
    while (end > 0) {
        const QChar c = selected.at(end - 1);
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\r')
            && c != QLatin1Char('\n'))
            break;
        --end;
    }
    return selected.mid(end);
}

void WriteDeclarationLine(EditBuffer &buffer, const QString &property, const QString &value,
                          const QString &priority)
{
    const QString tail = DeclarationTail(buffer.SelText());
    buffer.setSelText(DeclarationLine(property, value, priority) + tail);
    // The caret stands right after the " ;", before the kept line break.
    if (!tail.isEmpty())
        buffer.setSelStart(buffer.SelStart() - int(tail.size()));
}

} // namespace kv
