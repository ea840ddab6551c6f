/*
 * Holds the state that the program's windows share as global variables, with the routines that
 * reset it, report errors and show the caret's line. The variables start at zero, empty or null
 * and are written directly, so a routine sees whatever was stored last. ShowLineNumber joins two
 * of them, taking the line from rtxDesign and sending the text to StatusBar1, and does nothing
 * until both are set. ShowErrorInfo runs CloseSplash before it opens its message box.
 */
#include "core/mdlcss.h"

#include "core/editbuffer.h"
#include "core/msgbox.h"

void StatusPanels::setPanelText(int panel, const QString &text)
{
    // Panel numbers index the array directly, so element 0 of the five stays unused; a number
    // outside 1 to 4, such as 0 or 5, is ignored.
    if (panel >= 1 && panel <= 4)
        m_text[size_t(panel)] = text;
}

QString StatusPanels::panelText(int panel) const
{
    // A number outside 1 to 4 gives an empty string, the same as a panel whose text was never set.
    return (panel >= 1 && panel <= 4) ? m_text[size_t(panel)] : QString();
}

namespace mdlCSS {

QString CurrentFilePath;
int DocKind = 0;
int CodeType = 0;
int SaveCodeType = 0;
// EmptyElementTag compares this with -1, so the start value 0 gives the HTML form, and so would a
// plain 1.
int XhtmlMode = 0;
kv::clsTextHistoryMng *TextHistory = nullptr;
kv::EditBuffer *rtxDesign = nullptr;
StatusPanels *StatusBar1 = nullptr;

QString CssWorkArea;

QString LocalSiteFolder;
QString FileClipboard;
int FileNodeIndex = 0;

QString IniPath;
QString MyDocumentsFolder;
QString ProgramFilesFolder;
QString MakerDataFolder;
QString UserDataFolder;
int RTFontSize = 0;
int ListFontSize = 0;
int SBFontSize = 0;
int TVFontSize = 0;
int StyleKeyType = 0;
int TagKeyType = 0;
int ShowCodeDialog = 0;
int ShowSiteView = 0;
int TVWidthIndex = 0;
std::array<QString, 10> BrowserNames;
std::array<QString, 10> BrowserPaths;

int PaneState = 0;
QString ListSearchText;
int CaretX = 0;
int CaretY = 0;
int PreviewShown = 0;

QString ElementName;
int NewFolderMode = 0;
QString NewFolderPath;
QString NewFolderName;
QString NewName;
QString NewSiteName;
QString CssLinkUrl;
int EncodeCancelled = 0;
int SiteViewTicked = 0;
int SjisChosen = 0;

int ColorTarget = 0;
int FourColorTarget = 0;
int FourValueTarget = 0;
int FourStyleTarget = 0;
int FourBorderTarget = 0;
int ValueTarget = 0;
int ValuePropCode = 0;
int ValueUnitMode = 0;
int TwoValueTarget = 0;
int TwoValueMode = 0;
int ImgUrlTarget = 0;
int BackgroundTarget = 0;
int BorderTarget = 0;
int FontTarget = 0;
int FontFamilyTarget = 0;
int NewClassTarget = 0;

std::array<QString, 6> FindHistory;
std::array<QString, 6> ReplaceHistory;

std::vector<DeprecatedItem> DeprecatedItems;
QString DeprecatedTag;
QString ConvertTag;
QString KeptAttributes;
int DeprecatedContinue = 0;
int StartTagPos = 0;
int StartTagLen = 0;
int EndTagPos = 0;
int EndTagLen = 0;
int DeprecatedKind = 0;
int DeprecatedCount = 0;

std::function<void()> CloseSplash;

// Each variable is reset by name, so one added above needs its own line here or it keeps its old
// value through a reset.
void ResetState()
{
    CurrentFilePath.clear();
    DocKind = CodeType = SaveCodeType = XhtmlMode = 0;
    // The three pointers are only cleared, not deleted; the objects they pointed to live on.
    TextHistory = nullptr;
    rtxDesign = nullptr;
    StatusBar1 = nullptr;
    CssWorkArea.clear();
    LocalSiteFolder.clear();
    FileClipboard.clear();
    FileNodeIndex = 0;
    IniPath.clear();
    MyDocumentsFolder.clear();
    ProgramFilesFolder.clear();
    MakerDataFolder.clear();
    UserDataFolder.clear();
    RTFontSize = ListFontSize = SBFontSize = TVFontSize = 0;
    StyleKeyType = TagKeyType = ShowCodeDialog = ShowSiteView = TVWidthIndex = 0;
    BrowserNames.fill(QString());
    BrowserPaths.fill(QString());
    PaneState = 0;
    ListSearchText.clear();
    CaretX = CaretY = 0;
    PreviewShown = 0;
    ElementName.clear();
    NewFolderMode = 0;
    NewFolderPath.clear();
    NewFolderName.clear();
    NewName.clear();
    NewSiteName.clear();
    CssLinkUrl.clear();
    EncodeCancelled = SiteViewTicked = SjisChosen = 0;
    ColorTarget = FourColorTarget = FourValueTarget = FourStyleTarget = FourBorderTarget = 0;
    ValueTarget = ValuePropCode = ValueUnitMode = TwoValueTarget = TwoValueMode = 0;
    ImgUrlTarget = BackgroundTarget = BorderTarget = FontTarget = FontFamilyTarget = 0;
    NewClassTarget = 0;
    FindHistory.fill(QString());
    ReplaceHistory.fill(QString());
    DeprecatedItems.clear();
    DeprecatedTag.clear();
    ConvertTag.clear();
    KeptAttributes.clear();
    DeprecatedContinue = StartTagPos = StartTagLen = EndTagPos = EndTagLen = 0;
    DeprecatedKind = DeprecatedCount = 0;
    // An empty function makes the test in ShowErrorInfo fail, so no stale callback runs after a
    // reset.
    CloseSplash = nullptr;
}

void ShowErrorInfo(const QString &place, int number, const QString &description)
{
    // Calling an empty std::function throws, hence the test. The callback stays set, so a second
    // error calls it again.
    if (CloseSplash)
        CloseSplash();
    const QString text = QStringLiteral("ご迷惑をおかけします.想定外の事象が発生しました.")
                         + QLatin1String("\r\n") + QStringLiteral("場所: ") + place
                         + QLatin1String("\r\n") + QStringLiteral("番号: ") + QString::number(number)
                         + QLatin1String("\r\n") + QStringLiteral("内容: ") + description;
    kv::MsgBox(text, kv::vbOKOnly | kv::vbCritical | kv::vbSetForeground,
               QStringLiteral("エラー情報"));
}

void ShowLineNumber()
{
    if (!rtxDesign || !StatusBar1)
        return;
    // The line index counts from 0, so a result of 0 is shown as "1行目".
    StatusBar1->setPanelText(1, QString::number(rtxDesign->LineFromChar(-1) + 1)
                                    + QStringLiteral("行目"));
}

} // namespace mdlCSS
