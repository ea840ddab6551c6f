#include "testsupport.h"

#include "core/mdlcss.h"
#include "mainwindow/frmmain.h"

#include <QDialog>
#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QTest>

namespace kvtest {

MsgBoxScript::MsgBoxScript(QList<int> answers)
{
    for (int a : answers)
        m_answers.enqueue(a);
    m_previous = kv::setMsgBoxHandler([this](const kv::MsgBoxRequest &r) {
        m_shown.append(r);
        if (!m_answers.isEmpty())
            return m_answers.dequeue();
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

ModalScript::ModalScript(std::function<int(QDialog *)> f)
{
    m_previous = kv::platform::setModalHandler([this, f](QDialog *d) {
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
    w->Form_Load();
    w->show();
    if (!QTest::qWaitFor([&] { return w->isEnabled(); }))
        qWarning("the splash did not close");
    return w;
}

void resetSharedState()
{
    mdlCSS::ResetState();
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return f.write(bytes) == bytes.size();
}

} // namespace kvtest
