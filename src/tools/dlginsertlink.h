#pragma once
// The link dialog "リンク挿入": wraps the design pane's selection in an a
// element with an href chosen through the URL chooser, an optional class or
// ID of the document's style sheets and an optional target frame.
#include "core/css/sheetclasses.h"
#include "pickers/editordialog.h"

namespace kv {

class dlgInsertLink : public EditorDialog
{
    Q_OBJECT
public:
    // The selection of the design pane when the dialog opened, kept from
    // one opening to the next.
    struct Members
    {
        int SelStart = 0;
        int SelLength = 0;
        // The linked and imported sheets, rebuilt at every opening.
        ImportList Imports;
    };
    static Members &members() { static Members m; return m; }

    // The registered opener: builds the dialog and shows it modal.
    static int Open(QWidget *owner) { return openEditor<dlgInsertLink>(owner, false); }

    explicit dlgInsertLink(QWidget *parent = nullptr);

    ValueLabel *lblPath = nullptr;
    QPushButton *cmdPath = nullptr;
    QComboBox *cmbClass = nullptr;
    QComboBox *cmbTarget = nullptr;

    void Form_Load() override;
    void SetCmbClass();
    void cmdPath_Click();
    void OKButton_Click() override;
    // Cancel, Escape and the close box: the selection as it was at opening.
    void reject() override;

    // The start tag for a path, a class-list text and a target.
    static QString LinkStartTag(const QString &path, const QString &classText, const QString &target);
};

} // namespace kv
