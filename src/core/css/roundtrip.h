#pragma once
// The round trip of a value editor: a value read into the controls and
// written back untouched must come back as it was, or changed only by one
// of the normalisations the editor is known for. Anything the controls
// cannot show (var(), calc(), inherit, several layers, comments, words
// outside the editor's tables, a string, comment, url( or bracket left
// open) would otherwise be lost, added to or moved; such a value is
// written back exactly as read until the author changes a control.
#include <QString>
#include <QStringList>

namespace kv {

// What an editor may change in a value it writes back untouched. Keywords
// in another letter case are always allowed.
enum RoundTripNormalisation : unsigned {
    NoNormalisation = 0,
    // The editor's parts written in its own order ("solid 1px red" as
    // "1px solid red", "top left" as "left top"); each part must be written
    // as it stood, all parts together being exactly what was read.
    ReorderParts = 1u << 0,
    // One to three sides written out as four ("0 auto" as "0 auto 0 auto").
    RepeatSides = 1u << 1,
    // One value written for both rows of a pair ("center" as "center center").
    RepeatForBoth = 1u << 2,
    // "normal" left out (the font shorthand's style, variant and weight).
    DropNormal = 1u << 3,
    // "rect(1px, 2px, 3px, 4px)" written without its commas.
    RectWithoutCommas = 1u << 4,
};

enum class RoundTrip {
    Same,       // the same words in the same order (blanks and line breaks aside)
    Normalised, // changed only by an allowed normalisation
    Lossy,      // a part lost, added or moved otherwise
};

// The words of a value: split at blanks, tabs and line breaks outside
// quotes, parentheses and comments; "," and "/" outside them are words of
// their own; a comment is one word. Blank runs inside a word fold into one.
QStringList RoundTripWords(const QString &value);

// How `composed` (made of `parts` in the editor's order; empty: one part)
// stands to `read`.
RoundTrip CompareRoundTrip(const QString &read, const QString &composed, const QStringList &parts,
                           unsigned allowed);

// Holds the value as read for one opening of an editor and decides what an
// untouched OK writes.
class RoundTripGuard
{
public:
    // The value as read, with its own blanks and line breaks.
    void setRead(const QString &asRead) { m_read = asRead; }
    const QString &read() const { return m_read; }
    void allow(unsigned normalisations) { m_allowed = normalisations; }
    unsigned allowed() const { return m_allowed; }

    // True when an untouched OK writes the value as read rather than
    // `composed`: nothing was read is never kept; the same words are
    // written as read, keeping the author's layout; a lossy composition is
    // replaced by the value as read.
    bool keeps(const QString &composed, const QStringList &parts = {}) const;
    // True when `composed` loses, adds or moves a part of the value read
    // otherwise than by an allowed normalisation, or the value read holds a
    // word no editor can see into (var(), calc(), inherit, a comment);
    // never for nothing read.
    bool loses(const QString &composed, const QStringList &parts = {}) const;

private:
    QString m_read;
    unsigned m_allowed = NoNormalisation;
};

} // namespace kv
