#pragma once
// The documents of the main window: the two new documents, opening a file
// of the site into the design pane, the save prompt, and writing the text
// back in the document's encoding.
#include <QObject>
#include <QString>
#include <functional>

namespace kv {

class frmMain;

// What other parts of the main window provide. An empty hook does nothing;
// sFileCopy has a built-in default.
struct DocumentHooks
{
    // Work area and style tree.
    std::function<void()> GetCssWorkArea;
    std::function<void()> SetCssView;
    std::function<void()> SetDefaultCss;
    // Command enabling.
    std::function<void()> ResetEditCommands;
    std::function<void()> CheckPosition;
    std::function<void()> SetTugMenuTrue;
    std::function<void()> SetTugMenuFalse;
    // The source tab of TabDesign.
    std::function<void()> SelectSourceTab;
    // Site tree: rebuild, select the node of a file by its full path, select
    // the first nodes of the site and style trees.
    std::function<void()> SetFileView;
    std::function<void(const QString &path)> selectFileNode;
    std::function<void()> SelectFirstNodes;
    std::function<void(const QString &path)> ShowImagePreview;
    std::function<void()> GetNewSiteFolder;
    // Copies a file into a folder; true when the file is there afterwards.
    std::function<bool(const QString &from, const QString &toFolder)> sFileCopy;
};

// A clicked node of the site tree.
struct FileNode
{
    QString text;        // the file name
    QString fullPath;    // node texts from the root, joined by "\" or "/"
    int index = 0;
    bool placeholder = false;
};

class DocumentManager : public QObject
{
    Q_OBJECT
public:
    // Installs SetDefaultHtml, ConfirmSaveChanges and (when empty)
    // DelTempFiles into the window's hooks and wires the file commands.
    explicit DocumentManager(frmMain *main);

    DocumentHooks hooks;

    void SetDefaultHtml();
    void NewCssDocument();
    // 0 go on, 1 saved, 2 stop.
    int ConfirmSaveChanges();
    void SetDocKind();
    void tvwFile_NodeClick(const FileNode &node);
    // The open dialog, then OpenFile(path). True when a file was loaded.
    bool OpenFile();
    // Opens a chosen file as the open command does after its dialog.
    bool OpenFile(const QString &path);
    // True when the file was written.
    bool WriteFile();
    bool SaveFileAs();
    // Caption and status panel 4 for the document at CurrentFilePath.
    void ShowDocumentCaption();

    void mnuNewHtml_Click();
    void mnuNewCss_Click();
    void mnuOpen_Click();
    void mnuSave_Click();
    void mnuSaveAs_Click();
    void mnuEncode_Click();

    static QString NewCssText();
    // The save dialog's filter (caption|pattern pairs) for a DocKind.
    static QString SaveFilter(int docKind);

    // Reads a file in its detected encoding; false (after the error box)
    // when it cannot be read. Also used for a linked sheet of the style tree.
    struct Loaded
    {
        QString text;
        int codeType = 0;
    };
    bool readDocument(const QString &path, const QString &place, Loaded &out);
    // Says that a file cannot be read, with the system's reason.
    void reportUnreadable(const QString &path, const QString &reason);

private:
    bool siteOpen() const;
    QString sitePath(const QString &path) const;
    void setCaption(const QString &inBrackets);
    void setPanel4();
    void setDocCommands(bool styleToolbar, bool docType, bool wizard);
    void runDelTempFiles();
    void caretToStart();
    void call(const std::function<void()> &f) { if (f) f(); }
    void wireCommands();

    frmMain *m_main;
};

} // namespace kv
