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

// The document in the design pane
extern QString CurrentFilePath;
extern int DocKind;
extern int CodeType;
extern int SaveCodeType;
extern int XhtmlMode;
extern kv::clsTextHistoryMng *TextHistory;

// The design pane (rtxDesign) as every window sees it.
extern kv::EditBuffer *rtxDesign;
// Status bar of the main window.
extern StatusPanels *StatusBar1;

// The work area
extern QString CssWorkArea;

// The site
extern QString LocalSiteFolder;
extern QString FileClipboard;
extern int FileNodeIndex;

// Folders and settings
extern QString IniPath;
extern QString MyDocumentsFolder;
extern QString ProgramFilesFolder;
extern QString MakerDataFolder;
extern QString UserDataFolder;
extern int RTFontSize;
extern int ListFontSize;
extern int SBFontSize;
extern int TVFontSize;
extern int StyleKeyType;
extern int TagKeyType;
extern int ShowCodeDialog;
extern int ShowSiteView;
extern int TVWidthIndex;
extern std::array<QString, 10> BrowserNames;
extern std::array<QString, 10> BrowserPaths;

// State of the main window
extern int PaneState;
extern QString ListSearchText;
extern int CaretX;
extern int CaretY;
extern int PreviewShown;

// Hand-over values of small dialogs
extern QString ElementName;
extern int NewFolderMode;
extern QString NewFolderPath;
extern QString NewFolderName;
extern QString NewName;
extern QString NewSiteName;
extern QString CssLinkUrl;
extern int EncodeCancelled;
extern int SiteViewTicked;
extern int SjisChosen;

// Targets of the value editors
extern int ColorTarget;
extern int FourColorTarget;
extern int FourValueTarget;
extern int FourStyleTarget;
extern int FourBorderTarget;
extern int ValueTarget;
extern int ValuePropCode;
extern int ValueUnitMode;
extern int TwoValueTarget;
extern int TwoValueMode;
extern int ImgUrlTarget;
extern int BackgroundTarget;
extern int BorderTarget;
extern int FontTarget;
extern int FontFamilyTarget;
extern int NewClassTarget;

// Histories
extern std::array<QString, 6> FindHistory;
extern std::array<QString, 6> ReplaceHistory;

// Hand-over state of the conversion of deprecated presentational tags
extern std::vector<DeprecatedItem> DeprecatedItems;
extern QString DeprecatedTag;
extern QString ConvertTag;
extern QString KeptAttributes;
extern int DeprecatedContinue;
extern int StartTagPos;
extern int StartTagLen;
extern int EndTagPos;
extern int EndTagLen;
extern int DeprecatedKind;
extern int DeprecatedCount;

// Closes the splash window before an error box, once there is one.
extern std::function<void()> CloseSplash;

// Every variable back to its start value (0, "", empty tables, no objects).
void ResetState();

// The common error box of every trapped run-time error.
void ShowErrorInfo(const QString &place, int number, const QString &description);

// The caret's line (from 1) followed by "行目" in panel 1 of the status bar.
void ShowLineNumber();

} // namespace mdlCSS
