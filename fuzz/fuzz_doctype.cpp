// DOCTYPE reading and writing: the declaration found ends before the html
// start tag; a row written is the row read back; writing the same row
// again changes nothing. Input: one byte picking the row, then the page.
#include "fuzzcheck.h"

#include "core/doctype.h"

namespace {

QString applyRow(const QString &text, int row)
{
    kv::PlainEditBuffer buf(text);
    const kv::DocType::Location loc = kv::DocType::Find(buf.Text());
    kv::DocType::Apply(buf, loc.DeclStart, loc.DeclLength, row, kv::DocType::EncodingName(3));
    return buf.Text();
}

} // namespace

FUZZ_TARGET(data, size)
{
    if (size < 1)
        return 0;
    using namespace kv::DocType;
    const int row = data[0] % RowCount;
    const QString t = kv::toCrlf(fuzz::text(data + 1, size - 1));
    auto show = [&] { fuzz::printText("page", t); std::fprintf(stderr, "row %d\n", row); };

    const Location loc = Find(t);
    const qsizetype html = t.indexOf(QLatin1String("<html"), 0, Qt::CaseInsensitive);
    FUZZ_CHECK(loc.DeclStart >= 0 && loc.DeclLength >= 0 && loc.DeclStart + loc.DeclLength <= t.size(), show());
    if (html >= 0)
        FUZZ_CHECK(loc.DeclStart + loc.DeclLength <= html, show());

    const QString once = applyRow(t, row);
    auto showOnce = [&] { show(); fuzz::printText("written", once); };
    if (row != RowOther && row != RowNone) {
        const Location back = Find(once);
        FUZZ_CHECK(back.Row == row, (showOnce(), std::fprintf(stderr, "read back as row %d\n", back.Row)));
    }
    // Removing one declaration may bare another one behind it, or join the
    // text around it into an html start tag.
    const QString joined = t.left(loc.DeclStart) + t.mid(loc.DeclStart + loc.DeclLength);
    bool joins = false;
    for (qsizetype p = std::max<qsizetype>(0, loc.DeclStart - 4); p < loc.DeclStart; ++p)
        joins = joins || QStringView(joined).mid(p, 5).compare(QLatin1String("<html"), Qt::CaseInsensitive) == 0;
    if (row == RowNone
        && (joins || Find(once).DeclLength > 0
            || once.count(QLatin1String("<html"), Qt::CaseInsensitive)
                   != t.count(QLatin1String("<html"), Qt::CaseInsensitive)))
        return 0;
    const QString twice = applyRow(once, row);
    FUZZ_CHECK(twice == once, (showOnce(), fuzz::printText("written twice", twice)));
    return 0;
}
