#pragma once
// The URL and file chooser "URL参照設定": the author types an address or
// browses for a file of the site (copying one from outside into it), and OK
// writes the address into the target named by ImgUrlTarget in the form that
// target needs.
#include "pickers/editordialog.h"

#include <QImage>

namespace kv {

// The path label of the image dialog with its size boxes and picture, offered
// to the chooser (editor "dlgImgUrl") for the code of that dialog.
class PictureSlot : public ValueSlot
{
public:
    // Each text "" when the size is unknown.
    virtual void setPictureSize(const QString &width, const QString &height) = 0;
    // A null image shows no picture.
    virtual void setPicture(const QImage &picture) = 0;
};

class dlgImgUrl : public EditorDialog
{
    Q_OBJECT
public:
    // Flags of the code table: what the file dialog looks for, and the form
    // of the written address (the double-quoted url() term unless flagged).
    enum : unsigned {
        BrowseImages = 0,
        BrowseScripts = 1,
        BrowseHtml = 2,
        BrowseCss = 3,
        BrowseMask = 3,
        SingleQuoted = 4,
        Bare = 8,
        Picture = 16,
        CssLink = 32,
    };
    static const TargetTable &Codes();

    // Kept from one opening to the next. sel.SelPriority is OldPriority:
    // the priority of the declaration selected at an opening for 1 or 11.
    struct Members
    {
        QString ChosenFilePath;
        SelectedDeclaration sel;
    };
    static Members &members() { static Members m; return m; }

    // The registered opener: builds the chooser afresh, loads it and shows
    // it modal over the owner (the topmost window without one).
    static int Open(QWidget *owner) { return openEditor<dlgImgUrl>(owner, true); }

    explicit dlgImgUrl(QWidget *parent = nullptr);

    QLineEdit *txtURL = nullptr;
    QPushButton *cmdSansyo = nullptr;

    void Form_Load() override;
    void txtURL_Change();
    void cmdSansyo_Click();
    void OKButton_Click() override;

    // The text written for an address under the current code.
    QString Term(const QString &url) const;

private:
    void browse();
    // Code 20: sizes and picture; false when the picture is unreadable.
    bool fillPicture(const QString &url);

    // The relative path the last browse of this opening put into txtURL.
    QString m_browsedUrl;
    bool m_browsed = false;
};

} // namespace kv
