/*
 * Holds a settings file as a list of raw lines and scans that list anew for each lookup, so
 * untouched comments, blank lines and order survive a load, an edit and a save. Loading decodes
 * the bytes and hands the text to setText, which replaces the lines. Reading and writing a value
 * both find the section header first and then the key below it. Edits stay in memory until save
 * writes the joined lines.
 */
#include "core/files/inifile.h"

#include "core/common/fileerrors.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

#include <cerrno>
#include <iconv.h>

namespace kv {

namespace {

bool isSectionLine(const QString &trimmed)
{
    return trimmed.startsWith(QLatin1Char('['));
}

// The name of a section line "[name]" (blanks inside the brackets trimmed).
QString sectionName(const QString &trimmed)
{
    // Text after the bracket is ignored, and a header without one takes the rest of the line: "[
    // Main ] x" and "[Main" both give "Main".
    const qsizetype close = trimmed.indexOf(QLatin1Char(']'));
    const QString inner = close < 0 ? trimmed.mid(1) : trimmed.mid(1, close - 1);
    return inner.trimmed();
}

bool isComment(const QString &trimmed)
{
    return trimmed.startsWith(QLatin1Char(';'));
}

QString keyOf(const QString &line)
{
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    return (eq < 0 ? line : line.left(eq)).trimmed();
}

QString stripQuotes(const QString &v)
{
    // The size test keeps a lone quote character from counting as its own pair and being stripped
    // to nothing.
    if (v.size() >= 2) {
        const QChar q = v.front();
        if ((q == QLatin1Char('"') || q == QLatin1Char('\'')) && v.back() == q)
            return v.mid(1, v.size() - 2);
    }
    return v;
}

QString decodeCp932(const QByteArray &bytes)
{
    iconv_t cd = iconv_open("UTF-16LE", "CP932");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return QString::fromLatin1(bytes);
    QByteArray out;
    out.resize(bytes.size() * 2 + 4);
    char *in = const_cast<char *>(bytes.constData());
    size_t inLeft = size_t(bytes.size());
    char *dst = out.data();
    size_t outLeft = size_t(out.size());
    // iconv moves both pointers past what it converted before it stops at a bad sequence. One
    // input byte is then skipped, so the byte after it gets its own try.
    while (inLeft > 0) {
        if (iconv(cd, &in, &inLeft, &dst, &outLeft) != size_t(-1))
            break;
        if (errno == E2BIG)
            break; // cannot happen: two bytes out per byte in are enough
        // An undecodable byte becomes U+FFFD and reading goes on.
        if (outLeft < 2)
            break;
        *dst++ = char(0xFD);
        *dst++ = char(0xFF);
        outLeft -= 2;
        ++in;
        --inLeft;
    }
    iconv_close(cd);
    out.resize(out.size() - qsizetype(outLeft));
    return QString(reinterpret_cast<const QChar *>(out.constData()), out.size() / 2);
}

} // namespace

QString DecodeIniBytes(const QByteArray &bytes)
{
    QByteArray b = bytes;
    if (b.startsWith("\xEF\xBB\xBF"))
        b.remove(0, 3);
    // Stateless makes a sequence cut off at the end count as an error. The result is stored as a
    // QString first because decode() converts only then, and hasError() knows nothing earlier.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(b);
    if (!utf8.hasError())
        return text;
    return decodeCp932(b);
}

bool IniFile::load(const QString &path)
{
    m_lines.clear();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    setText(DecodeIniBytes(f.readAll()));
    return true;
}

void IniFile::setText(const QString &text)
{
    QString t = text;
    // A byte-order mark left in the text (a file saved with two) would
    // hide the first section.
    if (t.startsWith(QChar(0xFEFF)))
        t.remove(0, 1);
    // CRLF goes first; otherwise "a\r\nb" would become three lines with an empty one in the
    // middle.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    m_lines = t.split(QLatin1Char('\n'));
    // The line end of the last line does not make an extra empty line.
    if (!m_lines.isEmpty() && m_lines.last().isEmpty())
        m_lines.removeLast();
}

// Only the first header of a name is found, so keys under a repeated header are not reached.
int IniFile::findSection(const QString &section) const
{
    const QString name = section.trimmed();
    for (int i = 0; i < m_lines.size(); ++i) {
        const QString t = m_lines[i].trimmed();
        if (isSectionLine(t) && sectionName(t).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int IniFile::findKey(int header, const QString &key) const
{
    const QString name = key.trimmed();
    for (int i = header + 1; i < m_lines.size(); ++i) {
        const QString t = m_lines[i].trimmed();
        if (isSectionLine(t))
            break;
        if (t.isEmpty() || isComment(t))
            continue;
        if (keyOf(t).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

bool IniFile::contains(const QString &section, const QString &key) const
{
    const int s = findSection(section);
    return s >= 0 && findKey(s, key) >= 0;
}

QString IniFile::value(const QString &section, const QString &key, const QString &def) const
{
    const int s = findSection(section);
    const int k = s < 0 ? -1 : findKey(s, key);
    if (k < 0)
        return def;
    const QString &line = m_lines[k];
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    // A key line without "=" counts as present, so it gives an empty string and not def.
    if (eq < 0)
        return QString();
    return stripQuotes(line.mid(eq + 1).trimmed());
}

bool IniFile::canHold(const QString &value)
{
    return !value.contains(QLatin1Char('\n')) && !value.contains(QLatin1Char('\r'));
}

bool IniFile::setValue(const QString &section, const QString &key, const QString &value)
{
    // A line break in any of the three would split the entry or header into separate lines at the
    // next load.
    if (!canHold(section) || !canHold(key) || !canHold(value))
        return false;
    // Older files hold raw values: quotes go only where reading would
    // otherwise change the value, so such files read as they always did.
    const bool quoted = stripQuotes(value.trimmed()) != value;
    // A value of two blanks and "a" is quoted because trimming alters it; one already in quotes
    // gets a second pair, of which reading strips only the outer.
    const QString entry = key.trimmed() + QLatin1Char('=')
                          + (quoted ? QLatin1Char('"') + value + QLatin1Char('"') : value);
    const int s = findSection(section);
    if (s < 0) {
        m_lines << QLatin1Char('[') + section.trimmed() + QLatin1Char(']') << entry;
        return true;
    }
    const int k = findKey(s, key);
    if (k >= 0) {
        m_lines[k] = entry;
        return true;
    }
    // After the last key of the section; blank and comment lines that
    // follow it stay with the next section.
    int last = s;
    // With "[A]", "x=1", "", "; note", "[B]" last ends at 1 and the entry is inserted at 2. A
    // section without keys gets it right below its header.
    for (int i = s + 1; i < m_lines.size(); ++i) {
        const QString t = m_lines[i].trimmed();
        if (isSectionLine(t))
            break;
        if (!t.isEmpty() && !isComment(t))
            last = i;
    }
    m_lines.insert(last + 1, entry);
    return true;
}

QByteArray IniFile::toBytes() const
{
    QByteArray out;
    // Output is UTF-8 whatever the file was read as. The last line gets a line end too, which
    // setText drops again, so repeated saves do not grow the file.
    for (const QString &l : m_lines)
        out += l.toUtf8() + "\r\n";
    return out;
}

bool IniFile::save(const QString &path, QString *error) const
{
    QSaveFile f(path);
    const QByteArray bytes = toBytes();
    // QSaveFile writes to a temporary file and replaces the target only in commit(), so a failure
    // before that leaves the old file as it was.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit()) {
        if (error)
            *error = FileErrorText(f.errorString());
        return false;
    }
    return true;
}

} // namespace kv
