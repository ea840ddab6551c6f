#pragma once
// A text kept with a gap at the place of the last edit, so that a change
// costs what it changes (plus moving the gap), not the size of the text.
#include <QString>

namespace kv {

class GapText
{
public:
    // Takes the text as it is; it stays shared until the first change.
    void assign(const QString &text);
    int size() const { return int(m_buf.size()) - m_gapLen; }
    QChar at(int pos) const { return m_buf.at(pos < m_gapStart ? pos : pos + m_gapLen); }
    QString mid(int pos, int len) const;
    QString toString() const;
    // The text, leaving this one empty; the gap is closed in place, so the
    // text is not copied.
    QString take();
    void replace(int pos, int len, const QString &with);

private:
    void moveGap(int pos, int room);

    QString m_buf;      // text before the gap, the gap, text after it
    int m_gapStart = 0;
    int m_gapLen = 0;
};

} // namespace kv
