#pragma once
// The folder picker: set a title and a start, show it, read the choice.
#include <QString>

class QWidget;

namespace kv {

class clsBrowsFolders
{
public:
    QString pPathName() const { return m_pathName; }
    QString pDisplayName() const { return m_displayName; }

    // Shows the folder dialog; true when a folder was chosen.
    bool mShowDialog();

    void setPFlags(int enumNewFlags) { m_flags = enumNewFlags; }
    int pFlags() const { return m_flags; }
    void setPDialogTitle(const QString &strNewTitle) { m_title = strNewTitle; }
    QString pDialogTitle() const { return m_title; }
    int pInitDir() const { return m_initDir; }
    void setPInitDir(int enumNewRoot) { m_initDir = enumNewRoot; }
    bool pUseDir() const { return m_useDir; }
    void setPUseDir(bool booUse) { m_useDir = booUse; }
    QString pUseInitDir() const { return m_useInitDir; }
    void setPUseInitDir(const QString &strNewRoot) { m_useInitDir = strNewRoot; }
    void setPTarget(QWidget *lngNewWindow) { m_target = lngNewWindow; }
    QWidget *pTarget() const { return m_target; }

private:
    QWidget *m_target = nullptr;
    int m_flags = 0;
    QString m_title;
    QString m_useInitDir;
    int m_initDir = 0;
    bool m_useDir = false;
    QString m_pathName;
    QString m_displayName;
};

} // namespace kv
