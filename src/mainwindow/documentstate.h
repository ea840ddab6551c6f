#pragma once
// Whether the document in the design pane differs from what was last
// loaded, saved or made new. The only writer of the modified flag: the
// window, the document controller and the save prompt go through it.
#include "core/editbuffer.h"

#include <QString>

namespace kv {

class DocumentState
{
public:
    // -1 modified, 0 not (the flag's form every reader compares with).
    int modified() const { return m_modified; }
    const int &modifiedFlag() const { return m_modified; }

    // After a load, a save or a new document: this text counts as saved.
    void markSaved(const QString &text)
    {
        m_savedText = text;
        m_saved = TextFingerprint::of(text);
        m_modified = 0;
    }
    void markSaved(const EditBuffer &buffer)
    {
        m_savedText = buffer.Text();
        m_saved = buffer.Fingerprint();
        m_modified = 0;
    }
    // After an edit: modified exactly while the text differs from the saved one.
    bool follow(const QString &text)
    {
        m_modified = text != m_savedText ? -1 : 0;
        return m_modified == -1;
    }
    // The same, comparing whole texts only when their fingerprints match.
    bool follow(const EditBuffer &buffer)
    {
        if (buffer.Fingerprint() != m_saved) {
            m_modified = -1;
            return true;
        }
        return follow(buffer.Text());
    }
    // A change the text does not show (a corrected declaration), or one the
    // user chose to drop.
    void setModified(bool on) { m_modified = on ? -1 : 0; }

private:
    QString m_savedText;
    TextFingerprint m_saved;
    int m_modified = 0;
};

} // namespace kv
