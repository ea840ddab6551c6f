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
    // The main window's menu command: the dialog, then the layout, then
    // the site tree when the site view was ticked (through the offered
    // services, as OK and F1 are).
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
