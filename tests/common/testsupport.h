#pragma once
// Scripts for the program's seams: message boxes, modal dialogs and the
// common dialogs. Each installs itself for its lifetime.
#include "core/common/msgbox.h"
#include "platform/commondialogs.h"
#include "platform/modalrunner.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QQueue>
#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QDialog;
class QListWidget;
class QTreeWidgetItem;

namespace kv {
class EditBuffer;
class frmMain;
class RuleWriteSession;
} // namespace kv

namespace kvtest {

// Answers message boxes from a queue (the first button once it is empty)
// and records every box shown.
class MsgBoxScript
{
public:
    explicit MsgBoxScript(QList<int> answers = {});
    ~MsgBoxScript();
    void answer(int a) { m_answers.enqueue(a); }
    const QList<kv::MsgBoxRequest> &shown() const { return m_shown; }
    int count() const { return int(m_shown.size()); }
    const kv::MsgBoxRequest &last() const { return m_shown.last(); }
    // The texts and the titles of the boxes shown, in order.
    QStringList texts() const;
    QStringList titles() const;
    void clear() { m_shown.clear(); }

private:
    QQueue<int> m_answers;
    QList<kv::MsgBoxRequest> m_shown;
    kv::MsgBoxHandler m_previous;
};

// Handles every modal dialog with one function that sets its controls and
// returns QDialog::Accepted or Rejected (after pressing OK itself, usually).
class ModalScript
{
public:
    explicit ModalScript(std::function<int(QDialog *)> f);
    ~ModalScript();
    int count() const { return m_count; }

private:
    int m_count = 0;
    kv::platform::ModalHandler m_previous;
};

// Scripts one window by its name (its objectName) for the guard's lifetime;
// other windows keep their own scripts or run normally.
class WindowScript
{
public:
    WindowScript(const QString &name, std::function<int(QDialog *)> f);
    ~WindowScript();
    int count() const { return m_count; }

private:
    QString m_name;
    int m_count = 0;
};

// The dialog's child of the given name; fails the test (returns null) when
// there is none.
template <typename T>
T *child(QObject *parent, const QString &name)
{
    T *c = parent->findChild<T *>(name);
    if (!c)
        QTest::qFail(qPrintable(QStringLiteral("no child ") + name), __FILE__, __LINE__);
    return c;
}

// Clicks the named button of the dialog and returns what the dialog ended
// with when the click closed it (QDialog::Accepted or Rejected), else -1.
int clickButton(QDialog *dialog, const QString &name);
// Presses the dialog's OK button ("OKButton") and returns its result.
int pressOk(QDialog *dialog);
// Presses the dialog's Cancel button ("CancelButton") and returns its result.
int pressCancel(QDialog *dialog);
// Types the text into the dialog's named line edit and presses OK; a dialog
// that stays open counts as Rejected.
int typeAndOk(QDialog *dialog, const QString &box, const QString &text);

// The texts a control lists, in order.
QStringList itemTexts(const QComboBox *list);
QStringList itemTexts(const QListWidget *list);
QStringList childTexts(const QTreeWidgetItem *node);

// The first toolbar's button of the key. Stops the test program when there
// is none, so that no check runs against a missing button.
QAction *toolbarButton(const kv::frmMain &w, const char *key);

// The action of that object name among the actions and their menus, at any
// depth; null when there is none.
QAction *findAction(const QList<QAction *> &actions, const QString &name);

// Answers the file, folder and colour dialogs from queues ("" = cancel).
class CommonDialogScript
{
public:
    CommonDialogScript();
    ~CommonDialogScript();
    void answerFile(const QString &path) { m_files.enqueue(path); }
    void answerColor(const QColor &c) { m_colors.enqueue(c); }
    const QList<kv::platform::FileDialogRequest> &requests() const { return m_requests; }

private:
    QQueue<QString> m_files;
    QQueue<QColor> m_colors;
    QList<kv::platform::FileDialogRequest> m_requests;
    kv::platform::FileDialogHandler m_prevFile;
    kv::platform::ColorDialogHandler m_prevColor;
};

// The main window started as the program starts it, once the splash has closed.
std::unique_ptr<kv::frmMain> startMainWindow();

// Writes through one rule-writing session over the document, as a window's
// OK does, and returns how often the document's text changed (-1 when the
// style block could not be prepared).
int writeInOneSession(kv::EditBuffer &document, const std::function<void(kv::RuleWriteSession &)> &write);

// Shared state back to its start values.
void resetSharedState();

// Reads a whole file (empty when missing).
QByteArray readFile(const QString &path);
bool writeFile(const QString &path, const QByteArray &bytes);

} // namespace kvtest
