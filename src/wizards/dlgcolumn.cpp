/*
 * Runs a paged dialog that edits the CSS rules of a page's header, left, main and container
 * blocks. LoadPages reads the values and the layout from the CSS work area into members(), and the
 * order from pageOrder then decides where Next and Back lead. One part page serves the three inner
 * blocks, so its fields are stored before the page state changes and filled again after it. Next
 * on the container page leads to Finish, where writeDocument puts the rules and an optional div
 * skeleton into the editor as one change. With no layout chosen, Next on the first page writes at
 * once and closes.
 */
#include "wizards/dlgcolumn.h"

#include "core/common/busycursor.h"
#include "core/common/doevents.h"
#include "core/text/editbuffer.h"
#include "core/common/errortrap.h"
#include "core/common/mdlcss.h"
#include "core/common/msgbox.h"
#include "core/common/busycursor.h"
#include "platform/services.h"
#include "pickers/controls.h"
#include "wizards/wizardfields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <vector>

namespace kv {

namespace {

const QColor kPanelWhite(255, 255, 255);
const QColor kPanelChosen(192, 192, 255);

// The page states a layout walks through, in order.
std::vector<int> pageOrder(int layout)
{
    // States 1 to 3 are a part index plus one: 1 the header, 2 the left column, 3 the main column.
    // Callers pass state - 1 to partCaption and GetStatusVal, so a new state here must keep that
    // offset.
    switch (layout) {
    case HeaderMain:
        return {dlgColumn::kLayoutPage, 1, 3, dlgColumn::kContainerPage};
    case LeftMain:
        return {dlgColumn::kLayoutPage, 2, 3, dlgColumn::kContainerPage};
    case HeaderTwoColumns:
        return {dlgColumn::kLayoutPage, 1, 2, 3, dlgColumn::kContainerPage};
    default:
        // Without a layout there is nothing more to set, so the order is a single page and the
        // count reads 1/1.
        return {dlgColumn::kLayoutPage};
    }
}

int indexOf(const std::vector<int> &order, int state)
{
    // A state missing from the order gives 0, the position of the layout page, which starts every
    // order.
    for (size_t i = 0; i < order.size(); ++i)
        if (order[i] == state)
            return int(i);
    return 0;
}

QString partCaption(int part)
{
    // Any part other than the header and the left column is captioned as the main column.
    const QString name = part == HeaderPart ? QStringLiteral("ヘッダ")
                         : part == LeftPart ? QStringLiteral("左カラム")
                                            : QStringLiteral("メインカラム");
    return name + QStringLiteral(" [ID: ") + ColumnPartSelector(part) + QLatin1Char(']');
}

void paint(QWidget *w, const QColor &c)
{
    if (!w)
        return;
    // Only the Window role changes. It shows on the panels and pictures because buildLayoutPage
    // turns on autoFillBackground for them.
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, c);
    w->setPalette(pal);
}

QString labelValue(const TextPickField *f)
{
    // The label shows a "not specified" row when nothing is set; it is stored as an empty string
    // so that the row's text never passes for a CSS value.
    const QString t = f->Value().trimmed();
    return t == kNotSpecifiedRow ? QString() : t;
}

} // namespace

WizardPolicy dlgColumn::Policy()
{
    WizardPolicy p = NamedWizardPolicy(QStringLiteral("dlgColumn"), QStringLiteral("dlgCol"),
                                       QStringLiteral("[段組] ウィザード"),
                                       QStringLiteral("クリップボードに段組タグを格納しました."));
    p.firstPage = kLayoutPage;
    p.frameTopTwips = 100;
    return p;
}

dlgColumn::dlgColumn(QWidget *parent) : WizardWith(Policy(), parent)
{
    // The fields must exist before LoadPages and the page methods run, since those use the
    // pointers without checking them.
    buildLayoutPage();
    buildPartPage();
    buildContainerPage();
}

bool dlgColumn::newHtmlDocument() const
{
    // A document counts as new only while it has no file path and its kind is 0, the kind
    // LoadPages treats as having an HTML body.
    return mdlCSS::CurrentFilePath.isEmpty() && mdlCSS::DocKind == 0;
}

void dlgColumn::LoadPages()
{
    // Panel 4 is built with an empty caption and gets its text here; the panel's width follows it.
    lblColumn[4]->setText(QStringLiteral("「段組」なし もしくは\r\n外部CSSで定義"));
    // Unticking a ticked box fires its toggled handler, which enables the second and third tag
    // options again.
    CheckSample->setChecked(false);
    CheckSample->setEnabled(newHtmlDocument());
    // The skeleton goes only into an HTML body.
    OptionTag[0]->setEnabled(mdlCSS::DocKind == 0);
    // The work area was rebuilt at load, before the values are read; the
    // rebuild leaves the caret at the start of the text.
    if (EditBuffer *ed = mdlCSS::rtxDesign) {
        ed->setSelStart(0);
        ed->setSelLength(0);
    }
    // Both reads come before the painting and showState, which need the detected layout for the
    // chosen panel, the page count and the Next caption.
    Trapped(ProcTag(QStringLiteral("GetVal")), [&] { GetVal(); });
    Trapped(QStringLiteral("GetColPattern"), [&] { GetColPattern(); });
    paintPanels(members().ColumnLayout);
    showState(kLayoutPage);
}

void dlgColumn::GetVal()
{
    // This replaces the whole set of values, so edits kept from an earlier opening give way to
    // what the work area holds now.
    members().values = ReadColumnValues(mdlCSS::CssWorkArea);
}

void dlgColumn::GetColPattern()
{
    const QString &w = mdlCSS::CssWorkArea;
    const int layout = DetectColumnLayout(w);
    members().ColumnLayout = layout;
    // Each opening starts with no skeleton chosen; the author has to ask for one.
    OptionTag[2]->setChecked(true);
    // A plain substring search, ignoring case: one of the three block ids anywhere in the work
    // area is enough to count as an existing layout.
    const bool none = !w.contains(QLatin1String("#cheader"), Qt::CaseInsensitive)
                      && !w.contains(QLatin1String("#cleft"), Qt::CaseInsensitive)
                      && !w.contains(QLatin1String("#cmain"), Qt::CaseInsensitive);
    // With no block present the body skeleton and the sample stay off until a click on a layout
    // panel reaches ChangePanel, which may enable them again.
    if (none) {
        OptionTag[0]->setEnabled(false);
        CheckSample->setEnabled(false);
    }
}

void dlgColumn::paintPanels(int chosen)
{
    // Slot 3 of the arrays is never filled, so it is skipped. A chosen value that matches no
    // panel, such as -1, paints them all white.
    for (int i : {0, 1, 2, 4}) {
        const QColor c = i == chosen ? kPanelChosen : kPanelWhite;
        paint(picColumn[size_t(i)], c);
        if (i < 3)
            paint(pic1st[size_t(i)], c);
    }
}

void dlgColumn::showState(int state)
{
    const int layout = members().ColumnLayout;
    // Every state other than the layout and container ones shares FramePage2, which is retitled
    // for its part.
    QWidget *frame = state == kLayoutPage ? FramePage1 : state == kContainerPage ? FramePage3 : FramePage2;
    if (frame == FramePage2)
        FramePage2->setTitle(partCaption(state - 1));
    ShowFrame(frame, state);
    const std::vector<int> order = pageOrder(layout);
    // The place in the order is shown, not the state: with a header and a main column, state 3 is
    // at index 2 of four pages and reads 3/4.
    lblPageCount->setText(QString::number(indexOf(order, state) + 1) + QLatin1Char('/')
                          + QString::number(order.size()));
    cmdBack->setEnabled(state != kLayoutPage);
    // The layout page is also the last one when no layout is chosen, because Next then writes and
    // closes.
    const bool last = state == kContainerPage || (state == kLayoutPage && layout == NoLayout);
    cmdNext->setText(last ? QStringLiteral("O K") : kNextCaption);
}

void dlgColumn::ChangePanel(int index)
{
    // Clicks arrive through event filters on the panels, so they are refused here once the wizard
    // has left the layout page or is finishing.
    if (PageState() != kLayoutPage || m_finishing)
        return;
    Trapped(ProcTag(QStringLiteral("ChangePanel")), [&] {
        paintPanels(-1);
        // Choosing no layout disables the sample; this makes it available again when another panel
        // follows. The branch for no layout below turns it off once more.
        if (newHtmlDocument())
            CheckSample->setEnabled(true);
        if (index == HeaderMain || index == LeftMain || index == HeaderTwoColumns) {
            members().ColumnLayout = index;
            paintPanels(index);
            if (mdlCSS::DocKind == 0) {
                OptionTag[0]->setEnabled(true);
                OptionTag[1]->setEnabled(true);
            }
        } else if (index == NoLayout) {
            members().ColumnLayout = NoLayout;
            paintPanels(NoLayout);
            // The choice moves to "no tag" before the body option is disabled, so a disabled
            // option is not left selected.
            OptionTag[2]->setChecked(true);
            OptionTag[0]->setEnabled(false);
            CheckSample->setChecked(false);
            CheckSample->setEnabled(false);
        }
        // The page stays the same, but its count and the Next caption depend on the layout just
        // chosen.
        showState(kLayoutPage);
    });
}

void dlgColumn::Set1stPageVal()
{
    Members &m = members();
    // The flag is -1 for on, and cmdNext_Click compares it with exactly -1.
    m.SampleFlag = CheckSample->isChecked() ? -1 : 0;
    m.TagOption = OptionTag[0]->isChecked() ? 0 : OptionTag[1]->isChecked() ? 1 : 2;
}

void dlgColumn::cmdNext_Click()
{
    m_press.run([&] {
        if (m_finishing)
            return;
        const int layout = members().ColumnLayout;
        const int state = PageState();
        if (layout == NoLayout && state == kLayoutPage) {
            // Removes the layout rules; no skeleton, no tree rebuild.
            m_finishing = true;
            // Set1stPageVal has not run on this path, so TagOption may be an old one; passing
            // false keeps writeDocument from using it.
            writeDocument(false);
            accept();
            return;
        }
        if (state == kContainerPage) {
            Finish();
            return;
        }
        Trapped(ProcTag(QStringLiteral("cmdNext")), [&] {
            const std::vector<int> order = pageOrder(layout);
            // The index stays in range because the container page, last in the longer orders, and
            // the one-page order have both returned above. For example, with a left column, state
            // 0 leads to order[1], which is state 2, the left part.
            const int next = order[size_t(indexOf(order, state) + 1)];
            if (state == kLayoutPage) {
                // The sample goes into the values before the next page is filled from them, so its
                // fields show the sample.
                Set1stPageVal();
                if (members().SampleFlag == -1)
                    ApplyColumnSample(members().values, layout);
            } else {
                // SetStatusVal takes its part from PageState, so it has to run before showState
                // moves on.
                SetStatusVal();
            }
            showState(next);
            if (next == kContainerPage) {
                Get3Val();
                Set3Image();
            } else {
                GetStatusVal(next - 1);
            }
        });
    });
}

void dlgColumn::cmdBack_Click()
{
    if (m_finishing || PageState() == kLayoutPage)
        return;
    Trapped(ProcTag(QStringLiteral("cmdBack")), [&] {
        const int state = PageState();
        // Going back stores the page too, so nothing typed is lost. The layout page needs no
        // reload because its controls keep their choices.
        if (state == kContainerPage)
            Set3Val();
        else
            SetStatusVal();
        const std::vector<int> order = pageOrder(members().ColumnLayout);
        const int previous = order[size_t(indexOf(order, state) - 1)];
        showState(previous);
        if (previous != kLayoutPage)
            GetStatusVal(previous - 1);
    });
}

void dlgColumn::GetStatusVal(int part)
{
    Trapped(ProcTag(QStringLiteral("GetStatusVal")), [&] {
        const ColumnPartValues &p = members().values.part[size_t(part)];
        height->Show(p.height.value);
        width->Show(p.width.value);
        margin->Show(p.margin.value);
        padding->Show(p.padding.value);
        fontSize->Show(p.fontSize.value);
        fontColor->Show(p.color.value);
        backColor->Show(p.backgroundColor.value);
        // Repeat and position count only with an image.
        const bool withImage = !p.backgroundImage.value.isEmpty();
        image->Show(p.backgroundImage.value);
        repeat->Show(withImage ? p.backgroundRepeat.value : QString());
        imagePos->Show(withImage ? p.backgroundPosition.value : QString());
        // Runs after all three fields are shown, so that the enabling matches the image just
        // loaded.
        imageRule(image, repeat, imagePos);
        position->Show(p.position.value);
        left->Show(p.left.value);
        floatList->Show(p.floatValue.value);
    });
}

void dlgColumn::SetStatusVal()
{
    // Inverse of the offset in pageOrder; the layout page gives -1 and the container page 8, and
    // both are turned away.
    const int part = PageState() - 1;
    if (part < 0 || part > 2)
        return;
    Trapped(ProcTag(QStringLiteral("SetStatusVal")), [&] {
        ColumnPartValues &p = members().values.part[size_t(part)];
        // The numbers are settled before Value() is read, so the stored text is the settled one.
        height->SettleNumber();
        width->SettleNumber();
        p.height.value = height->Value().trimmed();
        p.width.value = width->Value().trimmed();
        p.margin.value = labelValue(margin);
        p.padding.value = labelValue(padding);
        p.fontSize.value = fontSize->Value().trimmed();
        p.color.value = fontColor->Value();
        p.backgroundColor.value = backColor->Value().trimmed();
        p.backgroundImage.value = image->Value().trimmed();
        if (!p.backgroundImage.value.isEmpty()) {
            p.backgroundRepeat.value = repeat->Value();
            p.backgroundPosition.value = imagePos->Value();
        } else {
            p.backgroundRepeat.value.clear();
            p.backgroundPosition.value.clear();
        }
        // A position read with no left offset and left as it was gets none:
        // only a position the author sets brings its offset.
        const bool positionAsRead = p.position.value == position->Value() && p.left.value.isEmpty()
                                    && !left->Keeping() && left->txtNumber->text() == QLatin1String("0");
        p.position.value = position->Value();
        if (p.position.value.isEmpty() || positionAsRead) {
            p.left.value.clear();
        } else {
            // A set position always has a left offset.
            if (!left->Keeping() && !IsNumericText(left->txtNumber->text())) {
                left->txtNumber->setText(QStringLiteral("0"));
                left->cmbUnit->setCurrentText(QStringLiteral("ピクセル"));
            }
            p.left.value = left->Value().trimmed();
        }
        p.floatValue.value = floatList->Value();
    });
}

void dlgColumn::Get3Val()
{
    Trapped(ProcTag(QStringLiteral("Get3Val")), [&] {
        const ColumnContainerValues &c = members().values.container;
        // Fills the container page; as on the part page, repeat and position are shown only when
        // there is an image.
        wholeHeight->Show(c.height.value);
        wholeWidth->Show(c.width.value);
        wholeMargin->Show(c.margin.value);
        wholePadding->Show(c.padding.value);
        wholeColor->Show(c.backgroundColor.value);
        const bool withImage = !c.backgroundImage.value.isEmpty();
        wholeImage->Show(c.backgroundImage.value);
        wholeRepeat->Show(withImage ? c.backgroundRepeat.value : QString());
        wholePos->Show(withImage ? c.backgroundPosition.value : QString());
        imageRule(wholeImage, wholeRepeat, wholePos);
    });
}

void dlgColumn::Set3Val()
{
    Trapped(ProcTag(QStringLiteral("Set3Val")), [&] {
        ColumnContainerValues &c = members().values.container;
        wholeHeight->SettleNumber();
        wholeWidth->SettleNumber();
        c.height.value = wholeHeight->Value();
        c.width.value = wholeWidth->Value();
        c.margin.value = wholeMargin->Value();
        c.padding.value = wholePadding->Value();
        c.backgroundColor.value = wholeColor->Value();
        c.backgroundImage.value = wholeImage->Value();
        // Without an image the repeat and position are emptied, so no leftovers from a removed
        // image reach the rules.
        if (!c.backgroundImage.value.isEmpty()) {
            c.backgroundRepeat.value = wholeRepeat->Value();
            c.backgroundPosition.value = wholePos->Value();
        } else {
            c.backgroundRepeat.value.clear();
            c.backgroundPosition.value.clear();
        }
    });
}

void dlgColumn::WriteRules(RuleWriteSession &session)
{
    // The layout goes along with the values because the blocks it does not use have their rules
    // removed.
    WriteColumnRules(session, members().values, members().ColumnLayout);
}

bool dlgColumn::writeDocument(bool withSkeleton)
{
    EditBuffer *ed = mdlCSS::rtxDesign;
    if (!ed)
        return false;
    bool onClipboard = false;
    {
        // Rules and skeleton written on a copy and committed once: one undo.
        RuleWriteSession session(*ed);
        Trapped(ProcTag(QStringLiteral("MakeString")), [&] {
            BusyCursor busy;
            // If the style block cannot be prepared no rules are written, but the skeleton step
            // and the commit still follow.
            if (session.PrepareStyleBlock())
                WriteRules(session);
        });
        const int option = members().TagOption;
        if (withSkeleton && option != 2) {
            Trapped(ProcTag(QStringLiteral("Tug")), [&] {
                const QString skeleton = ColumnSkeleton(members().ColumnLayout);
                if (option == 0) {
                    EditBuffer &copy = session.buffer();
                    bool inserted = false;
                    const QString text = InsertColumnSkeleton(copy.Text(), skeleton, &inserted);
                    // The copy is replaced only when the skeleton really went in; otherwise it
                    // keeps the text with the new rules.
                    if (inserted)
                        copy.setText(text);
                } else if (option == 1) {
                    // The clipboard text leaves out the first two characters of the skeleton,
                    // while the body insertion gets it whole.
                    onClipboard = PutOnClipboard(skeleton.mid(2));
                }
            });
        }
        session.Commit();
    }
    return onClipboard;
}

void dlgColumn::Finish()
{
    // Set first, so that further Next, Back or panel clicks are ignored while the document is
    // written.
    m_finishing = true;
    BusyScope busy;
    hide();
    // The container page is the one page not stored yet; the parts were stored as Next left them.
    Set3Val();
    const bool onClipboard = writeDocument(true);
    if (onClipboard)
        ShowClipboardNotice();
    services().SetCssView();
    accept();
    if (members().ColumnLayout == HeaderTwoColumns)
        ReturnToDesignPane();
}

} // namespace kv
