/*
 * Declares the main window's implementation of the Services interface, through which code such as
 * PreviewController reaches the window without depending on frmMain. An object of this type holds
 * nothing but a reference to the window, so callers see the window's state at the time of the
 * call.
 */
#pragma once
// The main window's set of services: each entry runs the part of the window
// that owns it (documents, sites, style view, preview, enabling).
#include "platform/services.h"

namespace kv {

class frmMain;

class MainServices : public Services
{
public:
    // Only binds the reference, so the object can be made before the window's parts exist, as long
    // as no entry is called until they do.
    explicit MainServices(frmMain &main) : m_main(main) {}

    void ShowFind() override;
    void ShowConv() override;
    void UnloadFind() override;
    void UnloadConv() override;

    int ConfirmSaveChanges() override;
    void SetDefaultHtml() override;
    void NewCssDocument() override;
    void OpenFile() override;
    void WriteFile() override;
    void SaveFileAs() override;
    void OpenSiteFile(const QString &path) override;
    void LoadRenamedFile(const QString &path) override;
    // text and codeType are outputs and are meaningful only when the result is true.
    bool LoadStyleSheet(const QString &path, QString &text, int &codeType) override;
    void MarkSaved() override;
    void ShowDocumentCaption() override;
    // Stays a number instead of a bool because PreviewController::mnuWB_Click compares it with -1
    // to detect unsaved changes.
    int DocModified() override;

    void GetCssWorkArea() override;
    void SetCssView() override;
    void SetDefaultCss() override;
    void SelectStyleRoot() override;
    void InsCssLink() override;
    void OrderCss() override;
    void ExecDeprecated() override;
    void ShowPropertyList() override;
    QString PropertyListText() override;

    void GetNewSiteFolder() override;
    void SetFileView() override;
    bool SiteOpen() override;
    void Set1stLScmb() override;
    void SelectFileNode(const QString &path) override;
    void SelectFirstNodes() override;
    void ShowImagePreview(const QString &path) override;
    void HideSiteSelection() override;
    bool CopyIntoFolder(const QString &from, const QString &toFolder) override;
    void SetCaption(const QString &caption) override;

    void DelTempFiles() override;
    void ShowPreview() override;
    void SetWBMenu() override;
    void SetWBFontSize(int size) override;
    // ShowPreview passes code types 0 to 3 here, with 0 for a document that has not been saved
    // yet.
    QByteArray EncodeForPreview(const QString &text, int codeType) override;

    void SelectSourceTab() override;
    void ShowHelpFile() override;
    void SetPaneLayout() override;
    void ApplyFontSizes() override;
    void Form_Resize() override;
    void HideEditorPopup() override;
    void UnloadPopupMenu() override;
    void CloseModelessWindows() override;
    void ResetEditCommands() override;
    void CheckPosition() override;
    void SetTugMenuTrue() override;
    void SetTugMenuFalse() override;
    void EnableCopyCut() override;

private:
    // Not owned: the window must outlive this object.
    frmMain &m_main;
};

} // namespace kv
