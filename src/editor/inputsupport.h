#pragma once
// The input-support lists of the design pane: tags, properties and the values
// of the property just inserted. Each list pops up at the caret, takes the
// keys while shown and writes the chosen item at the caret.
#include <QListWidget>
#include <QObject>
#include <functional>

namespace kv {

class DesignPane;

// One of the three lists; passes its keys, focus and double clicks on.
class SupportList : public QListWidget
{
    Q_OBJECT
public:
    explicit SupportList(QWidget *parent = nullptr);

    std::function<bool(QKeyEvent *)> keyDown; // true: the key is consumed
    std::function<void()> gotFocus;
    std::function<void()> lostFocus;

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
};

class InputSupport : public QObject
{
    Q_OBJECT
public:
    // propertyInserted is the main window's PropertyInserted flag.
    InputSupport(DesignPane *pane, int &propertyInserted, QObject *parent = nullptr);

    SupportList *listTag = nullptr;
    SupportList *listProperty = nullptr;
    SupportList *listValue = nullptr;

    // -1 while the caret lies before the first "<body" or there is none.
    // Reads the pane itself unless the main window supplies its own flag.
    std::function<int()> CaretInHead;

    // Opens the value editor behind a bracketed value-list item; it writes
    // its value at the caret itself.
    std::function<void(const QString &item)> OpenValueEditor;

    // The menu entry "プロパティの挿入(&P)...". The pop-up twin passes false
    // to keep the caret position taken when the mouse went down.
    void mnuStyleProperty_Click(bool takeCaretPos = true);

    void GetCaretPos();
    void ShowListAtCaret(QListWidget *list);
    void FindListItem(QListWidget *list, const QString &text);
    void SetListVal(const QString &property);
    void HideLists();

    static const QStringList &TagItems();
    static const QStringList &PropertyItems();

private:
    void rtxDesign_KeyDown(int keyCode, int shift);
    void rtxDesign_KeyPress(int charCode);
    void rtxDesign_KeyUp(int keyCode, int shift);
    bool styleKeysOpenList() const;

    bool listTag_KeyDown(QKeyEvent *e);
    bool listProperty_KeyDown(QKeyEvent *e);
    bool listValue_KeyDown(QKeyEvent *e);
    void listTag_DblClick();
    void listProperty_DblClick();
    void listValue_DblClick();
    void listProperty_Click();
    void listValue_Click();

    void chooseTag();
    void chooseProperty();
    void chooseValue();
    // Enter and space choose the item, Escape closes the list; true for
    // these keys.
    bool listCommandKey(const QString &place, QListWidget *list, QKeyEvent *e, void (InputSupport::*choose)(),
                        bool clearSearch);
    bool typeAhead(QListWidget *list, QKeyEvent *e, const QString &extra, const QString &prefix);
    // A character the list does not use closes it and goes to the text
    // after what was typed into the list since it opened.
    bool passToText(QListWidget *list, QKeyEvent *e);
    static bool listCharacter(QKeyEvent *e, const QString &extra);
    void setCaption(const QString &text);

    DesignPane *m_pane;
    int &m_propertyInserted;
    QString m_typed;   // the characters typed into the open list
};

} // namespace kv
