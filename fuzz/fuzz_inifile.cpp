// The settings file: every value written reads back exactly after the
// file is turned into bytes and read again, and keys not written keep
// their values. Input: a settings text, then U+0001 and lines of
// "section|key|value" to write.
#include "fuzzcheck.h"

#include "core/inifile.h"

#include <QMap>
#include <QPair>

namespace {

// Names as the program writes them: words of letters, digits and "_".
bool plainName(const QString &s)
{
    if (s.isEmpty())
        return false;
    for (QChar c : s) {
        if (!(c.unicode() < 128 && (c.isLetterOrNumber() || c == QLatin1Char('_'))))
            return false;
    }
    return true;
}

} // namespace

FUZZ_TARGET(data, size)
{
    const QStringList in = fuzz::pieces(fuzz::text(data, size), 2);
    auto show = [&] { fuzz::printText("settings", in[0]); fuzz::printText("writes", in[1]); };

    kv::IniFile ini;
    ini.setText(in[0]);
    QList<QPair<QString, QString>> keys;
    QMap<QString, QString> expected; // "SECTION\nKEY" -> value
    QMap<QString, QString> names;
    for (const QString &line : in[1].split(QLatin1Char('\n'))) {
        const QStringList f = line.split(QLatin1Char('|'));
        if (f.size() != 3 || !plainName(f[0]) || !plainName(f[1]))
            continue;
        keys << qMakePair(f[0], f[1]);
    }
    // Keys already there, as read before any write.
    QMap<QString, QString> old;
    for (const auto &k : keys)
        old[(k.first + QLatin1Char('\n') + k.second).toUpper()] = ini.value(k.first, k.second);
    for (const QString &line : in[1].split(QLatin1Char('\n'))) {
        const QStringList f = line.split(QLatin1Char('|'));
        if (f.size() != 3 || !plainName(f[0]) || !plainName(f[1]))
            continue;
        const bool written = ini.setValue(f[0], f[1], f[2]);
        FUZZ_CHECK(written == kv::IniFile::canHold(f[2]), show());
        if (written)
            expected[(f[0] + QLatin1Char('\n') + f[1]).toUpper()] = f[2];
    }
    kv::IniFile back;
    back.setText(kv::DecodeIniBytes(ini.toBytes()));
    for (const auto &k : keys) {
        const QString id = (k.first + QLatin1Char('\n') + k.second).toUpper();
        const QString want = expected.contains(id) ? expected[id] : old[id];
        const QString got = back.value(k.first, k.second);
        FUZZ_CHECK(got == want, (show(), fuzz::printText("key", id), fuzz::printText("expected", want),
                                 fuzz::printText("read back", got),
                                 fuzz::printText("file", QString::fromUtf8(ini.toBytes()))));
    }
    return 0;
}
