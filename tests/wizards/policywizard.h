/*
 * Builds a small wizard whose pages and rules come from a policy set beforehand, so one class can
 * exercise several policies. Use stores the policy and its element rows in statics, Open runs the
 * dialog, and the constructor reads those statics, so Use has to come first. Colours travel from
 * the document through GetVal into the static members, to the fields in GetProperty, back in
 * SetVal, and out again through Rule. The log is static too and outlives each dialog.
 */
#pragma once
// A small wizard on the common base for any of the four wizard policies:
// its pages are the policy's containers, the first holding the element and
// class choice; every rule of the policy carries one colour. It notes the
// steps the framework runs in `log`.
#include "core/common/busycursor.h"
#include "core/common/mdlcss.h"
#include "wizards/csswizardbase.h"
#include "wizards/wizardfields.h"
#include "wizards/wizardpolicies.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

class PolicyWizard : public kv::CssWizardBase
{
public:
    struct Members
    {
        kv::SelectorMembers sel;
        // Indexed by the rule's position in the policy, so a policy may have at most four rules.
        std::array<QString, 4> value; // colour of each rule
        std::array<QString, 4> priority;
    };
    // Created on the first call and kept until the process ends, so values from one run of the
    // dialog are still there in the next.
    static Members &members()
    {
        static Members m;
        return m;
    }
    static inline kv::WizardPolicy policyForTest;
    static inline std::vector<kv::SelectorRow> rowsForTest;
    static inline QStringList log;

    // The rows are chosen by the caller's own name, as only the stored copy is renamed: a policy
    // named dlgList gets the list rows and is kept as dlgPolicyWizard. Names other than the two
    // tested leave the rows empty.
    static void Use(const kv::WizardPolicy &p)
    {
        policyForTest = p;
        policyForTest.name = QStringLiteral("dlgPolicyWizard");
        rowsForTest = p.name == QLatin1String("dlgList")     ? kv::ListElementRows()
                      : p.name == QLatin1String("dlgInline") ? kv::InlineElementRows()
                                                             : std::vector<kv::SelectorRow>{};
    }
    static kv::WizardPolicy PolicyNamed(const QString &name)
    {
        if (name == QLatin1String("menu"))
            return kv::MenuWizardPolicy();
        if (name == QLatin1String("table"))
            return kv::TableWizardPolicy();
        if (name == QLatin1String("list"))
            return kv::ListWizardPolicy();
        return kv::InlineWizardPolicy();
    }
    static int Open(QWidget *owner) { return RunWizard<PolicyWizard>(owner); }

    explicit PolicyWizard(QWidget *parent) : CssWizardBase(policyForTest, members().sel, parent)
    {
        SetSelectorRows(rowsForTest);
        QWidget *first = AddPage();
        auto *g = new QGridLayout(first);
        int row = 0;
        // The row number advances only when the element list exists: with it the class line lands
        // on grid row 1, without it on row 0.
        if (cmbSelector) {
            g->addWidget(new QLabel(QStringLiteral("要素:")), row, 0);
            g->addWidget(cmbSelector, row++, 1);
        }
        g->addWidget(new QLabel(QStringLiteral("クラス/ID:")), row, 0);
        g->addWidget(cmbClassName, row, 1);
        g->addWidget(cmdNewClass, row++, 2);
        auto *tags = new QGroupBox(QStringLiteral("タグの作成"), first);
        auto *tv = new QVBoxLayout(tags);
        tv->addWidget(OptionTag[1]);
        tv->addWidget(OptionTag[2]);
        g->addWidget(tags, row++, 0, 1, 3);
        if (CheckSample)
            g->addWidget(CheckSample, row++, 0, 1, 3);
        // Page 0 was built by hand above, so four page names give three colour pages, numbered 1
        // to 3 in their object names.
        for (int i = 1; i < policy().pageNames.size(); ++i) {
            QWidget *p = AddPage();
            auto *v = new QVBoxLayout(p);
            auto *colour = new kv::ColorField(p, {QStringLiteral("lblColor(%1)").arg(i), QStringLiteral("picColor(%1)").arg(i),
                                                  QStringLiteral("cmdColor(%1)").arg(i), QStringLiteral("cmdColorClear(%1)").arg(i)},
                                              90 + i);
            colours.push_back(colour);
            auto *h = new QHBoxLayout;
            h->addWidget(new QLabel(QStringLiteral("色:")));
            h->addWidget(colour->label);
            h->addWidget(colour->swatch);
            h->addWidget(colour->cmdPick);
            h->addWidget(colour->cmdClear);
            v->addLayout(h);
            v->addStretch(1);
        }
    }

    // Colour of rule r shown on page r + 1 (the last page shows the rest).
    kv::ColorField *colourOf(size_t r) const { return colours[std::min(r, colours.size() - 1)]; }
    // Entry 0 belongs to the second page. colourOf needs at least one entry, since size() - 1
    // would wrap round on an empty vector.
    std::vector<kv::ColorField *> colours;

protected:
    void hideEvent(QHideEvent *e) override
    {
        // Finish logs its own name just before the base class runs, so a last entry of "finish"
        // marks a hide that follows finishing; with another last entry nothing is added.
        if (isVisible() == false && !log.isEmpty() && log.last() == QLatin1String("finish"))
            log << QStringLiteral("hide busy=%1").arg(kv::BusyCursorShown());
        CssWizardBase::hideEvent(e);
    }
    void GetVal() override
    {
        log << QStringLiteral("GetVal ") + members().sel.Selector;
        for (size_t i = 0; i < policy().rules.size(); ++i) {
            const kv::ValuePriority vp = ReadValue(Lookup(policy().rules[i]), QStringLiteral("color"));
            members().value[i] = vp.value;
            members().priority[i] = vp.priority;
        }
    }
    void GetProperty() override
    {
        log << QStringLiteral("GetProperty");
        // With fewer colour fields than rules nothing is shown, and SetVal skips on the same test,
        // so the fields leave the member values alone.
        if (colours.size() >= policy().rules.size())
            for (size_t i = 0; i < policy().rules.size(); ++i)
                colourOf(i)->Show(members().value[i]);
    }
    void SetVal() override
    {
        log << QStringLiteral("SetVal busy=%1").arg(kv::BusyCursorShown());
        if (colours.size() >= policy().rules.size())
            for (size_t i = 0; i < policy().rules.size(); ++i)
                members().value[i] = colourOf(i)->Value();
    }
    void Sample() override
    {
        log << QStringLiteral("Sample page=%1").arg(PageState());
        members().value.fill(QStringLiteral("#336699"));
    }
    void Set1stPageVal() override
    {
        log << QStringLiteral("Set1stPageVal");
        CssWizardBase::Set1stPageVal();
    }
    void OptionTag_Click(int index) override { log << QStringLiteral("OptionTag_Click %1").arg(index); }
    kv::RuleSpec Rule(int row, const QString &lookup) override
    {
        kv::RuleSpec r;
        r.lookup = lookup;
        // Only the selector is lower-cased, the lookup keeps its case: UL.Menu gives the selector
        // ul.menu.
        r.selector = lookup.toLower();
        r.own.push_back({QStringLiteral("color"), members().value[size_t(row)], members().priority[size_t(row)]});
        return r;
    }
    QString TugText() override { return QStringLiteral("<tag>"); }
    void Finish() override
    {
        log << QStringLiteral("finish");
        CssWizardBase::Finish();
    }
};
