#include "core/declarationline.h"

#include "core/editbuffer.h"
#include "core/stylescanner.h"

namespace kv {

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
