// Help, readme, version box and the maker's web site.
#include "mainwindow/frmmain.h"

#include "core/common/errortrap.h"
#include "core/common/kverror.h"
#include "core/common/msgbox.h"
#include "core/files/programfolder.h"
#include "mainwindow/frmabout.h"
#include "platform/modalrunner.h"
#include "platform/shell.h"

#include <QFileInfo>

namespace kv {

namespace {

const char *const WebSiteAddress = "http://www.zr-ardentis.example/kovane/";

// Keeps a missing file apart from a file that is there but could not be opened, since ShowHelpFile
// words its message differently for the two.
enum class Opened { Yes, Missing, NotStarted };

// Opens a file beside the program with the desktop's program for it.
Opened openBesideProgram(const QString &name, QWidget *owner)
{
    // An exception from any step, the launch included, is reported as Missing, so callers need no
    // handler of their own.
    try {
        const QString path = ProgramFolder() + QLatin1Char('/') + name;
        // A folder of that name also counts as missing.
        if (!QFileInfo(path).isFile())
            return Opened::Missing;
        return platform::ShellExecuteOpen(path, owner) ? Opened::Yes : Opened::NotStarted;
    } catch (...) {
        return Opened::Missing;
    }
}

} // namespace

void frmMain::ShowHelpFile()
{
    const QString title = QStringLiteral("ヘルプファイルエラー");
    const QString help = QStringLiteral("kovane.html");
    switch (openBesideProgram(help, this)) {
    case Opened::Yes:
        break;
    case Opened::Missing:
        // Names the file the program ships beside itself.
        MsgBox(QStringLiteral("ヘルプファイル(") + help
                   + QStringLiteral(")が存在しないか\r\nもしくはシステムが HTMLヘルプに対応していません"),
               vbCritical, title);
        break;
    case Opened::NotStarted:
        // The help is there; what is missing is a browser to show it.
        MsgBox(QStringLiteral("ヘルプを表示するブラウザを起動できませんでした.\r\n"
                              "ブラウザが設定されているか確認して下さい."),
               vbCritical, title);
        break;
    }
}

// Unlike the help file, both kinds of failure share one message here.
void frmMain::mnuReadme_Click()
{
    if (openBesideProgram(QStringLiteral("readme.txt"), this) != Opened::Yes)
        MsgBox(QStringLiteral("readme.txt が存在しないか\r\nもしくはシステム対応していません"), vbCritical,
               QStringLiteral("Readme.txtを開く"));
}

void frmMain::mnuVersion_Click()
{
    // The box lives on the stack, so it is destroyed as soon as RunModal returns.
    frmAbout about(this);
    platform::RunModal(&about);
}

void frmMain::mnuWebSite_Click()
{
    auto report = [](int number, const QString &description) {
        // A number that is not negative gets a leading space in the place of the sign: 5 becomes "
        // 5", -5 stays "-5".
        const QString n = number < 0 ? QString::number(number) : QLatin1Char(' ') + QString::number(number);
        MsgBox(QStringLiteral("エラーが発生しました(main.mnuWebSite)\r\nエラー番号: ") + n
                   + QStringLiteral("\r\n内容: ") + description,
               vbCritical, QStringLiteral("エラー情報"));
    };
    // Handles what derives from std::exception, showing its number and description; anything else
    // thrown passes on to the caller.
    try {
        ShellOpen(QLatin1String(WebSiteAddress), this);
    } catch (const std::exception &e) {
        report(ErrorNumber(e), ErrorDescription(e));
    }
}

} // namespace kv
