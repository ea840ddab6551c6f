// The settings file: every value written reads back exactly after the
// file is turned into bytes and read again, keys not written keep their
// values, and every line that was not written (other keys and sections,
// comments, blank lines) stays as it was, in its order. Input: a settings text, then U+0001 and lines of
// "section|key|value" to write.
#include "fuzzcheck.h"

#include "core/files/inifile.h"

#include <QMap>
#include <QPair>
#include <QStringDecoder>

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

// The lines of a settings text: any line break ends a line, a last empty
// line is none, a byte-order mark at the top is no text.
QStringList linesOf(QString t)
{
    if (t.startsWith(QChar(0xFEFF)))
        t.remove(0, 1);
    QStringList out;
    QString line;
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (t[i] == QLatin1Char('\r') || t[i] == QLatin1Char('\n')) {
            if (t[i] == QLatin1Char('\r') && i + 1 < t.size() && t[i + 1] == QLatin1Char('\n'))
                ++i;
            out << line;
            line.clear();
        } else {
            line += t[i];
        }
    }
    if (!line.isEmpty())
        out << line;
    return out;
}

// The key of a line as profile files read it: the text before "=" (the
// whole line without one), trimmed; null for blank, comment and section
// lines.
QString keyOf(const QString &line)
{
    const QString t = line.trimmed();
    if (t.isEmpty() || t.startsWith(QLatin1Char(';')) || t.startsWith(QLatin1Char('[')))
        return QString();
    const qsizetype eq = t.indexOf(QLatin1Char('='));
    return (eq < 0 ? t : t.left(eq)).trimmed().toUpper();
}

// The name of a section line: "[" up to the first "]" (or the end).
QString sectionOf(const QString &line)
{
    const QString t = line.trimmed();
    if (!t.startsWith(QLatin1Char('[')))
        return QString();
    const qsizetype close = t.indexOf(QLatin1Char(']'));
    return (close < 0 ? t.mid(1) : t.mid(1, close - 1)).trimmed().toUpper();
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
    // Lines that were not written stay as they were, in their order.
    QStringList writtenKeys;
    QStringList writtenSections;
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        writtenSections << it.key().section(QLatin1Char('\n'), 0, 0);
        writtenKeys << it.key().section(QLatin1Char('\n'), 1);
    }
    // Lines of written keys and headers of written sections aside, the
    // text and the file hold the same lines.
    auto others = [&](const QStringList &lines) {
        QStringList out;
        for (const QString &l : lines) {
            if (!writtenKeys.contains(keyOf(l)) && !writtenSections.contains(sectionOf(l)))
                out << l;
        }
        return out;
    };
    const QStringList before = others(linesOf(in[0]));
    // A byte-order mark that a line of the text begins with is written too.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    QString file = utf8(ini.toBytes());
    if (in[0].startsWith(QChar(0xFEFF)))
        file.prepend(QChar(0xFEFF));
    const QStringList after = others(linesOf(file));
    FUZZ_CHECK(before == after, (show(), fuzz::printText("file", QString::fromUtf8(ini.toBytes())),
                                 fuzz::printText("other lines before", before.join(QLatin1Char('\n'))),
                                 fuzz::printText("other lines after", after.join(QLatin1Char('\n')))));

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
