/*
 * Moves documents between disk and the editor pane: new, open, save and save under another name.
 * Menu commands and clicks in the file tree that replace the text ask ConfirmSaveChanges first and
 * go on at 0 alone. Opening reads and decodes the whole file before any document state changes;
 * each save ends in WriteFile, which takes its target from CurrentFilePath and its encoding from
 * SaveCodeType. These and DocKind and CodeType are shared variables in mdlCSS, so they must be set
 * before the calls that read them. The services behind m_svc must be in place before a command
 * runs.
 */
#include "mainwindow/documents.h"

#include "core/files/pathservices.h"
#include "core/text/editbuffer.h"
#include "core/common/fileerrors.h"
#include "core/common/kverror.h"
#include "core/files/filetypes.h"
#include "core/text/keptview.h"
#include "core/common/mdlcss.h"
#include "core/encoding/modkanjicodeconvert.h"
#include "core/common/msgbox.h"
#include "editor/designpane.h"
#include "mainwindow/commandenabling.h"
#include "mainwindow/dlgencode.h"
#include "core/encoding/encodingchecks.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/sites.h"
#include "platform/commondialogs.h"
#include "core/common/errortrap.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QSaveFile>
#include <QToolBar>

namespace kv {

namespace {

const QString Crlf = QStringLiteral("\r\n");

// Compares the bare file name in lower case, so the two work files are recognised in any folder
// and spelling: "sub/KVN0Temp.HTML" matches.
bool isTempName(const QString &path)
{
    const QString name = QFileInfo(path).fileName().toLower();
    return name == QLatin1String("kvn0temp.html") || name == QLatin1String("kvn1temp.html");
}

void refuseTempName(const QString &title)
{
    MsgBox(QStringLiteral("kvn0temp.html と kvn1temp.html は作業用の一時ファイルの名前です.") + Crlf
               + QStringLiteral("この名前のファイルは開くことも保存することもできません."),
           vbInformation, title);
}

// Types 3 and 4 both end in the default, UTF-8.
QString encodingName(int codeType)
{
    switch (codeType) {
    case 0: return QStringLiteral("Shift_JIS");
    case 1: return QStringLiteral("EUC-JP");
    case 2: return QStringLiteral("ISO-2022-JP");
    default: return QStringLiteral("UTF-8");
    }
}

// After a load into the pane: the charset declaration checked (a corrected
// one is an unsaved change), the caption, the work area and the style tree.
void showLoaded(DocumentManager &docs, frmMain &main, Services &svc)
{
    if (CheckCharset())
        main.DocState.setModified(true);
    docs.ShowDocumentCaption();
    svc.GetCssWorkArea();
    svc.SetCssView();
}

// The refusal of a save: every character the encoding cannot hold, with its
// line (the first twenty, then how many more).
void refuseUnwritable(const QString &text, const EncodedText &encoded, int code)
{
    constexpr int kListed = 20;
    QStringList lines;
    int line = 1;
    qsizetype counted = 0;
    for (const UnwritableChar &u : encoded.unwritable) {
        if (lines.size() == kListed)
            break;
        line += int(QStringView(text).mid(counted, u.pos - counted).count(QLatin1Char('\n')));
        counted = u.pos;
        const char32_t c = u.ch;
        // Control characters and lone surrogates cannot be shown, so the brackets stay empty and
        // the code beside them identifies the character.
        const QString shown = QChar::isSurrogate(c) || c < 0x20 ? QString() : QString::fromUcs4(&c, 1);
        // Pads to at least four digits: 0xE9 becomes 00E9, while 0x1F600 keeps its five.
        const QString hex = QString::number(uint(c), 16).toUpper().rightJustified(4, QLatin1Char('0'));
        lines << QStringLiteral("%1 行目: 「%2」(U+%3)").arg(line).arg(shown, hex);
    }
    // Counts what the list left out: 25 characters give 20 lines and a remainder of 5.
    const qsizetype more = encoded.unwritable.size() - lines.size();
    if (more > 0)
        lines << QStringLiteral("ほかに %1 文字あります.").arg(more);
    MsgBox(QStringLiteral("文字コード %1 では保存できない文字が %2 文字あります.")
                   .arg(encodingName(code))
                   .arg(encoded.unwritable.size())
               + Crlf + lines.join(Crlf) + Crlf + QStringLiteral("ファイルは保存されていません."),
           vbExclamation, QStringLiteral("ファイルの保存"));
}

} // namespace

// The main window is the QObject parent and deletes this object with itself. Its menu actions must
// exist by now, because they are connected right here.
DocumentManager::DocumentManager(frmMain *main) : QObject(main), m_main(main)
{
    setObjectName(QStringLiteral("Documents"));
    wireCommands();
}

// Ties each menu action to its method. UniqueConnection keeps a repeated call from connecting
// twice, which would run a command two times per click.
void DocumentManager::wireCommands()
{
    const std::pair<QAction *, void (DocumentManager::*)()> commands[] = {
        {m_main->mnuNewHtml, &DocumentManager::mnuNewHtml_Click},
        {m_main->mnuNewCss, &DocumentManager::mnuNewCss_Click},
        {m_main->mnuOpen, &DocumentManager::mnuOpen_Click},
        {m_main->mnuSave, &DocumentManager::mnuSave_Click},
        {m_main->mnuSaveAs, &DocumentManager::mnuSaveAs_Click},
        {m_main->mnuEncode, &DocumentManager::mnuEncode_Click},
    };
    for (const auto &[a, slot] : commands)
        connect(a, &QAction::triggered, this, slot, Qt::UniqueConnection);
}

// ---------------------------------------------------------------------------
// Small helpers

QString DocumentManager::NewCssText()
{
    // The declaration has to agree with code type 0, which NewCssDocument sets for this text.
    return QStringLiteral("@charset \"Shift_JIS\";\r\n");
}

// Builds "description|pattern" pairs with the type of the given document kind in front and the
// rest behind it. Kind 3 starts with JavaScript; kinds other than 1 to 4 start with HTML.
QString DocumentManager::SaveFilter(int docKind)
{
    const QString html = QStringLiteral("HTMLファイル(*.html)|*.html;*.htm;*.xhtml");
    const QString css = QStringLiteral("CSSファイル(*.css)|*.css");
    const QString js = QStringLiteral("JavaScript(*.js)|*.js");
    const QString perl = QStringLiteral("PerlScript(*.cgi)|*.cgi;*.pl");
    const QString txt = QStringLiteral("テキスト(*.txt)|*.txt");
    QStringList order;
    switch (docKind) {
    case 1: order = {css, html, js, perl, txt}; break;
    case 2: order = {txt, html, css, js, perl}; break;
    case 3: order = {js, html, css, perl, txt}; break;
    case 4: order = {perl, html, css, js, txt}; break;
    default: order = {html, css, js, perl, txt}; break;
    }
    return order.join(QLatin1Char('|'));
}

bool DocumentManager::siteOpen() const
{
    // Both are needed: a site folder must be set and the site must be marked open with -1.
    return !mdlCSS::LocalSiteFolder.isEmpty() && m_main->Sites->SiteOpen == -1;
}

// Gives the short path for captions and messages while a site is open, and the full path
// otherwise.
QString DocumentManager::sitePath(const QString &path) const
{
    return siteOpen() ? SiteRelativePath(path) : path;
}

void DocumentManager::setCaption(const QString &inBrackets)
{
    m_main->setWindowTitle(MainCaption(inBrackets));
}

// Reads CurrentFilePath and CodeType, so both must be up to date before the call.
void DocumentManager::ShowDocumentCaption()
{
    setCaption(sitePath(mdlCSS::CurrentFilePath));
    setPanel4();
}

void DocumentManager::setPanel4()
{
    m_main->StatusBar1->setPanelText(4, CodeTypePanelText(mdlCSS::CodeType));
}

void DocumentManager::setDocCommands(bool styleToolbar, bool docType, bool wizard)
{
    // Looks the toolbar up by object name and skips this step when there is none.
    if (auto *bar = m_main->findChild<QToolBar *>(QStringLiteral("Toolbar2"))) {
        for (QAction *a : bar->actions())
            a->setEnabled(styleToolbar);
    }
    // The main menu's own items: the style tree's pop-up has entries of the
    // same names.
    if (m_main->mnuDocType)
        m_main->mnuDocType->setEnabled(docType);
    SetMenuEnabled(m_main->mnuWizard, wizard);
}

void DocumentManager::runDelTempFiles()
{
    m_svc->DelTempFiles();
}

void DocumentManager::caretToStart()
{
    m_main->rtxDesign->setSelStart(0);
    m_main->rtxDesign->setSelLength(0);
}

// ---------------------------------------------------------------------------
// New documents

void DocumentManager::SetDefaultHtml()
{
    // Replaces the document without asking; the caller must have dealt with unsaved changes.
    try {
        m_main->rtxDesign->setText(DefaultHtmlDocument());
        mdlCSS::CurrentFilePath.clear();
        mdlCSS::DocKind = 0;
        m_main->setWindowTitle(MainCaption(QStringLiteral("新規")));
        setDocCommands(true, true, true);
        m_svc->SetTugMenuTrue();
        m_svc->SetDefaultCss();
        // Follows setText, so that the fresh template counts as the saved state.
        m_main->MarkSaved();
        m_svc->ResetEditCommands();
        m_svc->GetCssWorkArea();
        caretToStart();
        m_svc->SelectFirstNodes();
        // Must precede setPanel4, which shows this value in the status bar.
        mdlCSS::CodeType = 0;
        setPanel4();
        mdlCSS::ShowLineNumber();
    } catch (const std::exception &e) {
        ReportError(QStringLiteral("Main.SetDefaultHtml"), e);
    }
}

void DocumentManager::NewCssDocument()
{
    // Like SetDefaultHtml it does not ask about unsaved changes, but it sets kind 1 and turns the
    // document type and tag menus off.
    try {
        m_main->rtxDesign->setText(NewCssText());
        setDocCommands(true, false, true);
        m_svc->SetTugMenuFalse();
        mdlCSS::CurrentFilePath.clear();
        mdlCSS::DocKind = 1;
        m_main->setWindowTitle(MainCaption(QStringLiteral("新規(CSS)")));
        m_svc->SetDefaultCss();
        m_main->MarkSaved();
        m_svc->ResetEditCommands();
        m_svc->GetCssWorkArea();
        m_svc->SelectFirstNodes();
        // Puts the caret behind the @charset line, where the first rule goes; a new HTML document
        // starts at the top instead.
        m_main->rtxDesign->setSelStart(m_main->rtxDesign->TextLength());
        m_main->rtxDesign->setFocus();
        mdlCSS::CodeType = 0;
        setPanel4();
    } catch (const std::exception &e) {
        ReportError(QStringLiteral("Main.NewCssDocument"), e);
    }
}

// ---------------------------------------------------------------------------
// The save prompt

int DocumentManager::ConfirmSaveChanges()
{
    // The result is 0 when the text may be replaced (nothing modified, or the answer was No), 1
    // when it was saved, and 2 on Cancel, a failed save or an exception. DocModified uses -1 for
    // true.
    if (m_main->DocModified != -1)
        return 0;
    try {
        QString name;
        if (mdlCSS::CurrentFilePath.isEmpty())
            name = QStringLiteral("[新規]");
        else
            name = sitePath(mdlCSS::CurrentFilePath);
        const int answer = MsgBox(name + QStringLiteral(" は変更されています.") + Crlf + QStringLiteral("保存しますか?"),
                                  vbYesNoCancel | vbQuestion, QStringLiteral("変更保存確認"));
        if (answer == vbYes) {
            // WriteFile encodes by SaveCodeType, which may still hold an earlier choice from the
            // encoding dialog; this saves the document in its own encoding.
            mdlCSS::SaveCodeType = mdlCSS::CodeType;
            const bool saved = mdlCSS::CurrentFilePath.isEmpty() ? SaveFileAs() : WriteFile();
            // A save that did not happen must not let the caller drop the text.
            return saved ? 1 : 2;
        }
        // The text stays modified until the caller really replaces it: a
        // step cancelled after this answer must not lose the edit.
        if (answer == vbNo)
            return 0;
    } catch (...) {
    }
    return 2;
}

void DocumentManager::SetDocKind()
{
    try {
        const QFileInfo info(mdlCSS::CurrentFilePath);
        // The kind changes just for an existing file whose name has a dot. With an empty path, or
        // a file not yet written, the previous kind stays.
        if (!mdlCSS::CurrentFilePath.isEmpty() && info.isFile() && info.fileName().contains(QLatin1Char('.')))
            mdlCSS::DocKind = DocKindOfName(info.fileName());
    } catch (...) {
        mdlCSS::DocKind = 9;
    }
}

// ---------------------------------------------------------------------------
// Opening

void DocumentManager::reportUnreadable(const QString &path, const QString &reason)
{
    MsgBox(QStringLiteral("ファイル ") + sitePath(path) + QStringLiteral(" を読み込めませんでした.") + Crlf
               + FileErrorText(reason),
           vbCritical, QStringLiteral("ファイルを開く"));
}

// Loads and decodes into out and touches no document state, so a caller can stop at false with the
// current document intact.
bool DocumentManager::readDocument(const QString &path, const QString &, Loaded &out)
{
    QFile f(path);
    QByteArray bytes;
    if (f.open(QIODevice::ReadOnly))
        bytes = f.readAll();
    // isOpen catches a file that would not open, the error check one that failed while being read.
    if (!f.isOpen() || f.error() != QFileDevice::NoError) {
        reportUnreadable(path, f.errorString());
        return false;
    }
    out.codeType = CodeTypeOfBytes(bytes, true);
    DecodedText decoded = DecodeText(bytes, out.codeType);
    // Text that cannot be decoded in full is a warning and no failure: the document still opens,
    // with replacement characters. The offset counts from 0 and is shown from 1, so 0 appears as
    // byte 1.
    if (!decoded.complete()) {
        MsgBox(QStringLiteral("ファイルの文字コード変換に失敗しました.") + Crlf
                   + QStringLiteral("%1 バイト目から, 変換できない部分を \uFFFD で表示しています.")
                         .arg(decoded.firstBadByte + 1)
                   + Crlf + QStringLiteral("保存すると元の内容は失われます."),
               vbExclamation, QStringLiteral("文字コード変換"));
    }
    out.text = std::move(decoded.text);
    return true;
}

// Opens the file behind a tree node. All checks that can refuse it come before the first change to
// the document.
void DocumentManager::tvwFile_NodeClick(const FileNode &node)
{
    try {
        if (mdlCSS::CloseSplash) {
            // A failure while closing the splash is swallowed, so that the click still does its
            // work.
            try {
                mdlCSS::CloseSplash();
            } catch (...) {
            }
        }
        m_svc->SelectSourceTab();
        runDelTempFiles();
        if (node.placeholder) {
            m_svc->GetNewSiteFolder();
            return;
        }
        // The node's full path without its first component (the site's root).
        QString rel = node.fullPath;
        rel.replace(QLatin1Char('\\'), QLatin1Char('/'));
        // Cuts the root off: "site\css\a.css" becomes "css/a.css". The result is appended directly
        // to LocalSiteFolder, which must therefore end in a slash. A node without any slash is the
        // root and leaves rel empty.
        const qsizetype slash = rel.indexOf(QLatin1Char('/'));
        rel = slash < 0 ? QString() : rel.mid(slash + 1);
        const QString path = mdlCSS::LocalSiteFolder + rel;

        const int icon = FileTypeIcon(node.text);
        // Icon 4 leads to the image preview and leaves the document alone. Of the others, 3, 5 and
        // 6 can be edited, and the rest are ignored.
        if (icon == 4) {
            m_svc->ShowImagePreview(path);
            return;
        }
        if (icon != 3 && icon != 5 && icon != 6)
            return;
        // A file that cannot be loaded is reported before the save prompt:
        // nothing changes for it.
        if (!QFileInfo(path).isFile()) {
            MsgBox(QStringLiteral("ファイル ") + node.text + QStringLiteral(" は見つかりませんでした."), vbInformation,
                   QStringLiteral("ファイルが見つかりませんでした"));
            return;
        }
        {
            // Tries to open the file just to learn whether it can be read; the block closes it
            // again before the save prompt appears.
            QFile probe(path);
            if (!probe.open(QIODevice::ReadOnly)) {
                reportUnreadable(path, probe.errorString());
                return;
            }
        }
        if (ConfirmSaveChanges() != 0)
            return;
        Loaded loaded;
        // Read after the prompt but before any assignment, so a failure here still leaves the old
        // document in the pane.
        if (!readDocument(path, QStringLiteral("Main.tvwFileNodeClick"), loaded))
            return;

        // Icon 3 gives kind 0 with all commands, icon 5 kind 1 without the document type menu, and
        // icon 6 kind 2 with the style commands off.
        if (icon == 3) {
            mdlCSS::DocKind = 0;
            setDocCommands(true, true, true);
            m_svc->SetTugMenuTrue();
        } else if (icon == 5) {
            mdlCSS::DocKind = 1;
            setDocCommands(true, false, true);
            m_svc->SetTugMenuFalse();
        } else {
            mdlCSS::DocKind = 2;
            setDocCommands(false, false, false);
            m_svc->SetTugMenuFalse();
        }
        mdlCSS::CodeType = loaded.codeType;
        mdlCSS::CurrentFilePath = path;
        m_main->rtxDesign->setText(std::move(loaded.text));
        // Must come before showLoaded, which may mark the text as modified again after correcting
        // the charset declaration.
        m_main->MarkSaved();
        m_svc->SelectSourceTab();
        runDelTempFiles();
        showLoaded(*this, *m_main, *m_svc);
        m_svc->ResetEditCommands();
        // A corrected charset declaration is an unsaved change: save and undo
        // must follow it again after the reset.
        if (m_main->DocModified == -1)
            m_main->rtxDesign_Change();
        // Settles the kind from the file name, since the icon above told just three groups apart.
        // It needs CurrentFilePath to be set.
        SetDocKind();
        CheckXhtml();
        // A value other than 0 makes WriteFile select the file's node in the tree after a save.
        mdlCSS::FileNodeIndex = node.index;
        caretToStart();
        mdlCSS::ShowLineNumber();
    } catch (const std::exception &e) {
        ReportError(QStringLiteral("Main.tvwFileNodeClick"), e);
    }
}

bool DocumentManager::OpenFile()
{
    // Opening by dialog needs an open site, because the chosen file is opened in the site folder
    // or copied into it.
    if (!siteOpen()) {
        MsgBox(QStringLiteral("ローカルサイトが指定されていません."), vbInformation, QStringLiteral("ローカルサイトのチェック"));
        return false;
    }
    // The open replaces the document: unsaved changes are asked for first.
    if (ConfirmSaveChanges() != 0)
        return false;
    const QString path = platform::GetOpenFileName(
        m_main, QStringLiteral("ファイルを開く"), mdlCSS::LocalSiteFolder,
        platform::QtFileFilter(QStringLiteral("HTMLファイル,CSSファイル|*.html;*.htm;*.xhtml;*.css|すべてのファイル|*.*")));
    // An empty path means that the dialog was cancelled.
    if (path.isEmpty())
        return false;
    return OpenFile(path);
}

// Opens the given file without asking about unsaved changes; a caller must do that first, as the
// version without a path does.
bool DocumentManager::OpenFile(const QString &chosen)
{
    try {
        if (isTempName(chosen)) {
            refuseTempName(QStringLiteral("ファイルを開く"));
            return false;
        }
        QString path = chosen;
        // A file outside the site is opened as a copy in the site's top folder. From then on path
        // names the copy, so later saves leave the original alone.
        if (!chosen.startsWith(mdlCSS::LocalSiteFolder)) {
            if (MsgBox(QStringLiteral("サイト外のファイルが選択されました.") + Crlf + QStringLiteral("ローカルサイトにコピーしますか?"),
                       vbYesNo | vbQuestion, QStringLiteral("ファイルの選択"))
                != vbYes)
                return false;
            m_svc->CopyIntoFolder(chosen, mdlCSS::LocalSiteFolder);
            path = mdlCSS::LocalSiteFolder + QFileInfo(chosen).fileName();
            m_svc->SetFileView();
        }
        Loaded loaded;
        // Nothing in mdlCSS has changed yet, so a failed read keeps the current document.
        if (!readDocument(path, QStringLiteral("Main.OpenFile"), loaded))
            return false;

        mdlCSS::CodeType = loaded.codeType;
        mdlCSS::CurrentFilePath = path;
        // Reads the path set just above, and DocKind in turn decides further down whether the tag
        // menu is on.
        SetDocKind();
        m_main->rtxDesign->setText(std::move(loaded.text));
        CheckXhtml();
        // Follows setText and precedes showLoaded, so a charset declaration corrected there stays
        // an unsaved change.
        m_main->MarkSaved();
        m_svc->ResetEditCommands();
        showLoaded(*this, *m_main, *m_svc);
        mdlCSS::DocKind == 0 ? m_svc->SetTugMenuTrue() : m_svc->SetTugMenuFalse();
        m_main->rtxDesign->setFocus();
        caretToStart();
        mdlCSS::ShowLineNumber();
        m_svc->CheckPosition();
        return true;
    } catch (const std::exception &e) {
        ReportError(QStringLiteral("Main.OpenFile"), e);
    }
    return false;
}

// ---------------------------------------------------------------------------
// Saving

bool DocumentManager::WriteFile()
{
    if (mdlCSS::CurrentFilePath.isEmpty())
        return false;
    // The caller must have set SaveCodeType. Codes 0 to 4 are accepted, and others are refused
    // before anything is touched.
    const int code = mdlCSS::SaveCodeType;
    if (code < 0 || code > 4) {
        MsgBox(QStringLiteral("この文字コードでの保存はサポート外です."), vbOKOnly, QStringLiteral("ファイルの保存"));
        return false;
    }
    bool written = false;
    try {
        m_svc->SelectSourceTab();
        // The rebuilds after the write put the caret at the start; the
        // author goes on where he was.
        KeptView kept(m_main->rtxDesign);
        QString text = m_main->rtxDesign->Text();
        EncodedText encoded = EncodeText(text, code);
        // This check comes before CheckCharsetFor, which may edit the text in the pane: a refused
        // save leaves the text as it was.
        if (!encoded.ok()) {
            refuseUnwritable(text, encoded, code);
            return false;
        }
        // The declarations are checked against the encoding about to be
        // written, so the file written declares its own encoding.
        const CharsetCheck charset = CheckCharsetFor(code);
        // The declaration in the pane was changed, so the bytes encoded above are out of date and
        // the text is fetched and encoded again.
        if (charset.replaced) {
            text = m_main->rtxDesign->Text();
            encoded = EncodeText(text, code);
        }
        // QSaveFile writes to a temporary file and replaces the target at commit(), so a failed
        // save leaves the old file whole.
        QSaveFile file(mdlCSS::CurrentFilePath);
        if (!file.open(QIODevice::WriteOnly) || file.write(encoded.bytes) != encoded.bytes.size()
            || !file.commit()) {
            // The reason is fetched before cancelWriting, while the file still holds the error of
            // the failed step.
            const QString reason = FileErrorText(file.errorString());
            file.cancelWriting();
            MsgBox(QStringLiteral("ファイルを保存できませんでした.") + Crlf + mdlCSS::CurrentFilePath + Crlf + reason,
                   vbCritical, QStringLiteral("ファイルの保存"));
            return false;
        }
        // Set as soon as the file is on disk. An exception in the updates below is reported, but
        // the result stays true, because the save itself took place.
        written = true;
        // An encoding adopted from the declaration wins. Otherwise the code just used is kept,
        // with 4 stored as 3: saving with 4 and nothing adopted leaves CodeType 3.
        mdlCSS::CodeType = charset.adopted != 0 ? charset.adopted : code == 4 ? 3 : code;
        runDelTempFiles();
        // Takes the pane's present text as the saved state, including a declaration corrected
        // above.
        m_main->DocState.markSaved(*m_main->rtxDesign);
        m_main->mnuSave->setEnabled(false);
        m_main->mnuUndo->setEnabled(false);
        m_main->mnuRedo->setEnabled(false);
        // Repeated here because a new file exists just now; before the commit SetDocKind would
        // have skipped it.
        SetDocKind();
        m_svc->GetCssWorkArea();
        m_svc->SetCssView();
        m_svc->ResetEditCommands();
        ShowDocumentCaption();
        if (mdlCSS::FileNodeIndex != 0)
            m_svc->SelectFileNode(mdlCSS::CurrentFilePath);
        // A style sheet may have taken its declared encoding.
        setPanel4();
        // Comes after the rebuilds, which would move the caret again.
        kept.restore();
        mdlCSS::ShowLineNumber();
    } catch (const std::exception &e) {
        ReportError(QStringLiteral("Main.WriteFile"), e);
    }
    return written;
}

// Asks for a name and saves under it in the encoding of SaveCodeType, which the caller sets.
// Returns true once the file was written.
bool DocumentManager::SaveFileAs()
{
    try {
        const bool site = siteOpen();
        // This is a notice and no refusal: without a site the save goes on, starting in
        // MyDocumentsFolder and free to choose any folder.
        if (!site)
            MsgBox(QStringLiteral("ローカルサイトが指定されていません."), vbInformation, QStringLiteral("ローカルサイトのチェック"));
        const QFileInfo current(mdlCSS::CurrentFilePath);
        // Suggests the present name when that file exists; a new document gets an empty field.
        const QString name = !mdlCSS::CurrentFilePath.isEmpty() && current.isFile() ? current.fileName() : QString();
        QString title = QStringLiteral("ファイル名を付けて保存");
        // Shows the target encoding in the title for types 1 to 3; others, such as 0 for
        // Shift_JIS, add nothing.
        switch (mdlCSS::SaveCodeType) {
        case 1: title += QStringLiteral("[EUC]"); break;
        case 2: title += QStringLiteral("[JIS]"); break;
        case 3: title += QStringLiteral("[UTF-8]"); break;
        default: break;
        }
        const QString path = platform::GetSaveFileName(m_main, title,
                                                       site ? mdlCSS::LocalSiteFolder : mdlCSS::MyDocumentsFolder,
                                                       name, platform::QtFileFilter(SaveFilter(mdlCSS::DocKind)));
        if (path.isEmpty())
            return false;
        // With a site open the path must begin with the site folder; subfolders pass, other places
        // are refused.
        if (site && !path.startsWith(mdlCSS::LocalSiteFolder)) {
            MsgBox(QStringLiteral("サイトの外には保存できません."), vbInformation, QStringLiteral("ファイルの保存"));
            return false;
        }
        if (isTempName(path)) {
            refuseTempName(QStringLiteral("ファイルの保存"));
            return false;
        }
        // WriteFile has no path parameter, so the new name must be put in the shared variables
        // first. The old pair is kept to undo that.
        const QString oldPath = mdlCSS::CurrentFilePath;
        const int oldKind = mdlCSS::DocKind;
        mdlCSS::CurrentFilePath = path;
        SetDocKind();
        if (!WriteFile()) {
            // Nothing was written: the document keeps its old name.
            mdlCSS::CurrentFilePath = oldPath;
            mdlCSS::DocKind = oldKind;
            return false;
        }
        if (site) {
            // The tree is rebuilt first, so that the new file has a node to select.
            m_svc->SetFileView();
            m_svc->SelectFileNode(path);
        }
        m_main->rtxDesign->setFocus();
        return true;
    } catch (const std::exception &e) {
        ReportError(QStringLiteral("Main.SaveFileAs"), e);
    }
    return false;
}

// ---------------------------------------------------------------------------
// File commands

void DocumentManager::mnuNewHtml_Click()
{
    // Returns to the source tab and removes the temporary files before asking, even if the prompt
    // is then cancelled.
    m_svc->SelectSourceTab();
    runDelTempFiles();
    if (ConfirmSaveChanges() == 0)
        SetDefaultHtml();
}

void DocumentManager::mnuNewCss_Click()
{
    m_svc->SelectSourceTab();
    runDelTempFiles();
    if (ConfirmSaveChanges() == 0)
        NewCssDocument();
}

void DocumentManager::mnuOpen_Click()
{
    m_svc->SelectSourceTab();
    runDelTempFiles();
    OpenFile();
}

void DocumentManager::mnuSave_Click()
{
    // Saves in the encoding the document has now, and a document without a path goes through
    // SaveFileAs.
    mdlCSS::SaveCodeType = mdlCSS::CodeType;
    if (mdlCSS::CurrentFilePath.isEmpty())
        SaveFileAs();
    else
        WriteFile();
}

void DocumentManager::mnuSaveAs_Click()
{
    mdlCSS::SaveCodeType = mdlCSS::CodeType;
    SaveFileAs();
}

void DocumentManager::mnuEncode_Click()
{
    // SaveCodeType already holds the choice made in the dialog. Copying CodeType over it here, as
    // mnuSaveAs_Click does, would undo that choice.
    if (dlgEncode::Run(m_main))
        SaveFileAs();
}

} // namespace kv
