/*
 * Builds the settings dialog as four tab pages, fills them from mdlCSS and writes the choices back
 * on OK. Form_Load reads the stored values, while OKButton_Click stores the new ones and calls the
 * services for panes, fonts and zoom, in that order. The command mnuSetting_Click runs the dialog
 * and then lays out the window again, whichever button ended it. The preview's zoom is kept in
 * this code and not in mdlCSS.
 */
#include "mainwindow/dlgsetting.h"
#include "core/common/busycursor.h"
#include "platform/services.h"

#include "core/common/kverror.h"
#include "core/common/mdlcss.h"
#include "core/common/resetregistry.h"
#include "platform/modalrunner.h"
#include "core/common/errortrap.h"

#include <QIcon>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabBar>
#include <QVBoxLayout>

#include <iterator>

namespace kv {

namespace {

// The position in this list is what mdlCSS::TVWidthIndex stores, 0 to 4. Index 2, "3000", is the
// fallback both at load and on OK.
const QStringList kTVWidths = {QStringLiteral("2500"), QStringLiteral("2750"), QStringLiteral("3000"),
                               QStringLiteral("3250"), QStringLiteral("3500")};
// Rows of the preview list, largest first, with their zoom levels.
const QStringList kZoomRows = {QStringLiteral("最大"), QStringLiteral("大"), QStringLiteral("中"),
                               QStringLiteral("小"), QStringLiteral("最小")};
// Runs parallel to kZoomRows: row 0 is level 4 and row 4 is level 0. Both lists must keep the same
// order and length.
const int kZoomLevels[] = {4, 3, 2, 1, 0};

// The preview's zoom as last chosen here; the preview starts at 中.
constexpr int kStartZoom = 2;
// Returns a reference to a static, so callers both read and assign the zoom through it, and the
// value outlives each dialog.
int &chosenZoom()
{
    static int level = kStartZoom;
    return level;
}
// Puts the zoom back to its start value when the registered reset runs.
const ResetEntry resetZoom([] { chosenZoom() = kStartZoom; });

// Turns a zoom level into its row: level 4 gives row 0, level 1 gives row 3.
int zoomRow(int level)
{
    for (int row = 0; row < int(std::size(kZoomLevels)); ++row)
        if (kZoomLevels[row] == level)
            return row;
    // An unknown level falls back to the start zoom. The recursion ends after one step because
    // kStartZoom is in the table: level 9 asks for level 2 and gets row 2.
    return zoomRow(kStartZoom);
}

// Returns the widget it was given, so that creating, naming and storing fit in one expression.
template <typename T>
T *named(T *w, const char *name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

// Offers the sizes 8 to 15, as rows 0 to 7.
QComboBox *sizeList(QWidget *parent, const char *name)
{
    auto *c = named(new QComboBox(parent), name);
    for (int size = 8; size <= 15; ++size)
        c->addItem(QString::number(size));
    return c;
}

void selectSize(QComboBox *list, int size)
{
    // A size outside 8 to 15 is not found, and findText's -1 leaves the list without a chosen row.
    // chosenSize then keeps the stored size on OK, so a stored 20 survives an unrelated change.
    list->setCurrentIndex(list->findText(QString::number(size)));
}

// A frame of two option buttons sharing one name, told apart by "Index".
QGroupBox *optionPair(QWidget *parent, const QString &title, QRadioButton *(&options)[2], const char *name,
                      const QString &first, const QString &second)
{
    auto *frame = new QGroupBox(title, parent);
    auto *layout = new QVBoxLayout(frame);
    const QString captions[] = {first, second};
    for (int i = 0; i < 2; ++i) {
        // Radio buttons with the same parent exclude each other, so a frame for each pair keeps
        // the two pairs independent. The pointers go straight into the caller's array.
        options[i] = named(new QRadioButton(captions[i], frame), name);
        options[i]->setProperty("Index", i);
        layout->addWidget(options[i]);
    }
    return frame;
}

// A list without a chosen row keeps the stored size.
int chosenSize(const QComboBox *list, int stored)
{
    return list->currentIndex() < 0 ? stored : list->currentText().toInt();
}

} // namespace

// Needs the services in place, as it calls them after the dialog on Cancel as well as on OK.
void dlgSetting::mnuSetting_Click(QWidget *owner)
{
    {
        // The inner block destroys the dialog before the window is laid out again.
        dlgSetting dlg(owner);
        platform::RunModal(&dlg);
    }
    Services &s = services();
    s.Form_Resize();
    // The tree is rebuilt when a site is open and the box was ticked during this dialog; Form_Load
    // has cleared the flag beforehand.
    if (s.SiteOpen() && mdlCSS::SiteViewTicked == -1)
        s.SetFileView();
}

dlgSetting::dlgSetting(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("dlgSetting"));
    setWindowTitle(QStringLiteral("環境設定"));

    // These captions are also the keys by which TabStripSetting_Click finds the page, so a caption
    // changed here must be changed there too.
    TabStripSetting = named(new QTabBar(this), "TabStripSetting");
    for (const char *caption : {"全般", "フォントサイズ", "キー設定", "ダイアログ"})
        TabStripSetting->addTab(QString::fromUtf8(caption));

    // 全般
    picGeneralContainer = named(new QWidget(this), "picGeneralContainer");
    CheckShowSiteView = named(new QCheckBox(QStringLiteral("サイト・ビューを表示する"), picGeneralContainer),
                              "CheckShowSiteView");
    cmbTVWidth = named(new QComboBox(picGeneralContainer), "cmbTVWidth");
    cmbTVWidth->addItems(kTVWidths);
    {
        auto *g = new QGridLayout(picGeneralContainer);
        g->addWidget(CheckShowSiteView, 0, 0, 1, 3);
        g->addWidget(new QLabel(QStringLiteral("ツリービューの横幅:"), picGeneralContainer), 1, 0);
        g->addWidget(cmbTVWidth, 1, 1);
        g->addWidget(new QLabel(QStringLiteral("Twip"), picGeneralContainer), 1, 2);
        g->setRowStretch(2, 1);
    }

    // フォントサイズ
    picFontContainer = named(new QWidget(this), "picFontContainer");
    cmdRTFontSize = sizeList(picFontContainer, "cmdRTFontSize");
    cmbListFontSize = sizeList(picFontContainer, "cmbListFontSize");
    cmbTVFontSize = sizeList(picFontContainer, "cmbTVFontSize");
    cmbSBFontSize = sizeList(picFontContainer, "cmbSBFontSize");
    cmbWBFontSize = named(new QComboBox(picFontContainer), "cmbWBFontSize");
    cmbWBFontSize->addItems(kZoomRows);
    {
        auto *g = new QGridLayout(picFontContainer);
        const std::pair<const char *, QComboBox *> rows[] = {
            {"ソース・エディタ:", cmdRTFontSize}, {"入力支援リスト:", cmbListFontSize},
            {"ツリー・ビュー:", cmbTVFontSize},   {"ステータス・バー:", cmbSBFontSize},
            {"プレビュー:", cmbWBFontSize}};
        int r = 0;
        for (const auto &[caption, list] : rows) {
            auto *label = new QLabel(QString::fromUtf8(caption), picFontContainer);
            // Only the preview row carries the tip, on both its label and its list.
            if (list == cmbWBFontSize) {
                const QString tip = QStringLiteral("注意: プレビューのフォンントサイズは御利用の InternetExplorer と同期します.");
                label->setToolTip(tip);
                list->setToolTip(tip);
            }
            g->addWidget(label, r, 0);
            g->addWidget(list, r, 1);
            ++r;
        }
        // After the loop r is 5, the first empty row; giving it the stretch keeps the five rows
        // together at the top.
        g->setRowStretch(r, 1);
    }

    // キー設定
    picKeyContainer = named(new QWidget(this), "picKeyContainer");
    {
        auto *style = optionPair(picKeyContainer, QStringLiteral("スタイルリストのポップアップ"), OptionStyle,
                                 "OptionStyle", QStringLiteral("「F12」および「 ; 」「 { 」"),
                                 QStringLiteral("「F12」のみ"));
        auto *tag = optionPair(picKeyContainer, QStringLiteral("タグリストのポップアップ"), OptionTug, "OptionTug",
                               QStringLiteral("「F11」および「<」"), QStringLiteral("「F11」のみ"));
        auto *v = new QVBoxLayout(picKeyContainer);
        v->addWidget(style);
        v->addWidget(tag);
        v->addStretch();
    }

    // ダイアログ
    picCallDlg = named(new QWidget(this), "picCallDlg");
    {
        auto *frame = new QGroupBox(QStringLiteral("ダイアログの表示"), picCallDlg);
        CheckCode = named(new QCheckBox(QStringLiteral("文字コードが Shift_JIS 以外の時に表示する"), frame), "CheckCode");
        auto *fl = new QVBoxLayout(frame);
        fl->addWidget(CheckCode);
        auto *v = new QVBoxLayout(picCallDlg);
        v->addWidget(frame);
        v->addStretch();
    }

    picHelp = named(new QLabel(this), "picHelp");
    // Our own icon: a fresh machine may have no icon theme.
    picHelp->setPixmap(QIcon(QStringLiteral(":/icons/help.svg")).pixmap(24, 24));
    picHelp->setToolTip(QStringLiteral("ヘルプ(F1)"));
    // A QLabel has no clicked signal, so eventFilter watches for the mouse release instead.
    picHelp->installEventFilter(this);
    auto *ok = named(new QPushButton(QStringLiteral("O K"), this), "OKButton");
    ok->setDefault(true);
    auto *cancel = named(new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this), "CancelButton");
    // Without this, Cancel would become the default button while it has the focus, and Enter would
    // press it instead of OK.
    cancel->setAutoDefault(false);

    auto *pages = new QGridLayout;
    for (QWidget *page : {picGeneralContainer, picFontContainer, picKeyContainer, picCallDlg}) {
        // A hidden page keeps its room: the window has one height for every tab.
        QSizePolicy policy = page->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        page->setSizePolicy(policy);
        // All four pages share cell (0, 0); showing one and hiding the others is what makes the
        // tabs work.
        pages->addWidget(page, 0, 0);
    }
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(picHelp);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(TabStripSetting);
    layout->addLayout(pages);
    layout->addLayout(buttons);

    // Records that the box was ticked, and does nothing when it is unticked. The setChecked call
    // in Form_Load can fire it too, which is why Form_Load clears the flag at its end.
    connect(CheckShowSiteView, &QCheckBox::toggled, this, [](bool ticked) {
        if (ticked)
            mdlCSS::SiteViewTicked = -1;
    });
    // Adding the first tab already makes it current. Connecting after all pages exist keeps that
    // signal from reaching a handler that would use null page pointers.
    connect(TabStripSetting, &QTabBar::currentChanged, this, &dlgSetting::TabStripSetting_Click);
    connect(ok, &QPushButton::clicked, this, &dlgSetting::OKButton_Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Comes last, since it selects rows in lists and hides pages that must exist by now.
    Form_Load();
}

// Copies the stored settings into the widgets, replacing values out of range by defaults.
void dlgSetting::Form_Load()
{
    // The containers start as on the first tab even when a step fails.
    picFontContainer->hide();
    picKeyContainer->hide();
    picCallDlg->hide();
    Trapped("dlgSetting.Load", [this] {
        CheckShowSiteView->setChecked(mdlCSS::ShowSiteView == 1);
        // While the preview is not shown the list is disabled but still has its row, so OK finds
        // the zoom unchanged and does not call SetWBFontSize.
        cmbWBFontSize->setEnabled(mdlCSS::PreviewShown == -1);
        // The zoom in force, never an empty box.
        cmbWBFontSize->setCurrentIndex(zoomRow(chosenZoom()));
        selectSize(cmdRTFontSize, mdlCSS::RTFontSize);
        selectSize(cmbListFontSize, mdlCSS::ListFontSize);
        selectSize(cmbTVFontSize, mdlCSS::TVFontSize);
        selectSize(cmbSBFontSize, mdlCSS::SBFontSize);
        const int width = mdlCSS::TVWidthIndex;
        // An index outside 0 to 4 becomes 2: a stored 7 shows "3000".
        cmbTVWidth->setCurrentIndex(width >= 0 && width <= 4 ? width : 2);
        // The value 1 selects the second button and any other value the first, so exactly one
        // button of each pair is checked, as OKButton_Click expects.
        OptionStyle[mdlCSS::StyleKeyType == 1 ? 1 : 0]->setChecked(true);
        OptionTug[mdlCSS::TagKeyType == 1 ? 1 : 0]->setChecked(true);
        CheckCode->setChecked(mdlCSS::ShowCodeDialog != 0);
        picGeneralContainer->show();
        // Must follow the setChecked call above, whose signal may have set the flag to -1. From
        // here on, -1 means the user ticked the box.
        mdlCSS::SiteViewTicked = 0;
    });
}

// Shows the page whose name equals the current tab's caption and hides the other three.
void dlgSetting::TabStripSetting_Click()
{
    Trapped("TabStripSetting.Click", [this] {
        const QString caption = TabStripSetting->tabText(TabStripSetting->currentIndex());
        const std::pair<const char *, QWidget *> pages[] = {{"全般", picGeneralContainer},
                                                             {"フォントサイズ", picFontContainer},
                                                             {"キー設定", picKeyContainer},
                                                             {"ダイアログ", picCallDlg}};
        for (const auto &[name, page] : pages)
            page->setVisible(caption == QString::fromUtf8(name));
    });
}

// Stores each group of settings first and then calls the service that applies it.
void dlgSetting::OKButton_Click()
{
    Services &s = services();
    // Stored before SetPaneLayout, which takes no arguments and so is not handed the new value.
    mdlCSS::ShowSiteView = CheckShowSiteView->isChecked() ? 1 : 0;
    s.SetPaneLayout();

    // The four sizes must be stored before ApplyFontSizes, which is not passed them. A list
    // without a chosen row keeps its old size.
    mdlCSS::RTFontSize = chosenSize(cmdRTFontSize, mdlCSS::RTFontSize);
    mdlCSS::ListFontSize = chosenSize(cmbListFontSize, mdlCSS::ListFontSize);
    mdlCSS::TVFontSize = chosenSize(cmbTVFontSize, mdlCSS::TVFontSize);
    mdlCSS::SBFontSize = chosenSize(cmbSBFontSize, mdlCSS::SBFontSize);
    s.ApplyFontSizes();

    // Only a zoom the author changed reaches the preview.
    const int row = cmbWBFontSize->currentIndex();
    // The row check also guards the array index, as an empty choice gives -1. With zoom 2 in
    // force, row 1 stores level 3 and calls SetWBFontSize(3), while row 2 does nothing.
    if (row >= 0 && kZoomLevels[row] != chosenZoom()) {
        chosenZoom() = kZoomLevels[row];
        s.SetWBFontSize(chosenZoom());
    }

    mdlCSS::StyleKeyType = OptionStyle[1]->isChecked() ? 1 : 0;
    mdlCSS::TagKeyType = OptionTug[1]->isChecked() ? 1 : 0;
    mdlCSS::ShowCodeDialog = CheckCode->isChecked() ? 1 : 0;
    const int width = int(kTVWidths.indexOf(cmbTVWidth->currentText()));
    // Text that is not in the list gives -1 and is stored as 2. No service is called for the width
    // here; mnuSetting_Click calls Form_Resize once the dialog is gone.
    mdlCSS::TVWidthIndex = width < 0 ? 2 : width;
    accept();
}

// Turns a click on the help label into an F1 key press for the dialog, so keyPressEvent is the one
// place that opens the help.
bool dlgSetting::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == picHelp && event->type() == QEvent::MouseButtonRelease) {
        QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        // sendEvent returns after the event was handled, so an event object on the stack is
        // enough.
        QApplication::sendEvent(this, &f1);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void dlgSetting::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        // A missing help file is the help's own concern; nothing to report here.
        try {
            services().ShowHelpFile();
        } catch (...) {
        }
        // Leaves without the base class. The event stays accepted, so F1 does not travel on to the
        // parent widget.
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace kv
