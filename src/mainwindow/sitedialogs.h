#pragma once
// The small dialogs of the local sites and the site tree: the site name,
// the new-folder name, the new name of a file or folder, and the modeless
// picture preview.
#include <QDialog>
#include <QImage>

class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;

namespace kv {

// Name of a site to register; NewSiteName gets the result ("" = cancelled).
class dlgNewLS : public QDialog
{
    Q_OBJECT
public:
    explicit dlgNewLS(QWidget *parent = nullptr);

    QLabel *Label1 = nullptr;
    QLineEdit *txtNewLS = nullptr;
    QPushButton *OKButton = nullptr;
    QPushButton *CancelButton = nullptr;

    void OKButton_Click();
    void txtNewLS_Change();

protected:
    void done(int r) override;
};

// Name of a new folder. Mode 0 (NewFolderMode): a folder inside the site,
// result in NewFolderPath; mode 1: the folder of a new site, result in
// NewFolderName. The opener sets lblSitePath in mode 1.
class dlgNewFolder : public QDialog
{
    Q_OBJECT
public:
    // sitePath: the selected node's site path (mode 0).
    explicit dlgNewFolder(const QString &sitePath = QString(), QWidget *parent = nullptr);

    QLabel *Label1 = nullptr;
    QLineEdit *txtNewFolder = nullptr;
    QLabel *lblSitePath = nullptr;
    QPushButton *OKButton = nullptr;
    QPushButton *CancelButton = nullptr;

    // The folder that names must stay inside (mode 0); "" = only the
    // parent shown in lblSitePath.
    QString SiteRoot;

    void OKButton_Click();
    void CancelButton_Click();

protected:
    void showEvent(QShowEvent *e) override;
    void done(int r) override;
};

// New name of a file or folder; NewName gets it ("" = nothing to do).
class dlgRename : public QDialog
{
    Q_OBJECT
public:
    explicit dlgRename(const QString &oldName, QWidget *parent = nullptr);

    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *lblOldName = nullptr;
    QLineEdit *txtNewName = nullptr;
    QPushButton *OKButton = nullptr;
    QPushButton *CancelButton = nullptr;

    void OKButton_Click();
    void CancelButton_Click();

protected:
    void showEvent(QShowEvent *e) override;
    void done(int r) override;
};

// A picture for the preview: its pixels and its size from the header.
struct PreviewPicture
{
    QImage image;       // null when the file cannot be drawn
    int width = 0;      // 0 when the header cannot be read
    int height = 0;
};

// Reads the size from the header and the picture itself.
PreviewPicture ReadPreviewPicture(const QString &path);
// The site tree's preview: PNG through the PNG layer, the other kinds
// through Qt's readers; the size from the file's header.
PreviewPicture LoadPreviewPicture(const QString &path);

// The modeless, topmost picture preview; closes when it loses the focus.
class dlgPicPreview : public QDialog
{
    Q_OBJECT
public:
    explicit dlgPicPreview(QWidget *parent = nullptr);

    QLabel *Picture1 = nullptr;
    QStatusBar *StatusBar1 = nullptr;
    QLabel *StatusPanel1 = nullptr;

    void ShowPicture(const PreviewPicture &pic, const QString &relativePath);

protected:
    void resizeEvent(QResizeEvent *e) override;
    void changeEvent(QEvent *e) override;

private:
    bool m_wasActive = false;
};

} // namespace kv
