// The settings file kovane.ini and the per-user folders.
#include "mainwindow/frmmain.h"

#include "core/twips.h"
#include "mainwindow/sites.h"

#include "core/errortrap.h"
#include "core/inifile.h"
#include "core/kverror.h"
#include "core/msgbox.h"
#include "core/programfolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <cmath>

namespace kv {

namespace {


// A numeric key: taken when it reads as a decimal number that fits
// [lo, hi] once rounded (half to even); the default otherwise.
int readNumber(const IniFile &ini, const char *section, const char *key, int lo, int hi, int def)
{
    bool ok = false;
    const double v = ini.value(QLatin1String(section), QLatin1String(key)).toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return def;
    const double r = std::nearbyint(v);
    if (r < lo || r > hi)
        return def;
    return int(r);
}

// Entries "name/path"; the first missing key ends the table. An entry
// without "/" or with a blank name leaves its slot empty.
template <std::size_t N>
void readTable(const IniFile &ini, const char *section, std::array<QString, N> &names,
               std::array<QString, N> &paths)
{
    for (std::size_t n = 0; n < N; ++n) {
        const QString v = ini.value(QLatin1String(section), QString::number(n));
        if (v.isEmpty())
            break;
        const qsizetype slash = v.indexOf(QLatin1Char('/'));
        if (slash < 0)
            continue;
        const QString name = v.left(slash);
        if (name.trimmed().isEmpty())
            continue;
        names[n] = name;
        paths[n] = v.mid(slash + 1);
    }
}

template <std::size_t N>
void writeTable(IniFile &ini, const char *section, const std::array<QString, N> &names,
                const std::array<QString, N> &paths)
{
    for (std::size_t n = 0; n < N; ++n) {
        // A blank name is no registration: its slot is written empty.
        const bool blank = names[n].trimmed().isEmpty();
        ini.setValue(QLatin1String(section), QString::number(n),
                     blank ? QStringLiteral("/") : names[n] + QLatin1Char('/') + paths[n]);
    }
}

QString olderIniPath()
{
    return mdlCSS::ProgramFilesFolder + QStringLiteral("/Kovane/kovane.ini");
}

} // namespace

void frmMain::GetSPFolder()
{
    try {
        QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (docs.isEmpty())
            docs = QDir::homePath();
        mdlCSS::MyDocumentsFolder = docs;
        mdlCSS::UserDataFolder = PerUserFolder();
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
    if (!dir.exists(mdlCSS::MakerDataFolder) && !dir.mkpath(mdlCSS::MakerDataFolder))
        return;
    if (!dir.exists(mdlCSS::UserDataFolder))
        dir.mkdir(mdlCSS::UserDataFolder);
}

void frmMain::MakeMyIni()
{
    IniFile ini;
    ini.setText(QStringLiteral("[State]\nW=11000\nH=8652\n[Site]\nP=\n[FontSize]\nRT=11\n"
                               "[KeyType]\nS=0\nT=0\n"));
    if (!ini.save(mdlCSS::IniPath))
        MsgBox(QStringLiteral("初期化ファイルの作成に失敗しました"), vbOKOnly,
               QStringLiteral("エラー情報(MakeMyIni)"));
}

void frmMain::GetIni()
{
    try {
        mdlCSS::IniPath = mdlCSS::UserDataFolder + QStringLiteral("/kovane.ini");
        if (!QFileInfo::exists(mdlCSS::IniPath)) {
            MakeMyIni();
            if (QFileInfo::exists(olderIniPath())) {
                OldIni();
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

void frmMain::readSettings(const IniFile &ini, bool older)
{
    constexpr int i32lo = -2147483647 - 1, i32hi = 2147483647;
    IniWidth = readNumber(ini, "State", "W", i32lo, i32hi, 11000);
    IniHeight = readNumber(ini, "State", "H", i32lo, i32hi, 8652);
    resize(qMax(1, TwipsToPixels(IniWidth)),
           qMax(1, TwipsToPixels(IniHeight)));
    // Kept so that an unchanged window writes back the twips it was given.
    m_sizeAtStart = size();
    mdlCSS::LocalSiteFolder = ini.value(QStringLiteral("Site"), QStringLiteral("P"));
    mdlCSS::RTFontSize = readNumber(ini, "FontSize", "RT", -32768, 32767, 11);
    if (older && mdlCSS::RTFontSize == 0)
        mdlCSS::RTFontSize = 11;
    mdlCSS::ListFontSize = readNumber(ini, "FontSize", "LS", -32768, 32767, 11);
    mdlCSS::TVFontSize = readNumber(ini, "FontSize", "TV", -32768, 32767, 11);
    mdlCSS::SBFontSize = readNumber(ini, "FontSize", "SB", -32768, 32767, 11);
    mdlCSS::TVWidthIndex = readNumber(ini, "SV", "W", 0, 255, older ? 0 : 2);
    readTable(ini, "WB", mdlCSS::BrowserNames, mdlCSS::BrowserPaths);
    readTable(ini, "LS", Sites->SiteNames, Sites->SiteFolders);
    mdlCSS::StyleKeyType = readNumber(ini, "KeyType", "S", 0, 255, 0);
    mdlCSS::TagKeyType = readNumber(ini, "KeyType", "T", 0, 255, 0);
    mdlCSS::ShowCodeDialog = readNumber(ini, "DlgType", "C", 0, 255, 1);
    mdlCSS::ShowSiteView = readNumber(ini, "SV", "S", 0, 255, 1);
}

void frmMain::SetIni()
{
    try {
        // Every value goes into one copy of the file, written once.
        IniFile ini;
        ini.load(mdlCSS::IniPath);
        if (!isMaximized() && !isMinimized()) {
            const bool same = size() == m_sizeAtStart;
            const int w = same ? IniWidth : PixelsToTwips(width());
            const int h = same ? IniHeight : PixelsToTwips(height());
            ini.setValue(QStringLiteral("State"), QStringLiteral("W"), QString::number(w));
            ini.setValue(QStringLiteral("State"), QStringLiteral("H"), QString::number(h));
        }
        ini.setValue(QStringLiteral("Site"), QStringLiteral("P"), mdlCSS::LocalSiteFolder);
        const std::pair<const char *, int> numbers[] = {
            {"RT", mdlCSS::RTFontSize}, {"LS", mdlCSS::ListFontSize},
            {"TV", mdlCSS::TVFontSize}, {"SB", mdlCSS::SBFontSize}};
        for (const auto &[key, v] : numbers)
            ini.setValue(QStringLiteral("FontSize"), QLatin1String(key), QString::number(v));
        ini.setValue(QStringLiteral("KeyType"), QStringLiteral("S"), QString::number(mdlCSS::StyleKeyType));
        ini.setValue(QStringLiteral("KeyType"), QStringLiteral("T"), QString::number(mdlCSS::TagKeyType));
        ini.setValue(QStringLiteral("DlgType"), QStringLiteral("C"), QString::number(mdlCSS::ShowCodeDialog));
        writeTable(ini, "WB", mdlCSS::BrowserNames, mdlCSS::BrowserPaths);
        writeTable(ini, "LS", Sites->SiteNames, Sites->SiteFolders);
        ini.setValue(QStringLiteral("SV"), QStringLiteral("S"), QString::number(mdlCSS::ShowSiteView));
        ini.setValue(QStringLiteral("SV"), QStringLiteral("W"), QString::number(mdlCSS::TVWidthIndex));
        QString error;
        if (!ini.save(mdlCSS::IniPath, &error))
            throw RuntimeError(75, QStringLiteral("%1: %2").arg(mdlCSS::IniPath, error));
    } catch (const std::exception &e) {
        ReportError(QStringLiteral("Main.SetIni"), e);
    }
}

} // namespace kv
