// The empty-element converter reaches a fixed point: converting again in
// the same direction changes nothing, and converting to HTML and then to
// XHTML is converting to XHTML once; either direction changes nothing but
// the " /" before a tag's ">".
#include "fuzzcheck.h"

#include "core/markup/emptytags.h"

namespace {

QString toXhtml(QString t)
{
    for (int i = 0; i < kv::EmptyTags::PrefixCount; ++i)
        kv::EmptyTags::HtoX(t, kv::EmptyTags::Prefix(i));
    return t;
}

QString toHtml(QString t)
{
    for (int i = 0; i < kv::EmptyTags::PrefixCount; ++i)
        kv::EmptyTags::XtoH(t, kv::EmptyTags::Prefix(i));
    return t;
}

// The text without any " /" standing directly before a ">" (several in a
// row too): what a conversion may put in or take out.
QString withoutSlashes(const QString &t)
{
    QString out;
    out.reserve(t.size());
    for (QChar c : t) {
        if (c == QLatin1Char('>')) {
            while (out.endsWith(QLatin1String(" /")))
                out.chop(2);
        }
        out += c;
    }
    return out;
}

} // namespace

FUZZ_TARGET(data, size)
{
    const QString t = fuzz::text(data, size);
    auto show = [&] { fuzz::printText("text", t); };
    const QString x = toXhtml(t);
    FUZZ_CHECK(toXhtml(x) == x, (show(), fuzz::printText("to XHTML", x), fuzz::printText("again", toXhtml(x))));
    const QString h = toHtml(t);
    FUZZ_CHECK(toHtml(h) == h, (show(), fuzz::printText("to HTML", h), fuzz::printText("again", toHtml(h))));
    // A conversion only puts in or takes out the " /" before a ">".
    const QString bare = withoutSlashes(t);
    FUZZ_CHECK(withoutSlashes(x) == bare, (show(), fuzz::printText("to XHTML", x)));
    FUZZ_CHECK(withoutSlashes(h) == bare, (show(), fuzz::printText("to HTML", h)));
    const QString hx = toXhtml(h);
    FUZZ_CHECK(hx == x, (show(), fuzz::printText("to XHTML", x), fuzz::printText("to HTML, then XHTML", hx)));
    return 0;
}
