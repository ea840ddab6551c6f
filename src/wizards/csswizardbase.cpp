/*
 * Runs a multi-page dialog that reads the CSS values of a chosen selector and writes them back as
 * rules. Form_Load resets the controls; choosing an element fills the class list, and choosing a
 * class sets the selector, reads its values through the GetVal and GetProperty hooks and unlocks
 * cmdNext. On the last page Finish collects the values, has MakeString write the rules in one
 * commit and returns the focus to the design pane. The choices live in a SelectorMembers object
 * the wizard only refers to, while its WizardPolicy switches steps on and off. Selector rows must
 * be set before Form_Load, which copies them into the list.
 */
#include "wizards/csswizardbase.h"

#include "core/common/doevents.h"
#include "core/text/editbuffer.h"
#include "core/common/errortrap.h"
#include "core/common/mdlcss.h"
#include "core/common/msgbox.h"
#include "core/css/styleblock.h"
#include "core/common/twips.h"
#include "core/common/busycursor.h"
#include "platform/services.h"
#include "platform/windowregistry.h"
#include "tools/helppicture.h"
#include "wizards/wizardfields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace kv {

// These row texts are also what the handlers compare the current text with, so a row must be added
// with the same constant it is tested against.
const QString CssWizardBase::kChooseRow = QStringLiteral("(選択して下さい)");
const QString CssWizardBase::kNoEntryRow = QStringLiteral("(未指定)");
const QString CssWizardBase::kNoClassRow = QStringLiteral("(クラス/IDなし)");
const QString CssWizardBase::kNextCaption = QStringLiteral("次へ >>");

WizardPolicy NamedWizardPolicy(const QString &name, const QString &tagPrefix, const QString &caption,
                               const QString &clipboardLine)
{
    WizardPolicy p;
    p.name = name;
    p.tagPrefix = tagPrefix;
    p.caption = caption;
    p.clipboardLine = clipboardLine;
    return p;
}

// The policy is copied, but members is kept by reference and must outlive the dialog. The buttons
// are connected through lambdas that call the virtual handlers, so a wizard's override is the one
// that runs.
CssWizardBase::CssWizardBase(const WizardPolicy &policy, SelectorMembers &members, QWidget *parent)
    : QDialog(parent), m_policy(policy), m_members(members)
{
    setObjectName(policy.name);
    setWindowTitle(policy.caption);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto *pageArea = new QWidget(this);
    pageArea->setObjectName(QStringLiteral("pageArea"));
    m_stack = new QStackedLayout(pageArea);
    m_stack->setContentsMargins(0, 0, 0, 0);

    lblPageCount = new QLabel(this);
    lblPageCount->setObjectName(policy.pageLabel);
    cmdBack = new QPushButton(QStringLiteral("<< 戻る"), this);
    cmdBack->setObjectName(QStringLiteral("cmdBack"));
    // Without this, Back would become the default button whenever it has the focus, and Enter
    // would go back instead of on.
    cmdBack->setAutoDefault(false);
    cmdNext = new QPushButton(kNextCaption, this);
    cmdNext->setObjectName(QStringLiteral("cmdNext"));
    cmdNext->setDefault(true);
    CancelButton = MakeCancelButton(this);
    picHelp = new HelpPicture(this);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(picHelp);
    buttons->addWidget(lblPageCount);
    buttons->addStretch(1);
    buttons->addWidget(cmdBack);
    buttons->addWidget(cmdNext);
    buttons->addWidget(CancelButton);

    auto *top = new QVBoxLayout(this);
    // Every page at 120 twips from the left, at the policy's top.
    top->setContentsMargins(TwipsToPixels(120), TwipsToPixels(policy.frameTopTwips), 8, 8);
    top->addWidget(pageArea, 1);
    top->addLayout(buttons);

    if (policy.selectorChoice) {
        cmbSelector = new QComboBox(this);
        cmbSelector->setObjectName(QStringLiteral("cmbSelector"));
        ChooseOnlyKeys(cmbSelector);
        // The activated signal comes only from the user's own choice, not from a change made in
        // code. That is why the code hands the handler to SetListText and SetListIndex when it
        // selects a row itself.
        connect(cmbSelector, &QComboBox::activated, this, [this] { cmbSelector_Click(); });
    }
    if (policy.classChoice) {
        cmbClassName = new QComboBox(this);
        cmbClassName->setObjectName(QStringLiteral("cmbClassName"));
        cmbClassName->setMinimumWidth(140);
        if (policy.classListChooseOnly)
            ChooseOnlyKeys(cmbClassName);
        connect(cmbClassName, &QComboBox::activated, this, [this] { cmbClassName_Click(); });
        cmdNewClass = new QPushButton(policy.newClassCaption, this);
        cmdNewClass->setObjectName(QStringLiteral("cmdNewClass"));
        cmdNewClass->setAutoDefault(false);
        connect(cmdNewClass, &QPushButton::clicked, this, [this] { cmdNewClass_Click(); });
        // Slot 0 of OptionTag stays null, so that the indexes match the option numbers 1 and 2.
        OptionTag[1] = new QRadioButton(QStringLiteral("HTML本文のタグをクリップボードに格納する"), this);
        OptionTag[2] = new QRadioButton(QStringLiteral("HTML本文のタグを作成しない"), this);
        for (int i : {1, 2}) {
            OptionTag[size_t(i)]->setObjectName(ControlArrayName(QStringLiteral("OptionTag"), i));
            connect(OptionTag[size_t(i)], &QRadioButton::clicked, this, [this, i] { OptionTag_Click(i); });
        }
    }
    if (policy.sampleBox) {
        CheckSample = new QCheckBox(QStringLiteral("サンプルを作成"), this);
        CheckSample->setObjectName(QStringLiteral("CheckSample"));
    }

    connect(cmdNext, &QPushButton::clicked, this, [this] { cmdNext_Click(); });
    connect(cmdBack, &QPushButton::clicked, this, [this] { cmdBack_Click(); });

    // The receiver in place before is remembered and put back by the destructor, so wizards opened
    // one over another hand the role back in turn.
    m_previousReceiver = newClassReceiver();
    setNewClassReceiver(this);
}

CssWizardBase::~CssWizardBase()
{
    // Another receiver may have registered itself since; its entry is then left alone.
    if (newClassReceiver() == this)
        setNewClassReceiver(m_previousReceiver);
}

QWidget *CssWizardBase::Page(int state) const
{
    // States count from firstPage, the vector from 0: with firstPage 1, state 3 is index 2. A
    // state outside the pages gives null, and ShowPage then changes nothing.
    const int i = state - m_policy.firstPage;
    return i >= 0 && i < PageCount() ? m_pages[size_t(i)] : nullptr;
}

void CssWizardBase::AddPage(QWidget *frame)
{
    m_pages.push_back(frame);
    m_stack->addWidget(frame);
}

QWidget *CssWizardBase::AddPage()
{
    const qsizetype i = qsizetype(m_pages.size());
    auto *frame = new QWidget(this);
    // Pages beyond the policy's list of names are still added, only without an object name.
    if (i < m_policy.pageNames.size())
        frame->setObjectName(m_policy.pageNames[i]);
    AddPage(frame);
    return frame;
}

// Needs a policy with classChoice, since the option buttons are null otherwise. Putting both into
// one frame also gives them the same parent, which is what makes Qt treat them as exclusive.
QGroupBox *CssWizardBase::TagFrame(QWidget *parent, const QString &name, bool secondFirst)
{
    auto *frame = new QGroupBox(QStringLiteral("タグの作成"), parent);
    frame->setObjectName(name);
    auto *v = new QVBoxLayout(frame);
    v->addWidget(OptionTag[secondFirst ? 2 : 1]);
    v->addWidget(OptionTag[secondFirst ? 1 : 2]);
    return frame;
}

void CssWizardBase::AddChoiceRows(QGridLayout *grid, QWidget *page, const QString &elementCaption,
                                  const QString &classCaption)
{
    // The class row moves up to row 0 when there is no element list, and stands in row 1 below it
    // otherwise. The class list and its button are used unchecked, so the policy must have
    // classChoice.
    int row = 0;
    if (cmbSelector) {
        grid->addWidget(new QLabel(elementCaption, page), row, 0);
        grid->addWidget(cmbSelector, row++, 1);
    }
    grid->addWidget(new QLabel(classCaption, page), row, 0);
    grid->addWidget(cmbClassName, row, 1);
    grid->addWidget(cmdNewClass, row, 2);
}

void CssWizardBase::SetSelectorRows(const std::vector<SelectorRow> &rows)
{
    m_selectorRows = rows;
}

QString CssWizardBase::ProcTag(const QString &procedure) const
{
    return m_policy.tagPrefix + QLatin1Char('.') + procedure;
}

void CssWizardBase::setPageCaption()
{
    // The number shown starts at 1 whatever firstPage is: with firstPage 0 and four pages, state 2
    // reads "3/4".
    lblPageCount->setText(QString::number(m_page - m_policy.firstPage + 1) + QLatin1Char('/')
                          + QString::number(PageCount()));
}

void CssWizardBase::ShowPage(int state)
{
    QWidget *page = Page(state);
    if (!page)
        return;
    m_page = state;
    m_stack->setCurrentWidget(page);
    setPageCaption();
    cmdBack->setEnabled(state != m_policy.firstPage);
    cmdNext->setText(state == LastPage() ? QStringLiteral("O K") : kNextCaption);
}

void CssWizardBase::ShowFrame(QWidget *frame, int state)
{
    // The frame must have gone through AddPage before, because a stacked layout does not switch to
    // a widget it does not hold.
    m_page = state;
    m_stack->setCurrentWidget(frame);
}

void CssWizardBase::Form_Load()
{
    try {
        // A declaration typed since the last rebuild must be read with its
        // value: rebuild the work area, keeping the author's selection.
        if (EditBuffer *ed = mdlCSS::rtxDesign) {
            // The selection is read before the rebuild and set again after it, start first and
            // then length.
            const int start = ed->SelStart();
            const int length = ed->SelLength();
            GetCssWorkArea();
            ed->setSelStart(start);
            ed->setSelLength(length);
        }
        ShowPage(m_policy.firstPage);
        if (cmbSelector) {
            const QSignalBlocker block(cmbSelector);
            cmbSelector->clear();
            cmbSelector->addItem(kChooseRow);
            for (const SelectorRow &r : m_selectorRows)
                cmbSelector->addItem(r.row);
        }
        if (cmbClassName) {
            {
                const QSignalBlocker block(cmbClassName);
                cmbClassName->clear();
                cmbClassName->addItem(kNoEntryRow);
                if (m_policy.layoutNoClassRow)
                    cmbClassName->addItem(kNoClassRow);
            }
            // Setting the tick in code emits no clicked signal, so OptionTag_Click does not run
            // for this default.
            OptionTag[2]->setChecked(true);
            if (CheckSample) {
                CheckSample->setChecked(false);
                CheckSample->setEnabled(false);
            }
            cmdNext->setEnabled(false);
            SetListText(cmbClassName, kNoEntryRow, [this] { cmbClassName_Click(); });
            // With an element list, the class list and the new-name button stay locked until
            // cmbSelector_Click has an element; without one they are open at once.
            cmbClassName->setEnabled(!cmbSelector);
            cmdNewClass->setEnabled(!cmbSelector);
        }
        if (cmbSelector)
            SetListText(cmbSelector, kChooseRow, [this] { cmbSelector_Click(); });
        // Trapped on its own tag, so that a failed scan is reported as SetCmbClass and not as
        // Load.
        if (cmbClassName && m_policy.classFill == WizardPolicy::ClassFill::AtLoad)
            Trapped(ProcTag(QStringLiteral("SetCmbClass")), [&] { SetCmbClass(); });
        // Comes last, so a wizard's own setup can override the common control states set above.
        LoadPages();
    } catch (const std::exception &e) {
        // The cursor goes back before the error is shown.
        ResetBusyCursor();
        ReportError(ProcTag(QStringLiteral("Load")), e);
    }
    ResetBusyCursor();
}

void CssWizardBase::showEvent(QShowEvent *e)
{
    // Sized once for the largest page as each is laid out when shown: the
    // window keeps one size, and "次へ" stays under the pointer.
    if (!m_sized && m_stack && layout()) {
        m_sized = true;
        QWidget *current = m_stack->currentWidget();
        QSize size = this->size();
        for (QWidget *page : m_pages) {
            m_stack->setCurrentWidget(page);
            layout()->activate();
            // Width and height grow separately: pages needing 400 by 300 and 360 by 340 give a
            // window of 400 by 340.
            size = size.expandedTo(sizeHint()).expandedTo(minimumSizeHint());
        }
        m_stack->setCurrentWidget(current);
        layout()->activate();
        resize(size);
    }
    QDialog::showEvent(e);
}

void CssWizardBase::Set1stPageVal()
{
    // The flags use -1 for yes and 0 for no, and later tests compare with -1 exactly. A wizard
    // without the control gets 0.
    m_members.ClipboardFlag = OptionTag[1] && OptionTag[1]->isChecked() ? -1 : 0;
    m_members.SampleFlag = CheckSample && CheckSample->isChecked() ? -1 : 0;
}

bool CssWizardBase::LeavingPage(int state)
{
    // The checks and flags below belong to the first page; later pages may be left freely unless a
    // wizard overrides this.
    if (state != m_policy.firstPage)
        return true;
    // An empty classMissingText turns the check off. It comes first, so a refused move leaves the
    // flags and values untouched.
    if (!m_policy.classMissingText.isEmpty() && m_members.Selector.isEmpty()) {
        MsgBox(m_policy.classMissingText, vbInformation, m_policy.classMissingTitle);
        return false;
    }
    if (m_policy.set1stPageVal) {
        Trapped(ProcTag(QStringLiteral("Set1stPageVal")), [&] { Set1stPageVal(); });
    } else if (OptionTag[1]) {
        // The tag option counts as the author leaves the first page.
        m_members.ClipboardFlag = OptionTag[1]->isChecked() ? -1 : 0;
    }
    if (m_policy.sampleAt == WizardPolicy::SampleAt::BeforeMove && CheckSample && CheckSample->isChecked()) {
        Sample();
        GetProperty();
    }
    return true;
}

void CssWizardBase::cmdNext_Click()
{
    m_press.run([&] {
        if (m_finishing)
            return;
        // The last page goes straight to Finish without asking LeavingPage, so a check on that
        // page belongs in an override of Finish or of this handler.
        if (m_page == LastPage()) {
            Finish();
            return;
        }
        Trapped(ProcTag(QStringLiteral("cmdNext")), [&] {
            // ShowPage changes m_page, so the page being left is remembered for the test after the
            // move.
            const int from = m_page;
            if (!LeavingPage(from))
                return;
            ShowPage(from + 1);
            if (from == m_policy.firstPage && m_policy.sampleAt == WizardPolicy::SampleAt::AfterMove
                && m_members.SampleFlag == -1) {
                Sample();
                GetProperty();
            }
            EnteredPage(m_page);
        });
    });
}

void CssWizardBase::cmdBack_Click()
{
    // Going back asks no LeavingPage and stores nothing; it only shows the page before.
    if (m_finishing || m_page == m_policy.firstPage)
        return;
    Trapped(ProcTag(QStringLiteral("cmdBack")), [&] { ShowPage(m_page - 1); });
}

void CssWizardBase::cmbSelector_Click()
{
    Trapped(ProcTag(QStringLiteral("cmbSelector")), [&] {
        const QString text = cmbSelector->currentText();
        QString element;
        // The element is found by its row text. The heading row matches no entry and leaves
        // element empty, which locks the class controls and cmdNext; of two rows with the same
        // text the later one counts.
        for (const SelectorRow &r : m_selectorRows)
            if (r.row == text)
                element = r.element;
        if (element.isEmpty()) {
            m_members.Element.clear();
            cmbClassName->setEnabled(false);
            cmdNewClass->setEnabled(false);
            cmdNext->setEnabled(false);
            return;
        }
        // Must be set before SetCmbClass, because both the scan and SelectorOf read Element.
        m_members.Element = element;
        Trapped(ProcTag(QStringLiteral("SetCmbClass")), [&] { SetCmbClass(); });
        cmbClassName->setEnabled(true);
        cmdNewClass->setEnabled(true);
    });
}

QString CssWizardBase::ClassSourceText(bool &ok)
{
    ok = true;
    // For an HTML document this is the work area that Form_Load has just rebuilt; a style sheet is
    // read directly from the pane.
    if (mdlCSS::DocKind == 0)
        return mdlCSS::CssWorkArea;
    if (mdlCSS::DocKind == 1 && mdlCSS::rtxDesign)
        return mdlCSS::rtxDesign->Text();
    ok = false;
    return QString();
}

QStringList CssWizardBase::ScanEntries(const QString &text) const
{
    // The menu scan takes no element at all. Otherwise the policy's fixed element goes before the
    // one chosen in cmbSelector.
    if (m_policy.menuScan)
        return ScanMenuClassEntries(text, m_policy.scan);
    const QString element = m_policy.scanElement.isEmpty() ? m_members.Element : m_policy.scanElement;
    return ScanClassEntries(text, element, m_policy.scan);
}

void CssWizardBase::SetCmbClass()
{
    bool ok = false;
    const QString text = ClassSourceText(ok);
    if (!ok)
        return;
    // With AtLoad the entries are appended to the rows Form_Load put in, so a second call would
    // list them twice. With AtElementChoice the list is cleared first and may be refilled at every
    // choice.
    if (m_policy.classFill == WizardPolicy::ClassFill::AtElementChoice) {
        {
            const QSignalBlocker block(cmbClassName);
            cmbClassName->clear();
            cmbClassName->addItem(kNoEntryRow);
            if (m_policy.noClassRow)
                cmbClassName->addItem(kNoClassRow);
        }
        // Selecting the unspecified row with the handler clears Entry and Selector left from the
        // previous element and locks cmdNext before the new entries arrive.
        SetListText(cmbClassName, kNoEntryRow, [this] { cmbClassName_Click(); });
    }
    const QStringList entries = ScanEntries(text);
    const QSignalBlocker block(cmbClassName);
    for (const QString &e : entries) {
        cmbClassName->addItem(e);
        DoEvents();
    }
}

QString CssWizardBase::SelectorOf(const QString &entry) const
{
    // With Element p and the entry .note the default form gives p.note, and p alone for an empty
    // entry. Prefixed puts selectorPrefix in place of the element, and Entry uses neither.
    switch (m_policy.selectorForm) {
    case WizardPolicy::SelectorForm::Entry:
        return entry;
    case WizardPolicy::SelectorForm::Prefixed:
        return m_policy.selectorPrefix + entry;
    case WizardPolicy::SelectorForm::ElementAndEntry:
        break;
    }
    return m_members.Element + entry;
}

void CssWizardBase::Apply(const ClassChoiceStates &states)
{
    // Turn::Leave makes no call at all, so the control keeps the state it has, and a wizard's
    // override of the Enable method is not run either.
    auto turn = [](Turn t, const std::function<void(bool)> &set) {
        if (t != Turn::Leave)
            set(t == Turn::On);
    };
    turn(states.tagOptions, [this](bool on) { EnableTagOptions(on); });
    if (states.untickSample && CheckSample)
        SetTick(CheckSample, false);
    turn(states.sample, [this](bool on) { EnableSample(on); });
    turn(states.newClass, [this](bool on) { EnableNewClass(on); });
}

void CssWizardBase::cmbClassName_Click()
{
    Trapped(ProcTag(m_policy.classClickTag), [&] {
        const QString text = cmbClassName->currentText();
        if (text.isEmpty() || text == kNoEntryRow) {
            // cmdNext is locked in both branches and opened again only after the values have been
            // read, so the author cannot move on with the values of another class.
            cmdNext->setEnabled(false);
            Apply(m_policy.noClassStates);
            m_members.Entry.clear();
            m_members.Selector.clear();
            return;
        }
        cmdNext->setEnabled(false);
        SetBusyCursor();
        // The no-class row gives an empty Entry but is still a choice: the default SelectorOf then
        // yields the element alone. The unspecified row above chooses nothing.
        m_members.Entry = text == kNoClassRow ? QString() : text;
        m_members.Selector = SelectorOf(m_members.Entry);
        Apply(m_policy.classStates);
        // The destructor resets the cursor when the lambda ends, also when an exception leaves it.
        struct CursorBack { ~CursorBack() { ResetBusyCursor(); } } back;
        Trapped(ProcTag(QStringLiteral("GetVal")), [&] { GetVal(); });
        Trapped(ProcTag(QStringLiteral("GetProperty")), [&] { GetProperty(); });
        cmdNext->setEnabled(true);
    });
}

void CssWizardBase::cmdNewClass_Click()
{
    // A negative code, the policy's default, means the wizard takes no new names and the button
    // does nothing.
    if (m_policy.newClassCode < 0)
        return;
    mdlCSS::NewClassTarget = m_policy.newClassCode;
    openWindow(QStringLiteral("dlgNewClassName"), this);
}

void CssWizardBase::AddClassEntry(const QString &entry)
{
    if (!cmbClassName)
        return;
    {
        const QSignalBlocker block(cmbClassName);
        cmbClassName->addItem(entry);
    }
    // The new entry is the last row, so its index is count minus one, 4 in a list of five. Passing
    // the handler treats it as if the author had chosen it, with its selector set and its values
    // read.
    SetListIndex(cmbClassName, cmbClassName->count() - 1, [this] { cmbClassName_Click(); });
}

void CssWizardBase::EnableTagOptions(bool on)
{
    for (int i : {1, 2})
        if (OptionTag[size_t(i)])
            OptionTag[size_t(i)]->setEnabled(on);
}

void CssWizardBase::ChooseTagOption(int index)
{
    // Other indexes, and wizards without the options, are ignored.
    if (index >= 1 && index <= 2 && OptionTag[size_t(index)])
        SetTick(OptionTag[size_t(index)], true, [this, index] { OptionTag_Click(index); });
}

void CssWizardBase::EnableNewClass(bool on)
{
    if (cmdNewClass)
        cmdNewClass->setEnabled(on);
}

void CssWizardBase::EnableNext(bool on)
{
    cmdNext->setEnabled(on);
}

void CssWizardBase::EnableSample(bool on)
{
    if (CheckSample)
        CheckSample->setEnabled(on);
}

ValuePriority CssWizardBase::ReadValue(const QString &selector, const QString &property)
{
    return SplitPriority(GetCssValue(selector, property));
}

void CssWizardBase::WriteRule(RuleWriteSession &session, const QString &writer,
                              const std::function<RuleSpec()> &compose)
{
    // compose runs inside the trap too, so a failure while the rule is being put together is
    // reported under the writer's tag.
    Trapped(ProcTag(writer), [&] { session.WriteRule(compose()); });
}

QString CssWizardBase::Lookup(const RuleRow &row) const
{
    // With the selector p.note and the suffix :hover this gives p.note:hover.
    return row.lookupPrefix + m_members.Selector + row.lookupSuffix;
}

void CssWizardBase::WriteRules(RuleWriteSession &session)
{
    for (size_t i = 0; i < m_policy.rules.size(); ++i) {
        const RuleRow &row = m_policy.rules[i];
        const QString lookup = Lookup(row);
        WriteRule(session, row.writer, [&] {
            // Rule receives the position in policy.rules, so reordering the rows also changes
            // which index an override sees. An override that leaves lookup empty gets the row's
            // own.
            RuleSpec r = Rule(int(i), lookup);
            if (r.lookup.isEmpty())
                r.lookup = lookup;
            return r;
        });
    }
}

void CssWizardBase::MakeString()
{
    EditBuffer *ed = mdlCSS::rtxDesign;
    if (!ed)
        return;
    // Written on a copy and committed once: one change, one undo step.
    RuleWriteSession session(*ed);
    Trapped(ProcTag(QStringLiteral("MakeString")), [&] {
        // No head and no body: nothing is written.
        if (!session.PrepareStyleBlock())
            return;
        WriteRules(session);
    });
    // Stands outside the trap, so rules already written to the session are still committed when a
    // later step fails.
    session.Commit();
}

bool CssWizardBase::Tug()
{
    const QString text = TugText();
    // An empty skeleton never reaches the clipboard, and the false result keeps Finish from
    // showing its notice.
    return !text.isEmpty() && PutOnClipboard(text);
}

void CssWizardBase::Finish()
{
    // Set for good: from here both page buttons are ignored. RunWizard builds a new dialog for
    // each opening, so nothing has to clear it.
    m_finishing = true;
    // The hidden wizard takes no input while it writes.
    BusyScope busy;
    if (m_policy.cursorFirst) {
        SetBusyCursor();
        hide();
    } else {
        hide();
        SetBusyCursor();
    }
    // The values must be taken over before MakeString composes the rules from them.
    if (m_policy.setValAtFinish)
        Trapped(ProcTag(QStringLiteral("SetVal")), [&] { SetVal(); });
    MakeString();
    ResetBusyCursor();
    if (m_members.ClipboardFlag == -1) {
        bool stored = false;
        Trapped(ProcTag(m_policy.tugName), [&] { stored = Tug(); });
        if (stored)
            ShowClipboardNotice();
    }
    // The style tree is rebuilt after the rules are in the text, and the dialog is closed before
    // the pane takes the focus.
    services().SetCssView();
    accept();
    ReturnToDesignPane();
}

void CssWizardBase::ShowClipboardNotice() const
{
    MsgBox(m_policy.clipboardLine + QStringLiteral("\r\n")
               + QStringLiteral("必要に応じてHTMLのBODYタグ内に「貼り付け」て下さい."),
           vbInformation, QStringLiteral("クリップボードに格納"));
}

void CssWizardBase::ReturnToDesignPane()
{
    if (EditBuffer *ed = mdlCSS::rtxDesign) {
        ed->setSelLength(0);
        // The buffer interface is not itself a widget, so the focus is set only if the object
        // behind it is one.
        if (auto *pane = dynamic_cast<QWidget *>(ed))
            pane->setFocus();
    }
    mdlCSS::ShowLineNumber();
}

} // namespace kv
