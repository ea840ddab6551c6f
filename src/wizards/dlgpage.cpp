/*
 * Builds a four-page wizard for text, background and link styles and moves their values between
 * the controls and one shared PageValues array. The constructor creates the controls; LoadPages
 * then fills the array through GetVal and the controls through GetProperty, in that order.
 * Entering the last page copies the controls back with SetVal and writes a sample page from the
 * result. MakeString and WriteRules compose the rules from the same array and never look at the
 * controls, so a change in a control counts only once SetVal has run. On the background page the
 * image decides whether repeat, scroll and position can be set at all.
 */
#include "wizards/dlgpage.h"

#include "core/text/editbuffer.h"
#include "core/common/errortrap.h"
#include "core/common/mdlcss.h"
#include "core/rules/pagepreview.h"
#include "platform/services.h"
#include "pickers/controls.h"
#include "wizards/previewview.h"
#include "wizards/wizardfields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <algorithm>

namespace kv {

namespace {

WizardPolicy pagePolicy()
{
    WizardPolicy p = NamedWizardPolicy(QStringLiteral("dlgPage"), QStringLiteral("dlgPage"),
                                       QStringLiteral("[全般] ウィザード"));
    p.firstPage = 1;
    p.cursorFirst = false;
    p.setValAtFinish = false; // SetVal ran on entering the last page
    return p;
}

QGroupBox *frame(QWidget *parent, const QString &name, const QString &caption)
{
    auto *f = new QGroupBox(caption, parent);
    f->setObjectName(name);
    return f;
}

// Passes the field's own swatch along; the text rows of the background page call AddPickColumns
// directly with nullptr because they have no colour to show.
void addColorRow(QGridLayout *g, int row, const QString &caption, ColorField *field)
{
    AddPickColumns(g, row, caption, field, field->swatch);
}

const QString kRepeatAll = QStringLiteral("全体に繰り返す");

} // namespace

// AddPage runs in the order in which the pages appear. The sample page has to stay the last one
// added, because EnteredPage collects the values and writes the sample when LastPage() is reached.
dlgPage::dlgPage(QWidget *parent) : WizardWith(pagePolicy(), parent)
{
    buildPage1();
    buildPage2();
    buildPage3();
    FramePage4 = frame(this, QStringLiteral("FramePage4"), QStringLiteral("確　認"));
    auto *v4 = new QVBoxLayout(FramePage4);
    v4->setContentsMargins(4, 4, 4, 4);
    // Made with the wizard, before it shows: see PreviewView. Its engine
    // starts when the sample page first shows, not with the wizard.
    auto *view = new PreviewView(FramePage4, false, PreviewView::Start::OnFirstPage);
    view->setObjectName(QStringLiteral("WebBrowser1"));
    // The wizard's keys work on the sample page too.
    view->KeepFocusOut();
    v4->addWidget(view);
    // The member has the plain web view type, but SetPreview casts it back to PreviewView without
    // a check, so nothing else may be stored here.
    WebBrowser1 = view;
    AddPage(FramePage4);
    resize(520, 400);
}

void dlgPage::buildPage1()
{
    auto *page = frame(this, QStringLiteral("FramePage1"), QStringLiteral("文　字"));
    auto *g = new QGridLayout(page);
    fontColor = new ColorField(page, {"lblBODYFontColor", "picBODYFontColor", "cmdBodyFontColor",
                                      "cmdBODYFontColorClear"},
                               1, PickerOwner::None);
    addColorRow(g, 0, QStringLiteral("文字色:"), fontColor);

    fontFamily = new FontFamilyField(page, QStringLiteral("cmbBODYFontFamily"));
    // The labels are made without a parent. The grid belongs to the page, so adding them makes the
    // page their parent and it deletes them.
    g->addWidget(new QLabel(QStringLiteral("文字種:")), 1, 0);
    g->addWidget(fontFamily->combo, 1, 1, 1, 4);

    // One policy serves both the font size and the line height: a number up to 99 with points as
    // the unit to start from.
    LengthField::Policy points;
    points.max = 99;
    points.defaultUnit = QStringLiteral("ポイント");
    fontSizeNumber = new LengthField(page, {"txtBODYFontSize", "UpDownFontSize", "cmbBDFontSize", ""}, points);
    // The keyword list is given the number field as its partner. GetProperty and SetVal talk only
    // to fontSize, so a size in numbers also passes through this object and fontSizeNumber is not
    // read on its own.
    fontSize = new KeywordField(page, QStringLiteral("cmbBDFontSizeKeyWord"), FontSizeKeywords(), fontSizeNumber);
    auto *size = new QHBoxLayout;
    size->addWidget(fontSizeNumber->txtNumber);
    size->addWidget(fontSizeNumber->spin);
    size->addWidget(fontSizeNumber->cmbUnit);
    size->addStretch(1);
    g->addWidget(new QLabel(QStringLiteral("サイズ:")), 2, 0);
    g->addWidget(fontSize->combo, 2, 1);
    g->addLayout(size, 2, 2, 1, 3);

    lineHeight = new LengthField(page, {"txtBODYLineHeight", "UpDownLineHeight", "cmbBDLineHeight",
                                        "CheckLineHeight"},
                                 points);
    auto *height = new QHBoxLayout;
    height->addWidget(lineHeight->txtNumber);
    height->addWidget(lineHeight->spin);
    height->addWidget(lineHeight->cmbUnit);
    height->addStretch(1);
    g->addWidget(new QLabel(QStringLiteral("行の高さ:")), 3, 0);
    g->addWidget(lineHeight->check, 3, 1);
    g->addLayout(height, 3, 2, 1, 3);
    g->setRowStretch(4, 1);
    g->setColumnStretch(1, 1);
    AddPage(page);
}

void dlgPage::buildPage2()
{
    auto *page = frame(this, QStringLiteral("FramePage2"), QStringLiteral("背 景"));
    auto *g = new QGridLayout(page);
    backColor = new ColorField(page, {"lblBODYBackColor", "picBODYBackColor", "cmdBODYBackColor",
                                      "cmdBODYBacColorClear"},
                               0, PickerOwner::Wizard);
    addColorRow(g, 0, QStringLiteral("背景色:"), backColor);

    backPicture = new TextPickField(page, {"lblBGPicture", "cmdBODYBackPicture", "cmdBackPicClear"},
                                    TextPickField::Picker::ImageUrl, 2);
    AddPickColumns(g, 1, QStringLiteral("背景画像:"), backPicture, nullptr, 2);
    // Connected before the repeat, scroll and position fields exist, and the handler uses all
    // three. The image caption must therefore not change until the rest of this method has run.
    connect(backPicture->label, &ValueLabel::Change, this, [this] { lblBGPicture_Change(); });

    backRepeat = new KeywordField(page, QStringLiteral("cmbBODYBGRepeat"), BackRepeatKeywords());
    g->addWidget(new QLabel(QStringLiteral("繰り返し:")), 2, 0);
    g->addWidget(backRepeat->combo, 2, 1, 1, 2);
    connect(backRepeat, &KeywordField::Click, this, [this] { cmbBODYBGRepeat_Click(); });

    backScroll = new KeywordField(page, QStringLiteral("cmbBODYBGScrool"), BackAttachmentKeywords());
    g->addWidget(new QLabel(QStringLiteral("スクロール:")), 3, 0);
    g->addWidget(backScroll->combo, 3, 1, 1, 2);

    // The mode is passed as a callback, not as a number, so it can follow the repeat row selected
    // at the time of asking instead of the one present while the page is built.
    backPosition = new TextPickField(page, {"lblBackImagePos", "cmdBackImagePos", "cmdBackImagePosClear"},
                                     TextPickField::Picker::Position, 0, [this] { return PositionMode(); });
    AddPickColumns(g, 4, QStringLiteral("位置(左右/上下):"), backPosition, nullptr, 2);
    g->setRowStretch(5, 1);
    g->setColumnStretch(1, 1);
    AddPage(page);
}

void dlgPage::buildPage3()
{
    auto *page = frame(this, QStringLiteral("FramePage3"), QStringLiteral("リンクの色/装飾"));
    auto *g = new QGridLayout(page);
    // The numbers i + 2 run from 2 to 7. The background colour uses 0 and the text colour 1, so
    // each colour field of this wizard has a number of its own.
    for (int i = 0; i < 6; ++i) {
        link[size_t(i)] = new ColorField(page,
                                         {ControlArrayName("lblBODYLink", i), ControlArrayName("picBODYLink", i),
                                          ControlArrayName("cmdBODYLink", i),
                                          ControlArrayName("cmdBODYLinkClear", i)},
                                         i + 2, PickerOwner::None);
    }
    // There is one list fewer than there are colours, because link[4] is the hover background and
    // has no decoration. That is why the general link row pairs colour 5 with decoration 4, while
    // the indices 0 to 3 agree.
    for (int i = 0; i < 5; ++i)
        linkDeco[size_t(i)] = new KeywordField(page, ControlArrayName("cmbBODYLincDeco", i), DecorationKeywords());

    // Caption, colour index, decoration index.
    const struct { const char16_t *caption; int color; int deco; } rows[] = {
        {u"全般:", 5, 4}, {u"未参照:", 0, 0}, {u"既参照:", 1, 1}, {u"アクティブ:", 2, 2}};
    int row = 0;
    for (const auto &r : rows) {
        addColorRow(g, row, QString::fromUtf16(r.caption), link[size_t(r.color)]);
        g->addWidget(linkDeco[size_t(r.deco)]->combo, row, 5);
        ++row;
    }
    auto *hover = new QGroupBox(QStringLiteral("オンマウス(hover)"), page);
    hover->setObjectName(QStringLiteral("FrameOnMouse"));
    auto *h = new QGridLayout(hover);
    addColorRow(h, 0, QStringLiteral("文字色:"), link[3]);
    h->addWidget(linkDeco[3]->combo, 0, 5);
    addColorRow(h, 1, QStringLiteral("背景色:"), link[4]);
    h->setColumnStretch(1, 1);
    // After the four rows above, row is 4: the hover box takes grid row 4 across columns 0 to 5,
    // and the stretch goes to row 5.
    g->addWidget(hover, row, 0, 1, 6);
    g->setRowStretch(row + 1, 1);
    g->setColumnStretch(1, 1);
    AddPage(page);
}

void dlgPage::LoadPages()
{
    // The fixed selectors: the values are read at load.
    Trapped(ProcTag(QStringLiteral("GetVal")), [this] { GetVal(); });
    // Has to follow GetVal, since it shows what that call put into the array. Each step has its
    // own trap and its own tag.
    Trapped(ProcTag(QStringLiteral("GetProperty")), [this] { GetProperty(); });
    // Looks at the label itself and stands outside both traps, so the two lists are closed for an
    // empty image even if GetProperty did not get as far as its own handling of that case.
    if (backPicture->Value().isEmpty()) {
        backRepeat->combo->setEnabled(false);
        backScroll->combo->setEnabled(false);
    }
}

void dlgPage::GetVal()
{
    ReadPageValues(members().values, mdlCSS::CssWorkArea);
}

void dlgPage::GetProperty()
{
    const PageValues &v = members().values;
    auto val = [&v](int i) { return v[size_t(i)].value; };
    // Labels (the image label runs its change handling), then swatches.
    fontColor->Show(val(pvTextColor));
    backPicture->Show(val(pvBackImage));
    backColor->Show(val(pvBackColor));
    // The position in this table is the index of the control: entry 3 is pvHoverColor, so link[3]
    // shows the hover text colour, and entry 5 is the general link. SetVal spells out the same
    // pairs one by one, so a change here needs the same change there.
    const int linkValues[6] = {pvUnvisitedColor, pvVisitedColor, pvActiveColor, pvHoverColor, pvHoverBack,
                               pvLinkColor};
    for (int i : {5, 0, 1, 2, 3, 4})
        link[size_t(i)]->Show(val(linkValues[i]));
    const int decoValues[5] = {pvUnvisitedDeco, pvVisitedDeco, pvActiveDeco, pvHoverDeco, pvLinkDeco};
    // The stored value passes through DecorationForList before it is shown. SetVal takes the
    // list's value as it is, with no step back.
    for (int i : {4, 0, 1, 2, 3})
        linkDeco[size_t(i)]->Show(DecorationForList(val(decoValues[i])));
    fontFamily->Show(val(pvFontFamily));
    fontSize->Show(val(pvFontSize));

    lineHeight->Show(val(pvLineHeight));

    // The order matters: the repeat row can run cmbBODYBGRepeat_Click, which empties the position
    // field, so the position is filled in after it.
    if (!val(pvBackImage).isEmpty()) {
        backRepeat->Show(val(pvBackRepeat));
        backScroll->Show(val(pvBackScroll));
        // Shown even when the repeat row has just disabled its buttons.
        backPosition->Show(val(pvBackPosition));
    } else {
        // Called directly so that the dependent fields are reset without relying on the label to
        // report a change when it was empty before and stays empty.
        lblBGPicture_Change();
    }
}

void dlgPage::SetVal()
{
    PageValues &v = members().values;
    auto set = [&v](int i, const QString &value) { v[size_t(i)].value = value; };
    set(pvTextColor, fontColor->Value());
    set(pvFontFamily, fontFamily->Value());
    set(pvFontSize, fontSize->Value());
    set(pvLineHeight, lineHeight->Value());
    set(pvBackColor, backColor->Value());
    const QString image = backPicture->Value();
    // Repeat, position and scroll have a meaning only together with an image. Without one all four
    // values are emptied, including any that were read at load.
    if (!image.isEmpty()) {
        // Decides whether a position is kept. An empty repeat, "repeat" or "REPEAT" stores an
        // empty position; "repeat-x" stores what the position label holds.
        const QString repeat = backRepeat->Value();
        set(pvBackImage, image);
        set(pvBackRepeat, repeat);
        // No position with "全体に繰り返す" or without a repeat.
        const bool positioned = !repeat.isEmpty() && repeat.compare(QLatin1String("repeat"), Qt::CaseInsensitive) != 0;
        set(pvBackPosition, positioned ? backPosition->Value() : QString());
        set(pvBackScroll, backScroll->Value());
    } else {
        for (int i : {pvBackImage, pvBackRepeat, pvBackPosition, pvBackScroll})
            set(i, QString());
    }
    set(pvLinkColor, link[5]->Value());
    set(pvUnvisitedColor, link[0]->Value());
    set(pvVisitedColor, link[1]->Value());
    set(pvActiveColor, link[2]->Value());
    set(pvHoverColor, link[3]->Value());
    set(pvHoverBack, link[4]->Value());
    set(pvLinkDeco, linkDeco[4]->Value());
    set(pvUnvisitedDeco, linkDeco[0]->Value());
    set(pvVisitedDeco, linkDeco[1]->Value());
    set(pvActiveDeco, linkDeco[2]->Value());
    set(pvHoverDeco, linkDeco[3]->Value());
}

// Compares the text on display, so these literals must match the rows of BackRepeatKeywords()
// exactly. A row that matches none of them, such as the full repeat or the unspecified row, gives
// -1.
int dlgPage::PositionMode() const
{
    const QString row = backRepeat->combo->currentText();
    if (row == QStringLiteral("横方向のみ繰り返す"))
        return 0;
    if (row == QStringLiteral("縦方向のみ繰り返す"))
        return 1;
    if (row == QStringLiteral("繰り返しなし"))
        return 2;
    return -1;
}

void dlgPage::cmbBODYBGRepeat_Click()
{
    const QString row = backRepeat->combo->currentText();
    // Full repeat and the unspecified row allow no position. The field is emptied as well as
    // closed, so that no earlier position stays visible behind disabled buttons.
    const bool positioned = row != kNotSpecifiedRow && row != kRepeatAll;
    if (!positioned)
        backPosition->Clear();
    backPosition->cmdPick->setEnabled(positioned);
    backPosition->cmdClear->setEnabled(positioned);
}

void dlgPage::lblBGPicture_Change()
{
    const bool image = !backPicture->Value().isEmpty();
    backRepeat->combo->setEnabled(image);
    backScroll->combo->setEnabled(image);
    backPosition->cmdPick->setEnabled(image);
    backPosition->cmdClear->setEnabled(image);
    // Brings the controls into the state SetVal stores for a missing image: no position and both
    // lists on the unspecified row.
    if (!image) {
        backPosition->Clear();
        backRepeat->SetRow(kNotSpecifiedRow);
        backScroll->SetRow(kNotSpecifiedRow);
    }
}

void dlgPage::EnteredPage(int state)
{
    // Runs on each arrival at the last page, so going back, changing something and returning
    // collects the values again and renews the sample.
    if (state != LastPage())
        return;
    // Must come before SetPreview, which builds the sample from the array and not from the
    // controls.
    Trapped(ProcTag(QStringLiteral("SetVal")), [this] { SetVal(); });
    // A failed sample does not stop the page change.
    Trapped(ProcTag(QStringLiteral("SetPreview")), [this] { SetPreview(); });
}

void dlgPage::SetPreview()
{
    // The sample is written as a file in the user data folder, and the view is then given that
    // file's local URL.
    const QString path =
        WritePreviewPage(mdlCSS::UserDataFolder, members().values, mdlCSS::CurrentFilePath);
    static_cast<PreviewView *>(WebBrowser1)->ShowPage(QUrl::fromLocalFile(path));
}

void dlgPage::MakeString()
{
    // Nothing to write and no old rule to rewrite: the text stays as it is
    // (no style element is added to a page for nothing).
    const EditBuffer *ed = mdlCSS::rtxDesign;
    if (!ed)
        return;
    const QString text = ed->Text();
    const auto &order = PageRuleOrder();
    // A single rule that is needed is enough to go on. WriteRules repeats the same test for each
    // rule, so the others are still left out there.
    if (std::none_of(order.begin(), order.end(), [&text](PageRule rule) {
            return PageRuleNeeded(ComposePageRule(rule, members().values), text);
        }))
        return;
    CssWizardBase::MakeString();
}

void dlgPage::WriteRules(RuleWriteSession &session)
{
    // The buffer text is fetched again for each rule, because writing an earlier rule may have
    // changed it.
    for (PageRule rule : PageRuleOrder()) {
        // The lambda below holds a reference to this local, so it may only be called before the
        // loop moves on to the next rule.
        const RuleSpec spec = ComposePageRule(rule, members().values);
        // A rule with nothing to write is not placed: its place would stay
        // behind as an empty line on every finish.
        if (PageRuleNeeded(spec, session.buffer().Text()))
            WriteRule(session, PageRuleWriter(rule), [&spec] { return spec; });
    }
}

void dlgPage::done(int result)
{
    // The tree is rebuilt on every close, also after Cancel and the close box.
    Trapped(ProcTag(QStringLiteral("QueryUnload")), [] { services().SetCssView(); });
    // The base call closes the dialog and comes last, after the tree has been rebuilt under its
    // trap.
    CssWizardBase::done(result);
}

} // namespace kv
