#pragma once
// The splash window: on top of every window, it keeps the main window
// disabled until it closes, 2000 ms after it was shown or at a click.
#include <QPixmap>
#include <QPointer>
#include <QWidget>

class QLabel;
class QFrame;
class QTimer;

namespace kv {

class frmMain;

// The program's logo, drawn at the given size.
QPixmap ProgramLogo(int size);

// The maker's notice line of the splash and the version box.
QString MakerNotice();

class dlgSplash : public QWidget
{
    Q_OBJECT
public:
    // How long the splash stays (ms); tests set 0.
    static int Interval;

    // Creates the splash for the main window, shows it and runs its load.
    static dlgSplash *Show(frmMain *main);

    QTimer *Timer1 = nullptr;
    QLabel *Picture1 = nullptr;
    QFrame *Shape1 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;

    void Timer1_Timer();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    explicit dlgSplash(frmMain *main);
    void Form_Load();
    void Form_Unload();
    QPointer<frmMain> m_main;
};

} // namespace kv
