/*
 * Holds the text in one buffer with an unused stretch, the gap, so every position at or behind
 * m_gapStart is stored m_gapLen further on. Edits go through replace(), which has moveGap() bring
 * the gap to the edit and then widens it over the removed text and fills it from the front. Reads
 * skip the gap, and take() pushes it to the end and cuts it off.
 */
#include "core/text/gaptext.h"

#include <algorithm>
#include <cstring>

namespace kv {

void GapText::assign(const QString &text)
{
    m_buf = text;
    m_gapStart = int(text.size());
    m_gapLen = 0;
}

QString GapText::mid(int pos, int len) const
{
    const int n = size();
    pos = std::clamp(pos, 0, n);
    len = std::clamp(len, 0, n - pos);
    // A range ending exactly at the gap still lies wholly in front of it; only one that straddles
    // the gap is joined from two pieces.
    if (pos + len <= m_gapStart)
        return m_buf.mid(pos, len);
    if (pos >= m_gapStart)
        return m_buf.mid(pos + m_gapLen, len);
    QString out;
    out.reserve(len);
    out.append(QStringView(m_buf).mid(pos, m_gapStart - pos));
    out.append(QStringView(m_buf).mid(m_gapStart + m_gapLen, pos + len - m_gapStart));
    return out;
}

QString GapText::toString() const
{
    if (m_gapLen == 0)
        return m_buf;
    return mid(0, size());
}

QString GapText::take()
{
    if (m_gapLen > 0) {
        // Room 0 never grows the buffer; with the gap last, truncating drops only unused
        // characters.
        moveGap(size(), 0);
        m_buf.truncate(m_gapStart);
    }
    QString out = std::move(m_buf);
    m_buf = QString();
    m_gapStart = 0;
    m_gapLen = 0;
    return out;
}

void GapText::moveGap(int pos, int room)
{
    if (m_gapLen < room) {
        // Grow by a share of the text, so typing reallocates rarely.
        const int n = size();
        // 1000 characters get a gap of 256, 16000 get 1000, and a larger room wins over both.
        const int gap = std::max(room, std::max(256, n / 16));
        QString grown(n + gap, Qt::Uninitialized);
        QChar *d = grown.data();
        const QChar *s = m_buf.constData();
        const int after = n - m_gapStart;
        // The text between pos and the old gap changes sides: here it lands behind the new gap, in
        // the other branch in front of it.
        if (pos <= m_gapStart) {
            std::memcpy(d, s, sizeof(QChar) * size_t(pos));
            std::memcpy(d + pos + gap, s + pos, sizeof(QChar) * size_t(m_gapStart - pos));
            std::memcpy(d + m_gapStart + gap, s + m_gapStart + m_gapLen, sizeof(QChar) * size_t(after));
        } else {
            std::memcpy(d, s, sizeof(QChar) * size_t(m_gapStart));
            std::memcpy(d + m_gapStart, s + m_gapStart + m_gapLen, sizeof(QChar) * size_t(pos - m_gapStart));
            std::memcpy(d + pos + gap, s + pos + m_gapLen, sizeof(QChar) * size_t(n - pos));
        }
        m_buf = std::move(grown);
        m_gapStart = pos;
        m_gapLen = gap;
        return;
    }
    if (pos == m_gapStart)
        return;
    // data() detaches a buffer still shared with another QString. The stretch may be longer than
    // the gap, so source and target can overlap, hence memmove.
    QChar *d = m_buf.data();
    if (pos < m_gapStart)
        std::memmove(d + pos + m_gapLen, d + pos, sizeof(QChar) * size_t(m_gapStart - pos));
    else
        std::memmove(d + m_gapStart, d + m_gapStart + m_gapLen, sizeof(QChar) * size_t(pos - m_gapStart));
    m_gapStart = pos;
}

void GapText::replace(int pos, int len, const QString &with)
{
    const int n = size();
    pos = std::clamp(pos, 0, n);
    len = std::clamp(len, 0, n - pos);
    if (pos == 0 && len == n && with.size() > n / 2) {
        // A new text altogether: no gap to keep.
        assign(with);
        return;
    }
    // The gap goes behind the removed stretch, which then joins it.
    moveGap(pos + len, int(with.size()) - len);
    m_gapStart -= len;
    m_gapLen += len;
    if (!with.isEmpty()) {
        std::memcpy(m_buf.data() + m_gapStart, with.data(), sizeof(QChar) * size_t(with.size()));
        m_gapStart += int(with.size());
        m_gapLen -= int(with.size());
    }
}

} // namespace kv
