#include "core/declarationline.h"

#include "core/editbuffer.h"

namespace kv {

QString DeclarationLine(const QString &property, const QString &value, const QString &priority)
{
    const QString joined = (value + QLatin1Char(' ') + priority).trimmed();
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
