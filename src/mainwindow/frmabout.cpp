/*
 * Builds a modest dialog with a logo, the program name, version and build labels, a notice and one
 * button. The constructor creates the widgets and their layout, then calls Form_Load last, because
 * that writes into labels which must exist by then. A click on the button closes the dialog with
 * the accepted result.
 */
#include "mainwindow/frmabout.h"

#include "mainwindow/dlgsplash.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace kv {

frmAbout::frmAbout(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("Kovane Sheetwise バージョン情報"));
    auto label = [this](const char *name) {
        auto *l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        // Plain text keeps characters such as < in a label from being read as markup.
        l->setTextFormat(Qt::PlainText);
        return l;
    };
    Picture1 = label("Picture1");
    Picture1->setPixmap(ProgramLogo(48));
    Label1 = label("Label1");
    Label1->setText(QStringLiteral("Kovane Sheetwise"));
    QFont f = Label1->font();
    f.setBold(true);
    // Scales the label's own font: 10 points become 13.
    f.setPointSizeF(f.pointSizeF() * 1.3);
    Label1->setFont(f);
    lblVersion = label("lblVersion");
    lblBuild = label("lblBuild");
    Label2 = label("Label2");
    OKButton = new QPushButton(QStringLiteral("O K"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &frmAbout::OKButton_Click);

    auto *grid = new QGridLayout(this);
    // The logo spans the three rows that hold the name, version and build.
    grid->addWidget(Picture1, 0, 0, 3, 1, Qt::AlignTop);
    grid->addWidget(Label1, 0, 1);
    grid->addWidget(lblVersion, 1, 1);
    grid->addWidget(lblBuild, 2, 1);
    grid->addWidget(Label2, 3, 0, 1, 2);
    grid->addWidget(OKButton, 4, 0, 1, 2, Qt::AlignRight);
    Form_Load();
}

void frmAbout::Form_Load()
{
    lblVersion->setText(QStringLiteral("Ver 2.21"));
    lblBuild->setText(QStringLiteral("Build:35A"));
    Label2->setText(MakerNotice());
    QApplication::beep();
}

void frmAbout::OKButton_Click()
{
    accept();
}

} // namespace kv
