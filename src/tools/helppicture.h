#pragma once
// The help picture of a dialog: a click sends the F1 key to the dialog, and
// F1 in the dialog opens the program's help.
#include <QLabel>

namespace kv {

class HelpPicture : public QLabel
{
    Q_OBJECT
public:
    // Handles F1 for `dialog` and sits in it as its child.
    explicit HelpPicture(QWidget *dialog);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace kv
