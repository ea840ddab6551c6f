#pragma once
// The anchor dialog "リンク先キーワード設定": wraps the design pane's
// selection in a named anchor, a destination for links.
#include "pickers/editordialog.h"

namespace kv {

class dlgInsertLinkKW : public EditorDialog
{
    Q_OBJECT
public:
    // The registered opener: builds the dialog and shows it modal.
    static int Open(QWidget *owner) { return openEditor<dlgInsertLinkKW>(owner, false); }

    explicit dlgInsertLinkKW(QWidget *parent = nullptr);

    QLineEdit *txtKW = nullptr;

    void txtKW_Change();
    void OKButton_Click() override;
};

} // namespace kv
