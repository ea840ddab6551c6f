#pragma once
// The confirmation window of the deprecated-markup conversion
// ("非推奨タグ・属性変換"). It shows one occurrence of the hand-over state
// (mdlcss.h), converts it, skips it or stops the run, and hands the
// decision back in mdlCSS::DeprecatedContinue. One window lives through a
// run: hidden between occurrences, refilled at every showing.
#include <QDialog>
#include <QPointer>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace kv {

class HelpPicture;

class dlgDeprecated : public QDialog
{
    Q_OBJECT
public:
    explicit dlgDeprecated(QWidget *owner);

    HelpPicture *picHelp = nullptr;
    QLabel *lblTag = nullptr;
    QListWidget *listAttr = nullptr;
    QComboBox *cmbClassID = nullptr;
    QLineEdit *txtClassName = nullptr;
    QListWidget *listProperty = nullptr;
    QPushButton *cmdNext = nullptr;
    QPushButton *cmdSkip = nullptr;
    QPushButton *cmdQuit = nullptr;

    void Form_Load();
    void Form_Activate();
    void cmbClassID_Click();
    void cmdNext_Click();
    void cmdSkip_Click();
    void cmdQuit_Click();

    // Loads the window when it is not loaded, shows it modal over the owner
    // for the current occurrence and unloads it when it asked to be.
    static int Open(QWidget *owner);
    static void Unload();
    static dlgDeprecated *Loaded();

private:
    void unloadAfterShowing();

    bool m_unload = false;
    static QPointer<dlgDeprecated> s_loaded;
};

} // namespace kv
