#pragma once
// One position-based reader of style text. It skips comments and quoted
// strings, treats an "@" at the top level as an at-rule (a statement up to
// its ";", a block up to its matching "}"), passes over "<!--" and "-->"
// where a rule may start, and reports every rule with the
// positions of its first character and its braces, so callers select text by
// position instead of searching for it.
#include <QString>
#include <QStringView>
#include <vector>

namespace kv {

struct StyleRuleSpan
{
    int start = -1;   // first character of the selector ("{" when it is empty)
    int open = -1;    // the "{"
    int close = -1;   // the first "}" after it; -1 when the rule is not closed
    QString selector; // text before "{" without comments and at-rules, untrimmed
};

struct StyleAtRuleSpan
{
    int start = -1;        // the "@"
    int end = -1;          // just after its ";" or its block's "}" (or the end)
    int nameEnd = -1;      // just after the at-keyword
    bool block = false;
    bool semicolon = false; // ended by its own ";"
};

struct StyleDeclSpan
{
    int start = -1;  // first character of the property name
    int colon = -1;
    int end = -1;    // the ";" or, without one, the end of the block
    bool semicolon = false;
    QString name;    // text before ":" without comments, untrimmed
};

class StyleScanner
{
public:
    // Reads t from `from` up to `to` (-1: the end). t must outlive the scanner.
    StyleScanner(QStringView t, int from = 0, int to = -1);

    // The next rule; false when none is left. An unclosed rule (close == -1)
    // runs to the end and is the last one reported.
    bool nextRule(StyleRuleSpan &rule);
    // The at-rules passed so far, in order.
    const std::vector<StyleAtRuleSpan> &atRules() const { return m_atRules; }

    // Declarations of a block body [from, to): split at ";" outside comments,
    // strings and brackets; pieces without ":" are not declarations.
    static std::vector<StyleDeclSpan> declarations(QStringView t, int from, int to);

    // Helpers shared by the readers of style text.
    static bool isSpace(QChar c);
    static int skipComment(QStringView t, int pos, int to);
    static int skipString(QStringView t, int pos, int to);
    static int atRuleEnd(QStringView t, int pos, int to, bool *block, bool *semicolon);
    // t[from, to) with comments removed.
    static QString withoutComments(QStringView t, int from, int to);

private:
    QStringView m_t;
    int m_pos;
    int m_to;
    std::vector<StyleAtRuleSpan> m_atRules;
};

} // namespace kv
