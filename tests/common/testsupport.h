#pragma once
// Scripts for the program's seams: message boxes, modal dialogs and the
// common dialogs. Each installs itself for its lifetime.
#include "core/msgbox.h"
#include "platform/commondialogs.h"
#include "platform/modalrunner.h"

#include <QList>
#include <QQueue>
#include <memory>

class QDialog;

namespace kv {
class frmMain;
}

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

// The main window after its load, shown, once the splash has closed.
std::unique_ptr<kv::frmMain> startMainWindow();

// Shared state back to its start values.
void resetSharedState();

// Reads a whole file (empty when missing).
QByteArray readFile(const QString &path);
bool writeFile(const QString &path, const QByteArray &bytes);

} // namespace kvtest
