#pragma once
// The working text of a shorthand value (background, border, font) read
// part by part. Searches ignore letter case and match whole words only: a
// word is bounded by the text's ends, blanks, "/" or ","; text inside
// quotes, parentheses or comments never matches, so a keyword inside a file name, an
// address or a quoted family name is never cut out.
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace kv {

// A stretch of the text as first given (before any part was taken out).
struct TextSpan
{
    qsizetype start = 0;
    qsizetype length = 0;
    bool operator==(const TextSpan &o) const { return start == o.start && length == o.length; }
};
using TextSpans = std::vector<TextSpan>;

class ShorthandText
{
public:
    explicit ShorthandText(const QString &text = QString()) { setText(text); }

    const QString &text() const { return m_text; }
    // A new text: where its parts stand is counted from it.
    void setText(const QString &text);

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
    // The blank-separated words (blanks inside quotes, parentheses or comments do
    // not separate).
    QStringList words() const;
    // Position of the first character c outside quotes, parentheses and comments; -1
    // when there is none.
    qsizetype indexOfFree(QChar c) const;
    // The same for the last such character.
    qsizetype lastIndexOfFree(QChar c) const;
    // Position of the first blank at or after `from` outside quotes,
    // parentheses and comments; -1 when there is none.
    qsizetype indexOfFreeBlank(qsizetype from) const;

    // Removes `length` characters at `pos` and gives them.
    QString removeAt(qsizetype pos, qsizetype length);
    // A character of no place in the first text appended (a mark that keeps
    // the end from bounding a word), and characters cut from the end.
    void appendMark(QChar c);
    void chop(qsizetype n);
    // Blanks cut from both ends.
    void trim();

    // Where the last part taken out stood in the first text: one span per
    // stretch that was contiguous there, blanks at their ends and comments
    // left out.
    const TextSpans &lastTaken() const { return m_lastTaken; }
    // Where what is left stands in the first text, the same way.
    TextSpans restSpans() const { return spansOf(0, m_text.size()); }
    // Where `length` characters at `pos` of the text now stood at first.
    TextSpans spansOf(qsizetype pos, qsizetype length) const;
    // The place in the first text of the character at `pos` now; for a
    // position at the end, the end of the last character first given.
    qsizetype originOf(qsizetype pos) const;

    static const QString &defaultSeparators();

private:
    // True for each character outside quotes, parentheses and comments;
    // `comment` (when given) true for each character of a comment outside
    // quotes and parentheses.
    std::vector<bool> freeMask(std::vector<bool> *comment = nullptr) const;
    bool isBoundary(qsizetype pos, const QString &separators) const;
    struct Span
    {
        qsizetype start;
        qsizetype length;
    };
    std::vector<Span> wordSpans() const;

    QString m_text;
    // For each character, its place in the first text (-1: a mark).
    std::vector<qsizetype> m_origin;
    TextSpans m_lastTaken;
};

// Blanks between words: CSS white space and the full-width space.
bool IsShorthandBlank(QChar c);
// The ")" that closes the "(" at `open` in t, brackets in quotes aside;
// -1 when none does.
qsizetype ClosingParenthesis(QStringView t, qsizetype open);

} // namespace kv
