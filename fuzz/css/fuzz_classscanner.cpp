// The class scanner: every entry begins with "." or "#", classes come
// before IDs, each entry stands in the text it was read from, an entry
// list read without ":" entries is the full list without them, and every
// address a page links or imports is written in the page (quotes and an
// import's url( keyword aside), and an address written as an import in any
// form of string or url( reads back as it was.
// Input: element U+0001 style text or page U+0001 address.
#include "fuzzcheck.h"

#include "core/css/classscanner.h"
#include "core/css/csslink.h"
#include "core/css/sheetclasses.h"
#include "core/css/styleblock.h"

namespace {

// A character as a CSS hex escape; the blank behind it ends the escape.
QString hexEscape(QChar c)
{
    return QLatin1Char('\\') + QString::number(c.unicode(), 16) + QLatin1Char(' ');
}

// An address written as an import's string or url( in one of four forms,
// with the escapes CSS needs in each: the reader must give it back exactly.
QString importOf(const QString &address, int form)
{
    const bool inUrl = form >= 2;
    const QChar quote = form % 2 ? QLatin1Char('\'') : QLatin1Char('"');
    const bool bare = form == 3;
    QString out;
    for (QChar c : address) {
        const bool lineBreak = c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QLatin1Char('\f');
        const bool blank = lineBreak || c == QLatin1Char(' ') || c == QLatin1Char('\t');
        if (c == QLatin1Char('\\') || lineBreak || (bare && blank))
            out += hexEscape(c);
        else if (bare ? (c == QLatin1Char('"') || c == QLatin1Char('\'') || c == QLatin1Char('(')
                         || c == QLatin1Char(')'))
                      : c == quote)
            out += QLatin1Char('\\') + c;
        else
            out += c;
    }
    if (!bare)
        out = quote + out + quote;
    return inUrl ? QStringLiteral("url(") + out + QLatin1Char(')') : out;
}

} // namespace

FUZZ_TARGET(data, size)
{
    const QStringList in = fuzz::pieces(fuzz::text(data, size), 3);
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
    // Addresses lose their quotes and an import its url( keyword; without
    // escapes what is left is written in the page.
    QString unquoted = t;
    unquoted.remove(QLatin1Char('"'));
    unquoted.remove(QLatin1Char('\''));
    if (!t.contains(QLatin1Char('\\'))) {
        for (const QString &a : kv::ImportAddresses(t))
            FUZZ_CHECK(unquoted.contains(a), (show(), fuzz::printText("address", a)));
    }

    // An address written in any form of import, with media queries after
    // it or not, reads back as it was.
    const QString &address = in[2];
    const int form = int(address.size() % 4);
    const QString rule = importOf(address, form) + (address.size() % 3 == 0 ? QStringLiteral(" screen") : QString());
    const QString read = kv::ImportRuleAddress(QStringLiteral(" ") + rule);
    FUZZ_CHECK(read == address, (fuzz::printText("address", address), fuzz::printText("import", rule),
                                 fuzz::printText("read", read)));
    const QStringList paths = kv::GetImportPaths(QStringLiteral("@import ") + rule + QStringLiteral(";\r\np{}"));
    FUZZ_CHECK(paths == QStringList{address}, (fuzz::printText("address", address), fuzz::printText("import", rule),
                                               fuzz::printText("read", paths.join(QLatin1Char('\n')))));
    return 0;
}
