#include "core/text/editbuffer.h"

#include <algorithm>
#include <atomic>

namespace kv {

void EditBuffer::ReplaceText(int pos, int len, const QString &text, int selStart, int selLength)
{
    setSelStart(pos);
    setSelLength(len);
    setSelText(text);
    if (selStart >= 0) {
        setSelStart(selStart);
        setSelLength(selLength);
    }
}

int EditBuffer::LineFromChar(int pos) const
{
    const QString t = Text();
    if (pos < 0)
        pos = SelStart();
    pos = std::clamp(pos, 0, int(t.size()));
    return int(QStringView(t).left(pos).count(QLatin1Char('\n')));
}

namespace {
// A character's share of the fingerprint: mixed, so that different
// characters rarely add up to the same sum.
inline quint64 mix(quint64 c)
{
    c = (c + 1) * 0x9E3779B97F4A7C15ULL;
    return c ^ (c >> 29);
}

quint64 sumOf(QStringView text)
{
    quint64 s = 0;
    for (const QChar c : text)
        s += mix(c.unicode());
    return s;
}

// Past this size a change makes the fingerprint be built again on demand.
constexpr qsizetype kLargeChange = 4096;
} // namespace

TextFingerprint TextFingerprint::of(QStringView text)
{
    return TextFingerprint{text.size(), sumOf(text)};
}

void TextFingerprint::add(QStringView text)
{
    length += text.size();
    sum += sumOf(text);
}

void TextFingerprint::remove(QStringView text)
{
    length -= text.size();
    sum -= sumOf(text);
}

namespace {
quint64 newBufferId()
{
    static std::atomic<quint64> next{1};
    return next++;
}
} // namespace

EditBuffer::EditBuffer() : m_id(newBufferId()) {}

EditBuffer &EditBuffer::operator=(const EditBuffer &other)
{
    if (this != &other) {
        // The text changes underneath: what was known of it no longer holds.
        m_id = newBufferId();
        m_lastChanges.clear();
        m_fingerprintValid = false;
    }
    return *this;
}

int EditBuffer::addChangeListener(Listener l)
{
    return addEditListener([l = std::move(l)](const TextChanges &) { l(); });
}

int EditBuffer::addEditListener(EditListener l, ListenerRole role)
{
    const int id = m_nextId++;
    auto at = m_listeners.end();
    if (role == ListenerRole::Recorder)
        at = std::find_if(m_listeners.begin(), m_listeners.end(),
                          [](const Entry &e) { return e.role != ListenerRole::Recorder; });
    m_listeners.insert(at, Entry{id, role, std::move(l)});
    return id;
}

TextFingerprint EditBuffer::Fingerprint() const
{
    if (!m_fingerprintValid) {
        m_fingerprint = TextFingerprint::of(Text());
        m_fingerprintValid = true;
    }
    return m_fingerprint;
}

void EditBuffer::removeChangeListener(int id)
{
    m_listeners.erase(std::remove_if(m_listeners.begin(), m_listeners.end(),
                                     [id](const Entry &e) { return e.id == id; }),
                      m_listeners.end());
}

void EditBuffer::notifyChanged(TextChanges changes)
{
    ++m_revision;
    for (const TextChange &c : changes) {
        if (!m_fingerprintValid)
            break;
        if (c.removed.size() + c.inserted.size() > kLargeChange) {
            m_fingerprintValid = false;
        } else {
            m_fingerprint.remove(c.removed);
            m_fingerprint.add(c.inserted);
        }
    }
    m_lastChanges = std::move(changes);
    // A listener may change the text again; the others still hear of this change.
    const TextChanges current = m_lastChanges;

    // A listener may remove itself; iterate over a copy of the ids.
    std::vector<int> ids;
    ids.reserve(m_listeners.size());
    for (const Entry &e : m_listeners)
        ids.push_back(e.id);
    for (int id : ids) {
        auto it = std::find_if(m_listeners.begin(), m_listeners.end(),
                               [id](const Entry &e) { return e.id == id; });
        if (it != m_listeners.end()) {
            EditListener l = it->listener;
            l(current);
        }
    }
}

QString toCrlf(const QString &text)
{
    // Text that already has CRLF line ends only is shared, not copied: the
    // helpers set the whole text of large documents several times a command.
    // Every LF preceded by a CR, and as many CRs as LFs, means CRLF only.
    qsizetype lf = 0;
    bool clean = true;
    for (qsizetype p = text.indexOf(QLatin1Char('\n')); p >= 0;
         p = text.indexOf(QLatin1Char('\n'), p + 1)) {
        if (p == 0 || text.at(p - 1) != QLatin1Char('\r')) {
            clean = false;
            break;
        }
        ++lf;
    }
    if (clean) {
        qsizetype cr = 0;
        for (qsizetype p = text.indexOf(QLatin1Char('\r')); p >= 0 && cr <= lf;
             p = text.indexOf(QLatin1Char('\r'), p + 1))
            ++cr;
        if (cr == lf)
            return text;
    }
    // Sized exactly: a large page is held as long as it is open, and a
    // guessed size either wastes room or grows by copying.
    const QChar *const in = text.constData();
    const qsizetype n = text.size();
    qsizetype lone = 0;
    for (qsizetype i = 0; i < n; ++i) {
        if (in[i] == QLatin1Char('\r') && i + 1 < n && in[i + 1] == QLatin1Char('\n'))
            ++i;
        else if (in[i] == QLatin1Char('\r') || in[i] == QLatin1Char('\n'))
            ++lone;
    }
    QString out(n + lone, Qt::Uninitialized);
    QChar *d = out.data();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = in[i];
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            *d++ = QLatin1Char('\r');
            *d++ = QLatin1Char('\n');
            if (c == QLatin1Char('\r') && i + 1 < n && in[i + 1] == QLatin1Char('\n'))
                ++i;
        } else {
            *d++ = c;
        }
    }
    return out;
}

PlainEditBuffer::PlainEditBuffer(const QString &text) : m_text(toCrlf(text)) {}

void PlainEditBuffer::setText(const QString &text)
{
    const QString t = toCrlf(text);
    if (t == m_text) {
        m_selStart = 0;
        m_selLength = 0;
        return;
    }
    TextChange c{0, m_text, t};
    m_text = t;
    m_selStart = 0;
    m_selLength = 0;
    notifyChanged({std::move(c)});
}

// A position between CR and LF goes to the end of the line, as in the
// design pane, so a line break is never cut in half.
static int snapToLine(const QString &t, int pos)
{
    pos = std::clamp(pos, 0, int(t.size()));
    if (pos > 0 && pos < t.size() && t.at(pos - 1) == QLatin1Char('\r')
        && t.at(pos) == QLatin1Char('\n'))
        --pos;
    return pos;
}

void PlainEditBuffer::setSelStart(int pos)
{
    m_selStart = snapToLine(m_text, pos);
    m_selLength = 0;
}

void PlainEditBuffer::setSelLength(int len)
{
    const int end = snapToLine(m_text, m_selStart + std::max(0, len));
    m_selLength = std::max(0, end - m_selStart);
}

QString PlainEditBuffer::SelText() const
{
    return m_text.mid(m_selStart, m_selLength);
}

void PlainEditBuffer::setSelText(const QString &text)
{
    const QString t = toCrlf(text);
    if (t.isEmpty() && m_selLength == 0)
        return;
    TextChange c{m_selStart, m_text.mid(m_selStart, m_selLength), t};
    m_text.replace(m_selStart, m_selLength, t);
    m_selStart += int(t.size());
    m_selLength = 0;
    notifyChanged({std::move(c)});
}

} // namespace kv
