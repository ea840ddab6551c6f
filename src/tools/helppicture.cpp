#include "tools/helppicture.h"

#include "core/common/busycursor.h"
#include "platform/services.h"

#include <QApplication>
#include <QIcon>
#include <QKeyEvent>

namespace kv {

HelpPicture::HelpPicture(QWidget *dialog) : QLabel(dialog)
{
    setObjectName(QStringLiteral("picHelp"));
    // Our own icon: a fresh machine may have no icon theme.
    setPixmap(QIcon(QStringLiteral(":/icons/help.svg")).pixmap(24, 24));
    setToolTip(QStringLiteral("ヘルプ(F1)"));
    setCursor(Qt::PointingHandCursor);
    dialog->installEventFilter(this);
}

void HelpPicture::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(window(), &f1);
}

bool HelpPicture::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == window() && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F1) {
        // A missing help file is the help's own concern.
        try {
            services().ShowHelpFile();
        } catch (...) {
        }
        return true;
    }
    return QLabel::eventFilter(watched, event);
}

} // namespace kv
