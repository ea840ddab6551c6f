/*
 * Implements guards that replace the program's handlers for message boxes, modal dialogs, common
 * dialogs and named windows, and helpers that press buttons, list texts and run a rule-writing
 * session. The guards install lambdas that hold `this`, so a guard must stay at its address until
 * its destructor takes them out. Those that keep the replaced handler put it back, so nested
 * guards have to end in the reverse order of their start.
 */
#include "testsupport.h"

#include "core/text/editbuffer.h"
#include "core/common/mdlcss.h"
#include "core/css/rulewriter.h"
#include "core/values/valuetarget.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/windowlist.h"
#include "platform/windowregistry.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTest>
#include <QTreeWidgetItem>

namespace kvtest {

MsgBoxScript::MsgBoxScript(QList<int> answers)
{
    for (int a : answers)
        m_answers.enqueue(a);
    m_previous = kv::setMsgBoxHandler([this](const kv::MsgBoxRequest &r) {
        // Recorded before the answer is chosen, so boxes answered by default are listed too.
        m_shown.append(r);
        if (!m_answers.isEmpty())
            return m_answers.dequeue();
        // With an empty queue the answer depends on the button set: a vbYesNoCancel box gets
        // vbYes, and a set without its own case gets vbOK.
        switch (r.buttons()) {
        case kv::vbYesNoCancel:
        case kv::vbYesNo: return int(kv::vbYes);
        case kv::vbAbortRetryIgnore: return int(kv::vbAbort);
        case kv::vbRetryCancel: return int(kv::vbRetry);
        default: return int(kv::vbOK);
        }
    });
}

MsgBoxScript::~MsgBoxScript()
{
    kv::setMsgBoxHandler(m_previous);
}

QStringList MsgBoxScript::texts() const
{
    QStringList out;
    for (const kv::MsgBoxRequest &r : m_shown)
        out << r.text;
    return out;
}

QStringList MsgBoxScript::titles() const
{
    QStringList out;
    for (const kv::MsgBoxRequest &r : m_shown)
        out << r.title;
    return out;
}

ModalScript::ModalScript(std::function<int(QDialog *)> f)
{
    m_previous = kv::platform::setModalHandler([this, f](QDialog *d) {
        // Counted before the function runs, so count() is already 1 inside the first dialog's
        // function.
        ++m_count;
        return f(d);
    });
}

ModalScript::~ModalScript()
{
    kv::platform::setModalHandler(m_previous);
}

CommonDialogScript::CommonDialogScript()
{
    m_prevFile = kv::platform::setFileDialogHandler([this](const kv::platform::FileDialogRequest &r) {
        // A request is kept even when the queue is empty and the dialog counts as cancelled, so a
        // test can check what was asked for.
        m_requests.append(r);
        return m_files.isEmpty() ? QString() : m_files.dequeue();
    });
    m_prevColor = kv::platform::setColorDialogHandler([this](const QColor &) {
        return m_colors.isEmpty() ? QColor() : m_colors.dequeue();
    });
}

CommonDialogScript::~CommonDialogScript()
{
    kv::platform::setFileDialogHandler(m_prevFile);
    kv::platform::setColorDialogHandler(m_prevColor);
}

std::unique_ptr<kv::frmMain> startMainWindow()
{
    auto w = std::make_unique<kv::frmMain>();
    w->Start();
    // qWaitFor keeps the event loop running, which the splash needs to close; the window being
    // enabled again is the sign that it has.
    if (!QTest::qWaitFor([&] { return w->isEnabled(); }))
        QTest::qFail("the splash did not close", __FILE__, __LINE__);
    return w;
}

WindowScript::WindowScript(const QString &name, std::function<int(QDialog *)> f)
    : m_name(name)
{
    kv::setWindowScript(name, [this, f](QDialog *d) {
        ++m_count;
        return f(d);
    });
}

WindowScript::~WindowScript()
{
    // Scripts are held by name and no earlier one is kept here, unlike in the other guards, so a
    // name takes one guard at a time.
    kv::setWindowScript(m_name, nullptr);
}

int clickButton(QDialog *dialog, const QString &name)
{
    auto *b = dialog->findChild<QAbstractButton *>(name);
    if (!b) {
        // A step on a missing button must not pass for one that did nothing.
        QTest::qFail(qPrintable(QStringLiteral("no button ") + name), __FILE__, __LINE__);
        return -1;
    }
    int result = -1;
    // Connected before the click, because the dialog can finish inside click(). If it stays open,
    // for instance after refusing an input, the result remains -1. The lambda writes to a local
    // variable, so the connection must be cut before returning.
    const auto c = QObject::connect(dialog, &QDialog::finished, dialog,
                                    [&result](int r) { result = r; });
    b->click();
    QObject::disconnect(c);
    return result;
}

int pressOk(QDialog *dialog)
{
    return clickButton(dialog, QStringLiteral("OKButton"));
}

int pressCancel(QDialog *dialog)
{
    return clickButton(dialog, QStringLiteral("CancelButton"));
}

int typeAndOk(QDialog *dialog, const QString &box, const QString &text)
{
    auto *edit = child<QLineEdit>(dialog, box);
    // child() has already recorded the failure here; Rejected merely gives the dialog a valid end.
    if (!edit)
        return int(QDialog::Rejected);
    edit->setText(text);
    const int result = pressOk(dialog);
    return result < 0 ? int(QDialog::Rejected) : result;
}

QStringList itemTexts(const QComboBox *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->itemText(i);
    return out;
}

QStringList itemTexts(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

QStringList childTexts(const QTreeWidgetItem *node)
{
    QStringList out;
    for (int i = 0; i < node->childCount(); ++i)
        out << node->child(i)->text(0);
    return out;
}

// Searches depth first and tests an action before the contents of its menu, so with equal names
// the first in menu order wins, and an action that opens a submenu can be found itself.
QAction *findAction(const QList<QAction *> &actions, const QString &name)
{
    for (QAction *a : actions) {
        if (a->objectName() == name)
            return a;
        if (a->menu())
            if (QAction *found = findAction(a->menu()->actions(), name))
                return found;
    }
    return nullptr;
}

QAction *toolbarButton(const kv::frmMain &w, const char *key)
{
    QAction *a = w.Toolbar1ButtonByKey(QLatin1String(key));
    if (!a)
        qFatal("no toolbar button %s", key);
    return a;
}

// Counts change notices with a listener that is added before the session starts. The inner block
// ends the session before the listener is removed, so a change made while the session closes would
// still be counted. The listener refers to the local counter and therefore must not stay on the
// document.
int writeInOneSession(kv::EditBuffer &document, const std::function<void(kv::RuleWriteSession &)> &write)
{
    int changes = 0;
    const int listener = document.addChangeListener([&changes] { ++changes; });
    {
        kv::RuleWriteSession session(document);
        if (session.PrepareStyleBlock()) {
            write(session);
            session.Commit();
        } else {
            changes = -1;
        }
    }
    document.removeChangeListener(listener);
    return changes;
}

// The order matters at the end: the windows are registered again only after the registry has been
// emptied, so later tests find the standard entries and nothing a test added.
void resetSharedState()
{
    mdlCSS::ResetState();
    kv::ValueSlots::clear();
    kv::setTagValueBox(nullptr);
    kv::PropertyNodeText.clear();
    kv::clearWindowScripts();
    kv::clearWindowRegistry();
    kv::registerWindows();
}

// A file that cannot be opened and a file without content give the same result, so a test that
// cares has to check for existence itself.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

// Creates missing parent folders first, so tests can write straight into a new tree. A write that
// took fewer bytes than given counts as a failure.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return f.write(bytes) == bytes.size();
}

} // namespace kvtest
