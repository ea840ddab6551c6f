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
};

enum class SpliceOutcome {
    Unchanged, // no part changed: the value stays as read
    Spliced,   // the changed parts are in place
    NotPlaced, // a changed part has no place that loses nothing else
};

// `parts` in the editor's order; `out` gets the value (as read unless
// Spliced).
SpliceOutcome SpliceParts(const QString &read, const std::vector<ValuePart> &parts, QString *out);

// The parts of one value side by side: where each stood, as loaded and as
// now; nothing when the lists differ in length.
std::vector<ValuePart> ZipParts(const std::vector<TextSpans> &at, const QStringList &before,
                                const QStringList &after);

// Places in a value of several layers: the spans moved by `offset`.
TextSpans ShiftSpans(TextSpans spans, qsizetype offset);

} // namespace kv
