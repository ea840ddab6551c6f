/*
 * Carries out requests made through the Services interface by handing them to the object in the
 * main window that does the work: the document manager, the site manager, the preview, the style
 * tree, the menus or the window itself. Where an entry does more than forward, it adapts the
 * arguments, for example turning a path into a tree node or a file name into a target path. No
 * state is kept here, so what a call returns or changes lives in m_main and its parts. Those parts
 * must exist before the entries that use them are called.
 */
#include "mainwindow/mainservices.h"

#include "core/encoding/encodingchecks.h"
#include "core/common/msgbox.h"
#include "core/files/pathservices.h"
#include "core/files/previewcopy.h"
#include "core/files/sitefiles.h"
#include "core/css/styleblock.h"
#include "editor/csstreeview.h"
#include "editor/inputsupport.h"
#include "mainwindow/documents.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/frmpopupmenu.h"
#include "mainwindow/preview.h"
#include "mainwindow/sites.h"
#include "tools/deprecatedrun.h"
#include "tools/dlgconv.h"
#include "tools/dlgfind.h"
#include "tools/stylecommands.h"

#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QMenu>
#include <QTreeWidget>

namespace kv {

void MainServices::ShowFind() { dlgFind::ShowWindow(); }
void MainServices::ShowConv() { dlgConv::ShowWindow(); }
void MainServices::UnloadFind() { dlgFind::Unload(); }
void MainServices::UnloadConv() { dlgConv::Unload(); }

int MainServices::ConfirmSaveChanges() { return m_main.Documents->ConfirmSaveChanges(); }
void MainServices::SetDefaultHtml() { m_main.Documents->SetDefaultHtml(); }
void MainServices::NewCssDocument() { m_main.Documents->NewCssDocument(); }
void MainServices::OpenFile() { m_main.Documents->OpenFile(); }
void MainServices::WriteFile() { m_main.Documents->WriteFile(); }
void MainServices::SaveFileAs() { m_main.Documents->SaveFileAs(); }

// Opens a file by path through the handler for a click in the file tree, so both routes share one
// piece of code. The node is filled in by hand to stand for the clicked one.
void MainServices::OpenSiteFile(const QString &path)
{
    FileNode node;
    node.text = QFileInfo(path).fileName();
    // The full path is the site-relative path behind an "rt/" prefix: a relative path of
    // "css/a.css" gives "rt/css/a.css".
    node.fullPath = QStringLiteral("rt/") + SiteRelativePath(path);
    // The index is taken from the tree's current item, not looked up from path. It is -1 when that
    // item is nested below the top level, and keeps the default of FileNode when there is no
    // current item.
    if (QTreeWidgetItem *item = m_main.tvwFile->currentItem())
        node.index = m_main.tvwFile->indexOfTopLevelItem(item);
    m_main.Documents->tvwFile_NodeClick(node);
}

void MainServices::LoadRenamedFile(const QString &path) { m_main.Documents->OpenFile(path); }

// Both outputs are assigned only after the document has been read, so on false the caller's text
// and codeType are unchanged.
bool MainServices::LoadStyleSheet(const QString &path, QString &text, int &codeType)
{
    // Opening is only a probe: the temporary QFile closes again as soon as the condition is
    // evaluated. It comes first so that a file that cannot be opened gets this message and never
    // reaches readDocument.
    if (!QFile(path).open(QIODevice::ReadOnly)) {
        MsgBox(QStringLiteral("選択されたファイルは存在しません."), vbCritical,
               QStringLiteral("ファイルが見つかりません"));
        return false;
    }
    // Read as an opened document is, with the same notice for bytes that
    // do not decode.
    DocumentManager::Loaded loaded;
    if (!m_main.Documents->readDocument(path, QStringLiteral("Main.tvwNodeClick"), loaded))
        return false;
    text = loaded.text;
    codeType = loaded.codeType;
    return true;
}

void MainServices::MarkSaved() { m_main.MarkSaved(); }
void MainServices::ShowDocumentCaption() { m_main.Documents->ShowDocumentCaption(); }
int MainServices::DocModified() { return m_main.DocModified; }

// The kv:: is needed: inside the member the bare name would find the member itself and recurse
// without end.
void MainServices::GetCssWorkArea() { kv::GetCssWorkArea(); }
void MainServices::SetCssView() { m_main.StyleTree()->SetCssView(); }
void MainServices::SetDefaultCss() { m_main.StyleTree()->SetDefaultCss(); }

// An empty tree keeps its state, so this may be called before the style view has been filled.
void MainServices::SelectStyleRoot()
{
    CssTreeView *tree = m_main.StyleTree();
    if (tree->topLevelItemCount() > 0)
        tree->setCurrentItem(tree->topLevelItem(0));
}

void MainServices::InsCssLink() { kv::InsCssLink(&m_main); }
void MainServices::OrderCss() { kv::OrderCss(&m_main); }
void MainServices::ExecDeprecated() { kv::ExecDeprecated(&m_main); }
void MainServices::ShowPropertyList() { m_main.inputSupport->mnuStyleProperty_Click(false); }

// Without a current item the result is a null string, which callers can test with isEmpty().
QString MainServices::PropertyListText()
{
    const QListWidgetItem *item = m_main.inputSupport->listProperty->currentItem();
    return item ? item->text() : QString();
}

void MainServices::GetNewSiteFolder() { m_main.Sites->GetNewSiteFolder(); }
void MainServices::SetFileView() { m_main.Sites->SetFileView(); }
// SiteOpen is a number in the site manager; a nonzero value, including -1, counts as open.
bool MainServices::SiteOpen() { return m_main.Sites->SiteOpen != 0; }
void MainServices::Set1stLScmb() { m_main.Sites->Set1stLScmb(); }

// The lookup key is the site-relative path with "X" appended, so "css/a.css" is searched as
// "css/a.cssX". When no node matches, the current selection stays.
void MainServices::SelectFileNode(const QString &path)
{
    if (QTreeWidgetItem *node = m_main.Sites->FindNode(SiteRelativePath(path) + QLatin1Char('X')))
        m_main.tvwFile->setCurrentItem(node);
}

void MainServices::SelectFirstNodes()
{
    // The file tree may be null or empty here; the style tree still gets its first node selected.
    QTreeWidget *files = m_main.tvwFile;
    if (files && files->topLevelItemCount() > 0)
        files->setCurrentItem(files->topLevelItem(0));
    SelectStyleRoot();
}

void MainServices::ShowImagePreview(const QString &path)
{
    m_main.Sites->ShowPicture(path, SiteRelativePath(path));
}

// Only the highlight goes: clearSelection leaves the current item in place, so OpenSiteFile can
// still take its index from it.
void MainServices::HideSiteSelection()
{
    if (m_main.tvwFile)
        m_main.tvwFile->clearSelection();
}

bool MainServices::CopyIntoFolder(const QString &from, const QString &toFolder)
{
    // The separator is added only when absent, so "/site/img" and "/site/img/" both turn
    // "/tmp/a.png" into "/site/img/a.png". An empty folder would become "/", so the caller must
    // pass a real one.
    QString folder = toFolder;
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return sFileCopy(from, folder + QFileInfo(from).fileName());
}

void MainServices::SetCaption(const QString &caption) { m_main.setWindowTitle(caption); }

void MainServices::DelTempFiles() { m_main.Preview->DelTempFiles(); }
void MainServices::ShowPreview() { m_main.Preview->ShowPreview(); }
void MainServices::SetWBMenu() { m_main.Preview->SetWBMenu(); }
// The preview accepts levels 0 to 4 and raises an error for others before its stored level
// changes.
void MainServices::SetWBFontSize(int size) { m_main.Preview->SetWBFontSize(size); }

// The preview copy is a temporary file: a character its encoding cannot
// hold is written as "?" rather than refusing the preview.
QByteArray MainServices::EncodeForPreview(const QString &text, int codeType)
{
    return EncodePreviewCopy(text, codeType);
}

void MainServices::SelectSourceTab() { m_main.SelectSourceTab(); }
void MainServices::ShowHelpFile() { m_main.ShowHelpFile(); }
void MainServices::SetPaneLayout() { m_main.SetPaneLayout(); }
void MainServices::ApplyFontSizes() { m_main.SetFontSizes(); }
void MainServices::Form_Resize() { m_main.Form_Resize(); }
void MainServices::HideEditorPopup() { m_main.PopupMenu()->mnuPopup->hide(); }
void MainServices::UnloadPopupMenu() { m_main.UnloadPopupMenu(); }

void MainServices::CloseModelessWindows()
{
    m_main.CloseSearchDialogs();
    m_main.Sites->ClosePicPreview();
}

void MainServices::ResetEditCommands() { m_main.ResetEditCommands(); }
void MainServices::CheckPosition() { m_main.CheckPosition(); }
void MainServices::SetTugMenuTrue() { m_main.SetTugMenuTrue(); }
void MainServices::SetTugMenuFalse() { m_main.SetTugMenuFalse(); }
void MainServices::EnableCopyCut() { m_main.UpdateClipboardCommands(); }

} // namespace kv
