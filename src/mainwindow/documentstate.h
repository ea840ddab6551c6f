#pragma once
// Whether the document in the design pane differs from what was last
// loaded, saved or made new. The only writer of the modified flag: the
// window, the document controller and the save prompt go through it.
#include "core/text/editbuffer.h"
#include "core/common/mdlcss.h"
#include "core/text/texthistory.h"

#include <QString>

namespace kv {

class DocumentState
{
public:
    // -1 modified, 0 not (the flag's form every reader compares with).
    int modified() const { return m_modified; }
    const int &modifiedFlag() const { return m_modified; }

    // After a load, a save or a new document: the buffer's text counts as
    // saved. Where the undo history follows the buffer, it finds the saved
    // text again, so no copy of it is kept.
    void markSaved(const EditBuffer &buffer)
    {
        m_history = historyOf(buffer);
        if (m_history)
            m_history->MarkSaved();
        m_savedText = m_history ? QString() : buffer.Text();
        m_saved = buffer.Fingerprint();
        m_modified = 0;
    }
    // After an edit: modified exactly while the text differs from the saved one.
    bool follow(const QString &text)
    {
        m_modified = text != m_savedText ? -1 : 0;
        return m_modified == -1;
    }
    // The same, comparing texts only when their fingerprints match.
    bool follow(const EditBuffer &buffer)
    {
        if (buffer.Fingerprint() != m_saved)
            m_modified = -1;
        else if (m_history && m_history == historyOf(buffer))
            m_modified = m_history->AtSavedText() ? 0 : -1;
        else
            return follow(buffer.Text());
        return m_modified == -1;
    }
    // A change the text does not show (a corrected declaration), or one the
    // user chose to drop.
    void setModified(bool on) { m_modified = on ? -1 : 0; }

private:
    static clsTextHistoryMng *historyOf(const EditBuffer &buffer)
    {
        clsTextHistoryMng *h = mdlCSS::TextHistory;
        return h && h->TextBox() == &buffer ? h : nullptr;
    }

    clsTextHistoryMng *m_history = nullptr;
    QString m_savedText;
    TextFingerprint m_saved;
    int m_modified = 0;
};

} // namespace kv
