#pragma once
// Shared state of the program: one set of variables every window reads and
// writes directly (one user-interface thread, no locking). Flags hold -1 for
// true and 0 for false, since several readers compare with -1.
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <vector>

namespace kv {
class EditBuffer;
class clsTextHistoryMng;
}

struct DeprecatedItem
{
    QString AttributeName;
    QString AttributeValue;
    QString CssValue;
    QString Selector;
    QString CssProperty;
};

// Panels of the main window's status bar (1 to 4). The main window installs
// its status bar; without one the texts are kept here.
class StatusPanels
{
public:
    virtual ~StatusPanels() = default;
    virtual void setPanelText(int panel, const QString &text);
    virtual QString panelText(int panel) const;

private:
    std::array<QString, 5> m_text;
};

namespace mdlCSS {

// Every variable of the shared state with its start value.
struct SharedState
{
    // The document in the design pane
    QString CurrentFilePath;
    int DocKind = 0;
    int CodeType = 0;
    int SaveCodeType = 0;
    int XhtmlMode = 0;
    kv::clsTextHistoryMng *TextHistory = nullptr;

    // The design pane (rtxDesign) as every window sees it.
    kv::EditBuffer *rtxDesign = nullptr;
    // Status bar of the main window.
    StatusPanels *StatusBar1 = nullptr;

    // The work area
    QString CssWorkArea;

    // The site
    QString LocalSiteFolder;
    QString FileClipboard;
    int FileNodeIndex = 0;

    // Folders and settings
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

    // State of the main window
    int PaneState = 0;
    QString ListSearchText;
    int CaretX = 0;
    int CaretY = 0;
    int PreviewShown = 0;

    // Hand-over values of small dialogs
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

    // Targets of the value editors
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

    // Histories
    std::array<QString, 6> FindHistory;
    std::array<QString, 6> ReplaceHistory;

    // Hand-over state of the conversion of deprecated presentational tags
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

    // Closes the splash window before an error box, once there is one.
    std::function<void()> CloseSplash;
};

// The one instance; the variables below name its members, so every reader
// keeps writing mdlCSS::CurrentFilePath and the like.
extern SharedState Shared;

inline QString &CurrentFilePath = Shared.CurrentFilePath;
inline int &DocKind = Shared.DocKind;
inline int &CodeType = Shared.CodeType;
inline int &SaveCodeType = Shared.SaveCodeType;
inline int &XhtmlMode = Shared.XhtmlMode;
inline kv::clsTextHistoryMng *&TextHistory = Shared.TextHistory;
inline kv::EditBuffer *&rtxDesign = Shared.rtxDesign;
inline StatusPanels *&StatusBar1 = Shared.StatusBar1;
inline QString &CssWorkArea = Shared.CssWorkArea;
inline QString &LocalSiteFolder = Shared.LocalSiteFolder;
inline QString &FileClipboard = Shared.FileClipboard;
inline int &FileNodeIndex = Shared.FileNodeIndex;
inline QString &IniPath = Shared.IniPath;
inline QString &MyDocumentsFolder = Shared.MyDocumentsFolder;
inline QString &ProgramFilesFolder = Shared.ProgramFilesFolder;
inline QString &MakerDataFolder = Shared.MakerDataFolder;
inline QString &UserDataFolder = Shared.UserDataFolder;
inline int &RTFontSize = Shared.RTFontSize;
inline int &ListFontSize = Shared.ListFontSize;
inline int &SBFontSize = Shared.SBFontSize;
inline int &TVFontSize = Shared.TVFontSize;
inline int &StyleKeyType = Shared.StyleKeyType;
inline int &TagKeyType = Shared.TagKeyType;
inline int &ShowCodeDialog = Shared.ShowCodeDialog;
inline int &ShowSiteView = Shared.ShowSiteView;
inline int &TVWidthIndex = Shared.TVWidthIndex;
inline std::array<QString, 10> &BrowserNames = Shared.BrowserNames;
inline std::array<QString, 10> &BrowserPaths = Shared.BrowserPaths;
inline int &PaneState = Shared.PaneState;
inline QString &ListSearchText = Shared.ListSearchText;
inline int &CaretX = Shared.CaretX;
inline int &CaretY = Shared.CaretY;
inline int &PreviewShown = Shared.PreviewShown;
inline QString &ElementName = Shared.ElementName;
inline int &NewFolderMode = Shared.NewFolderMode;
inline QString &NewFolderPath = Shared.NewFolderPath;
inline QString &NewFolderName = Shared.NewFolderName;
inline QString &NewName = Shared.NewName;
inline QString &NewSiteName = Shared.NewSiteName;
inline QString &CssLinkUrl = Shared.CssLinkUrl;
inline int &EncodeCancelled = Shared.EncodeCancelled;
inline int &SiteViewTicked = Shared.SiteViewTicked;
inline int &SjisChosen = Shared.SjisChosen;
inline int &ColorTarget = Shared.ColorTarget;
inline int &FourColorTarget = Shared.FourColorTarget;
inline int &FourValueTarget = Shared.FourValueTarget;
inline int &FourStyleTarget = Shared.FourStyleTarget;
inline int &FourBorderTarget = Shared.FourBorderTarget;
inline int &ValueTarget = Shared.ValueTarget;
inline int &ValuePropCode = Shared.ValuePropCode;
inline int &ValueUnitMode = Shared.ValueUnitMode;
inline int &TwoValueTarget = Shared.TwoValueTarget;
inline int &TwoValueMode = Shared.TwoValueMode;
inline int &ImgUrlTarget = Shared.ImgUrlTarget;
inline int &BackgroundTarget = Shared.BackgroundTarget;
inline int &BorderTarget = Shared.BorderTarget;
inline int &FontTarget = Shared.FontTarget;
inline int &FontFamilyTarget = Shared.FontFamilyTarget;
inline int &NewClassTarget = Shared.NewClassTarget;
inline std::array<QString, 6> &FindHistory = Shared.FindHistory;
inline std::array<QString, 6> &ReplaceHistory = Shared.ReplaceHistory;
inline std::vector<DeprecatedItem> &DeprecatedItems = Shared.DeprecatedItems;
inline QString &DeprecatedTag = Shared.DeprecatedTag;
inline QString &ConvertTag = Shared.ConvertTag;
inline QString &KeptAttributes = Shared.KeptAttributes;
inline int &DeprecatedContinue = Shared.DeprecatedContinue;
inline int &StartTagPos = Shared.StartTagPos;
inline int &StartTagLen = Shared.StartTagLen;
inline int &EndTagPos = Shared.EndTagPos;
inline int &EndTagLen = Shared.EndTagLen;
inline int &DeprecatedKind = Shared.DeprecatedKind;
inline int &DeprecatedCount = Shared.DeprecatedCount;
inline std::function<void()> &CloseSplash = Shared.CloseSplash;

// The whole shared state back to its start values, then every other global
// registered with kv::RegisterReset.
void ResetState();

// The common error box of every trapped run-time error.
void ShowErrorInfo(const QString &place, int number, const QString &description);

// The caret's line (from 1) followed by "行目" in panel 1 of the status bar.
void ShowLineNumber();

} // namespace mdlCSS
