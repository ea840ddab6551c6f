// The class scanner: every entry begins with "." or "#", classes come
// before IDs, each entry stands in the text it was read from, an entry
// list read without ":" entries is the full list without them, and every
// address a page links or imports is written in the page (quotes, and an
// import's brackets and url( keyword, aside).
// Input: element U+0001 style text or page.
#include "fuzzcheck.h"

#include "core/classscanner.h"
#include "core/csslink.h"
#include "core/sheetclasses.h"

FUZZ_TARGET(data, size)
{
    const QStringList in = fuzz::pieces(fuzz::text(data, size), 2);
    QString element = in[0].trimmed();
    if (element.isEmpty())
        element = QStringLiteral("p");
    const QString t = in[1];
    auto show = [&] { fuzz::printText("element", element); fuzz::printText("text", t); };

    const QString cut = kv::RemoveUrlSpans(t);
    FUZZ_CHECK(cut.size() <= t.size(), show());
    kv::ClassScanOptions options;
    const QStringList all = kv::ScanClassEntries(t, element, options);
    bool ids = false;
    for (const QString &e : all) {
        FUZZ_CHECK(e.startsWith(QLatin1Char('.')) || e.startsWith(QLatin1Char('#')),
                   (show(), fuzz::printText("entry", e)));
        if (e.startsWith(QLatin1Char('#')))
            ids = true;
        FUZZ_CHECK(!(ids && e.startsWith(QLatin1Char('.'))), (show(), fuzz::printText("class after IDs", e)));
        FUZZ_CHECK(cut.contains(e) || t.contains(e), (show(), fuzz::printText("entry", e)));
    }
    options.dropColonEntries = true;
    QStringList noColon;
    for (const QString &e : all) {
        if (!e.contains(QLatin1Char(':')))
            noColon << e;
    }
    const QStringList dropped = kv::ScanClassEntries(t, element, options);
    FUZZ_CHECK(dropped == noColon, (show(), fuzz::printText("without ':'", dropped.join('\n')),
                                    fuzz::printText("expected", noColon.join('\n'))));

    for (const QString &e : kv::SheetEntries(t, element, false))
        FUZZ_CHECK(e.startsWith(QLatin1Char('.')) || e.startsWith(QLatin1Char('#')),
                   (show(), fuzz::printText("entry", e)));
    for (const QString &e : kv::ScanMenuClassEntries(t))
        FUZZ_CHECK(!e.contains(QLatin1Char(':')), (show(), fuzz::printText("menu entry", e)));
    // Addresses lose their quotes; imports their brackets and url( keyword too.
    QString unquoted = t;
    unquoted.remove(QLatin1Char('"'));
    unquoted.remove(QLatin1Char('\''));
    const QString bare = kv::ImportRuleAddress(t);
    for (const QString &a : kv::ImportAddresses(t))
        FUZZ_CHECK(unquoted.contains(a) || bare.contains(a), (show(), fuzz::printText("address", a)));
    return 0;
}
