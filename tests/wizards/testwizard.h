/*
 * Runs a three-page wizard with six fixed properties through the common framework and writes them
 * as one rule. The constructor passes policyForTest to the base, so a test sets it before Open.
 * The values make a round trip: GetVal reads them from the document into static members,
 * GetProperty shows them, SetVal takes them back from the fields, and WriteRules hands them to the
 * session. All of this relies on one index order, that of kProps. The static log and switches let
 * a test watch and disturb the finish.
 */
#pragma once
// A small wizard on the common base: three pages (element and class; a
// colour, a width and a font size; font family, image and position), one
// rule. It notes each step of its finish in `log`.
#include "core/common/busycursor.h"
#include "core/common/mdlcss.h"
#include "wizards/csswizardbase.h"
#include "wizards/wizardfields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

class TestWizard : public kv::CssWizardBase
{
public:
    // The position of a name here is its index in value and priority, in the v[0] to v[5] lines of
    // GetProperty and SetVal, and its place in the rule's list. Moving a name means changing those
    // lines too, and a new one also means raising the literal 6 in the arrays and loops.
    static inline const QStringList kProps{"color",       "width",            "font-size",
                                           "font-family", "background-image", "background-position"};

    struct Members
    {
        kv::SelectorMembers sel;
        std::array<QString, 6> value;
        std::array<QString, 6> priority;
    };
    static Members &members()
    {
        static Members m;
        return m;
    }
    // Set by a test before opening.
    static inline kv::WizardPolicy policyForTest;
    static inline QStringList log;
    static inline QString tug = QStringLiteral("tags");
    // When true, WriteRules calls cmdNext_Click from within itself, to try a second Next during a
    // finish.
    static inline bool reenter = false;
    // Read through a lambda at the moment the field asks for it, so a test can change it after the
    // wizard is built.
    static inline int positionMode = 2;

    // A baseline for a test to alter and assign to policyForTest; nothing in this class assigns
    // it.
    static kv::WizardPolicy DefaultPolicy()
    {
        kv::WizardPolicy p;
        p.name = QStringLiteral("dlgTestWizard");
        p.tagPrefix = QStringLiteral("dlgTest");
        p.caption = QStringLiteral("[テスト] ウィザード");
        p.clipboardLine = QStringLiteral("クリップボードにテストタグを格納しました.");
        p.tugName = QStringLiteral("MakeTug");
        p.selectorChoice = true;
        p.classChoice = true;
        p.classListChooseOnly = true;
        p.newClassCode = 3;
        return p;
    }

    static int Open(QWidget *owner) { return RunWizard<TestWizard>(owner); }

    explicit TestWizard(QWidget *parent) : CssWizardBase(policyForTest, members().sel, parent)
    {
        SetSelectorRows({{QStringLiteral("汎用 div"), QStringLiteral("div")},
                         {QStringLiteral("段落 p"), QStringLiteral("p")}});
        auto *page1 = new QWidget(this);
        page1->setObjectName(QStringLiteral("FramePage1"));
        auto *g1 = new QGridLayout(page1);
        g1->addWidget(new QLabel(QStringLiteral("要素:")), 0, 0);
        g1->addWidget(cmbSelector, 0, 1);
        g1->addWidget(new QLabel(QStringLiteral("クラス/ID:")), 1, 0);
        g1->addWidget(cmbClassName, 1, 1);
        g1->addWidget(cmdNewClass, 1, 2);
        auto *tags = new QGroupBox(QStringLiteral("タグの作成"), page1);
        auto *tv = new QVBoxLayout(tags);
        tv->addWidget(OptionTag[1]);
        tv->addWidget(OptionTag[2]);
        g1->addWidget(tags, 2, 0, 1, 3);
        AddPage(page1);

        auto *page2 = new QWidget(this);
        page2->setObjectName(QStringLiteral("FramePage2"));
        auto *g2 = new QGridLayout(page2);
        color = new kv::ColorField(page2, {"lblFontColor", "picFontColor", "cmdFontColor", "cmdFontColorClear"}, 20);
        g2->addWidget(new QLabel(QStringLiteral("色:")), 0, 0);
        g2->addWidget(color->label, 0, 1);
        g2->addWidget(color->swatch, 0, 2);
        g2->addWidget(color->cmdPick, 0, 3);
        g2->addWidget(color->cmdClear, 0, 4);
        width = new kv::LengthField(page2, {"HtxtWidth", "HupWidth", "HcmbWidth", "HCheckWidth"}, {});
        g2->addWidget(new QLabel(QStringLiteral("横幅:")), 1, 0);
        g2->addWidget(width->check, 1, 1);
        g2->addWidget(width->txtNumber, 1, 2);
        g2->addWidget(width->spin, 1, 3);
        g2->addWidget(width->cmbUnit, 1, 4);
        // Only the default unit is changed here; the width field above takes the policy as it
        // comes, through the empty braces.
        kv::LengthField::Policy pt;
        pt.defaultUnit = QStringLiteral("ポイント");
        // The number field is built first because the keyword field takes it as its partner in the
        // constructor.
        fontSizeNumber = new kv::LengthField(page2, {"txtFontSize", "UpDownFontSize", "cmbFontSize", ""}, pt);
        fontSize = new kv::KeywordField(page2, QStringLiteral("cmbFontSizeKeyWord"), kv::FontSizeKeywords(),
                                        fontSizeNumber);
        g2->addWidget(new QLabel(QStringLiteral("サイズ:")), 2, 0);
        g2->addWidget(fontSize->combo, 2, 1);
        g2->addWidget(fontSizeNumber->txtNumber, 2, 2);
        g2->addWidget(fontSizeNumber->spin, 2, 3);
        g2->addWidget(fontSizeNumber->cmbUnit, 2, 4);
        AddPage(page2);

        auto *page3 = new QWidget(this);
        page3->setObjectName(QStringLiteral("FramePage3"));
        auto *g3 = new QGridLayout(page3);
        family = new kv::FontFamilyField(page3, QStringLiteral("cmbFontFamily"));
        g3->addWidget(new QLabel(QStringLiteral("文字種:")), 0, 0);
        g3->addWidget(family->combo, 0, 1, 1, 3);
        image = new kv::TextPickField(page3, {"lblBackImage", "cmdBackImage", "cmdBackImageClear"},
                                      kv::TextPickField::Picker::ImageUrl, 4);
        g3->addWidget(new QLabel(QStringLiteral("画像:")), 1, 0);
        g3->addWidget(image->label, 1, 1);
        g3->addWidget(image->cmdPick, 1, 2);
        g3->addWidget(image->cmdClear, 1, 3);
        position = new kv::TextPickField(page3, {"lblBackPos", "cmdBackPos", "cmdBackPosClear"},
                                         kv::TextPickField::Picker::Position, 3, [] { return positionMode; });
        g3->addWidget(new QLabel(QStringLiteral("位置:")), 2, 0);
        g3->addWidget(position->label, 2, 1);
        g3->addWidget(position->cmdPick, 2, 2);
        g3->addWidget(position->cmdClear, 2, 3);
        AddPage(page3);
    }

    kv::ColorField *color;
    kv::LengthField *width;
    kv::LengthField *fontSizeNumber;
    kv::KeywordField *fontSize;
    kv::FontFamilyField *family;
    kv::TextPickField *image;
    kv::TextPickField *position;

protected:
    void GetVal() override
    {
        // The selector has to be settled before this runs, as the same text is the lookup for each
        // of the six properties.
        for (int i = 0; i < 6; ++i) {
            const kv::ValuePriority vp = ReadValue(members().sel.Selector, kProps[i]);
            members().value[size_t(i)] = vp.value;
            members().priority[size_t(i)] = vp.priority;
        }
    }
    void GetProperty() override
    {
        const auto &v = members().value;
        color->Show(v[0]);
        width->Show(v[1]);
        fontSize->Show(v[2]);
        family->Show(v[3]);
        image->Show(v[4]);
        position->Show(v[5]);
    }
    void SetVal() override
    {
        // Logged before the fields are read, so the entry shows whether the dialog was already
        // hidden and the busy cursor up at that moment.
        log << QStringLiteral("SetVal hidden=%1 busy=%2").arg(!isVisible()).arg(kv::BusyCursorShown());
        auto &v = members().value;
        v[0] = color->Value();
        v[1] = width->Value();
        v[2] = fontSize->Value();
        v[3] = family->Value();
        v[4] = image->Value();
        v[5] = position->Value();
    }
    void WriteRules(kv::RuleWriteSession &session) override
    {
        log << QStringLiteral("WriteRules");
        // The nested call comes after the log entry and before WriteRule, so a second pass through
        // here would show as a second "WriteRules" in the log.
        if (reenter)
            cmdNext_Click();
        // The lambda captures nothing: it reads the static members when it is called and sees
        // whatever they hold then. All six properties are pushed, blank ones included, which
        // leaves the treatment of blanks to the session.
        WriteRule(session, QStringLiteral("MakeBlockString"), [] {
            kv::RuleSpec r;
            r.lookup = members().sel.Selector;
            for (int i = 0; i < 6; ++i)
                r.own.push_back({kProps[i], members().value[size_t(i)], members().priority[size_t(i)]});
            return r;
        });
    }
    QString TugText() override
    {
        // Logged so that a test can see where the tag text is asked for in relation to WriteRules.
        log << QStringLiteral("Tug");
        return tug;
    }
};
