// Help, readme, version box and the maker's web site.
#include "mainwindow/frmmain.h"

#include "core/errortrap.h"
#include "core/kverror.h"
#include "core/msgbox.h"
#include "core/programfolder.h"
#include "mainwindow/frmabout.h"
#include "platform/modalrunner.h"
#include "platform/shell.h"

#include <QFileInfo>

namespace kv {

namespace {

const char *const WebSiteAddress = "http://www.zr-ardentis.example/kovane/";

// Opens a file beside the program; false when it is missing or the
// desktop could not open it.
bool openBesideProgram(const QString &name, QWidget *owner)
{
    try {
        const QString path = ProgramFolder() + QLatin1Char('/') + name;
        return QFileInfo(path).isFile() && platform::ShellExecuteOpen(path, owner);
    } catch (...) {
        return false;
    }
}

} // namespace

void frmMain::ShowHelpFile()
{
    if (!openBesideProgram(QStringLiteral("kovane.html"), this))
        MsgBox(QStringLiteral("ヘルプファイル(kovane.chm)が存在しないか\r\n"
                              "もしくはシステムが HTMLヘルプに対応していません"),
               vbCritical, QStringLiteral("ヘルプファイルエラー"));
}

void frmMain::mnuReadme_Click()
{
    if (!openBesideProgram(QStringLiteral("readme.txt"), this))
        MsgBox(QStringLiteral("readme.txt が存在しないか\r\nもしくはシステム対応していません"), vbCritical,
               QStringLiteral("Readme.txtを開く"));
}

void frmMain::mnuVersion_Click()
{
    frmAbout about(this);
    platform::RunModal(&about);
}

void frmMain::mnuWebSite_Click()
{
    auto report = [](int number, const QString &description) {
        const QString n = number < 0 ? QString::number(number) : QLatin1Char(' ') + QString::number(number);
        MsgBox(QStringLiteral("エラーが発生しました(main.mnuWebSite)\r\nエラー番号: ") + n
                   + QStringLiteral("\r\n内容: ") + description,
               vbCritical, QStringLiteral("エラー情報"));
    };
    try {
        ShellOpen(QLatin1String(WebSiteAddress), this);
    } catch (const std::exception &e) {
        report(ErrorNumber(e), ErrorDescription(e));
    }
}

} // namespace kv
