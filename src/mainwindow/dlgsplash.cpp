/*
 * Draws the program's logo and runs the splash window, which locks the main window while it is
 * open. Show creates and shows it, then Form_Load disables the main window and starts a one-shot
 * timer. The timer and a mouse click both end in close(), and closeEvent calls Form_Unload, which
 * shows and enables the main window and gives the editor the focus. Each way out must therefore
 * pass through close(), or the main window stays disabled.
 */
#include "mainwindow/dlgsplash.h"

#include "core/common/resetregistry.h"
#include "editor/designpane.h"
#include "mainwindow/frmmain.h"

#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

namespace kv {

// The same value stands in the reset entry below; change both together.
int dlgSplash::Interval = 2000;

namespace {
const ResetEntry resetInterval([] { dlgSplash::Interval = 2000; });
} // namespace

// All measures follow from the size: at 72 the corners have a radius of 12 and the letter is 48
// pixels high.
QPixmap ProgramLogo(int size)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0x2e, 0x6d, 0xb4));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(0, 0, size, size), size / 6.0, size / 6.0);
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(size * 2 / 3);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, size, size), Qt::AlignCenter, QStringLiteral("K"));
    return pm;
}

QString MakerNotice()
{
    return QStringLiteral("Copyright (C) ZR Ardentis. All rights reserved.");
}

dlgSplash::dlgSplash(frmMain *main)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_main(main)
{
    setObjectName(QStringLiteral("dlgSplash"));
    // The splash has no parent, so it deletes itself on closing. The pointer that Show returns
    // must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &dlgSplash::Timer1_Timer);

    Shape1 = new QFrame(this);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setFrameShape(QFrame::Box);
    Picture1 = new QLabel(Shape1);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setPixmap(ProgramLogo(72));
    // Makes each label a child of Shape1 with a size in pixels, so the text keeps to the fixed
    // window size whatever the screen's font scaling.
    auto label = [this](const char *name, const QString &text, int px, bool bold) {
        auto *l = new QLabel(text, Shape1);
        l->setObjectName(QLatin1String(name));
        l->setTextFormat(Qt::PlainText);
        QFont f = l->font();
        f.setPixelSize(px);
        f.setBold(bold);
        l->setFont(f);
        return l;
    };
    Label1 = label("Label1", QStringLiteral("Kovane"), 34, true);
    Label2 = label("Label2", QStringLiteral("Ver2.21"), 13, false);
    Label3 = label("Label3", QStringLiteral("Sheetwise"), 22, false);
    Label4 = label("Label4", MakerNotice(), 11, false);

    auto *titles = new QVBoxLayout;
    titles->addWidget(Label1);
    titles->addWidget(Label3);
    titles->addWidget(Label2);
    auto *top = new QHBoxLayout;
    top->addWidget(Picture1, 0, Qt::AlignTop);
    top->addSpacing(16);
    top->addLayout(titles, 1);
    auto *inner = new QVBoxLayout(Shape1);
    inner->setContentsMargins(24, 24, 24, 16);
    inner->addLayout(top);
    inner->addStretch();
    inner->addWidget(Label4);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    outer->addWidget(Shape1);
    setFixedSize(420, 240);
}

dlgSplash *dlgSplash::Show(frmMain *main)
{
    auto *splash = new dlgSplash(main);
    splash->show();
    splash->Form_Load();
    return splash;
}

void dlgSplash::Form_Load()
{
    try {
        // m_main is a QPointer and turns null when the main window is destroyed, so this test
        // holds at any later time too.
        if (m_main)
            m_main->setEnabled(false);
        raise();
        // The main window is shown after its load: stay above it.
        QTimer::singleShot(0, this, [this] { raise(); });
        // A timer already running keeps its remaining time instead of starting over.
        if (!Timer1->isActive())
            Timer1->start(Interval);
    } catch (...) {
        // Closing after a failure goes through Form_Unload, which enables the main window again.
        Timer1->stop();
        close();
    }
}

void dlgSplash::Timer1_Timer()
{
    close();
}

void dlgSplash::mousePressEvent(QMouseEvent *)
{
    // A click on the form, the picture or any label (they pass it on).
    Timer1_Timer();
}

void dlgSplash::closeEvent(QCloseEvent *event)
{
    Form_Unload();
    event->accept();
}

// Undoes Form_Load, and does nothing to the main window when that is already gone.
void dlgSplash::Form_Unload()
{
    Timer1->stop();
    if (!m_main)
        return;
    if (!m_main->isVisible())
        m_main->show();
    // Must come before setFocus, as a disabled widget does not take the focus.
    m_main->setEnabled(true);
    m_main->rtxDesign->setFocus();
}

} // namespace kv
