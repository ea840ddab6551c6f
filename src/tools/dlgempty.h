#pragma once
// The empty-element converter ("空要素のタグ書式変換"): switches the start tags
// of the empty elements of the whole document between "<br>" and "<br />".
#include <QDialog>
#include <array>

class QPushButton;
class QRadioButton;

namespace kv {

class dlgEmpty : public QDialog
{
    Q_OBJECT
public:
    explicit dlgEmpty(QWidget *owner = nullptr);

    // 0: to XHTML, 1: to HTML.
    std::array<QRadioButton *, 2> OptionEmpty{};
    QPushButton *OKButton = nullptr;
    QPushButton *CancelButton = nullptr;

    // Tags changed by the current run.
    int Count = 0;

    void Form_Load();
    // False (after telling the author) for a document that is not HTML.
    bool Form_Activate();
    void OKButton_Click();
    void CancelButton_Click();

    // The window's opener: builds the dialog and shows it modal.
    static int Open(QWidget *owner);
};

} // namespace kv
