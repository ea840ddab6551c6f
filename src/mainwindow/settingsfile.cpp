// The settings file kovane.ini and the per-user folders.
#include "mainwindow/frmmain.h"

#include "core/common/twips.h"
#include "mainwindow/settingstable.h"
#include "mainwindow/sites.h"

#include "core/common/errortrap.h"
#include "core/files/inifile.h"
#include "core/common/kverror.h"
#include "core/common/msgbox.h"
#include "core/files/programfolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace kv {

namespace {

// Built from ProgramFilesFolder, so the result is only useful after GetSPFolder has run.
QString olderIniPath()
{
    return mdlCSS::ProgramFilesFolder + QStringLiteral("/Kovane/kovane.ini");
}

} // namespace

// Must run before MakeUserFolders and GetIni, which build their paths from the folders set here.
void frmMain::GetSPFolder()
{
    try {
        QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (docs.isEmpty())
            docs = QDir::homePath();
        mdlCSS::MyDocumentsFolder = docs;
        mdlCSS::UserDataFolder = PerUserFolder();
        // path() drops the last component, so a data folder "/d/m/k" gives "/d/m". MakeUserFolders
        // relies on this parent relation.
        mdlCSS::MakerDataFolder = QFileInfo(mdlCSS::UserDataFolder).path();
        mdlCSS::ProgramFilesFolder = QFileInfo(ProgramFolder()).path();
    } catch (const std::exception &e) {
        ReportError(QStringLiteral("Main.GetSPFolder"), e);
    }
}

void frmMain::MakeUserFolders()
{
    // A folder that cannot be made shows up as the failure to write the file.
    // The user's data folder itself may be missing on a fresh account.
    QDir dir;
    // mkpath creates missing parents too, while the mkdir below makes a single level, so the
    // parent has to be in place first.
    if (!dir.exists(mdlCSS::MakerDataFolder) && !dir.mkpath(mdlCSS::MakerDataFolder))
        return;
    if (!dir.exists(mdlCSS::UserDataFolder))
        dir.mkdir(mdlCSS::UserDataFolder);
}

// A failed save is only reported; GetIni carries on afterwards.
void frmMain::MakeMyIni()
{
    if (!FirstSettingsFile().save(mdlCSS::IniPath))
        MsgBox(QStringLiteral("初期化ファイルの作成に失敗しました"), vbOKOnly,
               QStringLiteral("エラー情報(MakeMyIni)"));
}

void frmMain::GetIni()
{
    try {
        mdlCSS::IniPath = mdlCSS::UserDataFolder + QStringLiteral("/kovane.ini");
        // The older file is consulted only while kovane.ini is absent. Once the new file exists,
        // later starts read that one alone.
        if (!QFileInfo::exists(mdlCSS::IniPath)) {
            MakeMyIni();
            if (QFileInfo::exists(olderIniPath())) {
                OldIni();
                // Returns without loading the new file, whose first values would overwrite the
                // ones just taken from the older file. Those reach kovane.ini when SetIni next
                // saves.
                return;
            }
        }
        IniFile ini;
        ini.load(mdlCSS::IniPath);
        readSettings(ini, false);
    } catch (const std::exception &e) {
        ReportError(QStringLiteral("Main.GetIni"), e);
    }
}

void frmMain::OldIni()
{
    try {
        IniFile ini;
        ini.load(olderIniPath());
        readSettings(ini, true);
    } catch (const std::exception &e) {
        ReportError(QStringLiteral("Main.OldIni"), e);
    }
}

// The result refers to the two ints passed in, so they must outlive it. readSettings passes the
// members to be filled, SetIni passes locals to be written.
SettingsValues frmMain::settingsValues(int &width, int &height)
{
    return {width, height, Sites->SiteNames.data(), Sites->SiteFolders.data(), SiteManager::SiteSlots};
}

void frmMain::readSettings(const IniFile &ini, bool older)
{
    ReadSettingsKeys(ini, older, settingsValues(IniWidth, IniHeight));
    // The file holds twips. The lower bound of 1 keeps a zero or negative stored size from giving
    // the window no extent.
    resize(qMax(1, TwipsToPixels(IniWidth)), qMax(1, TwipsToPixels(IniHeight)));
    // Kept so that an unchanged window writes back the twips it was given.
    m_sizeAtStart = size();
}

void frmMain::SetIni()
{
    try {
        // Every value goes into one copy of the file, written once.
        IniFile ini;
        // Loading first means the table's keys are set within the existing contents, not in an
        // empty file.
        ini.load(mdlCSS::IniPath);
        // At 15 twips per pixel, 1000 twips is no whole number of pixels and could not survive the
        // conversion both ways, so the original number is reused when the size has not changed.
        const bool same = size() == m_sizeAtStart;
        int w = same ? IniWidth : PixelsToTwips(width());
        int h = same ? IniHeight : PixelsToTwips(height());
        // A maximized or minimized window does not write its size, so the file keeps the last
        // normal one.
        WriteSettingsKeys(ini, settingsValues(w, h), !isMaximized() && !isMinimized());
        QString error;
        if (!ini.save(mdlCSS::IniPath, &error))
            throw RuntimeError(75, QStringLiteral("%1: %2").arg(mdlCSS::IniPath, error));
    } catch (const std::exception &e) {
        ReportError(QStringLiteral("Main.SetIni"), e);
    }
}

} // namespace kv
