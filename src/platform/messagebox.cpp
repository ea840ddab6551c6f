/*
 * Shows a message request as a modal QMessageBox and translates the pressed button back into the
 * caller's vb answer. installMessageBox() registers showBox as the message handler, so it has to
 * run before messages can appear this way. The request's style supplies the icon, the button set,
 * the default button and whether the box stays on top.
 */
#include "platform/messagebox.h"

#include "core/common/msgbox.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>

namespace kv::platform {

namespace {

int showBox(const MsgBoxRequest &r)
{
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(r.title.isEmpty() ? QStringLiteral("Kovane Sheetwise") : r.title);
    // Plain text: several messages hold "<br>" and must show it as written.
    box.setTextFormat(Qt::PlainText);
    QString text = r.text;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    box.setText(text);
    switch (r.icon()) {
    case vbCritical: box.setIcon(QMessageBox::Critical); break;
    case vbQuestion: box.setIcon(QMessageBox::Question); break;
    case vbExclamation: box.setIcon(QMessageBox::Warning); break;
    case vbInformation: box.setIcon(QMessageBox::Information); break;
    default: box.setIcon(QMessageBox::NoIcon); break;
    }
    struct B { QMessageBox::StandardButton std; int answer; };
    // The order matters: the default button is an index into this list, and its last entry can
    // serve as the answer when the box is closed.
    QList<B> buttons;
    switch (r.buttons()) {
    case vbOKCancel: buttons = {{QMessageBox::Ok, vbOK}, {QMessageBox::Cancel, vbCancel}}; break;
    case vbAbortRetryIgnore:
        buttons = {{QMessageBox::Abort, vbAbort}, {QMessageBox::Retry, vbRetry}, {QMessageBox::Ignore, vbIgnore}};
        break;
    case vbYesNoCancel:
        buttons = {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}, {QMessageBox::Cancel, vbCancel}};
        break;
    case vbYesNo: buttons = {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}}; break;
    case vbRetryCancel: buttons = {{QMessageBox::Retry, vbRetry}, {QMessageBox::Cancel, vbCancel}}; break;
    default: buttons = {{QMessageBox::Ok, vbOK}}; break;
    }
    QMessageBox::StandardButtons set;
    for (const B &b : buttons)
        set |= b.std;
    box.setStandardButtons(set);
    // The style counts default buttons in steps of 256, so 256 shifts down to index 1, which is No
    // in a Yes/No/Cancel box. An index past the list leaves the choice to Qt.
    const qsizetype def = r.defaultButton() >> 8;
    if (def < buttons.size())
        box.setDefaultButton(buttons[def].std);
    // Japanese captions for the standard buttons.
    auto caption = [&](QMessageBox::StandardButton b, const char *t) {
        // button() is null for buttons not in this box, so all captions can be tried. OK keeps
        // Qt's own text.
        if (QAbstractButton *btn = box.button(b))
            btn->setText(QString::fromUtf8(t));
    };
    caption(QMessageBox::Yes, "はい(&Y)");
    caption(QMessageBox::No, "いいえ(&N)");
    caption(QMessageBox::Cancel, "キャンセル");
    caption(QMessageBox::Abort, "中止(&A)");
    caption(QMessageBox::Retry, "再試行(&R)");
    caption(QMessageBox::Ignore, "無視(&I)");
    // The window manager cuts a title wider than the box: keep room for it
    // and for the title bar's buttons.
    if (auto *grid = qobject_cast<QGridLayout *>(box.layout())) {
        // QMessageBox sizes itself from its layout, so a plain resize would not hold. A spacer
        // without height, in a row of its own across all columns, keeps the title's width plus 140
        // pixels.
        const int need = QFontMetrics(box.font()).horizontalAdvance(box.windowTitle()) + 140;
        grid->addItem(new QSpacerItem(need, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                      grid->columnCount());
    }
    if (r.style & vbSetForeground) {
        box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    }
    box.show();
    box.raise();
    box.activateWindow();
    const int res = box.exec();
    for (const B &b : buttons)
        if (b.std == res)
            return b.answer;
    // Closed by the window's close button.
    if (r.buttons() == vbOKOnly)
        return vbOK;
    // Cancel is the answer where the box has it; otherwise the last button counts, such as No for
    // Yes/No.
    return set.testFlag(QMessageBox::Cancel) ? int(vbCancel) : buttons.back().answer;
}

} // namespace

void installMessageBox()
{
    setMsgBoxHandler(showBox);
}

} // namespace kv::platform
