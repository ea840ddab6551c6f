// The tag-style editor changes nothing of a tag but its style attribute:
// the text around the tag, the element name and every other attribute
// (read as HTML reads them) stay as they were, and a second OK with the
// same entries changes nothing. A start tag is never taken for an end tag,
// and a tag is taken only where its "<" stands before a letter (or "/" and
// a letter).
// Input: two bytes placing the caret, then the page.
#include "fuzzcheck.h"

#include "core/markup/deprecatedmarkup.h"
#include "core/markup/tagstyle.h"

namespace {

bool htmlBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n')
           || c == QLatin1Char('\f');
}

// The element name as HTML reads it: up to a blank, "/" or the end.
qsizetype nameEnd(const QString &tagText)
{
    qsizetype i = 0;
    while (i < tagText.size() && !htmlBlank(tagText[i]) && (i == 0 || tagText[i] != QLatin1Char('/')))
        ++i;
    return i;
}

struct Attributes
{
    QStringList others; // every attribute but style, as written
    int styles = 0;
    bool styleLeftOpen = false; // the first style value's quote is never closed
};

Attributes attributesOf(const QString &tagText)
{
    Attributes a;
    const qsizetype from = nameEnd(tagText);
    const QString rest = tagText.mid(from);
    for (const kv::TagAttribute &t : kv::ScanTagAttributes(rest)) {
        const QString name = rest.mid(t.nameStart, t.nameEnd - t.nameStart);
        if (name.compare(QLatin1String("style"), Qt::CaseInsensitive) == 0)
            a.styleLeftOpen |= ++a.styles == 1 && t.hasValue && !t.quote.isNull() && !t.closed;
        else
            a.others << rest.mid(t.nameStart, t.end - t.nameStart);
    }
    return a;
}

// One OK of the editor that keeps the entries it read; the tag's "<" and
// ">" in the text written, or -1 when there was no tag to edit.
QString okOnce(const QString &text, int caret, kv::TagStyle::TagSpan &span)
{
    kv::PlainEditBuffer buf(text);
    buf.setSelStart(caret);
    span = kv::TagStyle::SelectStyleAttribute(buf);
    if (span.fault != kv::TagStyle::TagFault::None)
        return buf.Text();
    const QStringList entries = kv::TagStyle::ParseStyleAttribute(buf.SelText());
    buf.setSelText(kv::TagStyle::StyleAttributeText(buf.SelText(), entries));
    return buf.Text();
}

} // namespace

FUZZ_TARGET(data, size)
{
    if (size < 2)
        return 0;
    const QString t = kv::toCrlf(fuzz::text(data + 2, size - 2));
    const int caret = (data[0] | data[1] << 8) % int(t.size() + 1);
    auto show = [&] { fuzz::printText("page", t); std::fprintf(stderr, "caret %d\n", caret); };

    kv::TagStyle::TagSpan span;
    const QString once = okOnce(t, caret, span);
    if (span.fault != kv::TagStyle::TagFault::NoTag) {
        // A tag's "<" stands before an ASCII letter, or "/" and one.
        auto asciiLetter = [&](qsizetype i) {
            const char16_t u = i < t.size() ? t[i].unicode() : 0;
            return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
        };
        const qsizetype name = t.mid(span.open + 1, 1) == QLatin1String("/") ? span.open + 2 : span.open + 1;
        FUZZ_CHECK(span.open >= 0 && t[span.open] == QLatin1Char('<') && asciiLetter(name),
                   (show(), std::fprintf(stderr, "tag taken at %d\n", span.open)));
    }
    if (span.fault == kv::TagStyle::TagFault::EndTag && span.open >= 0 && span.close > span.open) {
        // Only "<" and a letter starts a tag in HTML. A name with its slash
        // glued to it ("br/") is refused as an end tag on purpose.
        const QString tag = t.mid(span.open + 1, span.close - span.open - 1);
        const bool startTag = !tag.isEmpty() && tag[0].unicode() < 128 && tag[0].isLetter();
        const qsizetype end = nameEnd(tag);
        FUZZ_CHECK(!startTag || (end < tag.size() && tag[end] == QLatin1Char('/')),
                   (show(), fuzz::printText("taken for an end tag", tag)));
    }
    if (span.fault != kv::TagStyle::TagFault::None) {
        FUZZ_CHECK(once == t, show());
        return 0;
    }
    auto showOnce = [&] { show(); fuzz::printText("written", once); };
    const qsizetype grown = once.size() - t.size();
    FUZZ_CHECK(once.startsWith(QStringView(t).left(span.open + 1)) && once.endsWith(QStringView(t).mid(span.close)),
               showOnce());
    const QString before = t.mid(span.open + 1, span.close - span.open - 1);
    const QString after = once.mid(span.open + 1, span.close + grown - span.open - 1);
    FUZZ_CHECK(before.left(nameEnd(before)) == after.left(nameEnd(after)), showOnce());
    FUZZ_CHECK(span.name == before.left(nameEnd(before)), (showOnce(), fuzz::printText("name", span.name)));
    const Attributes a = attributesOf(before);
    const Attributes b = attributesOf(after);
    // A style value whose quote is never closed is replaced through its
    // "=" only; the rest of it stays as written and may read as attributes.
    const QStringList othersAfter = a.styleLeftOpen ? b.others.mid(0, a.others.size()) : b.others;
    FUZZ_CHECK(a.others == othersAfter, (showOnce(), fuzz::printText("attributes before", a.others.join('\n')),
                                      fuzz::printText("attributes after", b.others.join('\n'))));
    FUZZ_CHECK(a.styleLeftOpen || b.styles <= std::max(a.styles, 1), showOnce());

    kv::TagStyle::TagSpan again;
    const QString twice = okOnce(once, span.open + 1, again);
    FUZZ_CHECK(twice == once, (showOnce(), fuzz::printText("written twice", twice)));
    return 0;
}
