#pragma once
// The working text of a shorthand value (background, border, font) read
// part by part. Searches ignore letter case and match whole words only: a
// word is bounded by the text's ends, blanks, "/" or ","; text inside
// quotes or parentheses never matches, so a keyword inside a file name, an
// address or a quoted family name is never cut out.
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace kv {

class ShorthandText
{
public:
    explicit ShorthandText(const QString &text = QString()) : m_text(text) {}

    const QString &text() const { return m_text; }
    void setText(const QString &text) { m_text = text; }

    // Removes the first whole-word occurrence of the word; true when found.
    // `separators` bound the word (default: blanks, "/" and ",").
    bool takeWord(const QString &word, const QString &separators = defaultSeparators());
    // Removes the first "name(...)" span, through the ")" that closes it
    // (quotes respected), and gives it as written; "" when there is none or
    // it is never closed.
    QString takeFunction(const QString &name);
    // Removes the first word beginning with "#" (up to the next blank).
    QString takeHashWord();
    // Removes the first blank-separated word the predicate accepts.
    QString takeWordIf(const std::function<bool(const QString &)> &accept);
    // The blank-separated words (blanks inside quotes or parentheses do
    // not separate).
    QStringList words() const;
    // Position of the first character c outside quotes and parentheses; -1
    // when there is none.
    qsizetype indexOfFree(QChar c) const;

    static const QString &defaultSeparators();

private:
    // True for each character outside quotes and parentheses.
    std::vector<bool> freeMask() const;
    bool isBoundary(qsizetype pos, const QString &separators) const;
    struct Span
    {
        qsizetype start;
        qsizetype length;
    };
    std::vector<Span> wordSpans() const;

    QString m_text;
};

// Blanks (ordinary, tab and full-width) between words.
bool IsShorthandBlank(QChar c);

} // namespace kv
