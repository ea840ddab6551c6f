#pragma once
// The documents of the main window: the two new documents, opening a file
// of the site into the design pane, the save prompt, and writing the text
// back in the document's encoding.
#include "platform/services.h"

#include <QObject>
#include <QString>
#include <functional>

namespace kv {

class frmMain;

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
    // Wires the file commands.
    explicit DocumentManager(frmMain *main);

    // The services it asks of the window's other parts.
    void setServices(Services &s) { m_svc = &s; }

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
    void wireCommands();

    frmMain *m_main;
    Services *m_svc = &NoServices();
};

} // namespace kv
