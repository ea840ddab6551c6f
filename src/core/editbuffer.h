#pragma once
// The document buffer every window reads and writes: the design pane's
// Text, SelStart, SelLength and SelText. Text always has CRLF line ends and
// positions count CR and LF as one character each.
#include <functional>
#include <vector>
#include <QString>

namespace kv {

class EditBuffer
{
public:
    virtual ~EditBuffer() = default;

    virtual QString Text() const = 0;
    // Writing the same text again raises no change, as the original control.
    virtual void setText(const QString &text) = 0;
    virtual int SelStart() const = 0;
    // Moves the caret and empties the selection.
    virtual void setSelStart(int pos) = 0;
    virtual int SelLength() const = 0;
    virtual void setSelLength(int len) = 0;
    virtual QString SelText() const = 0;
    // Replaces the selection; the caret ends behind the new text.
    virtual void setSelText(const QString &text) = 0;

    // 0-based line of a position (of SelStart when pos is -1).
    virtual int LineFromChar(int pos = -1) const;
    int TextLength() const { return int(Text().size()); }

    // Every change of the text runs these listeners synchronously, in the
    // order they were added.
    using Listener = std::function<void()>;
    int addChangeListener(Listener l);
    void removeChangeListener(int id);

protected:
    void notifyChanged();

private:
    std::vector<std::pair<int, Listener>> m_listeners;
    int m_nextId = 1;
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
