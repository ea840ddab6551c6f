#pragma once
// What the controllers and windows ask of the rest of the program. The main
// window hands its set to each controller it makes and offers it to the
// windows it opens while it lives; without a main window (a window or a
// controller on its own) the neutral set below runs: there is no tree to
// rebuild, no pane to show and no document to prompt for.
#include <QByteArray>
#include <QString>

class QMenu;
class QPoint;
class QUrl;

namespace kv {

class Services
{
public:
    virtual ~Services() = default;

    // The find and the find-and-replace windows (modeless, without owner).
    virtual void ShowFind() {}
    virtual void ShowConv() {}
    virtual void UnloadFind() {}
    virtual void UnloadConv() {}

    // The document. ConfirmSaveChanges: 0 go on, 1 saved (or tried), 2 stop.
    virtual int ConfirmSaveChanges() { return 0; }
    virtual void SetDefaultHtml() {}
    virtual void NewCssDocument() {}
    virtual void OpenFile() {}
    virtual void WriteFile() {}
    virtual void SaveFileAs() {}
    // A document clicked in the site tree, with its own save prompt.
    virtual void OpenSiteFile(const QString &) {}
    // A renamed HTML or CSS file loaded into the design pane.
    virtual void LoadRenamedFile(const QString &path);
    // A linked style sheet read as an opened document is; false when it
    // could not be read (the reason was shown).
    virtual bool LoadStyleSheet(const QString &path, QString &text, int &codeType);
    // The text counts as saved and the history starts afresh.
    virtual void MarkSaved() {}
    virtual void ShowDocumentCaption() {}
    // -1 while the document differs from its saved text.
    virtual int DocModified() { return 0; }

    // The style view and the style tools.
    virtual void GetCssWorkArea() {}
    virtual void SetCssView() {}
    virtual void SetDefaultCss() {}
    virtual void SelectStyleRoot() {}
    virtual void InsCssLink() {}
    virtual void OrderCss() {}
    virtual void ExecDeprecated() {}
    // listProperty at the caret (the pop-up's property entry).
    virtual void ShowPropertyList() {}
    // The current item of the design pane's property list ("" for none).
    virtual QString PropertyListText() { return {}; }

    // The site list and the site tree.
    virtual void GetNewSiteFolder() {}
    virtual void SetFileView() {}
    virtual bool SiteOpen();
    virtual void Set1stLScmb() {}
    virtual void SelectFileNode(const QString &) {}
    virtual void SelectFirstNodes() {}
    virtual void ShowImagePreview(const QString &) {}
    virtual void HideSiteSelection() {}
    // Copies a file into a folder; false when it was not copied.
    virtual bool CopyIntoFolder(const QString &from, const QString &toFolder);
    virtual void SetCaption(const QString &) {}

    // The preview.
    virtual void DelTempFiles() {}
    virtual void ShowPreview() {}
    virtual void SetWBMenu() {}
    virtual void SetWBFontSize(int) {}
    // The document's bytes for the preview copy (neutral: UTF-8).
    virtual QByteArray EncodeForPreview(const QString &text, int codeType);
    virtual bool OpenDefaultBrowser(const QUrl &url);
    virtual bool StartProgram(const QString &program, const QString &argument);

    // The main window's panes, menus and enabling.
    virtual void SelectSourceTab() {}
    virtual void ShowHelpFile() {}
    virtual void SetPaneLayout() {}
    virtual void ApplyFontSizes() {}
    virtual void Form_Resize() {}
    virtual void ShowPopupMenu(QMenu *menu, const QPoint &globalPos);
    virtual void HideEditorPopup() {}
    virtual void UnloadPopupMenu() {}
    // Closes the find, find-and-replace and picture preview windows.
    virtual void CloseModelessWindows() {}
    virtual void ResetEditCommands() {}
    virtual void CheckPosition() {}
    virtual void SetTugMenuTrue() {}
    virtual void SetTugMenuFalse() {}
    virtual void EnableCopyCut() {}
};

// The neutral set.
Services &NoServices();

// The set offered to windows opened by name: the living main window's, else
// the neutral one.
Services &services();

// Offers a set for the guard's lifetime; the one before comes back after.
class ServicesScope
{
public:
    explicit ServicesScope(Services &s);
    ~ServicesScope();
    ServicesScope(const ServicesScope &) = delete;
    ServicesScope &operator=(const ServicesScope &) = delete;

private:
    Services *m_previous;
};

} // namespace kv
