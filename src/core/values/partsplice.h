#pragma once
// A value an editor cannot take apart whole (var(), calc(), comments,
// further layers, words outside its tables) changed only where the author
// changed a control: each changed part goes where it stood in the value as
// read, or next to the part before or after it in the editor's order, and
// every other character stays as written.
#include "core/values/shorthandreader.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace kv {

struct ValuePart
{
    TextSpans at;   // where the part stood in the value read; empty: not there
    QString before; // as the editor composed it when it loaded
    QString after;  // as the editor composes it now
    // Written straight after the part before it, without a blank ("/1.5").
    bool attached = false;
    // A change the value as written has no single place for (two sides
    // a word stands for set apart): nothing is spliced.
    bool placeless = false;
};

enum class SpliceOutcome {
    Unchanged, // no part changed: the value stays as read
    Spliced,   // the changed parts are in place
    NotPlaced, // a changed part has no place that loses nothing else
};

// The words of a value at blanks outside quotes, parentheses and comments,
// with where each stood; a comment parts the words around it.
struct ValueWords
{
    QStringList words;
    TextSpans at;
    bool comment = false; // a comment stands between or around them
    bool open = false;    // a quote, parenthesis or comment runs to the end
};
ValueWords ReadValueWords(const QString &text);
// What an editor shows of a value: the words outside comments, one blank
// between them; a value without a comment (or with one left open) as given.
QString ValueWithoutComments(const QString &text);

// A value from its first word to its last, without the comments before
// and after it; one left open as given.
QString ValueWithinComments(const QString &text);
// A value an editor writes as one part: from its first word to its last,
// the comments around it left in their places; nothing for a value of no
// words.
std::vector<ValuePart> WholeValueChanges(const QString &read, const QString &before, const QString &after);

// `parts` in the editor's order; `out` gets the value (as read unless
// Spliced).
SpliceOutcome SpliceParts(const QString &read, const std::vector<ValuePart> &parts, QString *out);

// The parts of one value side by side: where each stood, as loaded and as
// now; nothing when the lists differ in length.
std::vector<ValuePart> ZipParts(const std::vector<TextSpans> &at, const QStringList &before,
                                const QStringList &after);

// Whether a word holds a custom property or environment value, which may
// stand for more than the part it was read as.
bool StandsForSeveral(const QString &word);

// Places in a value of several layers: the spans moved by `offset`.
TextSpans ShiftSpans(TextSpans spans, qsizetype offset);

} // namespace kv
