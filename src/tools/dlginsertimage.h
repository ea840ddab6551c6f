#pragma once
// The image dialog "画像の挿入": an img element for a picture chosen with the
// URL chooser, which also fills in its size and shows it, written in place
// of the design pane's selection.
#include "pickers/editordialog.h"

#include <QImage>

namespace kv {

class dlgInsertImage : public EditorDialog
{
    Q_OBJECT
public:
    // The registered opener: builds the dialog and shows it modal.
    static int Open(QWidget *owner) { return openEditor<dlgInsertImage>(owner, false); }

    explicit dlgInsertImage(QWidget *parent = nullptr);

    ValueLabel *lblPath = nullptr;
    QPushButton *cmdPath = nullptr;
    QLineEdit *txtWidth = nullptr;
    QLineEdit *txtHeight = nullptr;
    SpinBuddy *UpWidth = nullptr;
    SpinBuddy *UpHeight = nullptr;
    QLineEdit *txtAlt = nullptr;
    QLabel *Picture1 = nullptr;

    void Form_Load() override;
    void cmdPath_Click();
    void OKButton_Click() override;

    // The element for a path, size texts and alternative text.
    static QString ImageElement(const QString &path, const QString &width, const QString &height,
                                const QString &alt, bool xhtml);

    // The picture shown in Picture1 (null when none).
    QImage picture() const { return m_picture; }
    void setPicture(const QImage &picture);

private:
    class Slot;
    Slot *m_slot = nullptr;
    QImage m_picture;
};

} // namespace kv
