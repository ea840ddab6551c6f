#pragma once
// The settings dialog: site view, pane width, font sizes, list keys, the
// encoding notice and the preview's zoom. OK applies them at once.
#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;
class QTabBar;
class QWidget;

namespace kv {

class dlgSetting : public QDialog
{
    Q_OBJECT
public:
    // What the main window does for the dialog; any may stay empty.
    struct Hooks
    {
        std::function<void()> SetPaneLayout;
        // Applies RTFontSize, ListFontSize, TVFontSize and SBFontSize.
        std::function<void()> ApplyFontSizes;
        std::function<void(int)> SetWBFontSize;
        std::function<void()> Form_Resize;
        std::function<bool()> SiteOpen;
        std::function<void()> SetFileView;
        // The program's help (F1).
        std::function<void()> ShowHelp;
    };
    static Hooks &hooks();

    // The main window's menu command: the dialog, then the layout, then
    // the site tree when the site view was ticked.
    static void mnuSetting_Click(QWidget *owner);

    explicit dlgSetting(QWidget *owner = nullptr);

    QTabBar *TabStripSetting = nullptr;
    QWidget *picGeneralContainer = nullptr;
    QWidget *picFontContainer = nullptr;
    QWidget *picKeyContainer = nullptr;
    QWidget *picCallDlg = nullptr;
    QCheckBox *CheckShowSiteView = nullptr;
    QComboBox *cmbTVWidth = nullptr;
    QComboBox *cmdRTFontSize = nullptr;
    QComboBox *cmbListFontSize = nullptr;
    QComboBox *cmbTVFontSize = nullptr;
    QComboBox *cmbSBFontSize = nullptr;
    QComboBox *cmbWBFontSize = nullptr;
    QRadioButton *OptionStyle[2] = {};
    QRadioButton *OptionTug[2] = {};
    QCheckBox *CheckCode = nullptr;
    QLabel *picHelp = nullptr;

    void TabStripSetting_Click();
    void OKButton_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void Form_Load();
};

} // namespace kv
