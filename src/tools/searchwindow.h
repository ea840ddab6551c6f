#pragma once
// What the find and the replace window share: the search box with its
// history, the direction, the find and close buttons, the status bar, the
// load, and the one-instance, modeless, topmost life of both windows.
#include "core/text/textsearch.h"

#include <QDialog>
#include <QPointer>
#include <array>

class QComboBox;
class QGridLayout;
class QLabel;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QVBoxLayout;

namespace kv {

class EditBuffer;

class SearchWindow : public QDialog
{
    Q_OBJECT
public:
    QLabel *Label1 = nullptr;
    QComboBox *cmbFind = nullptr;
    std::array<QRadioButton *, 2> Option1{};   // 0 down, 1 up
    QPushButton *cmdFind = nullptr;
    QPushButton *CancelButton = nullptr;
    QStatusBar *StatusBar1 = nullptr;

    QString StatusText() const;
    void SetStatusText(const QString &text);
    TextSearch::Direction Direction() const;

    static const QString &EndMessage();

    // The handlers of the shared controls, wired by this class.
    virtual void cmbFind_Change() {}
    virtual void cmbFind_Click() {}
    virtual void Option1_Click() {}
    virtual void cmdFind_Click() {}

protected:
    // `slot` is the window's one-instance pointer, emptied as soon as the
    // window closes so that the next opening builds it afresh.
    SearchWindow(const QString &name, const QString &caption, QPointer<SearchWindow> &slot);
    ~SearchWindow() override;

    // Shows the open window, or builds and loads a new one.
    template <typename W>
    static void ShowOne(QPointer<SearchWindow> &slot)
    {
        if (slot) {
            slot->bringForward();
            return;
        }
        auto *w = new W;
        w->Form_Load();
    }
    static void UnloadOne(QPointer<SearchWindow> &slot);

    // An editable box whose list holds a history.
    static QComboBox *NewTextBox(QWidget *parent, const char *name);
    // A row of a label and a text box below the search box.
    void addField(QLabel *label, QComboBox *box);
    // A button between the find and the close button.
    void addButton(QPushButton *button);

    // Load steps 1 to 6 under the window's error tag; `fillLists` fills the
    // lists of the window's boxes.
    void loadWindow(const QString &tag);
    virtual void fillLists() = 0;

    // The list of `box` refilled from `history`, its text kept.
    static void FillList(QComboBox *box, const TextSearch::History &history);

    // The design pane as the shared state holds it (never null while the
    // main window lives).
    static EditBuffer &Pane();

    // The result of a search in the window: the message and the beep.
    void ShowSearchResult(bool found);

private:
    void bringForward();

    QPointer<SearchWindow> &m_slot;
    QGridLayout *m_fields = nullptr;
    QVBoxLayout *m_buttons = nullptr;
    QLabel *m_panel = nullptr;
};

// The one window of its kind: the main window's entries show it (or bring
// it forward) and unload it; Instance is the open window, null while it is
// closed.
template <typename Window>
class OneSearchWindow : public SearchWindow
{
public:
    static void ShowWindow() { ShowOne<Window>(slot()); }
    static void Unload() { UnloadOne(slot()); }
    static Window *Instance() { return static_cast<Window *>(slot().data()); }

protected:
    OneSearchWindow(const QString &name, const QString &caption) : SearchWindow(name, caption, slot()) {}

private:
    static QPointer<SearchWindow> &slot()
    {
        static QPointer<SearchWindow> s;
        return s;
    }
};

} // namespace kv
