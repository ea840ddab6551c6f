#pragma once
// The frame every CSS wizard stands on: numbered pages shown one at a time,
// the page count, "<< 戻る" / "次へ >>" ("O K" on the last page) / "ｷｬﾝｾﾙ",
// the help picture, the element and class choice with the tag options and
// the new-name button, and the finish sequence. A wizard adds its pages,
// its values and its rule writers through the hooks; its own policy says
// where it departs from the common sequence.
#include "core/css/classscanner.h"
#include "core/css/rulewriter.h"
#include "core/values/wizardvalues.h"
#include "pickers/controls.h"
#include "platform/modalrunner.h"
#include "platform/windowregistry.h"
#include "tools/newclassreceiver.h"

#include <QDialog>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QStackedLayout;

namespace kv {

class HelpPicture;

// A control state a class choice sets, or leaves as it is.
enum class Turn { Leave, Off, On };

// What a class choice does to the first page's controls besides cmdNext.
struct ClassChoiceStates
{
    Turn tagOptions = Turn::Leave; // OptionTag(1) and OptionTag(2)
    Turn sample = Turn::Leave;     // CheckSample
    Turn newClass = Turn::Leave;   // cmdNewClass
    bool untickSample = false;
};

// One rule of the wizard, in the order written: looked up as prefix +
// selector + suffix, written by the named writer (its error-location tag).
struct RuleRow
{
    QString lookupPrefix;
    QString lookupSuffix;
    QString writer;
};

// The columns in which the wizards differ.
struct WizardPolicy
{
    enum class ClassFill {
        AtElementChoice, // cleared and refilled at every element choice
        AtLoad,          // added to the layout's rows once, when loading
    };
    enum class SelectorForm {
        ElementAndEntry, // element + entry, the element alone without entry
        Entry,           // the entry alone ("" without entry)
        Prefixed,        // selectorPrefix + entry
    };
    enum class SampleAt {
        None,
        BeforeMove, // leaving the first page, when CheckSample is ticked
        AfterMove,  // after moving on from it, when the sample flag is set
    };

    QString name;          // window name and objectName, "dlgBox"
    QString tagPrefix;     // error-location prefix, "dlgBlock"
    QString caption;       // window title
    int firstPage = 1;     // page state of the first page (0 or 1)
    QStringList pageNames; // the page containers in page order
    QString pageLabel = QStringLiteral("lblPageCount");
    int frameTopTwips = 120;
    bool cursorFirst = false;     // busy cursor, then hide (else hide first)
    bool setValAtFinish = true;
    QString clipboardLine;        // first line of the clipboard message
    QString tugName = QStringLiteral("Tug"); // "MakeTug" in the block wizard
    // Element and class choice.
    bool selectorChoice = false;  // cmbSelector
    bool classChoice = false;     // cmbClassName, cmdNewClass, OptionTag(1)/(2)
    bool layoutNoClassRow = true; // "(クラス/IDなし)" among the layout's rows
    bool noClassRow = true;       // "(クラス/IDなし)" added by a refill
    bool classListChooseOnly = false; // typed characters dropped
    ClassFill classFill = ClassFill::AtElementChoice;
    QString scanElement;          // fixed element of the scan ("" the chosen one)
    bool menuScan = false;        // entries after "a.menu" instead
    SelectorForm selectorForm = SelectorForm::ElementAndEntry;
    QString selectorPrefix;       // SelectorForm::Prefixed
    ClassChoiceStates noClassStates{Turn::Off, Turn::Leave, Turn::Leave, false};
    ClassChoiceStates classStates{Turn::On, Turn::Leave, Turn::Leave, false};
    QString classClickTag = QStringLiteral("cmbClassClick");
    int newClassCode = -1;        // NewClassTarget
    QString newClassCaption = QStringLiteral("新規クラス/ID...");
    ClassScanOptions scan;
    // First page.
    bool sampleBox = false;       // CheckSample "サンプルを作成"
    bool set1stPageVal = false;   // the first Next runs Set1stPageVal
    QString classMissingText;     // leaving the first page without selector
    QString classMissingTitle;
    SampleAt sampleAt = SampleAt::None;
    // Rules in the order written (WriteRules' default).
    std::vector<RuleRow> rules;
};

// A policy with its window name, error-location prefix, title and first
// line of the clipboard message; the rest as WizardPolicy has it.
WizardPolicy NamedWizardPolicy(const QString &name, const QString &tagPrefix, const QString &caption,
                               const QString &clipboardLine = QString());

// An element row of cmbSelector: the row text and the element it chooses.
struct SelectorRow
{
    QString row;
    QString element;
};

// Members of a wizard with a selector choice, kept between openings.
struct SelectorMembers
{
    QString Element;
    QString Entry;
    QString Selector;
    int ClipboardFlag = 0; // -1 when the skeleton goes on the clipboard
    int SampleFlag = 0;    // -1 when the sample presets apply
};

class CssWizardBase : public QDialog, public NewClassReceiver
{
    Q_OBJECT
public:
    static const QString kChooseRow;   // "(選択して下さい)"
    static const QString kNoEntryRow;  // "(未指定)"
    static const QString kNoClassRow;  // "(クラス/IDなし)"
    static const QString kNextCaption; // "次へ >>"

    CssWizardBase(const WizardPolicy &policy, SelectorMembers &members, QWidget *parent = nullptr);
    ~CssWizardBase() override;

    // The registered opener of a wizard class: builds it afresh over the
    // owner (the topmost window without one), loads it and shows it modally.
    template <typename W>
    static int RunWizard(QWidget *owner)
    {
        W wizard(owner ? owner : topWindow());
        wizard.setWindowModality(Qt::ApplicationModal);
        wizard.Form_Load();
        return platform::RunModal(&wizard);
    }

    const WizardPolicy &policy() const { return m_policy; }
    SelectorMembers &selection() { return m_members; }
    int PageState() const { return m_page; }
    int PageCount() const { return int(m_pages.size()); }
    int LastPage() const { return m_policy.firstPage + PageCount() - 1; }
    QWidget *Page(int state) const;

    // Rebuilds the work area (the pane's selection kept), shows the first
    // page, sets the common controls, runs LoadPages, resets the busy cursor.
    void Form_Load();
    // A wizard with its own page states replaces the page flow.
    virtual void cmdNext_Click();
    virtual void cmdBack_Click();
    virtual void cmbSelector_Click();
    virtual void cmbClassName_Click();
    void cmdNewClass_Click();
    // The tag option clicked (1 or 2), by the author or through SetTick.
    virtual void OptionTag_Click(int /*index*/) {}

    // The rule writer of one rule, trapped on its own tag: a writer that
    // fails writes nothing of its rule and the next rule is written.
    void WriteRule(RuleWriteSession &session, const QString &writer, const std::function<RuleSpec()> &compose);
    // A read value split at its priority.
    static ValuePriority ReadValue(const QString &selector, const QString &property);
    // "prefix.procedure".
    virtual QString ProcTag(const QString &procedure) const;

    // NewClassReceiver
    void AddClassEntry(const QString &entry) override;
    void EnableTagOptions(bool on) override;
    void ChooseTagOption(int index) override;
    void EnableNewClass(bool on) override;
    void EnableNext(bool on) override;
    void EnableSample(bool on) override;

    // Common controls.
    QLabel *lblPageCount = nullptr;
    QPushButton *cmdBack = nullptr;
    QPushButton *cmdNext = nullptr;
    QPushButton *CancelButton = nullptr;
    HelpPicture *picHelp = nullptr;
    // Selector and class choice (null when the policy has none); the
    // wizard lays them out on its first page.
    QComboBox *cmbSelector = nullptr;
    QComboBox *cmbClassName = nullptr;
    QPushButton *cmdNewClass = nullptr;
    std::array<QRadioButton *, 3> OptionTag{}; // items 1 and 2
    QCheckBox *CheckSample = nullptr;          // a wizard that has one sets it

protected:
    // Adds a page in order; the first added is the first page.
    void AddPage(QWidget *frame);
    // Adds the next page container, named as the policy's page names say.
    QWidget *AddPage();
    void SetSelectorRows(const std::vector<SelectorRow> &rows);
    // The frame "タグの作成" over OptionTag(1) and (2), in that order or
    // the other way round, named as given.
    QGroupBox *TagFrame(QWidget *parent, const QString &name, bool secondFirst = false);
    // The element list (a wizard with one) in row 0, then the class list and
    // its new-class button, each after its caption in column 0.
    void AddChoiceRows(QGridLayout *grid, QWidget *page, const QString &elementCaption,
                       const QString &classCaption = QStringLiteral("クラス/ID:"));

    // Hooks. LoadPages runs inside Form_Load after the common part (fixed
    // lists, first texts, and the reading of wizards without a class choice).
    virtual void LoadPages() {}
    virtual void GetVal() = 0;
    virtual void GetProperty() = 0;
    virtual void SetVal() = 0;
    virtual void SetCmbClass();
    // The rules, in the wizard's order, each through WriteRule. By default
    // the policy's rule rows, each composed by Rule.
    virtual void WriteRules(RuleWriteSession &session);
    // One rule of the policy's rows, looked up as `lookup`.
    virtual RuleSpec Rule(int /*row*/, const QString &lookup) { RuleSpec r; r.lookup = lookup; return r; }
    // The lookup selector of a rule row for the chosen selector.
    QString Lookup(const RuleRow &row) const;
    // The first page's choices into members: the clipboard and sample flags.
    virtual void Set1stPageVal();
    // Preset values over the value members.
    virtual void Sample() {}
    // The selector of a chosen entry ("" for "(クラス/IDなし)").
    virtual QString SelectorOf(const QString &entry) const;
    // False keeps the wizard on its page (a check that failed).
    virtual bool LeavingPage(int state);
    virtual void EnteredPage(int /*state*/) {}
    // The HTML skeleton put on the clipboard; "" puts nothing.
    virtual QString TugText() { return QString(); }
    // Puts the skeleton on the clipboard; true once it is there.
    virtual bool Tug();
    // Writes every rule as one change of the text.
    virtual void MakeString();
    // The finish of the last page's "O K".
    virtual void Finish();
    // The notice that the skeleton is on the clipboard.
    void ShowClipboardNotice() const;
    // The design pane gets the focus with nothing selected; its line shows.
    static void ReturnToDesignPane();

    // The first show sizes the window for its largest page.
    void showEvent(QShowEvent *e) override;

    void ShowPage(int state);
    // Shows a page frame under a page state of the wizard's own; the page
    // count and the buttons are then the wizard's to set.
    void ShowFrame(QWidget *frame, int state);
    // The text the class list is filled from ("" with ok false: none).
    static QString ClassSourceText(bool &ok);
    // The entries the style text defines for this wizard.
    QStringList ScanEntries(const QString &text) const;
    void Apply(const ClassChoiceStates &states);

private:
    void setPageCaption();

    WizardPolicy m_policy;
    SelectorMembers &m_members;
    std::vector<QWidget *> m_pages;
    QStackedLayout *m_stack = nullptr;
    std::vector<SelectorRow> m_selectorRows;
    int m_page = 0;
    NewClassReceiver *m_previousReceiver = nullptr;
    OncePerPress m_press;
    bool m_finishing = false;
    bool m_sized = false;
};

// A wizard class W over the base: its variables M (the selection `sel`
// among them), kept from one opening to the next, and its opener.
template <typename W, typename M>
class WizardWith : public CssWizardBase
{
public:
    using Members = M;
    static Members &members()
    {
        static Members m;
        return m;
    }
    static int Open(QWidget *owner) { return RunWizard<W>(owner); }

protected:
    WizardWith(const WizardPolicy &policy, QWidget *parent) : CssWizardBase(policy, members().sel, parent) {}
};

// The variables of a wizard that keeps a selection and one set of values.
template <typename V>
struct WizardMembers
{
    SelectorMembers sel;
    V values;
};

} // namespace kv
