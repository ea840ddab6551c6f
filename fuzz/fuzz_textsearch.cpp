// Find and replace: every hit holds the search text (letter case aside);
// replacing all, as the replace window does, always moves on past the
// text it put in and so ends; writing a new text as one change gives that
// text. Input: search text U+0001 replacement U+0001 document.
#include "fuzzcheck.h"

#include "core/textreplace.h"
#include "core/textsearch.h"

FUZZ_TARGET(data, size)
{
    using namespace kv::TextSearch;
    const QStringList in = fuzz::pieces(fuzz::text(data, size), 3);
    const QString what = in[0];
    const QString with = in[1];
    kv::PlainEditBuffer buf(in[2]);
    const QString t = buf.Text();
    auto show = [&] {
        fuzz::printText("search", what);
        fuzz::printText("replacement", with);
        fuzz::printText("document", t);
    };

    const int down = FindDown(t, what, 0);
    if (down >= 0)
        FUZZ_CHECK(SameText(QStringView(t).mid(down, what.size()), what), show());
    const int up = FindUp(t, what, int(t.size()));
    if (up >= 0)
        FUZZ_CHECK(up + what.size() <= t.size() && SameText(QStringView(t).mid(up, what.size()), what), show());
    FUZZ_CHECK((down < 0) == (up < 0), show());

    // Replace all from the top.
    buf.setSelStart(0);
    int rounds = 0;
    while (FindNext(buf, what, Down)) {
        const int hit = buf.SelStart();
        // The hit is the search text in the pane's form (line breaks as CR LF).
        const int selected = buf.SelLength();
        const qsizetype sizeBefore = buf.Text().size();
        const int start = ReplaceSelection(buf, what, with);
        FUZZ_CHECK(start == hit, show());
        const qsizetype inserted = buf.Text().size() - sizeBefore + selected;
        FUZZ_CHECK(buf.SelStart() == start + inserted && buf.SelLength() == 0,
                   (show(), fuzz::printText("after replacing", buf.Text()),
                    std::fprintf(stderr, "replaced at %d, caret %d\n", start, buf.SelStart())));
        FUZZ_CHECK(++rounds <= t.size() + 1,
                   (show(), fuzz::printText("after replacing", buf.Text()),
                    std::fprintf(stderr, "replaced at %d, caret %d\n", start, buf.SelStart())));
    }

    kv::PlainEditBuffer other(t);
    const QString target = kv::PlainEditBuffer(with + t + what).Text();
    kv::ReplaceChangedText(other, with + t + what);
    FUZZ_CHECK(other.Text() == target, (show(), fuzz::printText("written", other.Text())));
    return 0;
}
