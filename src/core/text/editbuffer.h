#pragma once
// The document buffer every window reads and writes: the design pane's
// Text, SelStart, SelLength and SelText. Text always has CRLF line ends and
// positions count CR and LF as one character each.
#include <functional>
#include <vector>
#include <QString>

namespace kv {

// One change of the text, in the positions of Text(): at pos, removed gave
// way to inserted.
struct TextChange
{
    int pos = 0;
    QString removed;
    QString inserted;
};
using TextChanges = std::vector<TextChange>;

// What the text is, cheaply: its length and an order-free sum over its
// characters. Equal texts have equal fingerprints; equal fingerprints only
// say the texts may be equal.
struct TextFingerprint
{
    qint64 length = 0;
    quint64 sum = 0;
    bool operator==(const TextFingerprint &o) const { return length == o.length && sum == o.sum; }
    bool operator!=(const TextFingerprint &o) const { return !(*this == o); }
    static TextFingerprint of(QStringView text);
    void add(QStringView text);
    void remove(QStringView text);
};

class EditBuffer
{
public:
    EditBuffer();
    virtual ~EditBuffer() = default;
    // A copy is a buffer of its own: its own Id, no listeners, nothing known
    // of its changes.
    EditBuffer(const EditBuffer &) : EditBuffer() {}
    EditBuffer &operator=(const EditBuffer &);

    virtual QString Text() const = 0;
    // Writing the same text again raises no change (nothing to undo).
    virtual void setText(const QString &text) = 0;
    virtual int SelStart() const = 0;
    // Moves the caret and empties the selection.
    virtual void setSelStart(int pos) = 0;
    virtual int SelLength() const = 0;
    virtual void setSelLength(int len) = 0;
    virtual QString SelText() const = 0;
    // Replaces the selection; the caret ends behind the new text.
    virtual void setSelText(const QString &text) = 0;
    // Replaces text[pos, pos + len) as setSelStart, setSelLength and
    // setSelText do, then selects [selStart, selStart + selLength), or
    // leaves the caret behind the new text when selStart is negative. One
    // change, and a pane moves its view once.
    virtual void ReplaceText(int pos, int len, const QString &text, int selStart = -1, int selLength = 0);

    // 0-based line of a position (of SelStart when pos is -1).
    virtual int LineFromChar(int pos = -1) const;
    virtual int TextLength() const { return int(Text().size()); }
    // len characters of Text() from pos, without building the whole text
    // where the buffer can.
    virtual QString TextMid(int pos, int len) const { return Text().mid(pos, len); }

    // Every change of the text runs these listeners synchronously. Edit
    // listeners are told what changed. Recorders (the undo history) hear of
    // a change before every other listener, whenever either was added: the
    // others ask them whether the text is back at a saved state.
    using Listener = std::function<void()>;
    using EditListener = std::function<void(const TextChanges &)>;
    enum class ListenerRole { Recorder, Observer };
    int addChangeListener(Listener l);
    int addEditListener(EditListener l, ListenerRole role = ListenerRole::Observer);
    void removeChangeListener(int id);

    // Counts the changes; LastChanges() are those of the newest one, in order.
    quint64 Revision() const { return m_revision; }
    // Tells this buffer from every other one of the process, one that takes
    // a destroyed buffer's address included.
    quint64 Id() const { return m_id; }
    const TextChanges &LastChanges() const { return m_lastChanges; }
    // Kept from the changes; built from Text() only when nothing is known.
    TextFingerprint Fingerprint() const;

protected:
    // One change of the buffer made of these steps (none is empty).
    void notifyChanged(TextChanges changes);

private:
    struct Entry
    {
        int id;
        ListenerRole role;
        EditListener listener;
    };
    // Recorders first, each group in the order it was added.
    std::vector<Entry> m_listeners;
    int m_nextId = 1;
    quint64 m_revision = 0;
    quint64 m_id;
    TextChanges m_lastChanges;
    mutable TextFingerprint m_fingerprint;
    mutable bool m_fingerprintValid = false;
};

// Line ends of any kind (CR, LF, CRLF) as CRLF.
QString toCrlf(const QString &text);

// The in-memory buffer used without a main window (helpers, dialogs, tests).
class PlainEditBuffer : public EditBuffer
{
public:
    explicit PlainEditBuffer(const QString &text = QString());

    QString Text() const override { return m_text; }
    void setText(const QString &text) override;
    int SelStart() const override { return m_selStart; }
    void setSelStart(int pos) override;
    int SelLength() const override { return m_selLength; }
    void setSelLength(int len) override;
    QString SelText() const override;
    void setSelText(const QString &text) override;

private:
    QString m_text;
    int m_selStart = 0;
    int m_selLength = 0;
};

} // namespace kv
