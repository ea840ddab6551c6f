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

using BrowserList = std::array<QString, 10>;
using HistoryList = std::array<QString, 6>;

// Every variable of the shared state, listed once: the struct and the names
// below are both made from this list. Each starts empty, 0 or null.
#define MDLCSS_SHARED_STATE(X)                                                \
    /* The document in the design pane */                                     \
    X(QString, CurrentFilePath)                                               \
    X(int, DocKind)                                                           \
    X(int, CodeType)                                                          \
    X(int, SaveCodeType)                                                      \
    X(int, XhtmlMode)                                                         \
    X(kv::clsTextHistoryMng *, TextHistory)                                   \
    /* The design pane (rtxDesign) as every window sees it */                 \
    X(kv::EditBuffer *, rtxDesign)                                            \
    /* Status bar of the main window */                                       \
    X(StatusPanels *, StatusBar1)                                             \
    /* The work area */                                                       \
    X(QString, CssWorkArea)                                                   \
    /* The site */                                                            \
    X(QString, LocalSiteFolder)                                               \
    X(QString, FileClipboard)                                                 \
    X(int, FileNodeIndex)                                                     \
    /* Folders and settings */                                                \
    X(QString, IniPath)                                                       \
    X(QString, MyDocumentsFolder)                                             \
    X(QString, ProgramFilesFolder)                                            \
    X(QString, MakerDataFolder)                                               \
    X(QString, UserDataFolder)                                                \
    X(int, RTFontSize)                                                        \
    X(int, ListFontSize)                                                      \
    X(int, SBFontSize)                                                        \
    X(int, TVFontSize)                                                        \
    X(int, StyleKeyType)                                                      \
    X(int, TagKeyType)                                                        \
    X(int, ShowCodeDialog)                                                    \
    X(int, ShowSiteView)                                                      \
    X(int, TVWidthIndex)                                                      \
    X(BrowserList, BrowserNames)                                              \
    X(BrowserList, BrowserPaths)                                              \
    /* State of the main window */                                            \
    X(int, PaneState)                                                         \
    X(QString, ListSearchText)                                                \
    X(int, CaretX)                                                            \
    X(int, CaretY)                                                            \
    X(int, PreviewShown)                                                      \
    /* Hand-over values of small dialogs */                                   \
    X(QString, ElementName)                                                   \
    X(int, NewFolderMode)                                                     \
    X(QString, NewFolderPath)                                                 \
    X(QString, NewFolderName)                                                 \
    X(QString, NewName)                                                       \
    X(QString, NewSiteName)                                                   \
    X(QString, CssLinkUrl)                                                    \
    X(int, EncodeCancelled)                                                   \
    X(int, SiteViewTicked)                                                    \
    X(int, SjisChosen)                                                        \
    /* Targets of the value editors */                                        \
    X(int, ColorTarget)                                                       \
    X(int, FourColorTarget)                                                   \
    X(int, FourValueTarget)                                                   \
    X(int, FourStyleTarget)                                                   \
    X(int, FourBorderTarget)                                                  \
    X(int, ValueTarget)                                                       \
    X(int, ValuePropCode)                                                     \
    X(int, ValueUnitMode)                                                     \
    X(int, TwoValueTarget)                                                    \
    X(int, TwoValueMode)                                                      \
    X(int, ImgUrlTarget)                                                      \
    X(int, BackgroundTarget)                                                  \
    X(int, BorderTarget)                                                      \
    X(int, FontTarget)                                                        \
    X(int, FontFamilyTarget)                                                  \
    X(int, NewClassTarget)                                                    \
    /* Histories */                                                           \
    X(HistoryList, FindHistory)                                               \
    X(HistoryList, ReplaceHistory)                                            \
    /* Hand-over state of the conversion of deprecated presentational tags */ \
    X(std::vector<DeprecatedItem>, DeprecatedItems)                           \
    X(QString, DeprecatedTag)                                                 \
    X(QString, ConvertTag)                                                    \
    X(QString, KeptAttributes)                                                \
    X(int, DeprecatedContinue)                                                \
    X(int, StartTagPos)                                                       \
    X(int, StartTagLen)                                                       \
    X(int, EndTagPos)                                                         \
    X(int, EndTagLen)                                                         \
    X(int, DeprecatedKind)                                                    \
    X(int, DeprecatedCount)                                                   \
    /* Closes the splash window before an error box, once there is one */     \
    X(std::function<void()>, CloseSplash)

struct SharedState
{
#define MDLCSS_MEMBER(type, name) type name{};
    MDLCSS_SHARED_STATE(MDLCSS_MEMBER)
#undef MDLCSS_MEMBER
};

// The one instance; the variables below name its members, so every reader
// keeps writing mdlCSS::CurrentFilePath and the like.
extern SharedState Shared;

#define MDLCSS_NAME(type, name) inline type &name = Shared.name;
MDLCSS_SHARED_STATE(MDLCSS_NAME)
#undef MDLCSS_NAME
#undef MDLCSS_SHARED_STATE

// The whole shared state back to its start values, then every other global
// registered with kv::RegisterReset.
void ResetState();

// The common error box of every trapped run-time error.
void ShowErrorInfo(const QString &place, int number, const QString &description);

// The caret's line (from 1) followed by "行目" in panel 1 of the status bar.
void ShowLineNumber();

} // namespace mdlCSS
